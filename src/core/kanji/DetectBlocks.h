// Internal to the kanji unit: the pieces of kanji code detection shared by
// its portable pass (DetectPortable.cpp, SSE2 or plain C++) and its vector
// passes (DetectAvx2.cpp, DetectAvx512.cpp), and the JIS escape sequences
// that the JIS converter reads as well. Everything here has internal linkage, so that each unit
// compiles its own copy for the instruction set it is built for.
#pragma once

#include "kanji/Kanji.h"
#include "kanji/VectorTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pcorn::kanji_detail {

// The AVX2 pass exists on x86-64 with GCC or clang; it is taken when the
// processor has AVX2.
#if defined(PCORN_KANJI_AVX2)
bool HaveAvx2();
int DetectAvx2(const unsigned char* begin, const unsigned char* end);
// The AVX-512 pass (its byte classes straight into mask registers), taken
// before the AVX2 one when the processor has AVX-512 F, BW, VL and VBMI.
bool HaveAvx512();
int DetectAvx512(const unsigned char* begin, const unsigned char* end);
#endif

// DetectKanjiCode after the byte-order mark test, on any processor.
int DetectPortable(const unsigned char* begin, const unsigned char* end);

// The block step is forced inline into the loop: called once a block, a
// call would cost more than its work.
#if defined(__GNUC__) || defined(__clang__)
#define PCORN_KANJI_INLINE __attribute__((always_inline)) inline
#else
#define PCORN_KANJI_INLINE inline
#endif

// Reads ahead of the block loops: the work per block leaves the processor's
// own prefetching too little time on a text longer than the caches.
#if defined(__GNUC__) || defined(__clang__)
#define PCORN_KANJI_PREFETCH(p) __builtin_prefetch((p) + 4096)
#else
#define PCORN_KANJI_PREFETCH(p)
#endif

