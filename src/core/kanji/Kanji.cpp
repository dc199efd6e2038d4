#include "kanji/Kanji.h"

#include "kanji/CharsetDeclaration.h"
#include "kanji/ConvertPaths.h"
#include "kanji/DetectBlocks.h"
#include "kanji/Jisx0212.h"
#include "text/Codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn {

namespace {

using namespace kanji_detail;

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;

inline bool InJisRange(Byte b) {
    return b >= 0x21 && b <= 0x7E;
}
inline bool InEucRange(Byte b) {
    return b >= 0xA1 && b <= 0xFE;
}

// Writes one byte read outside a double-byte code: a CR not followed by LF,
// and an LF not preceded by CR, become CR LF.
inline char* PutRepaired(char* out, const Byte* p, const Byte* begin, const Byte* end) {
    const Byte b = *p;
    if (b == kCr) {
        *out++ = static_cast<char>(kCr);
        if (p + 1 == end || p[1] != kLf) *out++ = static_cast<char>(kLf);
    } else if (b == kLf) {
        if (p == begin || p[-1] != kCr) *out++ = static_cast<char>(kCr);
        *out++ = static_cast<char>(kLf);
    } else {
        *out++ = static_cast<char>(b);
    }
    return out;
}

// JIS X 0208 code to Shift-JIS pair. Every sum wraps at 256, as byte
// arithmetic does.
constexpr std::pair<Byte, Byte> JisPair(Byte j1, Byte j2) {
    const Byte half = static_cast<Byte>(j1 + 1) / 2;
    Byte s1 = static_cast<Byte>(half + 0x70);
    if (j1 > 0x5E) s1 = static_cast<Byte>(s1 + 0x40);
    Byte s2;
    if (j1 & 1) {
        s2 = static_cast<Byte>(j2 + 0x1F);
        // Trail bytes skip 0x7F.
        if (s2 > 0x7E) s2 = static_cast<Byte>(s2 + 1);
    } else {
        s2 = static_cast<Byte>(j2 + 0x7E);
    }
    return {s1, s2};
}

// The same mapping as tables, so that the converters' inner loops do not
// branch on the parity and row of each code: the first byte depends on j1
// alone, the second on j2 and the parity of j1.
struct JisTables {
    Byte first[256];
    Byte second[2][256];
};
constexpr JisTables MakeJisTables() {
    JisTables t{};
    for (int b = 0; b < 256; ++b) {
        t.first[b] = JisPair(static_cast<Byte>(b), 0x21).first;
        t.second[0][b] = JisPair(0x22, static_cast<Byte>(b)).second;
        t.second[1][b] = JisPair(0x21, static_cast<Byte>(b)).second;
    }
    return t;
}
constexpr JisTables kJis = MakeJisTables();

inline char* PutJisCode(char* out, Byte j1, Byte j2) {
    *out++ = static_cast<char>(kJis.first[j1]);
    *out++ = static_cast<char>(kJis.second[j1 & 1][j2]);
    return out;
}

// Runs of pairs, eight at a time: the sixteen bytes at p are taken as eight
// codes (j1 + bias, j2 + bias), bias 0 for JIS and 0x80 for EUC, and all
// eight are converted and written to out (sixteen bytes, room for which the
// caller has). Returns how many of the bytes, from the first, belong to
// whole pairs with both bytes in 0x21 + bias .. 0x7E + bias: only those are
// meant; the caller goes on after them. The arithmetic is JisPair's on
// 16-bit lanes (first byte low, second byte high).
#if defined(__SSE2__)
constexpr std::ptrdiff_t kPairVector = 16;

// JisPair on eight 16-bit lanes, each a code with j1 in its low byte and j2
// in its high byte; gives the Shift-JIS pairs in the same order.
inline __m128i JisLanes(__m128i j) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i j1 = _mm_and_si128(j, low);
    const __m128i j2 = _mm_srli_epi16(j, 8);
    __m128i s1 = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(j1, _mm_set1_epi16(1)), 1),
                               _mm_set1_epi16(0x70));
    s1 = _mm_add_epi16(
        s1, _mm_and_si128(_mm_cmpgt_epi16(j1, _mm_set1_epi16(0x5E)), _mm_set1_epi16(0x40)));
    const __m128i odd = _mm_cmpeq_epi16(_mm_and_si128(j1, _mm_set1_epi16(1)), _mm_set1_epi16(1));
    // Odd rows: j2 + 0x1F, one more from 0x60 on (skipping 0x7F); even: j2 + 0x7E.
    const __m128i s2odd = _mm_sub_epi16(_mm_add_epi16(j2, _mm_set1_epi16(0x1F)),
                                        _mm_cmpgt_epi16(j2, _mm_set1_epi16(0x5F)));
    const __m128i s2even = _mm_add_epi16(j2, _mm_set1_epi16(0x7E));
    const __m128i s2 = _mm_or_si128(_mm_and_si128(odd, s2odd), _mm_andnot_si128(odd, s2even));
    return _mm_or_si128(_mm_and_si128(s1, low), _mm_slli_epi16(s2, 8));
}

