#include "links/LinkRules.h"

#include "text/Ascii.h"
#include "text/Sjis.h"

#include <string>
#include <unordered_set>

namespace pcorn {

namespace {

// Single-byte letters made small, character by character: the second byte
// of a double-byte character is never changed, so two different kana never
// become equal.
std::string Folded(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = CharLengthAt(s, i);
        if (n == 1) out[i] = AsciiLower(s[i]);
        i += n;
    }
    return out;
}

// Compares the first word.size() bytes of text with word (small letters).
// Every word is ASCII and starts at a character, so no byte compared can be
// a second byte: the lead byte of a double-byte character before it would
// have had to equal an ASCII letter.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiLower(text[i]) != word[i]) return false;
    return true;
}

} // namespace

bool LinkFilter::shows(LinkCategory c) const {
    const bool* flags[kLinkCategoryCount] = {&ShowList_HTML,    &ShowList_Image, &ShowList_URL,
                                             &ShowList_Execute, &ShowList_Mail,  &ShowList_Applet,
                                             &ShowList_Video,   &ShowList_Sound, &ShowList_Other};
    int i = static_cast<int>(c);
    return i >= 0 && i < kLinkCategoryCount && *flags[i];
}

std::string_view TrimLow(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

std::string_view LinkFilePart(std::string_view text) {
    // Neither mark can be the second byte of a double-byte character.
    return text.substr(0, text.find_first_of("#?"));
}

// Byte scan: "." and ":" are never second bytes of a double-byte character.
// A 0x5C second byte after the "." would cut the extension short, but an
// extension holding a double-byte character is never a listed one, so the
// result of every test is the same either way.
std::string_view RawLinkExtension(std::string_view text) {
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view ext = text.substr(dot);
    if (ext.find_first_of("\\:") != std::string_view::npos) return {};
    return ext;
}

std::string LinkExtension(std::string_view text) {
    std::string out(RawLinkExtension(text));
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

bool ExtensionIsOneOf(std::string_view text, std::span<const std::string_view> words) {
    std::string_view ext = RawLinkExtension(text);
    for (std::string_view w : words)
        if (ext.size() == w.size() && StartsWithWord(ext, w)) return true;
    return false;
}

bool StartsWithOneOf(std::string_view text, std::span<const std::string_view> words) {
    for (std::string_view w : words)
        if (StartsWithWord(text, w)) return true;
    return false;
}

bool IsUrlLink(std::string_view text) {
    return StartsWithOneOf(text, kUrlPrefixes);
}

bool RuleRecognises(const LinkRule& rule, std::string_view t) {
    return rule.test == LinkTest::Prefix ? StartsWithOneOf(t, rule.words)
                                         : ExtensionIsOneOf(LinkFilePart(t), rule.words);
}

std::vector<LinkPlace> QuotedTexts(std::string_view sjisText) {
    std::vector<LinkPlace> out;
    bool inside = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < sjisText.size(); ++i) {
        if (sjisText[i] != '"') continue;
        if (inside) out.push_back({start, i - start});
        inside = !inside;
        start = i + 1;
    }
    return out;
}

LinkList ScanLinksByRules(std::string_view sjisText, const LinkFilter& filter) {
    LinkList list;
    std::unordered_set<std::string> held[kLinkCategoryCount]; // folded entries
    for (LinkPlace quoted : QuotedTexts(sjisText)) {
        const std::string_view t = TrimLow(quoted.in(sjisText));
        for (const LinkRule& rule : kLinkRules) {
            if (!filter.shows(rule.category) || !RuleRecognises(rule, t)) continue;
            std::string_view entry = t;
            if (rule.takesRest) entry.remove_prefix(rule.words.front().size());
            const int c = static_cast<int>(rule.category);
            const bool added = held[c].insert(Folded(entry)).second;
            if (added)
                list.entries[c].push_back(
                    {static_cast<std::size_t>(entry.data() - sjisText.data()), entry.size()});
            if (added || rule.takesRest) break;
        }
    }
    return list;
}

} // namespace pcorn
