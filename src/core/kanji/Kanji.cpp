#include "kanji/Kanji.h"

#include <cstdint>
#include <cstring>

namespace pcorn {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;

using Byte = unsigned char;

// ESC "$B" or ESC "(B" starting at p, with end the end of the whole text.
inline bool IsJisEscapeAt(const Byte* p, const Byte* end) {
    return end - p >= 3 && p[0] == kEsc && (p[1] == '$' || p[1] == '(') && p[2] == 'B';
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

// Scans whole 64-byte blocks for a Shift-JIS pair and for ESC bytes at once,
// so that text of either kind is read only once. Returns the detected code,
// or -1 with p moved to the first byte not yet looked at.
int DetectBlocks(const Byte*& p, const Byte* end) {
    constexpr std::ptrdiff_t kBlock = 64;
    // The pair test reads one byte past the block, hence the + 1.
    while (end - p >= kBlock + 1) {
        Mask pair{};
        Mask esc{};
        for (int k = 0; k < kBlock; k += 16) {
            const Vec x = LoadVec(p + k);
            const Vec y = LoadVec(p + k + 1);
            pair |= ((x & 0xE0) == 0x80) & ((y & 0xE0) == 0xE0);
            esc |= (x == kEsc);
        }
        if (AnySet(esc) && HasJisEscape(p, p + kBlock, end)) return KANJI_JIS;
        if (AnySet(pair)) return HasJisEscape(p + kBlock, end, end) ? KANJI_JIS : KANJI_SJIS;
        p += kBlock;
    }
    return -1;
}
#else
int DetectBlocks(const Byte*&, const Byte*) {
    return -1;
}
#endif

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

inline char* PutJisCode(char* out, Byte j1, Byte j2) {
    const auto [s1, s2] = JisCodeToSjis(j1, j2);
    *out++ = static_cast<char>(s1);
    *out++ = static_cast<char>(s2);
    return out;
}

// Every converter writes at most two bytes for each byte it reads, so one
// buffer of twice the input length holds any result.
inline std::string MakeBuffer(std::size_t inputLength) {
    return std::string(2 * inputLength, '\0');
}

} // namespace

int DetectKanjiCode(std::string_view text) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = p + text.size();
    if (const int code = DetectBlocks(p, end); code >= 0) return code;
    // Fewer than a block's worth of bytes are left; the blocks before held
    // neither an escape sequence nor a Shift-JIS pair.
    if (HasJisEscape(p, end, end)) return KANJI_JIS;
    for (; p + 1 < end; ++p) {
        if (IsSjisPair(p[0], p[1])) return KANJI_SJIS;
    }
    return KANJI_EUC;
}

const char* KanjiCodeName(int code) {
    switch (code) {
    case KANJI_SJIS:
        return "SJIS";
    case KANJI_JIS:
        return "JIS";
    case KANJI_EUC:
        return "EUC";
    default:
        return "";
    }
}

std::pair<unsigned char, unsigned char> JisCodeToSjis(unsigned char j1, unsigned char j2) {
    // Every sum wraps at 256, as byte arithmetic does.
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

std::string JisToSjis(std::string_view text) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const begin = p;
    const Byte* const end = p + text.size();
    std::string out = MakeBuffer(text.size());
    char* w = out.data();
    bool kanji = false;
    while (p < end) {
        const Byte b = *p;
        if (b == kEsc && IsJisEscapeAt(p, end)) {
            kanji = p[1] == '$';
            p += 3;
        } else if (kanji) {
            // Only a pair of two bytes in 0x21..0x7E is a kanji code. Any
            // other byte (CR, LF, a control or 8-bit byte, a last lone byte)
            // is written as it is, so that nothing is swallowed or made up.
            if (end - p >= 2 && InJisRange(b) && InJisRange(p[1])) {
                w = PutJisCode(w, b, p[1]);
                p += 2;
            } else {
                *w++ = static_cast<char>(b);
                ++p;
            }
        } else if (b > kEsc) {
            *w++ = static_cast<char>(b);
            ++p;
        } else {
            w = PutRepaired(w, p, begin, end);
            ++p;
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

std::string EucToSjis(std::string_view text) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const begin = p;
    const Byte* const end = p + text.size();
    std::string out = MakeBuffer(text.size());
    char* w = out.data();
    while (p < end) {
        const Byte b = *p;
        if (b < 0x80) {
            if (b == kCr || b == kLf) {
                w = PutRepaired(w, p, begin, end);
            } else {
                *w++ = static_cast<char>(b);
            }
            ++p;
            continue;
        }
        if (end - p >= 2) {
            const Byte c = p[1];
            // Single shift 2: one half-width katakana.
            if (b == 0x8E && c >= 0xA0 && c <= 0xDF) {
                *w++ = static_cast<char>(c);
                p += 2;
                continue;
            }
            // A JIS X 0208 code with the high bit set on both bytes. The
            // bytes 0xA0 and 0xFF belong to no code; they would convert to
            // bytes outside Shift-JIS and shift the reading of the text
            // after them, so they are copied like any other lone byte.
            if (InEucRange(b) && InEucRange(c)) {
                w = PutJisCode(w, static_cast<Byte>(b - 0x80), static_cast<Byte>(c - 0x80));
                p += 2;
                continue;
            }
        }
        *w++ = static_cast<char>(b);
        ++p;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

} // namespace pcorn
