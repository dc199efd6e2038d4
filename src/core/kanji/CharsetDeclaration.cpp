#include "kanji/CharsetDeclaration.h"

#include "text/Sjis.h"

#include <string_view>

namespace pcorn {

namespace {

// Labels of the codes that ConvertToSjis reads, as pages and browsers write
// them (compared without case).
constexpr std::string_view kConvertedCharsets[] = {
    "euc-jp", "x-euc-jp", "cseucpkdfmtjapanese", "iso-2022-jp",    "csiso2022jp",
    "utf-8",  "utf8",     "unicode-1-1-utf-8",   "x-unicode20utf8"};

constexpr std::string_view kShiftJis = "Shift_JIS";

inline char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the ASCII word `lower` (lower case) starts at text[pos]. Called
// only at the start of a character, and the word is ASCII, so a match never
// begins or ends inside a double-byte character.
bool WordAt(std::string_view text, std::size_t pos, std::string_view lower) {
    if (text.size() - pos < lower.size()) return false;
    for (std::size_t k = 0; k < lower.size(); ++k)
        if (Lower(text[pos + k]) != lower[k]) return false;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

bool IsConvertedCharset(std::string_view label) {
    for (std::string_view name : kConvertedCharsets) {
        if (name.size() != label.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = Lower(label[k]) == name[k];
        if (same) return true;
    }
    return false;
}

// Rewrites the charset values of the tag text[from, to) (the bytes between
// "<meta" and its ">"), setting changed; returns how far `to` moved.
std::ptrdiff_t RewriteTag(std::string& text, std::size_t from, std::size_t to, bool& changed) {
    std::ptrdiff_t moved = 0;
    std::size_t i = from;
    while (i < to) {
        if (!WordAt(text, i, "charset")) {
            i += CharLengthAt(text, i);
            continue;
        }
        std::size_t j = i + 7;
        while (j < to && IsSpace(text[j]))
            ++j;
        if (j >= to || text[j] != '=') {
            i = j;
            continue;
        }
        ++j;
        while (j < to && IsSpace(text[j]))
            ++j;
        if (j < to && (text[j] == '"' || text[j] == '\'')) ++j;
        std::size_t k = j;
        while (k < to && IsLabelChar(text[k]))
            ++k;
        if (k > j && IsConvertedCharset(std::string_view(text).substr(j, k - j))) {
            text.replace(j, k - j, kShiftJis);
            const std::ptrdiff_t d =
                static_cast<std::ptrdiff_t>(kShiftJis.size()) - static_cast<std::ptrdiff_t>(k - j);
            moved += d;
            changed = true;
            to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(to) + d);
            k = j + kShiftJis.size();
        }
        i = k;
    }
    return moved;
}

} // namespace

bool DeclareShiftJis(std::string& sjis) {
    bool changed = false;
    std::size_t i = 0;
    while (i < sjis.size()) {
        if (sjis[i] != '<' || !WordAt(sjis, i + 1, "meta") || i + 5 >= sjis.size() ||
            !(IsSpace(sjis[i + 5]) || sjis[i + 5] == '/')) {
            i += CharLengthAt(sjis, i);
            continue;
        }
        // The tag runs to the next ">" that starts a character.
        std::size_t end = i + 5;
        while (end < sjis.size() && sjis[end] != '>')
            end += CharLengthAt(sjis, end);
        const std::ptrdiff_t moved = RewriteTag(sjis, i + 5, end, changed);
        i = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + moved);
    }
    return changed;
}

} // namespace pcorn
