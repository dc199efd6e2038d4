#include "links/LinkScanner.h"
#include "text/Ascii.h"

#include "text/Sjis.h"

#include <cstdint>
#include <cstring>

namespace pcorn {

namespace {

const LinkCategoryInfo kCategories[kLinkCategoryCount] = {
    {"HTMLﾄﾞｷｭﾒﾝﾄ", kPicHtml, true}, {"ｲﾒｰｼﾞ", kPicImage, true},
    {"URL", kPicUrl, false},         {"圧縮/実行", kPicArchive, true},
    {"ﾒｰﾙｱﾄﾞﾚｽ", kPicMail, false},   {"Javaｱﾌﾟﾚｯﾄ", kPicApplet, true},
    {"ﾑｰﾋﾞｰ", kPicVideo, true},      {"ｻｳﾝﾄﾞ", kPicSound, true},
    {"その他", kPicApplet, true},
};

// Prefixes of the URL rules (the first two rules; both add to URL).
const std::string_view kUrlPrefixes[] = {"http:", "ftp:", "telnet:", "gopher:", "wais:", "news:"};
constexpr std::string_view kMailPrefix = "mailto:";

// Listed extensions and their categories. Each extension belongs to one
// category, so the order of the extension rules matters only around the
// mail rule: HTML, image and applet extensions are tested before it,
// movies, sounds, archives and others after it.
struct ExtensionRule {
    std::string_view ext;
    LinkCategory category;
};
const ExtensionRule kExtensions[] = {
    {".htm", LinkCategory::Html},    {".html", LinkCategory::Html},
    {".gif", LinkCategory::Image},   {".jpg", LinkCategory::Image},
    {".jpeg", LinkCategory::Image},  {".tif", LinkCategory::Image},
    {".tiff", LinkCategory::Image},  {".class", LinkCategory::Applet},
    {".avi", LinkCategory::Video},   {".qt", LinkCategory::Video},
    {".mov", LinkCategory::Video},   {".mpeg", LinkCategory::Video},
    {".mpg", LinkCategory::Video},   {".dcr", LinkCategory::Video},
    {".dir", LinkCategory::Video},   {".dxr", LinkCategory::Video},
    {".wav", LinkCategory::Sound},   {".au", LinkCategory::Sound},
    {".aiff", LinkCategory::Sound},  {".aifc", LinkCategory::Sound},
    {".mid", LinkCategory::Sound},   {".kar", LinkCategory::Sound},
    {".ra", LinkCategory::Sound},    {".zip", LinkCategory::Execute},
    {".lzh", LinkCategory::Execute}, {".exe", LinkCategory::Execute},
    {".ocx", LinkCategory::Other},   {".txt", LinkCategory::Other},
    {".wrl", LinkCategory::Other},   {".wrz", LinkCategory::Other},
};

bool TestedBeforeMail(LinkCategory c) {
    return c == LinkCategory::Html || c == LinkCategory::Image || c == LinkCategory::Applet;
}

constexpr char LowerAscii(char c) {
    return AsciiLower(c);
}

// Case-insensitive ASCII prefix test. Every prefix is plain ASCII, and a
// match starts at byte 0, so no byte compared can be a second byte.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(s[i]) != prefix[i]) return false;
    return true;
}

// The extension as written (see LinkExtension).
std::string_view RawExtension(std::string_view text) {
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view ext = text.substr(dot);
    if (ext.find_first_of("\\:") != std::string_view::npos) return {};
    return ext;
}

// The category of a listed extension, or -1.
int ExtensionCategory(std::string_view rawExt) {
    char low[8];
    if (rawExt.size() < 3 || rawExt.size() > sizeof low) return -1;
    for (std::size_t i = 0; i < rawExt.size(); ++i)
        low[i] = LowerAscii(rawExt[i]);
    std::string_view ext(low, rawExt.size());
    for (const ExtensionRule& r : kExtensions)
        if (r.ext == ext) return static_cast<int>(r.category);
    return -1;
}

// Length of the character at i: ASCII bytes stand alone; only from 0x81 on
// can a byte start a double-byte character.
std::size_t CharLen(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) < 0x81 ? 1 : CharLengthAt(s, i);
}

// Hash and equality of entries without regard to ASCII case, folding
// character by character so that the second byte of a double-byte
// character is never changed: two different kana must not become equal.
std::uint64_t FoldedHash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = CharLen(s, i);
        h = (h ^ static_cast<unsigned char>(n == 1 ? LowerAscii(s[i]) : s[i])) * 1099511628211ull;
        if (n == 2) h = (h ^ static_cast<unsigned char>(s[i + 1])) * 1099511628211ull;
        i += n;
    }
    // Spread the bits so that the low ones, which pick the slot, depend on
    // every byte.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t n = CharLen(a, i);
        if (n == 1 ? LowerAscii(a[i]) != LowerAscii(b[i]) : (a[i] != b[i] || a[i + 1] != b[i + 1]))
            return false;
        i += n;
    }
    return true;
}

