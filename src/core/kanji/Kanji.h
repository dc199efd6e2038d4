// Kanji code detection and conversion of JIS (ISO-2022-JP), EUC-JP and
// UTF-8 text to Shift-JIS.
//
// All texts are byte strings. The converters also repair line ends: a lone
// CR or a lone LF becomes CR LF (outside JIS kanji mode).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pcorn {

// Kanji code numbers, as DetectKanjiCode returns them.
enum KanjiCode : int { kKanjiSjis = 0, kKanjiJis = 1, kKanjiEuc = 2, kKanjiUtf8 = 3 };

// Guesses the kanji code of text, in this order:
// 1 (JIS) when it holds one of the JIS escape sequences ESC "$B", ESC "$@",
// ESC "(B", ESC "(J" or ESC "(I" anywhere;
// 3 (UTF-8) when it starts with the UTF-8 byte-order mark, or is valid UTF-8
// throughout and holds a byte 0x80..0xFF (so a multi-byte sequence);
// 2 (EUC) when it is whole EUC-JP (ASCII, pairs 0xA1..0xFE, 0x8E with
// 0xA1..0xDF, 0x8F with a pair 0xA1..0xFE) holding a byte 0x80..0xFF;
// otherwise 0 (Shift-JIS): a byte 0x80..0x9F followed by a byte 0xE0..0xFF
// makes a text Shift-JIS only where it is not such a unit of EUC. Pure ASCII and empty text are 0:
// they read the same in every code.
int DetectKanjiCode(std::string_view text);

// "SJIS", "JIS", "EUC" or "UTF-8" for the codes 0..3; "" for any other number.
const char* KanjiCodeName(int code);

// The Shift-JIS pair for the JIS X 0208 code (j1, j2), both meant to lie in
// 0x21..0x7E. The arithmetic is taken modulo 256 for any input.
std::pair<unsigned char, unsigned char> JisCodeToSjis(unsigned char j1, unsigned char j2);

// Converts JIS text to Shift-JIS. ESC "$B" and ESC "$@" enter kanji mode,
// ESC "(B" and ESC "(J" go back to one-byte ASCII, ESC "(I" enters
// half-width katakana mode; the escapes are dropped. In kanji mode each pair
// of bytes in 0x21..0x7E is converted; any other byte there (a truncated
// last byte, a CR or LF, a stray control or 8-bit byte) is written
// unchanged. In katakana mode a byte 0x21..0x5F becomes the katakana byte
// 0xA1..0xDF. In the one-byte modes every other byte is copied, with lone
// CR and lone LF written as CR LF. The result is never longer than twice
// the input.
std::string JisToSjis(std::string_view text);

// Converts EUC-JP text to Shift-JIS: 0x8E followed by 0xA0..0xDF becomes
// that one half-width katakana byte, a pair of bytes in 0xA1..0xFE is
// converted as a JIS X 0208 code, 0x8F followed by such a pair (a JIS X 0212
// character) becomes its code page 932 code or else its numeric character
// reference (Jisx0212ToSjis), and every other byte is copied with the same
// line-end repair as JisToSjis. The result is never longer than three times
// the input.
std::string EucToSjis(std::string_view text);

// Converts UTF-8 text to Shift-JIS through the codec (codec::EncodeUtf8): the
// byte-order mark dropped, line ends made CR LF, a character Shift-JIS cannot
// hold written as its numeric character reference, and bytes that are no
// valid UTF-8 kept as they are.
std::string Utf8ToSjis(std::string_view text);

// Converts text of the kanji code `code` (kKanjiJis, kKanjiEuc, kKanjiUtf8)
// to Shift-JIS and makes the page's charset declaration say Shift_JIS
// (DeclareShiftJis); Shift-JIS text (or any other code) is returned as it
// is. Used by the open path's automatic conversion and the conversion
// commands, so that both give the same page.
std::string ConvertToSjis(std::string_view text, int code);

} // namespace pcorn
