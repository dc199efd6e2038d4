// Internal to the kanji unit: the tables of the UTF-8 lookup that the vector
// passes of detection, AVX2 (DetectAvx2.cpp) and AVX-512 (DetectAvx512.cpp),
// share. Included by each after its target pragma.
#pragma once

#include "kanji/DetectBlocks.h"

#include <cstdint>

namespace pcorn::kanji_detail {
namespace {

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