// One category list with an open-addressing index over it for the
// duplicate test: a lookup costs one hash and, on a hit, one comparison,
// so a long list is never searched from end to end.
class EntryList {
public:
    // Appends entry unless an equal one (without case) is listed.
    bool add(std::string_view entry, std::vector<std::string>& entries) {
        if ((entries.size() + 1) * 2 > slots_.size()) grow();
        std::uint64_t h = FoldedHash(entry);
        auto tag = static_cast<std::uint32_t>(h >> 32);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.index == 0) {
                entries.emplace_back(entry);
                slot = {tag, static_cast<std::uint32_t>(entries.size())};
                return true;
            }
            if (slot.hash == tag && FoldedEqual(entries[slot.index - 1], entry)) return false;
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;  // high half of the entry's hash
        std::uint32_t index = 0; // 1-based position in the list; 0: empty
    };

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.index == 0) continue;
            std::size_t i = s.hash & mask;
            while (slots_[i].index != 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
};

// The category lists being filled.
class Collector {
public:
    explicit Collector(const LinkFilter& filter) : filter_(filter) {}

    // Appends entry unless the category is off or already holds it.
    bool add(LinkCategory c, std::string_view entry) {
        if (!filter_.shows(c)) return false;
        return addUnfiltered(c, entry);
    }
    bool addUnfiltered(LinkCategory c, std::string_view entry) {
        int i = static_cast<int>(c);
        return index_[i].add(entry, list_.entries[i]);
    }

    // The rules in order: URL prefixes; HTML, image and applet extensions;
    // mail; movie, sound, archive and other extensions; else dropped. A
    // rule whose category is off or holds the entry passes it on.
    void classify(std::string_view candidate) {
        std::string_view t = TrimLow(candidate);
        if (t.empty()) return;
        for (std::string_view prefix : kUrlPrefixes) {
            if (StartsWithNoCase(t, prefix)) {
                if (add(LinkCategory::Url, t)) return;
                break; // the prefixes exclude each other
            }
        }
        int ext = ExtensionCategory(RawExtension(t));
        if (ext >= 0 && TestedBeforeMail(LinkCategory(ext)) && add(LinkCategory(ext), t)) return;
        if (filter_.ShowList_Mail && StartsWithNoCase(t, kMailPrefix)) {
            addUnfiltered(LinkCategory::Mail, t.substr(kMailPrefix.size()));
            return;
        }
        if (ext >= 0 && !TestedBeforeMail(LinkCategory(ext))) add(LinkCategory(ext), t);
    }

    LinkList take() { return std::move(list_); }

private:
    const LinkFilter& filter_;
    LinkList list_;
    EntryList index_[kLinkCategoryCount];
};

// Case-insensitive ASCII search for an ASCII pattern starting with "<",
// which is never a second byte.
std::size_t FindNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || text.size() < pattern.size()) return std::string_view::npos;
    const char* p = text.data();
    const char* end = text.data() + text.size() - pattern.size() + 1;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, pattern[0], end - p));
        if (!p) break;
        std::size_t i = 1;
        while (i < pattern.size() && LowerAscii(p[i]) == LowerAscii(pattern[i]))
            ++i;
        if (i == pattern.size()) return static_cast<std::size_t>(p - text.data());
        ++p;
    }
    return std::string_view::npos;
}

} // namespace

bool LinkFilter::shows(LinkCategory c) const {
    switch (c) {
    case LinkCategory::Html:
        return ShowList_HTML;
    case LinkCategory::Image:
        return ShowList_Image;
    case LinkCategory::Url:
        return ShowList_URL;
    case LinkCategory::Execute:
        return ShowList_Execute;
    case LinkCategory::Mail:
        return ShowList_Mail;
    case LinkCategory::Applet:
        return ShowList_Applet;
    case LinkCategory::Video:
        return ShowList_Video;
    case LinkCategory::Sound:
        return ShowList_Sound;
    case LinkCategory::Other:
        return ShowList_Other;
    }
    return false;
}

const LinkCategoryInfo& CategoryInfo(LinkCategory c) {
    return kCategories[static_cast<int>(c)];
}

std::string_view TrimLow(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

// Byte scan: "." and ":" are never second bytes of a double-byte character.
// A 0x5C second byte after the "." would cut the extension short, but an
// extension holding a double-byte character is never a listed one, so the
// result is the same either way.
std::string LinkExtension(std::string_view text) {
    std::string out(RawExtension(text));
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter) {
    Collector collector(filter);
    // Quotes pair up from the start of the text; the double quote is never
    // a second byte, so a byte search is exact.
    const char* p = sjisText.data();
    const char* end = p + sjisText.size();
    while (p < end) {
        auto open = static_cast<const char*>(std::memchr(p, '"', end - p));
        if (!open) break;
        auto close = static_cast<const char*>(std::memchr(open + 1, '"', end - open - 1));
        if (!close) break; // an unclosed quote gives no candidate
        collector.classify(std::string_view(open + 1, close - open - 1));
        p = close + 1;
    }
    return collector.take();
}

std::optional<std::string> DocumentTitle(std::string_view sjisText) {
    constexpr std::string_view kOpen = "<TITLE>", kClose = "</TITLE>";
    std::size_t open = FindNoCase(sjisText, kOpen);
    std::size_t close = FindNoCase(sjisText, kClose);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    std::size_t start = open + kOpen.size();
    if (close <= start) return std::nullopt; // empty, or "</TITLE>" first
    std::string_view title = TrimLow(sjisText.substr(start, close - start));
    // A title of blanks only would give a node without a caption.
    if (title.empty()) return std::nullopt;
    return std::string(title);
}

} // namespace pcorn
