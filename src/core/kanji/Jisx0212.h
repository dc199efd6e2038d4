// The supplementary kanji set JIS X 0212 (EUC-JP's three-byte characters,
// 0x8F followed by two bytes 0xA1..0xFE) as Shift-JIS text. Used by the EUC
// converter only.
#pragma once

#include <string_view>

namespace pcorn {

// The Shift-JIS form of the JIS X 0212 code (e1, e2), both bytes given as in
// EUC (0xA1..0xFE): the code page 932 code of its character where one exists
// (the IBM extensions hold many of these kanji), otherwise the character's
// numeric character reference ("&#20033;"), and the geta mark "〓" for a code
// that holds no character. At most eight bytes. The table behind it is built
// on first use (thread-safe) from iconv's EUC-JP-MS converter, or EUC-JP
// where that is missing; throws std::runtime_error when iconv has neither.
std::string_view Jisx0212ToSjis(unsigned char e1, unsigned char e2);

} // namespace pcorn
