// Internal to the kanji unit: the EUC test of 32 bytes that the AVX2 pass
// (DetectAvx2.cpp) and the AVX-512 one (DetectAvx512.cpp) share, included by
// each after its target pragma so that each compiles it for its own
// instruction set.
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

} // namespace
} // namespace pcorn::kanji_detail
