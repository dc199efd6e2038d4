// Kanji code detection on any processor: the block masks from SSE2 compares
// where the compiler targets x86-64, else from a plain loop over the bytes.
#include "kanji/DetectBlocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn::kanji_detail {

namespace {

#if defined(__SSE2__)
// Loads 64 bytes up front, so all of them must be readable at p. In every mask, bit i stands for
// byte i of the block. ByteBlock offers the same queries, which lets the detector template take
// either type.
struct SseBlock {
    __m128i v[4];
    explicit SseBlock(const Byte* p) {
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    }
    // Each movemask gives 16 bits, widened to 64 before shifting because a shift by 32 or 48 would
    // not fit an int. Byte 5 of m2 ends up as bit 37.
    static std::uint64_t Bits(__m128i m0, __m128i m1, __m128i m2, __m128i m3) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m0))) |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m1))) << 16 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m2))) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m3))) << 48;
    }
    // movemask reads only the top bit of each byte, so the raw bytes serve as the mask without a
    // compare.
    std::uint64_t High() const { return Bits(v[0], v[1], v[2], v[3]); }
    // Bytes lo..hi: b - lo, unsigned, is at most hi - lo.
    std::uint64_t Range(Byte lo, Byte hi) const {
        const __m128i l = _mm_set1_epi8(static_cast<char>(lo));
        const __m128i w = _mm_set1_epi8(static_cast<char>(hi - lo));
        __m128i m[4];
        for (int k = 0; k < 4; ++k) {
            // SSE2 has no unsigned byte compare, so t <= w is tested as min(t, w) == t. For
            // 0xA1..0xFE, w is 0x5D: 0xB0 gives 0x0F and matches, while 0x20 wraps to 0x7F and
            // does not.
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
    // Signed, the bytes 0xA1..0xFE are -95..-2, above -96 and below -1.
    bool EucBytes(std::uint64_t& pair, std::uint64_t& ss2, std::uint64_t& ss3) const {
        const __m128i above = _mm_set1_epi8(-96), below = _mm_set1_epi8(-1);
        const __m128i esc = _mm_set1_epi8(kEsc);
        const __m128i s2 = _mm_set1_epi8(static_cast<char>(0x8E));
        const __m128i s3 = _mm_set1_epi8(static_cast<char>(0x8F));
        __m128i p[4], s[4], t[4];
        __m128i bad = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            p[k] = _mm_and_si128(_mm_cmpgt_epi8(v[k], above), _mm_cmpgt_epi8(below, v[k]));
            s[k] = _mm_cmpeq_epi8(v[k], s2);
            t[k] = _mm_cmpeq_epi8(v[k], s3);
            const __m128i known = _mm_or_si128(_mm_or_si128(p[k], s[k]), t[k]);
            // Only top bits count in the end: ASCII passes although it is not in known, and 0xA0
            // fails. ESC has a clear top bit, hence its own compare.
            bad = _mm_or_si128(
                bad, _mm_or_si128(_mm_andnot_si128(known, v[k]), _mm_cmpeq_epi8(v[k], esc)));
        }
        // The masks are filled even when the result is false. Only byte values are judged here,
        // not whether pairs are complete.
        pair = Bits(p[0], p[1], p[2], p[3]);
        ss2 = Bits(s[0], s[1], s[2], s[3]);
        ss3 = Bits(t[0], t[1], t[2], t[3]);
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
// Keeps just the pointer and rereads the bytes on each query, so the text must outlive the block.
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
    bool EucBytes(std::uint64_t& pair, std::uint64_t& ss2, std::uint64_t& ss3) const {
        pair = Range(0xA1, 0xFE);
        ss2 = Range(0x8E, 0x8E);
        ss3 = Range(0x8F, 0x8F);
        // High() cannot see ESC, which is below 0x80, so it is looked for separately.
        return (High() & ~(pair | ss2 | ss3)) == 0 && !Any(kEsc);
    }
};
using PortableBlock = ByteBlock;
#endif

} // namespace

// DetectKanjiCode falls back to this when neither vector pass can run, and returns its result
// unchanged.
int DetectPortable(const unsigned char* begin, const unsigned char* end) {
    return Detector<PortableBlock, Utf8MaskCheck<PortableBlock>>(end).Run(begin);
}

} // namespace pcorn::kanji_detail
