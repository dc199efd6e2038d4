#include "kanji/Kanji.h"

#include "kanji/CharsetDeclaration.h"
#include "kanji/Jisx0212.h"
#include "text/Codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;

using Byte = unsigned char;

// What an escape sequence of JIS text switches to.
enum class JisMode { None, Ascii, Kanji, Kana };

// The mode that the escape sequence starting at p selects (end is the end of
// the whole text), or None when no escape sequence starts there. Two-byte
// kanji: ESC "$B" and the older set's ESC "$@", whose codes are read the
// same way. One byte: ESC "(B" ASCII and ESC "(J" JIS Roman, whose bytes
// Shift-JIS holds as they are. ESC "(I": half-width katakana, 0x21..0x5F
// standing for 0xA1..0xDF.
inline JisMode JisEscapeAt(const Byte* p, const Byte* end) {
    if (end - p < 3 || p[0] != kEsc) return JisMode::None;
    if (p[1] == '$') return p[2] == 'B' || p[2] == '@' ? JisMode::Kanji : JisMode::None;
    if (p[1] != '(') return JisMode::None;
    switch (p[2]) {
    case 'B':
    case 'J':
        return JisMode::Ascii;
    case 'I':
        return JisMode::Kana;
    default:
        return JisMode::None;
    }
}

inline bool IsJisEscapeAt(const Byte* p, const Byte* end) {
    return JisEscapeAt(p, end) != JisMode::None;
}

// True when an escape sequence starts in [from, to). The sequence itself may
// run past `to`, up to `end`.
bool HasJisEscape(const Byte* from, const Byte* to, const Byte* end) {
    while (from < to) {
        const void* hit = std::memchr(from, kEsc, static_cast<std::size_t>(to - from));
        if (!hit) return false;
        const Byte* q = static_cast<const Byte*>(hit);
        if (IsJisEscapeAt(q, end)) return true;
        from = q + 1;
    }
    return false;
}

// Detection reads the text in 64-byte blocks and turns each byte class it
// needs into a 64-bit mask (bit i for byte i of the block), so that the
// checks of whole codes are a few operations on masks per block rather than a
// branch per byte. Masks come from SSE2 compares where the compiler targets
// x86-64, else from a plain loop over the bytes.
constexpr std::ptrdiff_t kBlock = 64;
constexpr std::uint64_t kEvenBits = 0x5555555555555555u;

#if defined(__SSE2__)
struct Block {
    __m128i v[4];
    explicit Block(const Byte* p) {
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    }
    static std::uint64_t Bits(__m128i m0, __m128i m1, __m128i m2, __m128i m3) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m0))) |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m1))) << 16 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m2))) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(m3))) << 48;
    }
    // Bytes 0x80..0xFF.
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
    std::uint64_t Equal(Byte b) const {
        const __m128i x = _mm_set1_epi8(static_cast<char>(b));
        return Bits(_mm_cmpeq_epi8(v[0], x), _mm_cmpeq_epi8(v[1], x), _mm_cmpeq_epi8(v[2], x),
                    _mm_cmpeq_epi8(v[3], x));
    }
};
#else
struct Block {
    const Byte* p;
    explicit Block(const Byte* q) : p(q) {}
    std::uint64_t Range(Byte lo, Byte hi) const {
        std::uint64_t m = 0;
        for (int i = 0; i < kBlock; ++i)
            if (p[i] >= lo && p[i] <= hi) m |= std::uint64_t{1} << i;
        return m;
    }
    std::uint64_t High() const { return Range(0x80, 0xFF); }
    std::uint64_t Equal(Byte b) const { return Range(b, b); }
};
#endif

// Where the double-byte characters of a code whose pairs are read from the
// first byte of each run of lead-capable bytes (class C) begin: bytes at an
// even distance from the start of their run are first bytes, the others
// second bytes. A run may go on into the next block; the parity is carried.
struct RunParity {
    bool inRun = false;        // the last byte of the block before was in C
    bool nextIsSecond = false; // ... and a first byte, so byte 0 here is its second

