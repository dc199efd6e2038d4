// Kanji code detection on any processor: the block masks from SSE2 compares
// where the compiler targets x86-64, else from a plain loop over the bytes.
#include "kanji/DetectBlocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn::kanji_detail {

namespace {

#if defined(__SSE2__)
struct SseBlock {
    __m128i v[4];
    explicit SseBlock(const Byte* p) {
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    }
    static std::uint64_t Bits(__m128i m0, __m128i m1, __m128i m2, __m128i m3) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m0))) |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m1))) << 16 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m2))) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m3))) << 48;
    }
    std::uint64_t High() const { return Bits(v[0], v[1], v[2], v[3]); }
    // Bytes lo..hi: b - lo, unsigned, is at most hi - lo.
    std::uint64_t Range(Byte lo, Byte hi) const {
        const __m128i l = _mm_set1_epi8(static_cast<char>(lo));
        const __m128i w = _mm_set1_epi8(static_cast<char>(hi - lo));
        __m128i m[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i t = _mm_sub_epi8(v[k], l);
            m[k] = _mm_cmpeq_epi8(_mm_min_epu8(t, w), t);
        }
        return Bits(m[0], m[1], m[2], m[3]);
    }
    bool Any(Byte b) const {
        const __m128i x = _mm_set1_epi8(static_cast<char>(b));
        const __m128i m =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v[0], x), _mm_cmpeq_epi8(v[1], x)),
                         _mm_or_si128(_mm_cmpeq_epi8(v[2], x), _mm_cmpeq_epi8(v[3], x)));
        return _mm_movemask_epi8(m) != 0;
    }
    // The test of a block of EUC text for the EUC loop (Detector::EucBlocks);
    // p is where the block starts, p[-1] the byte before. Signed, the bytes
    // 0xA1..0xFE are -95..-2 and 0xA1..0xDF -95..-33.
    bool EucUnits(const Byte* p, std::uint64_t& pairs) const {
        __m128i m[4];
        __m128i bad = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            const __m128i x = v[k];
            const __m128i before =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k - 1));
            const __m128i aboveA0 = _mm_cmpgt_epi8(x, _mm_set1_epi8(-96));
            const __m128i pair = _mm_and_si128(aboveA0, _mm_cmpgt_epi8(_mm_set1_epi8(-1), x));
            const __m128i kana = _mm_and_si128(aboveA0, _mm_cmpgt_epi8(_mm_set1_epi8(-32), x));
            const __m128i afterSs2 = _mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(0x8E)));
            const __m128i afterSs3 = _mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(0x8F)));
            const __m128i ss = _mm_cmpeq_epi8(_mm_or_si128(x, _mm_set1_epi8(1)),
                                              _mm_set1_epi8(static_cast<char>(0x8F)));
            // Only the top bit of each byte counts (see the AVX2 pass).
            const __m128i stray = _mm_andnot_si128(_mm_or_si128(pair, ss), x);
            bad = _mm_or_si128(
                bad, _mm_or_si128(_mm_or_si128(stray, _mm_cmpeq_epi8(x, _mm_set1_epi8(kEsc))),
                                  _mm_or_si128(_mm_andnot_si128(kana, afterSs2),
                                               _mm_andnot_si128(pair, afterSs3))));
            m[k] = _mm_andnot_si128(afterSs2, pair);
        }
        pairs = Bits(m[0], m[1], m[2], m[3]);
        return _mm_movemask_epi8(bad) == 0;
    }
    bool PlainAscii() const {
        const __m128i x = _mm_set1_epi8(kEsc);
        __m128i m = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k)
            m = _mm_or_si128(m, _mm_or_si128(v[k], _mm_cmpeq_epi8(v[k], x)));
        return _mm_movemask_epi8(m) == 0;
    }
};
using PortableBlock = SseBlock;
#else
struct ByteBlock {
    const Byte* p;
    explicit ByteBlock(const Byte* q) : p(q) {}
    std::uint64_t Range(Byte lo, Byte hi) const {
        std::uint64_t m = 0;
        for (int i = 0; i < kBlock; ++i)
            if (p[i] >= lo && p[i] <= hi) m |= std::uint64_t{1} << i;
        return m;
    }
    std::uint64_t High() const { return Range(0x80, 0xFF); }
    bool Any(Byte b) const { return std::memchr(p, b, kBlock) != nullptr; }
    bool PlainAscii() const { return High() == 0 && !Any(kEsc); }
    bool EucUnits(const Byte* q, std::uint64_t& pairs) const {
        pairs = 0;
        for (int i = 0; i < kBlock; ++i) {
            const Byte x = q[i], before = q[i - 1];
            const bool pair = x >= 0xA1 && x <= 0xFE;
            if (x == kEsc || (x >= 0x80 && !pair && x != 0x8E && x != 0x8F)) return false;
            if (before == 0x8E && !(x >= 0xA1 && x <= 0xDF)) return false;
            if (before == 0x8F && !pair) return false;
            if (pair && before != 0x8E) pairs |= std::uint64_t{1} << i;
        }
        return true;
    }
};
using PortableBlock = ByteBlock;
#endif

} // namespace

int DetectPortable(const unsigned char* begin, const unsigned char* end) {
    return Detector<PortableBlock, Utf8MaskCheck<PortableBlock>>(end).Run(begin);
}

} // namespace pcorn::kanji_detail
