// Kanji code detection and conversion of JIS (ISO-2022-JP) and EUC-JP text
// to Shift-JIS.
//
// All texts are byte strings. The converters also repair line ends: a lone
// CR or a lone LF becomes CR LF (outside JIS kanji mode).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pcorn {

// Kanji code numbers, as DetectKanjiCode returns them.
enum KanjiCode : int { kKanjiSjis = 0, kKanjiJis = 1, kKanjiEuc = 2 };

// Guesses the kanji code of text:
// 1 (JIS) when it holds one of the JIS escape sequences ESC "$B", ESC "$@",
// ESC "(B", ESC "(J" or ESC "(I" anywhere; otherwise 0 (Shift-JIS) when
// some byte 0x80..0x9F is directly followed by a byte 0xE0..0xFF, or when
// the text is not EUC throughout (a byte 0x80..0x9F other than 0x8E and
// 0x8F, a lead byte without its trail bytes); otherwise 2 (EUC) when it
// holds any byte 0x80..0xFF. Pure ASCII and empty text are 0: they read the
// same in both codes.
int DetectKanjiCode(std::string_view text);

// "SJIS", "JIS" or "EUC" for the codes 0, 1 and 2; "" for any other number.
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

} // namespace pcorn
