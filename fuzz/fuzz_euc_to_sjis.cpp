// EucToSjis on any bytes: no crash, no read outside the input, on every
// path (plain, SSE2, AVX2) the same result as a plain reading of the rules
// a unit at a time, the result
// at most three times as long (a three-byte character with no Shift-JIS
// code becomes a reference of up to eight bytes) and never shorter than
// half the input (a code of two bytes gives one or two, a code of three at
// least two), seven-bit text without CR or LF
// unchanged, and the same result behind a long run of ASCII.
#include "kanji/ConvertPaths.h"
#include "kanji/Kanji.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace {

// A plain reading of the EUC rules, a unit at a time.
std::string Reference(std::string_view in) {
    std::string out;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    const auto pairByte = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char b = at(i);
        if (b == '\r') {
            out += "\r\n";
            i += i + 1 < in.size() && at(i + 1) == '\n' ? 2 : 1;
        } else if (b == '\n') {
            out += "\r\n";
            ++i;
        } else if (pairByte(b) && i + 1 < in.size() && pairByte(at(i + 1))) {
            const auto [s1, s2] = pcorn::JisCodeToSjis(b - 0x80, at(i + 1) - 0x80);
            out += static_cast<char>(s1);
            out += static_cast<char>(s2);
            i += 2;
        } else if (b == 0x8E && i + 1 < in.size() && at(i + 1) >= 0xA0 && at(i + 1) <= 0xDF) {
            out += static_cast<char>(at(i + 1));
            i += 2;
        } else if (b == 0x8F && i + 2 < in.size() && pairByte(at(i + 1)) && pairByte(at(i + 2))) {
            out += pcorn::EucToSjis(in.substr(i, 3)); // the supplementary table, whole
            i += 3;
        } else {
            out += static_cast<char>(b);
            ++i;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::EucToSjis(in);
    FUZZ_CHECK(out.size() <= 3 * in.size());
    FUZZ_CHECK(2 * out.size() >= in.size());
    FUZZ_CHECK(out == Reference(in));
    using pcorn::kanji_detail::ConvertPath;
    for (const ConvertPath path : {ConvertPath::Plain, ConvertPath::Sse2, ConvertPath::Avx2})
        FUZZ_CHECK(pcorn::kanji_detail::EucToSjisBy(in, path) == out);
    const bool sevenBitPlain = std::all_of(in.begin(), in.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 && b != '\r' && b != '\n';
    });
    if (sevenBitPlain) FUZZ_CHECK(out == in);
    // Long texts are converted in pieces: the same bytes behind a run of
    // ASCII long enough to reach past the first piece must convert alike.
    // Checked for one input in eight, as it costs a long conversion.
    if (size % 8 != 0) return 0;
    const std::string filler(65536 - 8 + size / 8 % 16, 'a');
    FUZZ_CHECK(pcorn::EucToSjis(filler + std::string(in)) == filler + out);
    return 0;
}