    std::uint64_t FirstBytes(std::uint64_t c) {
        const std::uint64_t continued = inRun && (c & 1) ? 1 : 0;
        const std::uint64_t starts = c & ~(c << 1 | continued);
        // Runs that start on an even bit (or go on here with a first byte at
        // bit 0) have their first bytes on the even bits.
        const std::uint64_t evenStarts =
            (starts & kEvenBits) | (continued && !nextIsSecond ? 1 : 0);
        const std::uint64_t evenRuns = c & ~(c + evenStarts);
        const std::uint64_t first = (evenRuns & kEvenBits) | (c & ~evenRuns & ~kEvenBits);
        inRun = (c >> 63) != 0;
        nextIsSecond = (first >> 63) != 0;
        return first;
    }
};

// Checks EUC-JP block by block: ASCII; pairs of bytes 0xA1..0xFE (JIS X
// 0208); 0x8E with a half-width katakana 0xA1..0xDF; 0x8F with a pair
// 0xA1..0xFE (JIS X 0212). 0x8E is taken into the runs as a first byte, so a
// run holds whole pairs; 0x8F stands outside the runs and must be followed
// by a run that starts with a byte 0xA1..0xFE.
struct EucCheck {
    RunParity runs;
    std::uint64_t carryKana = 0; // 0x8E as the last first byte of the block before
    std::uint64_t carry8F = 0;   // 0x8F as the last byte of the block before

    bool Block(const pcorn::Block& b, std::uint64_t high) {
        const std::uint64_t pairByte = b.Range(0xA1, 0xFE);
        const std::uint64_t ss2 = b.Equal(0x8E);
        const std::uint64_t ss3 = b.Equal(0x8F);
        const std::uint64_t c = pairByte | ss2;
        if (high & ~c & ~ss3) return false; // 0x80..0x8D, 0x90..0xA0, 0xFF
        const bool secondDue = runs.nextIsSecond;
        const std::uint64_t first = runs.FirstBytes(c);
        const std::uint64_t second = c & ~first;
        if (secondDue && !(c & 1)) return false;
        if ((first & ~(c >> 1)) & ~(std::uint64_t{1} << 63)) return false; // no second byte
        if (second & ss2) return false;
        const std::uint64_t afterKana = ((first & ss2) << 1) | carryKana;
        if (afterKana && (afterKana & ~b.Range(0xA1, 0xDF))) return false;
        const std::uint64_t after8F = (ss3 << 1) | carry8F;
        if (after8F & ~(pairByte & first)) return false;
        carryKana = (first & ss2) >> 63;
        carry8F = ss3 >> 63;
        return true;
    }
    // A block of ASCII: nothing may be left open before it.
    bool Ascii() {
        const bool ok = !runs.nextIsSecond && !carryKana && !carry8F;
        runs = RunParity{};
        carryKana = carry8F = 0;
        return ok;
    }
};

// Checks UTF-8: every byte 0x80..0xBF is exactly where a lead byte before it
// wants a continuation byte, no byte is C0, C1 or F5..FF, and the second
// bytes after E0, ED, F0 and F4 keep out overlong forms, surrogates and
// values above U+10FFFF.
struct Utf8Check {
    std::uint64_t due = 0; // continuations owed to bits 0..2
    std::uint64_t afterE0 = 0, afterED = 0, afterF0 = 0, afterF4 = 0; // at bit 0