// Byte masks of a 16-bit mask: byte i is 0xFF where bit i is set.
struct ByteMasks {
    std::uint64_t of[256];
};
constexpr ByteMasks MakeByteMasks() {
    ByteMasks t{};
    for (int m = 0; m < 256; ++m)
        for (int i = 0; i < 8; ++i)
            if (m >> i & 1) t.of[m] |= std::uint64_t{0xFF} << (8 * i);
    return t;
}
constexpr ByteMasks kByteMasks = MakeByteMasks();

inline __m128i ExpandMask(unsigned mask) {
    return _mm_set_epi64x(static_cast<long long>(kByteMasks.of[mask >> 8 & 0xFF]),
                          static_cast<long long>(kByteMasks.of[mask & 0xFF]));
}

// A run of half-width katakana in EUC (0x8E followed by 0xA0..0xDF), eight
// at a time: writes the second bytes of the eight pairs at p to out (eight
// bytes, room for which the caller has) and returns how many of the pairs,
// from the first, are such katakana.
inline int ConvertKanaChunk(const Byte* p, char* out) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = _mm_and_si128(x, _mm_set1_epi16(0x00FF));
    const __m128i kana = _mm_srli_epi16(x, 8);
    // Lanes whose first byte is 0x8E and whose second is 0xA0..0xDF, as
    // the converter takes them one by one.
    const __m128i t = _mm_sub_epi16(kana, _mm_set1_epi16(0xA0));
    const __m128i inRange = _mm_and_si128(_mm_cmpgt_epi16(t, _mm_set1_epi16(-1)),
                                          _mm_cmpgt_epi16(_mm_set1_epi16(0x40), t));
    const __m128i good = _mm_and_si128(_mm_cmpeq_epi16(low, _mm_set1_epi16(0x8E)), inRange);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(good));
    const int pairs = mask == 0xFFFF ? 8 : __builtin_ctz(~mask) / 2;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(kana, kana));
    return pairs;
}

