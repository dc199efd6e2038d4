#include "text/Codec.h"

#include "text/Cp932Tables.h"
#include "text/Sjis.h"

#include <utility>

namespace pcorn::codec {
namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point that starts at text[i] and the number of units it takes: a
// surrogate pair is one code point, a lone surrogate stands for itself.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

// Appends "&#" + decimal code point + ";" to document bytes (std::string)
// or to editor text (std::u16string).
template <typename String> void AppendReference(String& out, char32_t cp) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    out.push_back('&');
    out.push_back('#');
    while (n > 0)
        out.push_back(static_cast<typename String::value_type>(digits[--n]));
    out.push_back(';');
}

} // namespace

std::u16string decode(std::string_view sjis) {
    const cp932::Tables& t = cp932::Get();
    // Every byte gives at most one unit.
    std::u16string out(sjis.size(), u'\0');
    char16_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(sjis.data());
    const auto* const end = p + sjis.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (b == '\r') {
            *o++ = u'\n';
            if (p < end && *p == '\n') ++p;
        } else if (IsLeadByte(b) && p < end && IsTrailByte(*p)) {
            *o++ = t.pair[b << 8 | *p++];
        } else {
            *o++ = t.single[b]; // a lone LF is u'\n' here
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string encode(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const std::uint16_t code = t.code[c];
        switch (t.length[c]) {
        case 1:
            out.push_back(static_cast<char>(code));
            break;
        case 2:
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            break;
        default: {
            const auto [cp, units] = CodePointAt(text, i);
            AppendReference(out, cp);
            i += units - 1;
        }
        }
    }
    return out;
}

int encodedLength(char16_t c) {
    return cp932::Get().length[c];
}

bool encodable(char16_t c) {
    return cp932::Get().length[c] != 0;
}

std::u16string toEncodable(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (t.length[text[i]] != 0) {
            out.push_back(text[i]);
            continue;
        }
        const auto [cp, units] = CodePointAt(text, i);
        AppendReference(out, cp);
        i += units - 1;
    }
    return out;
}

bool needsReferences(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    for (const char16_t c : text)
        if (t.length[c] == 0) return true;
    return false;
}

bool isPlaceholder(char16_t c) {
    if (c >= cp932::kBytePlaceholderFirst && c <= cp932::kBytePlaceholderLast) return true;
    return c >= cp932::kPairPlaceholderBase &&
           c < cp932::kPairPlaceholderBase + cp932::Get().pairPlaceholders;
}

bool isControlPicture(char16_t c) {
    return c >= cp932::kControlPictureBase && c <= cp932::kDeletePicture && encodable(c);
}

} // namespace pcorn::codec
