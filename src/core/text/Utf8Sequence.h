// The one reading of a UTF-8 sequence: what counts as well-formed UTF-8
// (no stray trail byte, C0, C1 or F5..FF, no cut sequence, no overlong
// form, no surrogate, nothing above U+10FFFF). Used by the codec's UTF-8
// conversion and by the file-name conversion, which must agree with it.
#pragma once

#include <cstddef>

namespace pcorn::codec {

inline bool IsUtf8Trail(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at p and its length, or
// length 0 when the bytes at p start none (a stray trail byte, C0, C1,
// F5..FF, a cut sequence, an overlong form, a surrogate, a value above
// U+10FFFF).
inline std::size_t SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& cp) {
    const unsigned char b = p[0];
    const std::ptrdiff_t left = end - p;
    if (b >= 0xC2 && b <= 0xDF) {
        if (left < 2 || !IsUtf8Trail(p[1])) return 0;
        cp = char32_t(b & 0x1F) << 6 | (p[1] & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !IsUtf8Trail(p[1]) || !IsUtf8Trail(p[2])) return 0;
        if (b == 0xE0 && p[1] < 0xA0) return 0; // overlong
        if (b == 0xED && p[1] > 0x9F) return 0; // surrogate
        cp = char32_t(b & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !IsUtf8Trail(p[1]) || !IsUtf8Trail(p[2]) || !IsUtf8Trail(p[3])) return 0;
        if (b == 0xF0 && p[1] < 0x90) return 0; // overlong
        if (b == 0xF4 && p[1] > 0x8F) return 0; // above U+10FFFF
        cp = char32_t(b & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 |
             (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

} // namespace pcorn::codec