// EUC text of ASCII and JIS X 0208 pairs, sixteen bytes at a time: both
// keep their length in Shift-JIS, so each chunk is converted in place. A CR
// LF inside the chunk is such ASCII too (the line-end repair keeps it); a
// lone CR or LF, or one whose other half lies outside the chunk, is not. The
// pairs may start on odd bytes: every chunk is converted as pairs from byte
// 0 and as pairs from byte 1, and each pair's two bytes taken from the
// reading where it starts. Returns how many bytes from p were converted
// (written to out, sixteen bytes written in all); 0 when the first unit is
// something else (a lone CR or LF, 0x8E, 0x8F, a stray byte), left to the
// caller. p must be at the start of a unit.
inline int ConvertEucChunk(const Byte* p, char* out) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(0xA1)));
    const __m128i pairByte = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(0x5D)), t);
    const unsigned cr =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(kCr))));
    const unsigned lf =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(kLf))));
    const unsigned crlf = cr & lf >> 1;
    const unsigned ascii = ~static_cast<unsigned>(_mm_movemask_epi8(x)) & 0xFFFFu;
    const unsigned plain = (ascii & ~(cr | lf)) | crlf | crlf << 1;
    const unsigned h = static_cast<unsigned>(_mm_movemask_epi8(pairByte));
    const unsigned ok = h | plain;
    // The bytes before the first that is neither.
    int n = ok == 0xFFFF ? 16 : __builtin_ctz(~ok);
    // First bytes of pairs: even distances from the start of each run.
    const unsigned c = h & ((1u << n) - 1);
    const unsigned starts = c & ~(c << 1);
    const unsigned evenRuns = c & ~(c + (starts & 0x5555u));
    unsigned first = ((evenRuns & 0x5555u) | (c & ~evenRuns & 0xAAAAu)) & 0xFFFF;
    // A first byte whose second byte is not here (past n, or no pair byte)
    // ends the chunk before it.
    const unsigned lone = first & ~(c >> 1);
    if (lone) {
        n = __builtin_ctz(lone);
        first &= (1u << n) - 1;
    }
    if (n == 0) return 0;
    const __m128i j = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i fromEven = JisLanes(j);
    const __m128i fromOdd = _mm_slli_si128(JisLanes(_mm_srli_si128(j, 1)), 1);
    const unsigned even = first & 0x5555u, odd = first & 0xAAAAu;
    const __m128i me = ExpandMask(even | even << 1);
    const __m128i mo = ExpandMask((odd | odd << 1) & 0xFFFF);
    const __m128i sjis =
        _mm_or_si128(_mm_andnot_si128(_mm_or_si128(me, mo), x),
                     _mm_or_si128(_mm_and_si128(me, fromEven), _mm_and_si128(mo, fromOdd)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sjis);
    return n;
}

inline int ConvertPairVector(const Byte* p, char* out, Byte bias) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // In range: x - (0x21 + bias), unsigned, at most 0x5D.
    const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(0x21 + bias)));
    const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(0x5D)), t);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(in));
    const int whole = mask == 0xFFFF ? 16 : __builtin_ctz(~mask) & ~1;
    if (whole == 0) return 0;
    // j1, j2 in 0x21..0x7E (out of range lanes give bytes nobody reads).
    const __m128i sjis = JisLanes(_mm_add_epi8(t, _mm_set1_epi8(0x21)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sjis);
    return whole;
}
#endif

// Copies the run of single bytes at p that need no care, sixteen at a time
// while sixteen bytes lie before stop (whole vectors only; the caller copies
// the rest byte by byte). In EUC text these are ASCII bytes other than CR
// and LF (eucAscii); in JIS text outside kanji mode, bytes above ESC. The
// plain path (Vectors false) copies nothing here.
template <bool Vectors>
inline void CopyPlainRun(const Byte*& p, char*& w, const Byte* stop, bool eucAscii) {
#if defined(__SSE2__)
    while (Vectors && stop - p >= kPairVector) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i stopper;
        if (eucAscii) {
            stopper = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(kCr)),
                                                _mm_cmpeq_epi8(x, _mm_set1_epi8(kLf))),
                                   x); // the high bit of x: a byte 0x80..0xFF
        } else {
            stopper = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(kEsc)), x); // x <= ESC
        }
        if (_mm_movemask_epi8(stopper) != 0) return;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), x);
        p += kPairVector;
        w += kPairVector;
    }
#else
    (void)p, (void)w, (void)stop, (void)eucAscii;
#endif
}

// Converts the run of pairs at p (both bytes in 0x21 + bias .. 0x7E + bias)
// for as long as it lasts while a pair starts before stop; returns where it
// ended. Vectors (unless Vectors is false) while sixteen bytes lie before
// stop, then pair by pair.
template <bool Vectors>
inline const Byte* ConvertPairRun(const Byte*& p, char*& w, const Byte* stop,
                                  const Byte* vectorStop, Byte bias) {
#if defined(__SSE2__)
    while (Vectors && vectorStop - p >= kPairVector) {
        const int n = ConvertPairVector(p, w, bias);
        if (n == kPairVector) { // by a constant: see EucToSjis
            p += kPairVector;
            w += kPairVector;
            continue;
        }
        p += n;
        w += n;
        break;
    }
#else
    (void)vectorStop;
#endif
    const Byte lo = static_cast<Byte>(0x21 + bias), hi = static_cast<Byte>(0x7E + bias);
    while (p < stop && p[0] >= lo && p[0] <= hi && p[1] >= lo && p[1] <= hi) {
        w = PutJisCode(w, static_cast<Byte>(p[0] - bias), static_cast<Byte>(p[1] - bias));
        p += 2;
    }
    return p;
}

