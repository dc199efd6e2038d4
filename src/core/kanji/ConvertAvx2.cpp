// The JIS and EUC converters' runs with AVX2, for processors that have it
// (HaveConvertAvx2). They take the common text, ASCII markup and line ends
// between runs of JIS X 0208 kanji and kana, with few branches; whatever
// else they meet they leave to the converters' portable code (Kanji.cpp).
//
// The whole unit is compiled for AVX2 by the pragmas below, so the standard
// headers come first: only this unit's own functions carry the target.
#include "kanji/ConvertPaths.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#if defined(PCORN_KANJI_AVX2)

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2")
#endif

#include "kanji/DetectBlocks.h"

namespace pcorn::kanji_detail {

namespace {

constexpr Byte kCr = 0x0D;
constexpr Byte kLf = 0x0A;

inline __m256i Load(const Byte* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline std::uint32_t Bits(__m256i m) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(m));
}

inline std::uint32_t EqBits(__m256i x, Byte b) {
    return Bits(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(b))));
}

// Bytes in lo..lo + span (unsigned compare after taking lo off).
inline std::uint32_t RangeBits(__m256i x, Byte lo, Byte span) {
    const __m256i t = _mm256_sub_epi8(x, _mm256_set1_epi8(static_cast<char>(lo)));
    return Bits(
        _mm256_cmpeq_epi8(_mm256_min_epu8(t, _mm256_set1_epi8(static_cast<char>(span))), t));
}

// The bits below n (n in 0..32).
inline std::uint32_t Below(std::ptrdiff_t n) {
    return static_cast<std::uint32_t>(_bzhi_u64(0xFFFFFFFFu, static_cast<unsigned>(n)));
}

// The JIS X 0208 to Shift-JIS arithmetic (JisPair in Kanji.cpp) on sixteen
// 16-bit lanes, each a code with j1 in its low byte and j2 in its high byte.
inline __m256i JisLanes(__m256i j) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i j1 = _mm256_and_si256(j, low);
    const __m256i j2 = _mm256_srli_epi16(j, 8);
    __m256i s1 = _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(j1, _mm256_set1_epi16(1)), 1),
                                  _mm256_set1_epi16(0x70));
    s1 = _mm256_add_epi16(s1, _mm256_and_si256(_mm256_cmpgt_epi16(j1, _mm256_set1_epi16(0x5E)),
                                               _mm256_set1_epi16(0x40)));
    const __m256i odd = _mm256_slli_epi16(j1, 15);
    // Odd rows: j2 + 0x1F, one more from 0x60 on (skipping 0x7F); even: j2 + 0x7E.
    const __m256i s2odd = _mm256_sub_epi16(_mm256_add_epi16(j2, _mm256_set1_epi16(0x1F)),
                                           _mm256_cmpgt_epi16(j2, _mm256_set1_epi16(0x5F)));
    const __m256i s2even = _mm256_add_epi16(j2, _mm256_set1_epi16(0x7E));
    const __m256i s2 = _mm256_blendv_epi8(s2even, s2odd, _mm256_srai_epi16(odd, 15));
    return _mm256_or_si256(_mm256_and_si256(s1, low), _mm256_slli_epi16(s2, 8));
}

// Byte i of the result is 0xFF where bit i of mask is set.
inline __m256i ExpandBits(std::uint32_t mask) {
    const __m256i spread =
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(mask)),
                            _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                             2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
}

// The 32 bytes moved up by one, byte 0 becoming 0 (across the two halves).
inline __m256i ShiftUpOne(__m256i v) {
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 15);
}

// The run from p to e (at most 64 bytes) in kanji mode: pairs converted.
// False, with nothing moved, for an odd count or a byte outside 0x21..0x7E.
inline bool ConvertKanjiSegment(const Byte*& p, const Byte* e, char*& w) {
    const std::ptrdiff_t n = e - p;
    if (n & 1) return false;
    for (std::ptrdiff_t i = 0; i < n; i += 32) {
        const __m256i x = Load(p + i);
        if (~RangeBits(x, 0x21, 0x5D) & Below(n - i)) return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w + i), JisLanes(x));
    }
    p = e;
    w += n;
    return true;
}

