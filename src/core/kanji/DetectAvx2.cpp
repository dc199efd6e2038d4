// Kanji code detection with AVX2, for processors that have it (HaveAvx2):
// the block masks from 32-byte compares, and UTF-8 checked by looking up the
// nibbles of each byte and the byte before it (three 16-entry tables whose
// entries are sets of error kinds; a byte pair is wrong when all three
// agree on one kind), as published by Keiser and Lemire.
//
// The whole unit is compiled for AVX2 by the pragmas below, so the standard
// headers come first: only this unit's own functions (all of internal
// linkage) carry the target, never a function that another unit could share.
#include "kanji/Kanji.h"
#include "kanji/VectorTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#if defined(PCORN_KANJI_AVX2)

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "kanji/DetectBlocks.h"
#include "kanji/DetectVector.h"

namespace pcorn::kanji_detail {

namespace {

struct AvxBlock {
    __m256i lo, hi; // bytes 0..31 and 32..63
    explicit AvxBlock(const Byte* p)
        : lo(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
          hi(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}
    static std::uint64_t Bits(__m256i a, __m256i b) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(a))) |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(b)))
                   << 32;
    }
    std::uint64_t High() const { return Bits(lo, hi); }
    // Bytes lo..hi: b - lo, unsigned, is at most hi - lo.
    std::uint64_t Range(Byte first, Byte last) const {
        const __m256i l = _mm256_set1_epi8(static_cast<char>(first));
        const __m256i w = _mm256_set1_epi8(static_cast<char>(last - first));
        const __m256i a = _mm256_sub_epi8(lo, l);
        const __m256i b = _mm256_sub_epi8(hi, l);
        return Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(a, w), a),
                    _mm256_cmpeq_epi8(_mm256_min_epu8(b, w), b));
    }
    bool Any(Byte b) const {
        const __m256i x = _mm256_set1_epi8(static_cast<char>(b));
        const __m256i m = _mm256_or_si256(_mm256_cmpeq_epi8(lo, x), _mm256_cmpeq_epi8(hi, x));
        return !_mm256_testz_si256(m, m);
    }
    // The test of a block of EUC text for the EUC loop (Detector::EucBlocks),
    // 32 bytes at a time; p is where the block starts, p[-1] the byte before.
    static bool EucHalf(__m256i x, __m256i before, __m256i& pairs) {
        // x - 0x21 turns 0xA1..0xFE into -128..-35 and 0xA1..0xDF into
        // -128..-66 (signed), so that each range is one compare.
        const __m256i shifted = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0xDF)));
        const __m256i pair = _mm256_cmpgt_epi8(_mm256_set1_epi8(-34), shifted);
        const __m256i kana = _mm256_cmpgt_epi8(_mm256_set1_epi8(-65), shifted);
        const __m256i afterSs2 =
            _mm256_cmpeq_epi8(before, _mm256_set1_epi8(static_cast<char>(0x8E)));
        const __m256i afterSs3 =
            _mm256_cmpeq_epi8(before, _mm256_set1_epi8(static_cast<char>(0x8F)));
        // 0x8E or 0x8F: the one with the low bit set is 0x8F.
        const __m256i ss = _mm256_cmpeq_epi8(_mm256_or_si256(x, _mm256_set1_epi8(1)),
                                             _mm256_set1_epi8(static_cast<char>(0x8F)));
        // Only the top bit of each byte counts: a high byte of no unit, ESC,
        // 0x8E without katakana after it, 0x8F without a pair byte after it.
        const __m256i stray = _mm256_andnot_si256(_mm256_or_si256(pair, ss), x);
        const __m256i bad =
            _mm256_or_si256(_mm256_or_si256(stray, _mm256_cmpeq_epi8(x, _mm256_set1_epi8(kEsc))),
                            _mm256_or_si256(_mm256_andnot_si256(kana, afterSs2),
                                            _mm256_andnot_si256(pair, afterSs3)));
        pairs = _mm256_andnot_si256(afterSs2, pair);
        return _mm256_movemask_epi8(bad) == 0;
    }
    // Whether the block passes, and the mask of its pair bytes that do not
    // follow 0x8E (pairs).
    bool EucUnits(const Byte* p, std::uint64_t& pairs) const {
        __m256i pa, pb;
        const bool okLo =
            EucHalf(lo, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1)), pa);
        const bool okHi =
            EucHalf(hi, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 31)), pb);
        pairs = Bits(pa, pb);
        return okLo && okHi;
    }
    bool PlainAscii() const {
        const __m256i x = _mm256_set1_epi8(kEsc);
        const __m256i m =
            _mm256_or_si256(_mm256_or_si256(lo, hi),
                            _mm256_or_si256(_mm256_cmpeq_epi8(lo, x), _mm256_cmpeq_epi8(hi, x)));
        return _mm256_movemask_epi8(m) == 0;
    }
};