// Asks the system to map the pages of [from, from + n) now, writable, in one
// call: a large result is written to fresh memory, and taking its pages one
// fault at a time costs about as much as converting the text. Contents are
// unchanged; where the system cannot, the pages are mapped as they are
// first written, as always.
void MapForWriting(char* from, std::size_t n) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = 4096;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(from) + n) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)from, (void)n;
#endif
}

// A converter writes at most Growth bytes for each byte it reads (JIS: two,
// for a line end or a katakana; EUC: three, for the reference of a
// supplementary kanji, which takes three bytes and gives up to eight). The
// result goes into one string reserved at that bound; its size is grown a
// piece at a time just ahead of the writing, never shrunk on the way, so
// that each byte is initialised once at most, while it is hot in the cache,
// and only as far as the writing reaches. The pages of a large result are
// mapped ahead of the writing, some at a time.
// piece(p, limit, w) converts every unit that starts before limit (a unit
// may end past it, by two bytes at most) and returns where it stopped.
constexpr std::ptrdiff_t kPieceBytes = 64 * 1024;
constexpr std::size_t kSlack = 64; // also room for vector stores past the end
constexpr std::size_t kMapAhead = 2 * 1024 * 1024;

template <std::size_t Growth, class Piece>
std::string ConvertInPieces(std::string_view text, Piece piece) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = p + text.size();
    std::string out;
    out.reserve(Growth * text.size() + Growth * 2 + kSlack);
    const bool mapAhead = out.capacity() >= 2 * kMapAhead;
    std::size_t used = 0, mapped = 0;
    while (p < end) {
        const Byte* const limit = p + std::min(kPieceBytes, end - p);
        const std::size_t need = used + Growth * (static_cast<std::size_t>(limit - p) + 2) + kSlack;
        if (mapAhead && need > mapped) {
            const std::size_t to = std::min(out.capacity(), need + kMapAhead);
            MapForWriting(out.data() + mapped, to - mapped);
            mapped = to;
        }
        if (out.size() < need) out.resize(need);
        char* const start = out.data() + used;
        char* w = start;
        p = piece(p, limit, w);
        used += static_cast<std::size_t>(w - start);
    }
    out.resize(used);
    return out;
}

} // namespace

int DetectKanjiCode(std::string_view text) {
    const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = begin + text.size();
    // The byte-order mark says UTF-8 whatever follows.
    if (text.starts_with("\xEF\xBB\xBF"))
        return HasJisEscape(begin, end, end) ? kKanjiJis : kKanjiUtf8;
#if defined(PCORN_KANJI_AVX2)
    if (kanji_detail::HaveAvx512()) return kanji_detail::DetectAvx512(begin, end);
    if (kanji_detail::HaveAvx2()) return kanji_detail::DetectAvx2(begin, end);
#endif
    return kanji_detail::DetectPortable(begin, end);
}

const char* KanjiCodeName(int code) {
    switch (code) {
    case kKanjiSjis:
        return "SJIS";
    case kKanjiJis:
        return "JIS";
    case kKanjiEuc:
        return "EUC";
    case kKanjiUtf8:
        return "UTF-8";
    default:
        return "";
    }
}

std::pair<unsigned char, unsigned char> JisCodeToSjis(unsigned char j1, unsigned char j2) {
    return JisPair(j1, j2);
}

