// Lookup tables of the Shift-JIS codec (code page 932), built once on first
// use. Internal to the codec; other code goes through text/Codec.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pcorn::cp932 {

// Visible stand-ins on the Unicode side.
//  - C0 control byte b (other than TAB, CR, LF) -> U+2400 + b; DEL -> U+2421
//    (the Unicode control pictures; code page 932 has none of them).
//  - A lead+trail pair with no character of its own (unmapped, or a
//    duplicate whose character belongs to another code) -> U+E800 + index,
//    the index counting such pairs in ascending code order.
//  - Any other byte b that is not a character (0x80, 0xA0, 0xFD-0xFF, a
//    lead byte without a trail byte) -> U+F700 + b, so U+F780..U+F7FF.
// The user-defined area of code page 932 maps to U+E000..U+E757, below the
// pair placeholders; the table build checks that no real character falls
// into any of these ranges.
inline constexpr char16_t kControlPictureBase = 0x2400;
inline constexpr char16_t kDeletePicture = 0x2421;
inline constexpr char16_t kPairPlaceholderBase = 0xE800;
inline constexpr char16_t kBytePlaceholderBase = 0xF700;
inline constexpr char16_t kBytePlaceholderFirst = kBytePlaceholderBase + 0x80;
inline constexpr char16_t kBytePlaceholderLast = kBytePlaceholderBase + 0xFF;

// Decoding and encoding tables. u'\n' encodes to CR LF like a pair; so does
// u'\r', which the codec also joins with a u'\n' right after it.
struct Tables {
    // Character for each byte that is not the start of a valid pair.
    std::array<char16_t, 256> single{};
    // Character or placeholder for each lead+trail code (lead << 8 | trail).
    std::array<char16_t, 65536> pair{};
    // Bytes of each UTF-16 unit: one byte in the low 8 bits, or a pair as
    // lead << 8 | trail.
    std::array<std::uint16_t, 65536> code{};
    // Encoded length of each UTF-16 unit: 0 (not encodable), 1 or 2.
    std::array<std::uint8_t, 65536> length{};
    // Number of pairs that decode to a pair placeholder.
    std::size_t pairPlaceholders = 0;
    // Bytes of the one-byte ranges (printable ASCII, half-width katakana)
    // where iconv's answer differed from the expected character and the
    // expected one was used instead.
    std::size_t forcedSingles = 0;
};

// The tables, built on first call (thread-safe). Throws std::runtime_error
// when the system's iconv has no CP932 converter.
const Tables& Get();

} // namespace pcorn::cp932
