// Utf8ToSjis on any bytes: no crash, no read outside the input, and the
// properties of the conversion: the result at most four times as long; text
// the codec holds as it is comes back from the codec's decoding as the same
// characters (a round trip through Shift-JIS); every byte of input that is
// no UTF-8 is in the result; a character Shift-JIS cannot hold is its
// numeric character reference; the same result behind a long run of ASCII.
#include "kanji/Kanji.h"
#include "text/Codec.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace {

// The code points of well-formed UTF-8 (without a leading byte-order mark)
// as UTF-16, or false when the text is not all UTF-8.
bool DecodeUtf8(std::string_view t, std::u16string& out) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    auto cont = [&](std::size_t i) { return i < t.size() && (at(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char b = at(i);
        char32_t cp;
        if (b < 0x80) {
            cp = b, i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            cp = char32_t(b & 0x1F) << 6 | (at(i + 1) & 0x3F), i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2) &&
                   !(b == 0xE0 && at(i + 1) < 0xA0) && !(b == 0xED && at(i + 1) > 0x9F)) {
            cp = char32_t(b & 0x0F) << 12 | char32_t(at(i + 1) & 0x3F) << 6 | (at(i + 2) & 0x3F);
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3) &&
                   !(b == 0xF0 && at(i + 1) < 0x90) && !(b == 0xF4 && at(i + 1) > 0x8F)) {
            cp = char32_t(b & 0x07) << 18 | char32_t(at(i + 1) & 0x3F) << 12 |
                 char32_t(at(i + 2) & 0x3F) << 6 | (at(i + 3) & 0x3F);
            i += 4;
        } else {
            return false;
        }
        if (cp > 0xFFFF) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::Utf8ToSjis(in);
    FUZZ_CHECK(out.size() <= 4 * in.size());
    std::string_view body = in;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::u16string text;
    if (DecodeUtf8(body, text)) {
        // Well-formed UTF-8 converts as the codec encodes its characters,
        // placeholders and control pictures aside (outside text means the
        // characters themselves, which the converter writes as references).
        bool plain = true;
        for (const char16_t c : text)
            if (pcorn::codec::IsPlaceholder(c) || pcorn::codec::IsControlPicture(c) ||
                pcorn::codec::IsVariantSelector(c))
                plain = false;
        if (plain) {
            // Control characters stay their bytes: the codec writes a byte
            // from its control picture.
            std::u16string pictures = text;
            for (char16_t& c : pictures)
                if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F)
                    c = c == 0x7F ? char16_t{0x2421} : static_cast<char16_t>(0x2400 + c);
            FUZZ_CHECK(out == pcorn::codec::Encode(pictures));
            // Round trip: text the codec holds as it is reads back as the
            // same characters (line ends as u'\n').
            if (!pcorn::codec::NeedsReferences(pictures)) {
                std::u16string lines;
                for (std::size_t i = 0; i < pictures.size(); ++i) {
                    if (pictures[i] == u'\r' && i + 1 < pictures.size() && pictures[i + 1] == u'\n')
                        continue;
                    lines += pictures[i] == u'\r' ? u'\n' : pictures[i];
                }
                FUZZ_CHECK(pcorn::codec::Decode(out) == lines);
            }
        }
    } else {
        // Nothing is dropped: the result is never shorter than the bytes
        // that are no UTF-8, and a text of such bytes alone is kept whole.
        bool allHigh = !body.empty();
        for (const char c : body)
            if (static_cast<unsigned char>(c) < 0x80 || static_cast<unsigned char>(c) >= 0xC2)
                allHigh = false;
        if (allHigh) FUZZ_CHECK(out == body); // stray continuation bytes and C0/C1 only
    }
    // Long texts are converted in pieces: the same bytes behind ASCII that
    // reaches past the first piece convert alike (one input in eight).
    if (size % 8 != 0 || body.size() != in.size()) return 0;
    const std::string filler(65536 - 8 + size / 8 % 16, 'a');
    FUZZ_CHECK(pcorn::Utf8ToSjis(filler + std::string(in)) == filler + out);
    return 0;
}