namespace {

// JisToSjis by the path P.
template <ConvertPath P> std::string JisConvert(std::string_view text) {
    constexpr bool kVectors = P != ConvertPath::Plain;
    const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = begin + text.size();
    JisMode mode = JisMode::Ascii;
    return ConvertInPieces<2>(text, [&](const Byte* p, const Byte* limit, char*& w) {
        // Units that are pairs must start before pairLimit, so that both
        // of their bytes lie in the text.
        const Byte* const pairLimit = limit < end ? limit : end - 1;
        while (p < limit) {
#if defined(PCORN_KANJI_AVX2)
            if constexpr (P == ConvertPath::Avx2) {
                // The common text, a block at a time, up to what it leaves here.
                if (mode == JisMode::Kanji || mode == JisMode::Ascii) {
                    bool kanji = mode == JisMode::Kanji;
                    JisRunsAvx2(p, w, kanji, limit, end);
                    mode = kanji ? JisMode::Kanji : JisMode::Ascii;
                    if (p >= limit) break;
                }
            }
#endif
            const Byte b = *p;
            if (b == kEsc && IsJisEscapeAt(p, end)) {
                mode = JisEscapeAt(p, end);
                p += 3;
            } else if (mode == JisMode::Kanji) {
                // Only a pair of two bytes in 0x21..0x7E is a kanji code.
                // Any other byte (CR, LF, ESC, a control or 8-bit byte, a
                // last lone byte) is written as it is, so that nothing is
                // swallowed or made up.
                ConvertPairRun<kVectors>(p, w, pairLimit, limit, 0);
                if (p < limit && !IsJisEscapeAt(p, end)) *w++ = static_cast<char>(*p++);
            } else if (mode == JisMode::Kana && b >= 0x21 && b <= 0x5F) {
                // Half-width katakana with the high bit taken off.
                *w++ = static_cast<char>(b + 0x80);
                ++p;
            } else if (b > kEsc && mode == JisMode::Ascii) {
                // Bytes above ESC need no care outside kanji mode.
                CopyPlainRun<kVectors>(p, w, limit, false);
                while (p<limit&& * p> kEsc)
                    *w++ = static_cast<char>(*p++);
            } else {
                // Line ends are repaired in both one-byte modes; any other
                // byte in katakana mode is written as it is.
                w = PutRepaired(w, p, begin, end);
                ++p;
            }
        }
        return p;
    });
}

// EucToSjis by the path P.
template <ConvertPath P> std::string EucConvert(std::string_view text) {
    constexpr bool kVectors = P != ConvertPath::Plain;
    const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = begin + text.size();
    return ConvertInPieces<3>(text, [&](const Byte* p, const Byte* limit, char*& w) {
        const Byte* const pairLimit = limit < end ? limit : end - 1;
        while (p < limit) {
#if defined(PCORN_KANJI_AVX2)
            if constexpr (P == ConvertPath::Avx2) EucRunsAvx2(p, w, limit, end);
#endif
#if defined(__SSE2__)
            // Text of ASCII and JIS X 0208 pairs, a chunk at a time.
            // A whole chunk moves on by a constant, so that the processor
            // goes on to the next one without waiting for this one's count.
            // (On the AVX2 path only near the end of the piece, where its
            // chunks do not fit.)
            while (kVectors && limit - p >= kPairVector &&
                   (P != ConvertPath::Avx2 || limit - p <= 4 * kPairVector)) {
                const int n = ConvertEucChunk(p, w);
                if (n == kPairVector) {
                    p += kPairVector;
                    w += kPairVector;
                    continue;
                }
                p += n;
                w += n;
                break;
            }
            if (p >= limit) break;
#endif
            const Byte b = *p;
            if (b == kCr || b == kLf) {
                w = PutRepaired(w, p, begin, end);
                ++p;
            } else if (b < 0x80) {
                // b is such a byte: at least one is copied.
                CopyPlainRun<kVectors>(p, w, limit, true);
                while (p < limit && *p < 0x80 && *p != kCr && *p != kLf)
                    *w++ = static_cast<char>(*p++);
            } else if (p < pairLimit && InEucRange(b) && InEucRange(p[1])) {
                // A JIS X 0208 code with the high bit set on both bytes. The
                // bytes 0xA0 and 0xFF belong to no code: converted, they
                // would give bytes outside Shift-JIS that shift the reading
                // of the text after them, so they are copied like any other
                // lone byte.
                ConvertPairRun<kVectors>(p, w, pairLimit, limit, 0x80);
            } else if (p < pairLimit && b == 0x8E && p[1] >= 0xA0 && p[1] <= 0xDF) {
                // Single shift 2: one half-width katakana (a run of them
                // eight at a time).
#if defined(__SSE2__)
                while (kVectors && limit - p >= kPairVector) {
                    const int n = ConvertKanaChunk(p, w);
                    if (n == 8) {
                        p += kPairVector;
                        w += 8;
                        continue;
                    }
                    p += 2 * n;
                    w += n;
                    break;
                }
                if (p >= pairLimit || p[0] != 0x8E || p[1] < 0xA0 || p[1] > 0xDF) continue;
#endif
                *w++ = static_cast<char>(p[1]);
                p += 2;
            } else if (b == 0x8F && end - p >= 3 && InEucRange(p[1]) && InEucRange(p[2])) {
                // Single shift 3: a JIS X 0212 character, converted whole
                // (copied as bytes, 0x8F would take the next byte with it).
                const std::string_view sjis = Jisx0212ToSjis(p[1], p[2]);
                w = std::copy(sjis.begin(), sjis.end(), w);
                p += 3;
            } else {
                *w++ = static_cast<char>(b);
                ++p;
            }
        }
        return p;
    });
}

} // namespace