// The run from p to e (at most 64 bytes) in ASCII mode: copied, with lone
// CR and lone LF written as CR LF on the way.
// False, with the part before moved, only for an LF at entry (where the
// function began), whose byte before is not known here. Elsewhere the byte
// before a run is an escape's last byte or, at a block's edge, never a CR.
inline bool ConvertAsciiSegment(const Byte*& p, const Byte* e, char*& w, const Byte* entry) {
    std::uint32_t prevCr = 0; // the byte before p is a CR whose LF is at p
    while (p < e) {
        const std::ptrdiff_t m = std::min<std::ptrdiff_t>(e - p, 32);
        const __m256i x = Load(p);
        const std::uint32_t cr = EqBits(x, kCr), lf = EqBits(x, kLf);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w), x);
        // Line ends whole within the 32 bytes: the common case, taken first.
        std::uint32_t crlf = cr & lf >> 1;
        std::uint32_t lone = ((lf & ~(cr << 1 | prevCr)) | (cr & ~crlf)) & Below(m);
        if (lone != 0 && m == 32 && p[32] == kLf) {
            // A CR at the last byte has its LF just after.
            crlf |= cr & 1u << 31;
            lone &= ~crlf;
        }
        if (lone == 0) {
            p += m;
            w += m;
            prevCr = crlf >> 31;
            continue;
        }
        const unsigned k = _tzcnt_u32(lone);
        if (p + k == entry) return false;
        p += k + 1;
        w += k;
        *w++ = static_cast<char>(kCr);
        *w++ = static_cast<char>(kLf);
        prevCr = 0;
    }
    return true;
}

// The run from p to e in its mode. The modes alternate in JIS text, so the
// branch on the mode is foreseen.
inline bool ConvertSegment(const Byte*& p, const Byte* e, bool kanji, char*& w, const Byte* entry) {
    return kanji ? ConvertKanjiSegment(p, e, w) : ConvertAsciiSegment(p, e, w, entry);
}

// 32 bytes of EUC converted in place: the bytes at the bits of first as
// first bytes of pairs, those at the bits of second as second bytes, the
// rest kept. prev holds the byte before each. Each byte is converted both
// ways (JisPair's arithmetic on bytes: (j1 + 1) / 2 is the rounding average
// with 0) and the one its place calls for picked; a second byte's row
// parity is the low bit of the byte before it.
inline void ConvertEucHalf(__m256i x, __m256i prev, std::uint32_t first, std::uint32_t second,
                           char* out) {
    const __m256i j = _mm256_sub_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80)));
    const __m256i s1 = _mm256_add_epi8(
        _mm256_add_epi8(_mm256_avg_epu8(j, _mm256_setzero_si256()), _mm256_set1_epi8(0x70)),
        _mm256_and_si256(_mm256_cmpgt_epi8(j, _mm256_set1_epi8(0x5E)), _mm256_set1_epi8(0x40)));
    const __m256i s2odd = _mm256_sub_epi8(_mm256_add_epi8(j, _mm256_set1_epi8(0x1F)),
                                          _mm256_cmpgt_epi8(j, _mm256_set1_epi8(0x5F)));
    const __m256i s2even = _mm256_add_epi8(j, _mm256_set1_epi8(0x7E));
    const __m256i oddRow = _mm256_slli_epi16(prev, 7); // blend takes the high bit
    const __m256i s2 = _mm256_blendv_epi8(s2even, s2odd, oddRow);
    __m256i sjis = _mm256_blendv_epi8(x, s2, ExpandBits(second));
    sjis = _mm256_blendv_epi8(sjis, s1, ExpandBits(first));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), sjis);
}

