// The one bridge between the document's Shift-JIS bytes (code page 932) and
// the Unicode text the editor widget shows.
//
// The mapping is lossless for every byte sequence whose line ends are CR LF:
// encode(decode(bytes)) == bytes. Bytes that are not valid Shift-JIS, and
// two-byte codes whose Unicode form would encode back to a different code,
// decode to visible placeholder characters that encode back to exactly the
// bytes they came from.
//
// Line ends: a line break is one char16_t u'\n' on the Unicode side and the
// two bytes CR LF on the Shift-JIS side; a lone CR or lone LF byte decodes
// to u'\n' as well (so it comes back as CR LF). On encoding, a u'\r' (from
// text that did not come through decode()) is a line break too, and a
// u'\r' directly followed by u'\n' is one line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pcorn::codec {

// Decodes Shift-JIS bytes to UTF-16.
std::u16string decode(std::string_view sjis);

// Encodes UTF-16 to Shift-JIS. Every char16_t for which encodable() is
// false, and every surrogate, is written as its HTML numeric character
// reference ("&#233;", a surrogate pair as one reference of its code point).
std::string encode(std::u16string_view text);

// Number of Shift-JIS bytes that c encodes to: 1 or 2, 2 for u'\n' (CR LF),
// 0 when c is not encodable.
int encodedLength(char16_t c);

// True when c has a Shift-JIS form (placeholders included).
bool encodable(char16_t c);

// Replaces every character of text that Shift-JIS cannot hold (and every
// surrogate pair, taken as one code point) by its numeric character
// reference. Returns text unchanged when all of it is encodable.
std::u16string toEncodable(std::u16string_view text);

// True when text holds anything that toEncodable would replace.
bool needsReferences(std::u16string_view text);

// True when c is one of the placeholder characters that decode() produces.
bool isPlaceholder(char16_t c);

// True when c is a control picture that decode() produces for a control byte
// (U+2400 + b for the C0 bytes other than TAB, CR and LF; U+2421 for DEL).
// Such a character encodes back to its control byte.
bool isControlPicture(char16_t c);

} // namespace pcorn::codec