inline __m256i Table(const std::uint8_t (&t)[16]) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    return _mm256_broadcastsi128_si256(half);
}

// The 32 bytes that end n bytes before the start of input (prev holds the
// 32 bytes before input).
template <int N> inline __m256i Before(__m256i input, __m256i prev) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(prev, input, 0x21), 16 - N);
}

// UTF-8 by lookup; errors are gathered in a vector and looked at once a block.
struct Utf8LookupCheck {
    // Written out, so that it is compiled for AVX2 like the rest.
    Utf8LookupCheck() : prev(_mm256_setzero_si256()), incomplete(_mm256_setzero_si256()) {}

    __m256i prev;
    __m256i incomplete; // leads at the end of prev still open

    static __m256i Errors(__m256i input, __m256i prev) {
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        const __m256i prev1 = Before<1>(input, prev);
        const __m256i b1h = _mm256_shuffle_epi8(
            Table(kByte1High), _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
        const __m256i b1l = _mm256_shuffle_epi8(Table(kByte1Low), _mm256_and_si256(prev1, nibble));
        const __m256i b2h = _mm256_shuffle_epi8(
            Table(kByte2High), _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble));
        const __m256i special = _mm256_and_si256(_mm256_and_si256(b1h, b1l), b2h);
        // Third and fourth bytes of a sequence are continuations that the
        // lookup saw as "two continuations": right there and nowhere else.
        const __m256i third = _mm256_subs_epu8(Before<2>(input, prev), _mm256_set1_epi8(0x60));
        const __m256i fourth = _mm256_subs_epu8(Before<3>(input, prev), _mm256_set1_epi8(0x70));
        const __m256i must = _mm256_and_si256(_mm256_or_si256(third, fourth),
                                              _mm256_set1_epi8(static_cast<char>(0x80)));
        return _mm256_xor_si256(must, special);
    }
    // The leads among the last three bytes of input whose sequence goes on
    // past it.
    static __m256i Incomplete(__m256i input) {
        const __m256i max = _mm256_setr_epi8(
            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
            -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1), static_cast<char>(0xE0 - 1),
            static_cast<char>(0xC0 - 1));
        return _mm256_subs_epu8(input, max);
    }

    bool Block(const AvxBlock& b, std::uint64_t) {
        const __m256i e = _mm256_or_si256(Errors(b.lo, prev), Errors(b.hi, b.lo));
        prev = b.hi;
        incomplete = Incomplete(b.hi);
        return _mm256_testz_si256(e, e);
    }
    bool Ascii(const AvxBlock& b) {
        const bool ok = _mm256_testz_si256(incomplete, incomplete);
        prev = b.hi;
        incomplete = _mm256_setzero_si256();
        return ok;
    }
};

} // namespace

int DetectAvx2(const unsigned char* begin, const unsigned char* end) {
    return Detector<AvxBlock, Utf8LookupCheck>(end).Run(begin);
}

} // namespace pcorn::kanji_detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace pcorn::kanji_detail {

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

} // namespace pcorn::kanji_detail

#endif
