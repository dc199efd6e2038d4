#include "kanji/Kanji.h"

#include "kanji/Jisx0212.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// A byte 0x80..0x9F directly followed by a byte 0xE0..0xFF: a Shift-JIS lead
// byte with a trail byte that EUC cannot have in that place.
inline bool IsSjisPair(Byte a, Byte b) {
    return (a & 0xE0) == 0x80 && (b & 0xE0) == 0xE0;
}

// A byte that no EUC text holds anywhere: 0x80..0x9F other than the single
// shifts 0x8E and 0x8F. Shift-JIS lead bytes of most kanji are such bytes.
inline bool IsNeverEuc(Byte b) {
    return (b & 0xE0) == 0x80 && b != 0x8E && b != 0x8F;
}

#if defined(__GNUC__)
// Sixteen bytes at a time through the compiler's portable vector types.
using Vec = Byte __attribute__((vector_size(16)));
using Mask = signed char __attribute__((vector_size(16)));

inline Vec LoadVec(const Byte* p) {
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline bool AnySet(Mask m) {
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

// Scans whole 64-byte blocks for ESC bytes and for what makes a text
// Shift-JIS (a Shift-JIS pair, a byte that EUC never holds) at once, so that
// text of any kind is read only once; notes in anyHigh whether a byte
// 0x80..0xFF was seen. Returns the detected code, or -1 with p moved to the
// first byte not yet looked at.
int DetectBlocks(const Byte*& p, const Byte* end, bool& anyHigh) {
    constexpr std::ptrdiff_t kBlock = 64;
    // The pair test reads one byte past the block, hence the + 1.
    while (end - p >= kBlock + 1) {
        Mask sjis{};
        Mask esc{};
        Vec bits{}; // every byte ORed in: its high bit tells of a byte 0x80..0xFF
        for (int k = 0; k < kBlock; k += 16) {
            const Vec x = LoadVec(p + k);
            const Vec y = LoadVec(p + k + 1);
            const Mask c1 = (x & 0xE0) == 0x80;
            sjis |= c1 & (((y & 0xE0) == 0xE0) | ((x != 0x8E) & (x != 0x8F)));
            esc |= (x == kEsc);
            bits |= x;
        }
        if (AnySet(esc) && HasJisEscape(p, p + kBlock, end)) return kKanjiJis;
        if (AnySet(sjis)) return HasJisEscape(p + kBlock, end, end) ? kKanjiJis : kKanjiSjis;
        if (!anyHigh && AnySet((bits & 0x80) != 0)) anyHigh = true;
        p += kBlock;
    }
    return -1;
}
#else
int DetectBlocks(const Byte*&, const Byte*, bool&) {
    return -1;
}
#endif

inline bool InJisRange(Byte b) {
    return b >= 0x21 && b <= 0x7E;
}
inline bool InEucRange(Byte b) {
    return b >= 0xA1 && b <= 0xFE;
}

// True when text is a whole EUC-JP text: ASCII bytes, pairs of bytes
// 0xA1..0xFE (JIS X 0208), 0x8E with a half-width katakana 0xA1..0xDF, and
// 0x8F with a pair 0xA1..0xFE (JIS X 0212), and nothing else.
bool IsValidEuc(const Byte* p, const Byte* end) {
    while (p < end) {
        const Byte b = *p;
        if (b < 0x80) {
            // The rest of a run of ASCII, eight bytes at a time.
            ++p;
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0))
                p += 8;
        } else if (InEucRange(b)) {
            if (end - p < 2 || !InEucRange(p[1])) return false;
            p += 2;
        } else if (b == 0x8E) {
            if (end - p < 2 || p[1] < 0xA1 || p[1] > 0xDF) return false;
            p += 2;
        } else if (b == 0x8F) {
            if (end - p < 3 || !InEucRange(p[1]) || !InEucRange(p[2])) return false;
            p += 3;
        } else {
            return false;
        }
    }
    return true;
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
    const Byte* p = begin;
    bool anyHigh = false;
    if (const int code = DetectBlocks(p, end, anyHigh); code >= 0) return code;
    // Fewer than a block's worth of bytes are left; the blocks before held
    // no escape sequence and nothing that makes the text Shift-JIS.
    if (HasJisEscape(p, end, end)) return kKanjiJis;
    for (; p < end; ++p) {
        if (p + 1 < end && IsSjisPair(p[0], p[1])) return kKanjiSjis;
        if (IsNeverEuc(*p)) return kKanjiSjis;
        if (*p >= 0x80) anyHigh = true;
    }
    // Pure ASCII reads the same in both; a text that is not EUC throughout
    // is left as the Shift-JIS it then must be.
    return anyHigh && IsValidEuc(begin, end) ? kKanjiEuc : kKanjiSjis;
}

const char* KanjiCodeName(int code) {
    switch (code) {
    case kKanjiSjis:
        return "SJIS";
    case kKanjiJis:
        return "JIS";
    case kKanjiEuc:
        return "EUC";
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
