// The candidate search of the link scanner: the bytes between each pair of
// double quotes, paired from the start of the text, and where in each the
// first "#" or "?" stands (the end of the part of a local link that names
// its file: "page.htm#top", "find.htm?q=a"; see LinkFilePart). None of the
// three bytes can be the second byte of a double-byte character, so a byte
// search is exact.
//
// Two searches give the same candidates: PlainCandidates (memchr for the
// quotes, then a walk of each candidate for a mark), built everywhere, and
// VectorCandidates (SSE2: each block of 64 bytes compared at once into a
// bit mask of the three bytes, so that a quote costs a few instructions
// rather than a call, and the marks come with the quotes in the same pass),
// built where the processor has SSE2. FastCandidates is the one ScanLinks
// uses. Both are read by the scanner and compared by the tests and the
// fuzz target.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn {

// One candidate: the quoted bytes [begin, end) and the end of its part
// before its first mark (end when it has none).
struct LinkCandidate {
    const char* begin;
    const char* end;
    const char* fileEnd;
};

class PlainCandidates {
public:
    explicit PlainCandidates(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()), limit_(end_) {}
    // The candidates of text that open in [from, limit).
    PlainCandidates(std::string_view text, const char* from, const char* limit)
        : at_(from), end_(text.data() + text.size()), limit_(limit) {}

    // The next candidate; false when no pair of quotes is left.
    bool next(LinkCandidate& c) {
        if (at_ == end_) return false;
        auto open = static_cast<const char*>(std::memchr(at_, '"', end_ - at_));
        if (!open || open >= limit_) return done();
        auto close = static_cast<const char*>(std::memchr(open + 1, '"', end_ - open - 1));
        if (!close) return done();
        at_ = close + 1;
        const char* mark = open + 1;
        while (mark < close && *mark != '#' && *mark != '?')
            ++mark;
        c = {open + 1, close, mark};
        return true;
    }

private:
    bool done() {
        at_ = end_;
        return false;
    }

    const char* at_;
    const char* end_;
    const char* limit_;
};

#if defined(__SSE2__)
class VectorCandidates {
public:
    explicit VectorCandidates(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()), limit_(end_) {}
    VectorCandidates(std::string_view text, const char* from, const char* limit)
        : at_(from), end_(text.data() + text.size()), limit_(limit) {}

    bool next(LinkCandidate& c) {
        const char* open;
        do {
            open = nextSpecial();
            if (!open) return false;
        } while (*open != '"');
        if (open >= limit_) {
            at_ = end_, mask_ = 0; // and none after it
            return false;
        }
        const char* mark = nullptr;
        const char* close;
        for (;;) {
            close = nextSpecial();
            if (!close) return false;
            if (*close == '"') break;
            if (!mark) mark = close;
        }
        c = {open + 1, close, mark ? mark : close};
        return true;
    }

private:
    // The next quote, "#" or "?", or nullptr.
    const char* nextSpecial() {
        while (mask_ == 0) {
            if (at_ == end_) return nullptr;
            block_ = at_;
            if (end_ - at_ >= 64) {
                mask_ = SpecialMask(at_);
                at_ += 64;
            } else {
                for (std::size_t i = 0; at_ + i < end_; ++i)
                    if (at_[i] == '"' || at_[i] == '#' || at_[i] == '?')
                        mask_ |= std::uint64_t(1) << i;
                at_ = end_;
            }
        }
        const char* special = block_ + std::countr_zero(mask_);
        mask_ &= mask_ - 1;
        return special;
    }

    // Bit i set when p[i] is a quote, "#" or "?", for the 64 bytes at p.
    static std::uint64_t SpecialMask(const char* p) {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i hash = _mm_set1_epi8('#');
        const __m128i query = _mm_set1_epi8('?');
        auto bits = [&](int i) -> std::uint64_t {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            __m128i hits = _mm_or_si128(
                _mm_cmpeq_epi8(bytes, quote),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, hash), _mm_cmpeq_epi8(bytes, query)));
            return static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
        };
        // Written out: the four blocks are independent.
        std::uint64_t mask = bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
        return mask;
    }

    const char* block_ = nullptr; // start of the block that mask_ covers
    std::uint64_t mask_ = 0;      // special bytes of that block not yet returned
    const char* at_;
    const char* end_;
    const char* limit_;
};
using FastCandidates = VectorCandidates;
#else
using FastCandidates = PlainCandidates;
#endif

// The number of double quotes in [p, end): where a scan in pieces learns
// whether a piece starts inside a quoted text. Counted 16 bytes at a time
// into byte counters, summed before any can pass 255.
inline std::size_t CountQuotes(const char* p, const char* end) {
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    while (end - p >= 16) {
        const auto blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 16, 255);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t i = 0; i < blocks; ++i, p += 16)
            counts = _mm_sub_epi8(
                counts,
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), quote));
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p < end; ++p)
        count += *p == '"';
    return count;
}

} // namespace pcorn
