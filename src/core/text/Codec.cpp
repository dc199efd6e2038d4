/*
 * Converts between Shift-JIS bytes and UTF-16 text with the shared tables of cp932::Get().
 * Decode() looks up bytes singly or in pairs, while the encoding side looks up each UTF-16 unit's
 * form, which says whether it is written as one byte, a pair, a pair that a following selector may
 * change, another character's code, or a numeric reference. ToEncodable() and NeedsReferences()
 * apply the same forms without producing bytes, so a change to how Encode() treats a form must be
 * carried over to them.
 */
#include "text/Codec.h"

#include "text/Cp932Tables.h"
#include "text/Sjis.h"

#include <utility>

namespace pcorn::codec {

void Prepare() {
    cp932::Get();
}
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
    // For D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, in two units.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

// Appends "&#" + decimal code point + ";" to document bytes (std::string)
// or to editor text (std::u16string).
template <typename String> void AppendReference(String& out, char32_t cp) {
    // Room for the longest reference, "&#1114111;", which takes ten characters.
    char reference[12];
    const char* end = cp932::PutReference(reference, cp);
    for (const char* c = reference; c < end; ++c)
        out.push_back(static_cast<typename String::value_type>(*c));
}

} // namespace

std::u16string Decode(std::string_view sjis) {
    const cp932::Tables& t = cp932::Get();
    // Every byte gives at most one unit (a duplicate code's two bytes give
    // its character and selector).
    std::u16string out(sjis.size(), u'\0');
    char16_t* o = out.data();
    // Unsigned bytes, since they index the tables: a plain char of 0x80 or more could be negative.
    const auto* p = reinterpret_cast<const unsigned char*>(sjis.data());
    const auto* const end = p + sjis.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (b == '\r') {
            *o++ = u'\n';
            // CR LF gives one line break; a lone CR gives one as well.
            if (p < end && *p == '\n') ++p;
        } else if (IsLeadByte(b) && p < end && IsTrailByte(*p)) {
            // Both bytes form the index, so ED 40 reads entry 0xED40. A lead byte at the end of
            // the data, or before a byte that cannot trail, falls to the single table below and
            // takes no other byte with it.
            const char16_t c = t.pair[b << 8 | *p++];
            static_assert(cp932::kVariantMarkEnd - cp932::kVariantMarkBase == 0x200);
            // An entry in this range is no character but an index into variants. The mask works
            // because the range is 0x200 entries wide, which the assertion above holds fixed.
            if ((c & 0xFE00) == cp932::kVariantMarkBase) [[unlikely]] {
                const cp932::Variant& v = t.variants[c - cp932::kVariantMarkBase];
                *o++ = v.base;
                *o++ = v.selector;
            } else {
                *o++ = c;
            }
        } else {
            *o++ = t.single[b]; // a lone LF is u'\n' here
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string Encode(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    std::string out;
    // A first guess of one and a half bytes per unit; the string still grows when the text needs
    // more.
    out.reserve(text.size() + text.size() / 2);
    const std::size_t n = text.size();
    const auto putPair = [&out](std::uint16_t code) {
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const std::uint16_t code = t.code[c];
        const std::uint8_t form = t.form[c];
        if (form == cp932::kSingle) {
            out.push_back(static_cast<char>(code));
        } else if (form == cp932::kPair) {
            putPair(code);
            // The CR has already been written as a full line break, so the LF after it is skipped
            // or the break would double.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        } else if (form == cp932::kPairWithVariants) {
            const std::uint16_t variant =
                i + 1 < n && IsVariantSelector(text[i + 1]) ? t.variantCode(c, text[i + 1]) : 0;
            // variantCode() gives 0 when the two make no duplicate code. The selector is then not
            // skipped, and the next round writes it as a reference.
            putPair(variant != 0 ? variant : code);
            if (variant != 0) ++i;
        } else if (form == cp932::kAlias) {
            putPair(code);
        } else {
            const auto [cp, units] = CodePointAt(text, i);
            AppendReference(out, cp);
            // The loop adds one itself, so only the second half of a surrogate pair is skipped
            // here.
            i += units - 1;
        }
    }
    return out;
}

int EncodedLength(char16_t c) {
    const std::uint8_t form = cp932::Get().form[c];
    return form == cp932::kNone ? 0 : form == cp932::kSingle ? 1 : 2;
}

bool Encodable(char16_t c) {
    return cp932::Get().form[c] != cp932::kNone;
}

bool JoinsPrevious(char16_t previous, char16_t c) {
    static_assert(cp932::kSelectorNecIbm == 0xFE00 && cp932::kSelectorIbm == 0xFE02,
                  "IsVariantSelector() names the selectors of the tables");
    // The range test comes first and spares most characters the table search.
    return IsVariantSelector(c) && cp932::Get().variantCode(previous, c) != 0;
}

std::u16string ToEncodable(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (t.form[c]) {
        case cp932::kNone:
            if (i > 0 && JoinsPrevious(text[i - 1], c)) {
                // The selector is kept because Encode() will join it to the character before it; a
                // reference here would lose the duplicate code.
                out.push_back(c);
            } else {
                const auto [cp, units] = CodePointAt(text, i);
                AppendReference(out, cp);
                i += units - 1;
            }
            break;
        case cp932::kAlias:
            // Going to the code and back turns U+301C into U+FF5E, the form that code decodes to.
            out.push_back(t.pair[t.code[c]]); // as the document will read it
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

bool NeedsReferences(std::u16string_view text) {
    const cp932::Tables& t = cp932::Get();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t form = t.form[text[i]];
        if (form == cp932::kAlias) return true;
        // A surrogate has no form of its own, so the first half of a pair already answers true.
        if (form == cp932::kNone && !(i > 0 && JoinsPrevious(text[i - 1], text[i]))) return true;
    }
    return false;
}

bool IsPlaceholder(char16_t c) {
    // The byte range includes its last value, while the pair range stops before base plus count, a
    // count known only from the tables.
    if (c >= cp932::kBytePlaceholderFirst && c <= cp932::kBytePlaceholderLast) return true;
    return c >= cp932::kPairPlaceholderBase &&
           c < cp932::kPairPlaceholderBase + cp932::Get().pairPlaceholders;
}

bool IsControlPicture(char16_t c) {
    // The range also spans pictures that stand for no byte, such as U+2409 for TAB; Encodable()
    // leaves those out.
    return c >= cp932::kControlPictureBase && c <= cp932::kDeletePicture && Encodable(c);
}

} // namespace pcorn::codec