// What one EUC chunk hands to the next: whether the next chunk's byte 0 is
// the second byte of a pair begun here (its row parity then the low bit of
// the byte before it), and whether it follows a CR.
struct EucCarry {
    std::uint64_t second = 0;
    std::uint64_t cr = 0;
};

// The EUC chunk of 64 bytes at p: the bytes from p converted in place as
// ASCII (CR LF whole) and pairs of 0xA1..0xFE, up to the first unit that
// is neither; returns how many bytes that is (all 64 written to out). A
// pair or a CR LF may go on into the next chunk (p[64] is read to know), so
// that whole chunks follow one another at a constant pace whatever the
// alignment of the pairs; carry says how the chunk before ended. The masks
// of the two halves are taken together, so that their work is shared.
inline int EucChunk(const Byte* p, char* out, EucCarry& carry) {
    const __m256i x0 = Load(p), x1 = Load(p + 32);
    const auto both = [](std::uint32_t lo, std::uint32_t hi) {
        return static_cast<std::uint64_t>(lo) | static_cast<std::uint64_t>(hi) << 32;
    };
    const Byte next = p[64];
    const std::uint64_t cr = both(EqBits(x0, kCr), EqBits(x1, kCr));
    const std::uint64_t lf = both(EqBits(x0, kLf), EqBits(x1, kLf));
    const std::uint64_t crlf = cr & (lf >> 1 | static_cast<std::uint64_t>(next == kLf) << 63);
    const std::uint64_t ascii = ~both(Bits(x0), Bits(x1));
    const std::uint64_t plain = (ascii & ~(cr | lf)) | crlf | crlf << 1 | (carry.cr & lf & 1);
    const std::uint64_t h = both(RangeBits(x0, 0xA1, 0x5D), RangeBits(x1, 0xA1, 0x5D));
    const std::uint64_t ok = h | plain;
    int n = static_cast<int>(_tzcnt_u64(~ok)); // 64 when all are
    // First bytes of pairs: even distances from the start of each run of
    // pair bytes (adding a run's start bit clears the whole run); a run
    // going on from the chunk before has its first bytes on the odd bits.
    constexpr std::uint64_t kEven = 0x5555555555555555u;
    const std::uint64_t c = h & _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(n));
    const std::uint64_t continued = carry.second & c & 1;
    const std::uint64_t starts = c & ~(c << 1 | continued);
    const std::uint64_t evenRuns = c & ~(c + (starts & kEven));
    std::uint64_t first = (evenRuns & kEven) | (c & ~evenRuns & ~kEven);
    // A first byte whose second byte is not a pair byte ends the chunk
    // before it; at bit 63 the second byte is p[64].
    const std::uint64_t seconds =
        c >> 1 | static_cast<std::uint64_t>(n == 64 && next >= 0xA1 && next <= 0xFE) << 63;
    const std::uint64_t lone = first & ~seconds;
    if (lone) {
        n = static_cast<int>(_tzcnt_u64(lone));
        first = _bzhi_u64(first, static_cast<unsigned>(n));
    }
    if (n == 0) return 0;
    const std::uint64_t second = first << 1 | continued;
    const int before = continued ? p[-1] : 0;
    const __m256i prev0 =
        _mm256_or_si256(ShiftUpOne(x0), _mm256_zextsi128_si256(_mm_cvtsi32_si128(before)));
    ConvertEucHalf(x0, prev0, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second),
                   out);
    ConvertEucHalf(x1, Load(p + 31), static_cast<std::uint32_t>(first >> 32),
                   static_cast<std::uint32_t>(second >> 32), out + 32);
    carry.second = n == 64 ? first >> 63 : 0;
    carry.cr = n == 64 ? crlf >> 63 : 0;
    return n;
}

