// The one bridge between the document's Shift-JIS bytes (code page 932) and
// the Unicode text the editor widget shows.
//
// The mapping is lossless for every byte sequence whose line ends are CR LF:
// Encode(Decode(bytes)) == bytes. Every character of the code page shows as
// itself. A duplicate code (one of the NEC and IBM codes whose character has
// another code, such as 0xED40 beside 0xFA5C for 纊) decodes to its
// character followed by a variation selector, U+FE00, U+FE01 or U+FE02 by
// the code's range; the pair encodes back to the duplicate code, while the
// character alone takes its own code. Bytes that are not valid Shift-JIS and
// pairs without a character decode to visible placeholder characters that
// encode back to exactly the bytes they came from.
//
// A few characters that other systems use for JIS X 0208 characters (the
// wave dash U+301C, U+2212, U+2016, U+00A2, U+00A3, U+00AC, U+2014) encode
// to those characters' codes, which decode to the code page's own forms
// (～ － ∥ ￠ ￡ ￢ ―); ToEncodable() gives these forms at once.
//
// Line ends: a line break is one char16_t u'\n' on the Unicode side and the
// two bytes CR LF on the Shift-JIS side; a lone CR or lone LF byte decodes
// to u'\n' as well (so it comes back as CR LF). On encoding, a u'\r' (from
// text that did not come through Decode()) is a line break too, and a
// u'\r' directly followed by u'\n' is one line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pcorn::codec {

// Builds the codec's tables now rather than at the first conversion.
// Throws std::runtime_error, saying what is missing, when they cannot be
// built (the system's converter for code page 932 is not installed); the
// program's start calls this where it can still tell the user.
void Prepare();

// Decodes Shift-JIS bytes to UTF-16.
std::u16string Decode(std::string_view sjis);

// Encodes UTF-16 to Shift-JIS. Every char16_t for which Encodable() is
// false, and every surrogate, is written as its HTML numeric character
// reference ("&#233;", a surrogate pair as one reference of its code point),
// except a selector that joins the character before it to a duplicate code.
std::string Encode(std::u16string_view text);

// Converts UTF-8 text from outside the program (a file in that code) to
// Shift-JIS with the same mapping as encode(): a byte-order mark at the start
// is dropped, line ends become CR LF, a character Shift-JIS cannot hold (and
// a character that stands for a placeholder or control picture of decode(),
// which in outside text is the character itself) becomes its numeric
// character reference, and bytes that are no valid UTF-8 (a stray trail
// byte, a cut or overlong sequence, a surrogate) are kept as they are, byte
// for byte. The result is at most four times as long as the text.
std::string EncodeUtf8(std::string_view utf8);

// Number of Shift-JIS bytes that c encodes to on its own: 1 or 2, 2 for
// u'\n' (CR LF), 0 when c is not encodable. A selector that joins the
// character before it (JoinsPrevious) adds no bytes: the pair is one code.
int EncodedLength(char16_t c);

// True when c has a Shift-JIS form on its own (placeholders included).
bool Encodable(char16_t c);

// True for the variation selectors that duplicate codes decode to
// (U+FE00..U+FE02); a quick test before joinsPrevious in loops over text.
inline bool IsVariantSelector(char16_t c) {
    return c >= 0xFE00 && c <= 0xFE02;
}

// True when c is the variation selector that makes previous, together with
// it, one of the duplicate codes.
bool JoinsPrevious(char16_t previous, char16_t c);

// text as the document holds it: every character that Shift-JIS cannot hold
// (a surrogate pair taken as one code point, a selector that joins nothing)
// becomes its numeric character reference, and the characters written as
// another character's code (U+301C and the like) become that character.
// Returns text unchanged when all of it is held as it is.
std::u16string ToEncodable(std::u16string_view text);

// True when text holds anything that toEncodable would replace.
bool NeedsReferences(std::u16string_view text);

// True when c is one of the placeholder characters that Decode() produces.
bool IsPlaceholder(char16_t c);

// True when c is a control picture that Decode() produces for a control byte
// (U+2400 + b for the C0 bytes other than TAB, CR and LF; U+2421 for DEL).
// Such a character encodes back to its control byte.
bool IsControlPicture(char16_t c);

} // namespace pcorn::codec
