// Internal to the kanji unit: what the vector passes of detection, AVX2
// (DetectAvx2.cpp) and AVX-512 (DetectAvx512.cpp), share: the EUC test of 32
// bytes and the tables of the UTF-8 lookup. Included by each after its
// target pragma, so that each compiles it for its own instruction set.
#pragma once

#include "kanji/DetectBlocks.h"

#include <immintrin.h>

namespace pcorn::kanji_detail {
namespace {

// The test of 32 bytes x of EUC text for the EUC loop (Detector::EucBlocks);
// before holds the byte before each. Whether they pass, and the bytes
// 0xA1..0xFE that do not follow 0x8E (pairs, one byte of all ones each).
inline bool EucHalf32(__m256i x, __m256i before, __m256i& pairs) {
    // x - 0x21 turns 0xA1..0xFE into -128..-35 and 0xA1..0xDF into
    // -128..-66 (signed), so that each range is one compare.
    const __m256i shifted = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0xDF)));
    const __m256i pair = _mm256_cmpgt_epi8(_mm256_set1_epi8(-34), shifted);
    const __m256i kana = _mm256_cmpgt_epi8(_mm256_set1_epi8(-65), shifted);
    const __m256i afterSs2 = _mm256_cmpeq_epi8(before, _mm256_set1_epi8(static_cast<char>(0x8E)));
    const __m256i afterSs3 = _mm256_cmpeq_epi8(before, _mm256_set1_epi8(static_cast<char>(0x8F)));
    // 0x8E or 0x8F: the one with the low bit set is 0x8F.
    const __m256i ss = _mm256_cmpeq_epi8(_mm256_or_si256(x, _mm256_set1_epi8(1)),
                                         _mm256_set1_epi8(static_cast<char>(0x8F)));
    // Only the top bit of each byte counts: a high byte of no unit, ESC,
    // 0x8E without katakana after it, 0x8F without a pair byte after it.
    const __m256i stray = _mm256_andnot_si256(_mm256_or_si256(pair, ss), x);
    const __m256i bad = _mm256_or_si256(
        _mm256_or_si256(stray, _mm256_cmpeq_epi8(x, _mm256_set1_epi8(kEsc))),
        _mm256_or_si256(_mm256_andnot_si256(kana, afterSs2), _mm256_andnot_si256(pair, afterSs3)));
    pairs = _mm256_andnot_si256(afterSs2, pair);
    return _mm256_movemask_epi8(bad) == 0;
}

// The UTF-8 check of the vector passes (AVX2 and AVX-512) looks up the
// nibbles of each byte and of the byte before it in three 16-entry tables
// (as published by Keiser and Lemire). Each entry is the set of error kinds
// that its nibble allows; a kind found in all three is an error.
constexpr std::uint8_t kTooShort = 1 << 0;  // lead not followed by a continuation
constexpr std::uint8_t kTooLong = 1 << 1;   // continuation after ASCII
constexpr std::uint8_t kOverlong3 = 1 << 2; // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;  // F4 90.., F5..FF
constexpr std::uint8_t kSurrogate = 1 << 4; // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5; // C0, C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6; // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;  // continuation after continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

constexpr std::uint8_t kByte1High[16] = {
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong, // ASCII
    kTwoConts,
    kTwoConts,
    kTwoConts,
    kTwoConts,                                          // 10xx
    kTooShort | kOverlong2,                             // 1100
    kTooShort,                                          // 1101
    kTooShort | kOverlong3 | kSurrogate,                // 1110
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4, // 1111
};
constexpr std::uint8_t kByte1Low[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,
    kCarry | kOverlong2,
    kCarry,
    kCarry,
    kCarry | kTooLarge,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
};
constexpr std::uint8_t kByte2High[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4, // 1000
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,                  // 1001
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                  // 101x
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort, // 11xx
};

} // namespace
} // namespace pcorn::kanji_detail
