#include "site/Utf8Screen.h"

#include "kanji/Kanji.h"
#include "links/LinkPath.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstring>
#include <string.h> // memmem

namespace pcorn {

namespace {

// The UTF-8 form of a character of the Basic Multilingual Plane that is no
// surrogate (the only ones screened).
std::string Utf8Of(char32_t u) {
    return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(u)));
}

// Whether the converted form of a character equals the Shift-JIS
// character c (a single-byte letter in either case).
bool SameCharacter(std::string_view converted, std::string_view c) {
    if (converted.size() != c.size()) return false;
    if (c.size() == 1) return AsciiLower(converted[0]) == AsciiLower(c[0]);
    return converted == c;
}

bool Screenable(char32_t u) {
    return !(u >= 0xD800 && u <= 0xDFFF) && u != '\r' && u != '\n';
}

// What each character of the Basic Multilingual Plane converts to on its
// own (surrogates and line ends left empty), made once: every character
// followed by a LF, converted at once and cut at the CR LFs. A LF before a
// character keeps it from joining anything before it and from standing at
// the start (where a byte-order mark would be dropped).
const std::vector<std::string>& ConvertedCharacters() {
    static const std::vector<std::string> table = [] {
        std::string all = "\n";
        for (char32_t u = 0; u < 0x10000; ++u)
            if (Screenable(u)) all += Utf8Of(u) + "\n";
        const std::string converted = Utf8ToSjis(all);
        std::vector<std::string> out(0x10000);
        std::size_t at = 2; // after the first CR LF
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (!Screenable(u)) continue;
            const std::size_t end = converted.find("\r\n", at);
            if (end == std::string::npos) break;
            out[u] = converted.substr(at, end - at);
            at = end + 2;
        }
        return out;
    }();
    return table;
}

// The UTF-8 characters that convert to c. A duplicate code comes from its
// character followed by the variation selector that joins it (the form it
// decodes to); that character alone converts to the code's other code.
std::vector<std::string> FormsOf(std::string_view c) {
    const std::vector<std::string>& converted = ConvertedCharacters();
    std::vector<std::string> forms;
    for (char32_t u = 0; u < 0x10000; ++u)
        if (Screenable(u) && SameCharacter(converted[u], c)) forms.push_back(Utf8Of(u));
    if (c.size() == 2) {
        std::string decoded = SjisToUtf8(c);
        if (std::find(forms.begin(), forms.end(), decoded) == forms.end() &&
            Utf8ToSjis(decoded) == c)
            forms.push_back(std::move(decoded));
    }
    return forms;
}

} // namespace

Utf8Screen::Utf8Screen(std::string_view sjisWord) {
    // The first double-byte character screens best (a letter stands in
    // most pages); else the first single-byte character that no reference
    // or line end writes.
    std::string_view chosen;
    for (std::size_t i = 0; i < sjisWord.size();) {
        const std::size_t n = CharLengthAt(sjisWord, i);
        std::string_view c = sjisWord.substr(i, n);
        if (n == 2) {
            chosen = c;
            break;
        }
        if (chosen.empty() && std::strchr("&#;0123456789\r\n", c[0]) == nullptr && c[0] != '\0')
            chosen = c;
        i += n;
    }
    if (chosen.empty()) return;
    forms_ = FormsOf(chosen);
    // A character that no UTF-8 character converts to (a byte that is no
    // character of its own) is left unscreened rather than trusted.
    screens_ = !forms_.empty();
}

bool Utf8Screen::mayHold(std::string_view page) const {
    if (!screens_ || page.starts_with("\xEF\xBB\xBF")) return true;
    return std::any_of(forms_.begin(), forms_.end(), [&](const std::string& form) {
        return ::memmem(page.data(), page.size(), form.data(), form.size()) != nullptr;
    });
}

} // namespace pcorn
