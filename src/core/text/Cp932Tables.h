// Lookup tables of the Shift-JIS codec (code page 932), built once on first
// use. Internal to the codec; other code goes through text/Codec.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pcorn::cp932 {

// Visible stand-ins on the Unicode side.
//  - C0 control byte b (other than TAB, CR, LF) -> U+2400 + b; DEL -> U+2421
//    (the Unicode control pictures; code page 932 has none of them).
//  - A lead+trail pair with no character at all -> U+E800 + index, the index
//    counting such pairs in ascending code order.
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

// Duplicate codes: a code whose character has another, canonical code (the
// one its character is written as). It decodes to its character followed by
// a variation selector that names the code's range, and that pair encodes
// back to it:
//  - U+FE00: the NEC-selected IBM extensions, 0xED40..0xEEFC;
//  - U+FE01: NEC row 13, 0x8740..0x879C;
//  - U+FE02: the IBM extensions, 0xFA40..0xFC4B.
// Renderers draw a character with a variation selector as the character.
inline constexpr char16_t kSelectorNecIbm = 0xFE00;
inline constexpr char16_t kSelectorNec = 0xFE01;
inline constexpr char16_t kSelectorIbm = 0xFE02;
// Inside pair[] only (never produced by decoding): a duplicate code is held
// as kVariantMarkBase + its index in variants, below kVariantMarkEnd. No
// other entry of pair[] lies in that range (it is reserved, and the pair
// placeholders end below it), so (c & 0xFE00) == kVariantMarkBase tells a
// mark from a character.
inline constexpr char16_t kVariantMarkBase = 0xF000;
inline constexpr char16_t kVariantMarkEnd = 0xF200;

// What a UTF-16 unit encodes to.
enum Form : std::uint8_t {
    kNone = 0,   // nothing of its own: a reference (or, for a selector, part of a variant)
    kSingle = 1, // one byte
    kPair = 2,   // a lead+trail pair (u'\n' and u'\r': CR LF)
    kPairWithVariants = 3, // a pair; followed by a selector, one of its duplicate codes
    kAlias = 4, // a pair whose code decodes to another character (U+301C to 0x8160, read as U+FF5E)
};

// A duplicate code and the character and selector it decodes to.
struct Variant {
    char16_t base;
    char16_t selector;
    std::uint16_t code;
};

// Decoding and encoding tables. u'\n' encodes to CR LF like a pair; so does
// u'\r', which the codec also joins with a u'\n' right after it.
struct Tables {
    // Character for each byte that is not the start of a valid pair.
    std::array<char16_t, 256> single{};
    // Character, placeholder or variant mark for each lead+trail code
    // (lead << 8 | trail).
    std::array<char16_t, 65536> pair{};
    // Bytes of each UTF-16 unit: one byte in the low 8 bits, or a pair as
    // lead << 8 | trail.
    std::array<std::uint16_t, 65536> code{};
    // Form of each UTF-16 unit.
    std::array<std::uint8_t, 65536> form{};
    // The duplicate codes in ascending code order (indexed by variant mark),
    // and the same sorted by base and selector for encoding.
    std::vector<Variant> variants;
    std::vector<Variant> variantsByBase;
    // Number of pairs that decode to a pair placeholder.
    std::size_t pairPlaceholders = 0;
    // Bytes of the one-byte ranges (printable ASCII, half-width katakana)
    // where iconv's answer differed from the expected character and the
    // expected one was used instead.
    std::size_t forcedSingles = 0;

    // The duplicate code that base followed by selector stands for; 0 when
    // the two make none.
    std::uint16_t variantCode(char16_t base, char16_t selector) const;
};

// The tables, built on first call (thread-safe). Throws std::runtime_error
// when the system's iconv has no CP932 converter.
const Tables& Get();

// Writes "&#" + decimal code point + ";" at out (at most twelve bytes) and
// returns the end: the one form of a numeric character reference, for the
// encoders of both directions.
inline char* PutReference(char* out, char32_t cp) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    *out++ = '&';
    *out++ = '#';
    while (n > 0)
        *out++ = digits[--n];
    *out++ = ';';
    return out;
}

} // namespace pcorn::cp932