    bool Block(const pcorn::Block& b, std::uint64_t high) {
        const std::uint64_t lead = b.Range(0xC0, 0xFF);
        const std::uint64_t cont = high & ~lead;
        const std::uint64_t l2 = b.Range(0xC2, 0xDF);
        const std::uint64_t l3 = b.Range(0xE0, 0xEF);
        const std::uint64_t l4 = b.Range(0xF0, 0xF4);
        if (lead & ~(l2 | l3 | l4)) return false;
        const std::uint64_t want = due | l2 << 1 | l3 << 1 | l3 << 2 | l4 << 1 | l4 << 2 | l4 << 3;
        if (want != cont) return false;
        const std::uint64_t low = b.Range(0x80, 0x9F); // continuation bytes 0x80..0x9F
        const std::uint64_t low8 = b.Range(0x80, 0x8F);
        const std::uint64_t e0 = b.Equal(0xE0), ed = b.Equal(0xED);
        const std::uint64_t f0 = b.Equal(0xF0), f4 = b.Equal(0xF4);
        if (((e0 << 1 | afterE0) & low) || ((ed << 1 | afterED) & cont & ~low) ||
            ((f0 << 1 | afterF0) & low8) || ((f4 << 1 | afterF4) & cont & ~low8))
            return false;
        due = l2 >> 63 | l3 >> 63 | l3 >> 62 | l4 >> 63 | l4 >> 62 | l4 >> 61;
        afterE0 = e0 >> 63, afterED = ed >> 63, afterF0 = f0 >> 63, afterF4 = f4 >> 63;
        return true;
    }
    bool Ascii() {
        const bool ok = due == 0;
        *this = Utf8Check{};
        return ok;
    }
};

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

// A converter writes at most Growth bytes for each byte it reads (JIS: two,
// for a line end or a katakana; EUC: three, for the reference of a
// supplementary kanji, which takes three bytes and gives up to eight). The
// result goes into one string reserved at that bound; it is grown a piece at
// a time just ahead of the writing, so that only the part actually written
// is ever initialised, and that part while it is hot in the cache.
// piece(p, limit, w) converts every unit that starts before limit (a unit
// may end past it, by two bytes at most) and returns where it stopped.
constexpr std::ptrdiff_t kPieceBytes = 64 * 1024;
constexpr std::size_t kSlack = 8;

template <std::size_t Growth, class Piece>
std::string ConvertInPieces(std::string_view text, Piece piece) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = p + text.size();
    std::string out;
    out.reserve(Growth * text.size() + Growth * 2 + kSlack);
    std::size_t used = 0;
    while (p < end) {
        const Byte* const limit = p + std::min(kPieceBytes, end - p);
        out.resize(used + Growth * (static_cast<std::size_t>(limit - p) + 2) + kSlack);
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
        return HasJisEscape(begin, end, end) ? KANJI_JIS : KANJI_UTF8;
    EucCheck euc;
    Utf8Check utf8;
    bool eucOk = true, utf8Ok = true, anyHigh = false;
    // One block: -1 while the answer is open, else the answer.
    const auto step = [&](const Block& b, const Byte* at, const Byte* blockEnd) {
        if (b.Equal(kEsc) && HasJisEscape(at, blockEnd, end)) return int{KANJI_JIS};
        if (const std::uint64_t high = b.High(); high == 0) {
            eucOk = eucOk && euc.Ascii();
            utf8Ok = utf8Ok && utf8.Ascii();
        } else {
            anyHigh = true;
            eucOk = eucOk && euc.Block(b, high);
            utf8Ok = utf8Ok && utf8.Block(b, high);
        }
        // Neither EUC nor UTF-8: Shift-JIS, unless an escape comes later.
        if (!eucOk && !utf8Ok)
            return HasJisEscape(blockEnd, end, end) ? int{KANJI_JIS} : int{KANJI_SJIS};
        return -1;
    };
    const Byte* p = begin;
    for (; end - p >= kBlock; p += kBlock)
        if (const int code = step(Block(p), p, p + kBlock); code >= 0) return code;
    // The rest, padded with zero bytes, which close nothing that is open.
    Byte last[kBlock] = {};
    std::memcpy(last, p, static_cast<std::size_t>(end - p));
    if (const int code = step(Block(last), p, end); code >= 0) return code;
    // Pure ASCII reads the same in every code.
    if (!anyHigh) return KANJI_SJIS;
    if (utf8Ok) return KANJI_UTF8;
    // Whole EUC is EUC, a JIS X 0212 character (0x8F 0xE0.. for the rows of
    // 鷗) included. Its bytes may read as Shift-JIS too (as half-width
    // katakana and kanji), but Shift-JIS prose is almost never whole EUC:
    // its hiragana and punctuation lead bytes 0x81..0x84 never are.
    return eucOk ? KANJI_EUC : KANJI_SJIS;
}

