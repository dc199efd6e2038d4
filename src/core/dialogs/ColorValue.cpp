#include "dialogs/ColorValue.h"

namespace pcorn {

std::string ColorValueText(ColorRef colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(6);
    // Red sits in the lowest byte, so the bytes are written low to high.
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned byte = (colour >> shift) & 0xFF;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

} // namespace pcorn