namespace {

using Byte = unsigned char;

constexpr Byte kEsc = 0x1B;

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
inline bool HasJisEscape(const Byte* from, const Byte* to, const Byte* end) {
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
// checks of whole codes are a few operations on masks per block rather than
// a branch per byte. A Block type gives the masks: High() for the bytes
// 0x80..0xFF, Range(lo, hi), Any(b) for whether byte b occurs at all,
// PlainAscii() for a block of ASCII without ESC, and EucUnits(p, pairs) for
// the test of the EUC loop (Detector::EucBlocks).
constexpr std::ptrdiff_t kBlock = 64;
constexpr std::uint64_t kEvenBits = 0x5555555555555555u;
constexpr std::uint64_t kLastBit = std::uint64_t{1} << 63;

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
        // bit 0) have their first bytes on the even bits. Adding a run's
        // start bit clears the whole run (the carry runs to its end).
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
// by a run that starts with a byte 0xA1..0xFE. In a block without 0x8E and
// 0x8F (most of them) this is: no other byte 0x80..0xA0 or 0xFF, and every
// run of pair bytes of even length, the parity carried across blocks.
template <class B> struct EucCheck {
    RunParity runs;
    std::uint64_t carryKana = 0; // 0x8E as the last first byte of the block before
    std::uint64_t carry8F = 0;   // 0x8F as the last byte of the block before

    // bytes: the 64 bytes that b holds, read again only for the rare blocks
    // with 0x8E or 0x8F, so that b itself stays in registers.
    PCORN_KANJI_INLINE bool Block(const B& b, const Byte* bytes, std::uint64_t high) {
        const std::uint64_t pairByte = b.Range(0xA1, 0xFE);
        const std::uint64_t other = high & ~pairByte; // 0x80..0xA0, 0xFF
        if ((other | carryKana | carry8F) != 0) return Shifted(B(bytes), high, pairByte, other);
        const bool secondDue = runs.nextIsSecond;
        const std::uint64_t first = runs.FirstBytes(pairByte);
        if (secondDue && !(pairByte & 1)) return false;
        return ((first & ~(pairByte >> 1)) & ~kLastBit) == 0;
    }

    // A block with 0x8E or 0x8F, or one with a unit open from the block before.
    bool Shifted(const B b, std::uint64_t high, std::uint64_t pairByte, std::uint64_t other) {
        const bool secondDue = runs.nextIsSecond;
        const std::uint64_t ss2 = other & b.Range(0x8E, 0x8E);
        const std::uint64_t ss3 = other & b.Range(0x8F, 0x8F);
        const std::uint64_t c = pairByte | ss2;
        if (high & ~c & ~ss3) return false;
        const std::uint64_t first = runs.FirstBytes(c);
        const std::uint64_t second = c & ~first;
        if (secondDue && !(c & 1)) return false;
        if ((first & ~(c >> 1)) & ~kLastBit) return false; // no second byte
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
        *this = EucCheck{};
        return ok;
    }
};

// Checks UTF-8 with masks: every byte 0x80..0xBF is exactly where a lead
// byte before it wants a continuation byte, no byte is C0, C1 or F5..FF, and
// the second bytes after E0, ED, F0 and F4 keep out overlong forms,
// surrogates and values above U+10FFFF.
template <class B> struct Utf8MaskCheck {
    std::uint64_t due = 0; // continuations owed to bits 0..2
    std::uint64_t afterE0 = 0, afterED = 0, afterF0 = 0, afterF4 = 0; // at bit 0

    PCORN_KANJI_INLINE bool Block(const B& b, std::uint64_t high) {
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
        const std::uint64_t e0 = b.Range(0xE0, 0xE0), ed = b.Range(0xED, 0xED);
        const std::uint64_t f0 = b.Range(0xF0, 0xF0), f4 = b.Range(0xF4, 0xF4);
        if (((e0 << 1 | afterE0) & low) || ((ed << 1 | afterED) & cont & ~low) ||
            ((f0 << 1 | afterF0) & low8) || ((f4 << 1 | afterF4) & cont & ~low8))
            return false;
        due = l2 >> 63 | l3 >> 63 | l3 >> 62 | l4 >> 63 | l4 >> 62 | l4 >> 61;
        afterE0 = e0 >> 63, afterED = ed >> 63, afterF0 = f0 >> 63, afterF4 = f4 >> 63;
        return true;
    }
    bool Ascii(const B&) {
        const bool ok = due == 0;
        *this = Utf8MaskCheck{};
        return ok;
    }
};

// The detection pass over whole blocks of B, with the UTF-8 check U: JIS
// escapes, then UTF-8 and EUC checked side by side until both have failed
// (then the text is Shift-JIS unless an escape comes later) or the text
// ends. The last part of a block is padded with zero bytes, which close
// nothing that is open, so a code cut at the end fails its check.
template <class B, class U> struct Detector {
    explicit Detector(const Byte* e) : end(e) {}

    const Byte* end;
    EucCheck<B> euc;
    U utf8;
    bool eucOk = true, utf8Ok = true, anyHigh = false;

    // One block: -1 while the answer is open, else the answer.
    // Sets plain when the block was ASCII without ESC.
    PCORN_KANJI_INLINE int Step(const B& b, const Byte* bytes, const Byte* at, const Byte* blockEnd,
                                bool& plain) {
        const bool esc = b.Any(kEsc);
        if (esc && HasJisEscape(at, blockEnd, end)) return kKanjiJis;
        const std::uint64_t high = b.High();
        plain = high == 0 && !esc;
        if (high == 0) {
            eucOk = eucOk && euc.Ascii();
            utf8Ok = utf8Ok && utf8.Ascii(b);
        } else {
            anyHigh = true;
            eucOk = eucOk && euc.Block(b, bytes, high);
            utf8Ok = utf8Ok && utf8.Block(b, high);
        }
        if (!eucOk && !utf8Ok) return HasJisEscape(blockEnd, end, end) ? kKanjiJis : kKanjiSjis;
        return -1;
    }

    // Once UTF-8 has failed: the blocks of EUC text in a loop of their own,
    // the state in registers. A block is taken here when it has no ESC, no
    // byte 0x80..0x8D, 0x90..0xA0 or 0xFF, and every 0x8E is followed by a
    // katakana byte 0xA1..0xDF and every 0x8F by a byte 0xA1..0xFE
    // (B::EucUnits, which looks at the byte before the block too). What is
    // left is the pairing: the bytes 0xA1..0xFE that do not follow 0x8E
    // (the pairs' bytes, P) must pair up within their runs. 0x8E and 0x8F
    // stand outside the runs, so the byte after 0x8F starts a run, and a
    // 0x8E or 0x8F where a second byte is owed fails like any other byte
    // that is not in P. Any other block goes back to Step. Stops there, or
    // after the block where EUC fails (eucOk false then).
    //
    // p is never the start of the text, and anyHigh is set already: UTF-8
    // fails only in a Step, and only on a high byte.
    const Byte* EucBlocks(const Byte* p) {
        // Carry: bit 0 of the next block is owed as a second byte.
        std::uint64_t owed = euc.runs.nextIsSecond && !euc.carryKana ? 1 : 0;
        for (; end - p >= kBlock; p += kBlock) {
            PCORN_KANJI_PREFETCH(p);
            const B b(p);
            std::uint64_t pairs;
            if (!b.EucUnits(p, pairs)) break;
            // First bytes are at an even distance from the start of their
            // run: a run that starts on an odd bit is added to its start bit,
            // which clears it and carries past its end; the bits of the runs
            // that start on even bits are left as they are. The carry out of
            // bit 63 is a first byte whose second byte is in the next block.
            const std::uint64_t lead = pairs & ~owed;
            const std::uint64_t follows = lead << 1 | owed;
            const std::uint64_t oddStarts = lead & ~kEvenBits & ~follows;
            std::uint64_t sum;
            const bool carry = __builtin_add_overflow(oddStarts, lead, &sum);
            const std::uint64_t seconds = (kEvenBits ^ (sum << 1)) & follows;
            if (seconds & ~pairs) {
                eucOk = false;
                return p + kBlock;
            }
            owed = carry ? 1 : 0;
        }
        // Back to the state that Step reads. 0x8E or 0x8F as the last byte
        // of the block before: EucUnits let it through, so it is a first byte.
        const Byte last = p[-1];
        euc.carryKana = last == 0x8E ? 1 : 0;
        euc.carry8F = last == 0x8F ? 1 : 0;
        euc.runs.nextIsSecond = owed != 0 || last == 0x8E;
        euc.runs.inRun = euc.runs.nextIsSecond;
        return p;
    }

    // Once EUC has failed: blocks without ESC (ASCII ones too: the UTF-8
    // check reads them as well) in a loop of their own. Stops at the first other block, or after
    // the block where UTF-8 fails (utf8Ok false then).
    const Byte* Utf8Blocks(const Byte* p) {
        for (; end - p >= kBlock; p += kBlock) {
            PCORN_KANJI_PREFETCH(p);
            const B b(p);
            const std::uint64_t high = b.High();
            if (b.Any(kEsc)) break;
            anyHigh = true;
            if (!utf8.Block(b, high)) {
                utf8Ok = false;
                return p + kBlock;
            }
        }
        return p;
    }

    // After a block of ASCII nothing is open, so further blocks of ASCII
    // without ESC need no check at all: they are passed over here, in a loop
    // of their own. Stops at the first other block.
    const Byte* AsciiBlocks(const Byte* p) const {
        while (end - p >= kBlock && B(p).PlainAscii())
            p += kBlock;
        return p;
    }

    int Run(const Byte* p) {
        bool settled = false; // the block before p was ASCII without ESC
        while (end - p >= kBlock) {
            // The blocks before p hold no escape: after a failure the text is
            // Shift-JIS unless one comes later.
            if (eucOk && !utf8Ok)
                p = EucBlocks(p);
            else if (utf8Ok && !eucOk)
                p = Utf8Blocks(p);
            if (!eucOk && !utf8Ok) return HasJisEscape(p, end, end) ? kKanjiJis : kKanjiSjis;
            if (settled) p = AsciiBlocks(p);
            if (end - p < kBlock) break;
            if (const int code = Step(B(p), p, p, p + kBlock, settled); code >= 0) return code;
            p += kBlock;
        }
        Byte last[kBlock] = {};
        std::memcpy(last, p, static_cast<std::size_t>(end - p));
        if (const int code = Step(B(last), last, p, end, settled); code >= 0) return code;
        // Pure ASCII reads the same in every code.
        if (!anyHigh) return kKanjiSjis;
        if (utf8Ok) return kKanjiUtf8;
        // Whole EUC is EUC, a JIS X 0212 character (0x8F 0xEC.. for the rows
        // of 鷗) included. Its bytes may read as Shift-JIS too (as half-width
        // katakana and kanji), but Shift-JIS prose is almost never whole
        // EUC: its hiragana and punctuation lead bytes 0x81..0x84 never are.
        return eucOk ? kKanjiEuc : kKanjiSjis;
    }
};

} // namespace
} // namespace pcorn::kanji_detail
