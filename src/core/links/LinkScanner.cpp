#include "links/LinkScanner.h"

#include "text/Sjis.h"

#include <cstring>
#include <unordered_set>

namespace pcorn {

namespace {

const LinkCategoryInfo kCategories[kLinkCategoryCount] = {
    {"HTMLﾄﾞｷｭﾒﾝﾄ", kPicHtml, true}, {"ｲﾒｰｼﾞ", kPicImage, true},
    {"URL", kPicUrl, false},         {"圧縮/実行", kPicArchive, true},
    {"ﾒｰﾙｱﾄﾞﾚｽ", kPicMail, false},   {"Javaｱﾌﾟﾚｯﾄ", kPicApplet, true},
    {"ﾑｰﾋﾞｰ", kPicVideo, true},      {"ｻｳﾝﾄﾞ", kPicSound, true},
    {"その他", kPicApplet, true},
};

// Scheme prefixes and extensions, by the rule that tests them.
const char* const kHttpPrefix[] = {"http:"};
const char* const kOtherUrlPrefixes[] = {"ftp:", "telnet:", "gopher:", "wais:", "news:"};
const char* const kHtmlExt[] = {".htm", ".html"};
const char* const kImageExt[] = {".gif", ".jpg", ".jpeg", ".tif", ".tiff"};
const char* const kAppletExt[] = {".class"};
const char* const kVideoExt[] = {".avi", ".qt", ".mov", ".mpeg", ".mpg", ".dcr", ".dir", ".dxr"};
const char* const kSoundExt[] = {".wav", ".au", ".aiff", ".aifc", ".mid", ".kar", ".ra"};
const char* const kExecuteExt[] = {".zip", ".lzh", ".exe"};
const char* const kOtherExt[] = {".ocx", ".txt", ".wrl", ".wrz"};
constexpr std::string_view kMailPrefix = "mailto:";

// One classification rule: a prefix or an extension test and its category.
struct Rule {
    bool byPrefix;
    const char* const* words;
    std::size_t count;
    LinkCategory category;
};

#define PCORN_WORDS(a) a, sizeof(a) / sizeof(a[0])
// The rules in the order a candidate is tested. The mail rule stands
// between the applet and the movie rules and is handled apart.
const Rule kRulesBeforeMail[] = {
    {true, PCORN_WORDS(kHttpPrefix), LinkCategory::Url},
    {true, PCORN_WORDS(kOtherUrlPrefixes), LinkCategory::Url},
    {false, PCORN_WORDS(kHtmlExt), LinkCategory::Html},
    {false, PCORN_WORDS(kImageExt), LinkCategory::Image},
    {false, PCORN_WORDS(kAppletExt), LinkCategory::Applet},
};
const Rule kRulesAfterMail[] = {
    {false, PCORN_WORDS(kVideoExt), LinkCategory::Video},
    {false, PCORN_WORDS(kSoundExt), LinkCategory::Sound},
    {false, PCORN_WORDS(kExecuteExt), LinkCategory::Execute},
    {false, PCORN_WORDS(kOtherExt), LinkCategory::Other},
};
#undef PCORN_WORDS

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Folds ASCII letters to lower case character by character, so that the
// second byte of a double-byte character is never changed: two different
// kana must not become equal.
std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = CharLengthAt(out, i);
        if (n == 1) out[i] = LowerAscii(out[i]);
        i += n;
    }
    return out;
}

// Case-insensitive ASCII prefix test. Every prefix is plain ASCII, and a
// match starts at byte 0, so no byte compared can be a second byte.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(s[i]) != prefix[i]) return false;
    return true;
}

bool Matches(const Rule& r, std::string_view t, std::string_view ext) {
    for (std::size_t i = 0; i < r.count; ++i) {
        if (r.byPrefix ? StartsWithNoCase(t, r.words[i]) : ext == r.words[i]) return true;
    }
    return false;
}

// The category lists being filled, with one set of case-folded entries per
// category for the duplicate test.
class Collector {
public:
    Collector(const LinkFilter& filter) : filter_(filter) {}

    // Appends entry unless the category is off or already holds it.
    bool add(LinkCategory c, std::string_view entry) {
        if (!filter_.shows(c)) return false;
        return addUnfiltered(c, entry);
    }
    bool addUnfiltered(LinkCategory c, std::string_view entry) {
        int i = static_cast<int>(c);
        if (!seen_[i].insert(FoldCase(entry)).second) return false;
        list_.entries[i].emplace_back(entry);
        return true;
    }

    void classify(std::string_view candidate) {
        std::string_view t = TrimLow(candidate);
        std::string ext = LinkExtension(t);
        for (const Rule& r : kRulesBeforeMail)
            if (Matches(r, t, ext) && add(r.category, t)) return;
        if (filter_.ShowList_Mail && StartsWithNoCase(t, kMailPrefix)) {
            addUnfiltered(LinkCategory::Mail, t.substr(kMailPrefix.size()));
            return;
        }
        for (const Rule& r : kRulesAfterMail)
            if (Matches(r, t, ext) && add(r.category, t)) return;
    }

    LinkList take() { return std::move(list_); }

private:
    const LinkFilter& filter_;
    LinkList list_;
    std::unordered_set<std::string> seen_[kLinkCategoryCount];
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
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view ext = text.substr(dot);
    if (ext.find_first_of("\\:") != std::string_view::npos) return {};
    std::string out(ext);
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