std::string Utf8ToSjis(std::string_view text) {
    return codec::EncodeUtf8(text);
}

std::string ConvertToSjis(std::string_view text, int code) {
    std::string out;
    switch (code) {
    case kKanjiJis:
        out = JisToSjis(text);
        break;
    case kKanjiEuc:
        out = EucToSjis(text);
        break;
    case kKanjiUtf8:
        out = Utf8ToSjis(text);
        break;
    default:
        return std::string(text);
    }
    DeclareShiftJis(out);
    return out;
}

std::string JisToSjis(std::string_view text) {
    return kanji_detail::JisToSjisBy(text, kanji_detail::FastestConvertPath());
}

std::string EucToSjis(std::string_view text) {
    return kanji_detail::EucToSjisBy(text, kanji_detail::FastestConvertPath());
}

namespace kanji_detail {

bool HaveConvertPath(ConvertPath path) {
    switch (path) {
    case ConvertPath::Plain:
        return true;
    case ConvertPath::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case ConvertPath::Avx2:
#if defined(PCORN_KANJI_AVX2) && defined(__SSE2__)
        return HaveConvertAvx2();
#else
        return false;
#endif
    }
    return false;
}

ConvertPath FastestConvertPath() {
    static const ConvertPath fastest = HaveConvertPath(ConvertPath::Avx2)   ? ConvertPath::Avx2
                                       : HaveConvertPath(ConvertPath::Sse2) ? ConvertPath::Sse2
                                                                            : ConvertPath::Plain;
    return fastest;
}

std::string JisToSjisBy(std::string_view text, ConvertPath path) {
    if (path == ConvertPath::Avx2 && HaveConvertPath(ConvertPath::Avx2))
        return JisConvert<ConvertPath::Avx2>(text);
    if (path != ConvertPath::Plain && HaveConvertPath(ConvertPath::Sse2))
        return JisConvert<ConvertPath::Sse2>(text);
    return JisConvert<ConvertPath::Plain>(text);
}

std::string EucToSjisBy(std::string_view text, ConvertPath path) {
    if (path == ConvertPath::Avx2 && HaveConvertPath(ConvertPath::Avx2))
        return EucConvert<ConvertPath::Avx2>(text);
    if (path != ConvertPath::Plain && HaveConvertPath(ConvertPath::Sse2))
        return EucConvert<ConvertPath::Sse2>(text);
    return EucConvert<ConvertPath::Plain>(text);
}

} // namespace kanji_detail

} // namespace pcorn
