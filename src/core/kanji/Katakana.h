// Widening of half-width characters in Shift-JIS text, and counting and
// cutting Shift-JIS text by characters.
//
// A character is one byte, or two bytes when the first is a lead byte of
// code page 932 (0x81..0x9F or 0xE0..0xFC) followed by a trail byte. A lead
// byte without a trail byte after it (at the very end of the text, or before
// a byte such as CR or "<") is a character of its own, as the codec shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pcorn {

// The four parallel widening tables. Entry i of halfWidth is one byte; entry
// i of the other three is the two-byte character at bytes 2i and 2i + 1.
struct KatakanaTables {
    static constexpr std::size_t kEntries = 151;
    std::string_view halfWidth;  // the one-byte characters that are widened
    std::string_view plain;      // their full-width forms
    std::string_view voiced;     // the forms used before the voiced mark 0xDE
    std::string_view semiVoiced; // the forms used before the semi-voiced mark 0xDF
    // An entry of voiced or semiVoiced equal to the plain one means that the
    // mark does not combine with that character.
};
const KatakanaTables& WidenKatakanaTables();

// Replaces every one-byte character of the half-width list by its
// full-width form. A listed character followed by the voiced (0xDE) or
// semi-voiced (0xDF) mark that has a voiced or semi-voiced form ("ｶﾞ",
// "ﾊﾟ", "ｳﾞ" -> "ヴ") takes it and the mark is consumed. A mark that cannot
// combine stays a character of its own: "ﾞ" as it is, "ﾟ" widened to "゜"
// as the list says. Double-byte characters and unlisted bytes are copied
// unchanged.
std::string WidenKatakana(std::string_view text);

} // namespace pcorn
