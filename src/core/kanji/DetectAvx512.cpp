// Kanji code detection with AVX-512 (F, BW, VL and VBMI, with BMI1 and
// BMI2), for processors that have it (HaveAvx512): a block is one 64-byte
// register, and each byte class is one compare straight into a 64-bit mask.
// UTF-8 is checked by masks alone in most blocks, by the nibble lookup of
// the AVX2 pass where a lead byte needs it; EUC by the conditions of the
// AVX2 pass, each byte class as the top bit of its bytes in one register.
//
// The whole unit is compiled for AVX-512 by the pragmas below, so the
// standard headers come first: only this unit's own functions (all of
// internal linkage) carry the target, never a function that another unit
// could share.
#include "kanji/Kanji.h"
#include "kanji/VectorTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#if defined(PCORN_KANJI_AVX2)

#if defined(__clang__)
#pragma clang attribute push(                                                                      \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,bmi,bmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi,bmi,bmi2")
#endif

#include "kanji/DetectBlocks.h"
#include "kanji/DetectVector.h"

namespace pcorn::kanji_detail {

namespace {

inline __m512i Splat(Byte b) {
    return _mm512_set1_epi8(static_cast<char>(b));
}

// A mask as a plain 64-bit value in a general register. The masks feed
// scalar work (the run parity, the continuations that UTF-8 leads want);
// left to itself, the compiler keeps them in mask registers, whose logic is
// slower, and moves them back and forth.
inline std::uint64_t InGpr(std::uint64_t m) {
    asm("" : "+r"(m));
    return m;
}

// One block as one register; the masks of its byte classes.
struct Avx512Block {
    __m512i v;
    explicit Avx512Block(const Byte* p) : v(_mm512_loadu_si512(p)) {}
    std::uint64_t High() const { return InGpr(_mm512_movepi8_mask(v)); }
    // Bytes first..last: b - first, unsigned, is at most last - first.
    std::uint64_t Range(Byte first, Byte last) const {
        return InGpr(_mm512_cmple_epu8_mask(_mm512_sub_epi8(v, Splat(first)),
                                            Splat(static_cast<Byte>(last - first))));
    }
    bool Any(Byte b) const { return _mm512_cmpeq_epi8_mask(v, Splat(b)) != 0; }
    // Bit 7 of each byte: set where the byte is not in lo..hi.
    static __m512i Outside(__m512i x, Byte lo, Byte hi) {
        return _mm512_adds_epu8(_mm512_sub_epi8(x, Splat(lo)),
                                Splat(static_cast<Byte>(0x7F - (hi - lo))));
    }
    // The test of a block of EUC text for the EUC loop (Detector::EucBlocks),
    // on the whole block at once: each byte class as bit 7 of each byte
    // (Outside), joined three at a time, so that the block needs two moves
    // into masks only. p is where the block starts, p[-1] the byte before;
    // the conditions are those of the AVX2 pass.
    bool EucUnits(const Byte* p, std::uint64_t& pairs) const {
        const __m512i x = v;
        const __m512i b = _mm512_loadu_si512(p - 1);
        const __m512i notPair = Outside(x, 0xA1, 0xFE);
        const __m512i notKana = Outside(x, 0xA1, 0xDF);
        const __m512i notSs = Outside(x, 0x8E, 0x8F);
        const __m512i notEsc = Outside(x, kEsc, kEsc);
        const __m512i notAfter2 = Outside(b, 0x8E, 0x8E);
        const __m512i notAfter3 = Outside(b, 0x8F, 0x8F);
        // A high byte of no unit, ESC, 0x8E without katakana after it, 0x8F
        // without a pair byte after it.
        const __m512i stray = _mm512_and_si512(_mm512_and_si512(x, notPair), notSs);
        const __m512i bad =
            _mm512_or_si512(_mm512_or_si512(stray, ~notEsc),
                            _mm512_or_si512(~notAfter2 & notKana, ~notAfter3 & notPair));
        pairs = InGpr(_mm512_movepi8_mask(~notPair & notAfter2));
        return _mm512_movepi8_mask(bad) == 0;
    }
    bool PlainAscii() const {
        return (_mm512_movepi8_mask(v) | _mm512_cmpeq_epi8_mask(v, Splat(kEsc))) == 0;
    }
};

// The zero-masking forms with every lane kept, here and below: GCC's plain
// forms start from an undefined register, which it warns about.
constexpr __mmask16 kAllDwords = 0xFFFF;
constexpr __mmask8 kAllQwords = 0xFF;

inline __m512i Table(const std::uint8_t (&t)[16]) {
    return _mm512_maskz_broadcast_i32x4(kAllDwords,
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

// The lead bytes 0xC0..0xFF, by their low six bits, that the mask check
// below leaves to the lookup: C0, C1 and F5..FF are never UTF-8, the byte
// after E0, ED, F0 and F4 has a narrower range than 80..BF, and the leads
// of four bytes, rare in any text, are left out of the masks altogether.
constexpr std::uint8_t kSpecialLead[64] = {
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // C0..CF
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // D0..DF
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, // E0..EF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // F0..FF
};

// UTF-8 in two ways, both exact. Most blocks are checked by masks alone:
// with no special lead (kSpecialLead), a block is UTF-8 when its
// continuation bytes 80..BF are exactly those that the leads before them
// want (one after each byte from C0, one more after each from E0). A block
// with a special lead, or after one at the last byte of the block before,
// is checked by the nibble lookup (the tables of DetectVector.h)
// against the block before it.
struct Utf8Check512 {
    // Written out, so that it is compiled for AVX-512 like the rest.
    Utf8Check512() : prev(_mm512_setzero_si512()) {}

    __m512i prev;            // the block before, for the lookup
    std::uint64_t due = 0;   // continuations owed to bits 0..2
    bool lookupNext = false; // a special lead at the last byte

    static __m512i Errors(__m512i input, __m512i prev) {
        const __m512i nibble = _mm512_set1_epi8(0x0F);
        // Each 16-byte lane of input behind the lane before it (the last
        // lane of prev before the first): the bytes 1, 2 and 3 back are
        // then one byte-align per lane away.
        const __m512i lanesBack = _mm512_maskz_alignr_epi64(kAllQwords, input, prev, 6);
        const __m512i prev1 = _mm512_alignr_epi8(input, lanesBack, 15);
        const __m512i b1h = _mm512_shuffle_epi8(
            Table(kByte1High), _mm512_and_si512(_mm512_srli_epi16(prev1, 4), nibble));
        const __m512i b1l = _mm512_shuffle_epi8(Table(kByte1Low), _mm512_and_si512(prev1, nibble));
        const __m512i b2h = _mm512_shuffle_epi8(
            Table(kByte2High), _mm512_and_si512(_mm512_srli_epi16(input, 4), nibble));
        const __m512i special = _mm512_and_si512(_mm512_and_si512(b1h, b1l), b2h);
        // Third and fourth bytes of a sequence are continuations that the
        // lookup saw as "two continuations": right there and nowhere else.
        const __m512i third =
            _mm512_subs_epu8(_mm512_alignr_epi8(input, lanesBack, 14), _mm512_set1_epi8(0x60));
        const __m512i fourth =
            _mm512_subs_epu8(_mm512_alignr_epi8(input, lanesBack, 13), _mm512_set1_epi8(0x70));
        const __m512i must = _mm512_and_si512(_mm512_or_si512(third, fourth),
                                              _mm512_set1_epi8(static_cast<char>(0x80)));
        return _mm512_xor_si512(must, special);
    }

    bool Block(const Avx512Block& b, std::uint64_t) {
        const __m512i v = b.v;
        // Signed, the continuations 80..BF are the bytes below -64.
        const std::uint64_t cont = InGpr(_mm512_cmplt_epi8_mask(v, Splat(0xC0)));
        const __mmask64 leadMask = _mm512_cmpge_epu8_mask(v, Splat(0xC0));
        const std::uint64_t from3 = InGpr(_mm512_cmpge_epu8_mask(v, Splat(0xE0)));
        const __m512i kind = _mm512_maskz_permutexvar_epi8(
            ~std::uint64_t{0}, v, _mm512_loadu_si512(reinterpret_cast<const void*>(kSpecialLead)));
        const std::uint64_t special = InGpr(_mm512_mask_test_epi8_mask(leadMask, kind, kind));
        const std::uint64_t lead = InGpr(leadMask);
        const std::uint64_t want = due | lead << 1 | from3 << 2;
        const bool plain = ((want ^ cont) | special | lookupNext) == 0;
        const __m512i before = prev;
        prev = v;
        if (plain) [[likely]] {
            due = lead >> 63 | from3 >> 62;
            return true;
        }
        return Lookup(v, before, lead, from3, special);
    }
    // A block that the masks could not settle, by the lookup.
    bool Lookup(__m512i v, __m512i before, std::uint64_t lead, std::uint64_t from3,
                std::uint64_t special) {
        const std::uint64_t from4 = _mm512_cmpge_epu8_mask(v, Splat(0xF0));
        due = lead >> 63 | from3 >> 62 | from4 >> 61;
        lookupNext = (special >> 63) != 0;
        const __m512i e = Errors(v, before);
        return _mm512_test_epi64_mask(e, e) == 0;
    }
    // A block of ASCII: nothing may be owed to it.
    bool Ascii(const Avx512Block& b) {
        const bool ok = due == 0;
        *this = Utf8Check512();
        prev = b.v;
        return ok;
    }
};

} // namespace

int DetectAvx512(const unsigned char* begin, const unsigned char* end) {
    return Detector<Avx512Block, Utf8Check512>(end).Run(begin);
}

} // namespace pcorn::kanji_detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace pcorn::kanji_detail {

bool HaveAvx512() {
    static const bool have =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return have;
}

} // namespace pcorn::kanji_detail

#endif
