// UTF-8 text from outside to Shift-JIS (codec::EncodeUtf8): the conversion
// of a UTF-8 file, on the codec's own tables so that it maps every character
// as encode() does, read straight from the UTF-8 bytes without a UTF-16 copy.
#include "text/Codec.h"
#include "text/Cp932Tables.h"
#include "text/Utf8Sequence.h"

#include <algorithm>
#include <cstring>

namespace pcorn::codec {
namespace {

using Byte = unsigned char;

inline char* PutCode(char* out, std::uint16_t code) {
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
    return out;
}

// True for a character that decode() uses as a stand-in for bytes (a
// control picture, a pair or byte placeholder): in outside text it is the
// character itself, which Shift-JIS does not hold.
inline bool IsStandIn(char16_t c) {
    if (c >= cp932::kControlPictureBase && c <= cp932::kDeletePicture) return IsControlPicture(c);
    return c >= cp932::kPairPlaceholderBase && c <= cp932::kBytePlaceholderLast && IsPlaceholder(c);
}

// True when the eight bytes at p are ASCII other than CR and LF.
inline bool PlainWord(const Byte* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const std::uint64_t cr = w ^ (kOnes * '\r');
    const std::uint64_t lf = w ^ (kOnes * '\n');
    // A zero byte in cr or lf marks a CR or LF (the test may also flag the
    // byte after one, which only stops the fast copy early).
    const std::uint64_t zero = ((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf);
    return ((w | zero) & kHigh) == 0;
}

// The output of one piece of input is bounded: four bytes per input byte (a
// two-byte sequence may give a seven-byte reference, a lone CR or LF two
// bytes) and a little slack.
constexpr std::size_t kGrowth = 4;
constexpr std::ptrdiff_t kPieceBytes = 64 * 1024;
constexpr std::size_t kSlack = 16;

} // namespace

std::string EncodeUtf8(std::string_view utf8) {
    const cp932::Tables& t = cp932::Get();
    const Byte* p = reinterpret_cast<const Byte*>(utf8.data());
    const Byte* const end = p + utf8.size();
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3;
    std::string out;
    // Japanese UTF-8 shrinks by a third and ASCII keeps its length: the
    // input's length and one piece's bound are room for the common case.
    out.reserve(utf8.size() + kGrowth * kPieceBytes + kSlack);
    std::size_t used = 0;
    while (p < end) {
        // Each piece grows the string just ahead of the writing, by the most
        // that the piece can give.
        const Byte* const limit = p + std::min(kPieceBytes, end - p);
        out.resize(used + kGrowth * static_cast<std::size_t>(limit - p) + kSlack);
        char* const start = out.data() + used;
        char* w = start;
        while (p < limit) {
            const Byte b = *p;
            if (b < 0x80) {
                if (b == '\r') {
                    *w++ = '\r';
                    *w++ = '\n';
                    p += p + 1 < end && p[1] == '\n' ? 2 : 1;
                } else if (b == '\n') {
                    // A CR before it was written with its LF already.
                    *w++ = '\r';
                    *w++ = '\n';
                    ++p;
                } else {
                    *w++ = static_cast<char>(b);
                    ++p;
                    while (limit - p >= 8 && PlainWord(p)) {
                        std::memcpy(w, p, 8);
                        w += 8;
                        p += 8;
                    }
                }
                continue;
            }
            char32_t cp = 0;
            const std::size_t len = SequenceAt(p, end, cp);
            if (len == 0) {
                // Not UTF-8: the byte is kept as it is. A trail byte after it
                // starts no sequence either, so the whole of a broken
                // sequence is kept.
                *w++ = static_cast<char>(b);
                ++p;
                continue;
            }
            p += len;
            if (cp > 0xFFFF) {
                w = cp932::PutReference(w, cp);
                continue;
            }
            const char16_t c = static_cast<char16_t>(cp);
            const std::uint16_t code = t.code[c];
            switch (t.form[c]) {
            case cp932::kSingle:
                if (IsStandIn(c))
                    w = cp932::PutReference(w, cp);
                else
                    *w++ = static_cast<char>(code);
                break;
            case cp932::kPair:
            case cp932::kAlias:
                w = IsStandIn(c) ? cp932::PutReference(w, cp) : PutCode(w, code);
                break;
            case cp932::kPairWithVariants: {
                // A selector after it (EF B8 80..82) names a duplicate code.
                std::uint16_t variant = 0;
                if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xB8 && p[2] >= 0x80 && p[2] <= 0x82)
                    variant = t.variantCode(c, static_cast<char16_t>(0xFE00 + (p[2] - 0x80)));
                if (variant != 0) p += 3;
                w = PutCode(w, variant != 0 ? variant : code);
                break;
            }
            default:
                w = cp932::PutReference(w, cp);
            }
        }
        used += static_cast<std::size_t>(w - start);
    }
    out.resize(used);
    return out;
}

} // namespace pcorn::codec