const char* KanjiCodeName(int code) {
    switch (code) {
    case KANJI_SJIS:
        return "SJIS";
    case KANJI_JIS:
        return "JIS";
    case KANJI_EUC:
        return "EUC";
    case KANJI_UTF8:
        return "UTF-8";
    default:
        return "";
    }
}

std::pair<unsigned char, unsigned char> JisCodeToSjis(unsigned char j1, unsigned char j2) {
    return JisPair(j1, j2);
}

std::string JisToSjis(std::string_view text) {
    const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = begin + text.size();
    JisMode mode = JisMode::Ascii;
    return ConvertInPieces<2>(text, [&](const Byte* p, const Byte* limit, char*& w) {
        // Units that are pairs must start before pairLimit, so that both
        // of their bytes lie in the text.
        const Byte* const pairLimit = limit < end ? limit : end - 1;
        while (p < limit) {
            const Byte b = *p;
            if (b == kEsc && IsJisEscapeAt(p, end)) {
                mode = JisEscapeAt(p, end);
                p += 3;
            } else if (mode == JisMode::Kanji) {
                // Only a pair of two bytes in 0x21..0x7E is a kanji code.
                // Any other byte (CR, LF, ESC, a control or 8-bit byte, a
                // last lone byte) is written as it is, so that nothing is
                // swallowed or made up.
                while (p < pairLimit && InJisRange(p[0]) && InJisRange(p[1])) {
                    w = PutJisCode(w, p[0], p[1]);
                    p += 2;
                }
                if (p < limit && !IsJisEscapeAt(p, end)) *w++ = static_cast<char>(*p++);
            } else if (mode == JisMode::Kana && b >= 0x21 && b <= 0x5F) {
                // Half-width katakana with the high bit taken off.
                *w++ = static_cast<char>(b + 0x80);
                ++p;
            } else if (b > kEsc && mode == JisMode::Ascii) {
                // Bytes above ESC need no care outside kanji mode.
                do {
                    *w++ = static_cast<char>(*p++);
                } while (p<limit&& * p> kEsc);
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

std::string Utf8ToSjis(std::string_view text) {
    return codec::encodeUtf8(text);
}

std::string ConvertToSjis(std::string_view text, int code) {
    std::string out;
    switch (code) {
    case KANJI_JIS:
        out = JisToSjis(text);
        break;
    case KANJI_EUC:
        out = EucToSjis(text);
        break;
    case KANJI_UTF8:
        out = Utf8ToSjis(text);
        break;
    default:
        return std::string(text);
    }
    DeclareShiftJis(out);
    return out;
}

std::string EucToSjis(std::string_view text) {
    const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = begin + text.size();
    return ConvertInPieces<3>(text, [&](const Byte* p, const Byte* limit, char*& w) {
        const Byte* const pairLimit = limit < end ? limit : end - 1;
        while (p < limit) {
            const Byte b = *p;
            if (b == kCr || b == kLf) {
                w = PutRepaired(w, p, begin, end);
                ++p;
            } else if (b < 0x80) {
                do {
                    *w++ = static_cast<char>(*p++);
                } while (p < limit && *p < 0x80 && *p != kCr && *p != kLf);
            } else if (p < pairLimit && InEucRange(b) && InEucRange(p[1])) {
                // A JIS X 0208 code with the high bit set on both bytes. The
                // bytes 0xA0 and 0xFF belong to no code: converted, they
                // would give bytes outside Shift-JIS that shift the reading
                // of the text after them, so they are copied like any other
                // lone byte.
                do {
                    w = PutJisCode(w, static_cast<Byte>(p[0] - 0x80),
                                   static_cast<Byte>(p[1] - 0x80));
                    p += 2;
                } while (p < pairLimit && InEucRange(p[0]) && InEucRange(p[1]));
            } else if (p < pairLimit && b == 0x8E && p[1] >= 0xA0 && p[1] <= 0xDF) {
                // Single shift 2: one half-width katakana.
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

} // namespace pcorn
