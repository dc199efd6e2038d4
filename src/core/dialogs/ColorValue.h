// Colour value texts: the six upper-case hexadecimal digits, red, green and
// blue, that every colour field of the tag dialogs and the attribute popup
// holds ("FF0000" for pure red). The "#" is put before the text only where
// an attribute is built.
#pragma once

#include <cstdint>
#include <string>

namespace pcorn {

// A colour as one 32-bit value with red in the lowest byte, green in the
// next and blue in the third (0x00BBGGRR); the top byte is ignored.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return ColorRef(red & 0xFF) | ColorRef(green & 0xFF) << 8 | ColorRef(blue & 0xFF) << 16;
}

// The colour value text of colour: red, green, blue, two digits each.
std::string ColorValueText(ColorRef colour);

} // namespace pcorn