// A run of half-width katakana in EUC (0x8E followed by 0xA0..0xDF), sixteen
// at a time: writes the second bytes of the sixteen pairs at p to out
// (sixteen bytes) and returns how many of the pairs, from the first, are
// such katakana.
inline int KanaChunk(const Byte* p, char* out) {
    const __m256i x = Load(p);
    const std::uint32_t lead = EqBits(x, 0x8E), kana = RangeBits(x, 0xA0, 0x3F);
    const std::uint32_t good = lead & 0x55555555u & kana >> 1;
    const int pairs = static_cast<int>(_tzcnt_u32(~good & 0x55555555u)) / 2;
    const __m256i seconds = _mm256_srli_epi16(x, 8);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(seconds, seconds), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    return pairs;
}

} // namespace

void JisRunsAvx2(const Byte*& pio, char*& wio, bool& kanjiio, const Byte* limit, const Byte* end) {
    const Byte* p = pio;
    char* w = wio;
    bool kanji = kanjiio;
    const Byte* const entry = p;
    // The escapes of each block come from one compare, so that the runs
    // between them are taken one after the other without waiting for a
    // search: the run ends are bits of a mask.
    while (limit - p >= 64 && end - p >= 96) {
        const Byte* const block = p;
        std::uint64_t esc = static_cast<std::uint64_t>(EqBits(Load(block), kEsc)) |
                            static_cast<std::uint64_t>(EqBits(Load(block + 32), kEsc)) << 32;
        for (; esc != 0; esc = _blsr_u64(esc)) {
            const Byte* const e = block + _tzcnt_u64(esc);
            if (!ConvertSegment(p, e, kanji, w, entry)) goto done;
            // Katakana, or no escape sequence: left to the caller.
            const JisMode mode = JisEscapeAt(e, end);
            if (mode != JisMode::Kanji && mode != JisMode::Ascii) goto done;
            kanji = mode == JisMode::Kanji;
            p = e + 3;
        }
        if (p < block + 64) {
            // The run goes on into the next block: end this part between
            // two pairs, and never between the CR and LF of a line end.
            const Byte* stop = block + 64;
            if (kanji)
                stop -= (stop - p) & 1;
            else if (stop[-1] == kCr)
                --stop;
            if (!ConvertSegment(p, stop, kanji, w, entry)) goto done;
        }
    }
done:
    pio = p;
    wio = w;
    kanjiio = kanji;
}

void EucRunsAvx2(const Byte*& p, char*& w, const Byte* limit, const Byte* end) {
    // A whole chunk moves on by a constant, so that the next one starts
    // without waiting for this one's count. A chunk that ends inside a pair
    // or a CR LF stops only where the piece or the text leaves no room for
    // the next chunk: the caller then takes the unit from its start.
    // Katakana runs are taken here too, so that text with a few of them
    // stays in this loop.
    EucCarry carry;
    bool afterLineEnd = false; // p follows a line end repaired here
    while (limit - p >= 64 && end - p >= 65) {
        const int n = EucChunk(p, w, carry);
        if (n == 64) {
            p += 64;
            w += 64;
            afterLineEnd = false;
            continue;
        }
        p += n;
        w += n;
        // A CR where the chunk stopped has no LF after it, and an LF there
        // no CR before it when the chunk or the line end before it shows
        // that byte: both are repaired here.
        if (p[0] == kCr || (p[0] == kLf && (n > 0 || afterLineEnd))) {
            *w++ = static_cast<char>(kCr);
            *w++ = static_cast<char>(kLf);
            ++p;
            afterLineEnd = true;
            continue;
        }
        afterLineEnd = false;
        if (p[0] != 0x8E || p[1] < 0xA0 || p[1] > 0xDF) {
            if (n == 0) return;
            continue;
        }
        while (limit - p >= 32) {
            const int k = KanaChunk(p, w);
            p += 2 * k;
            w += k;
            if (k != 16) break;
        }
    }
    // Back to the start of a unit cut by the last chunk.
    if (carry.second | carry.cr) {
        --p;
        --w;
    }
}

} // namespace pcorn::kanji_detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace pcorn::kanji_detail {

bool HaveConvertAvx2() {
    static const bool have =
        HaveAvx2() && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return have;
}

} // namespace pcorn::kanji_detail

#endif
