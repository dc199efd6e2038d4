// EucToSjis on any bytes: no crash, no read outside the input, the result
// at most three times as long (a three-byte character with no Shift-JIS
// code becomes a reference of up to eight bytes) and never shorter than
// half the input (a code of two bytes gives one or two, a code of three at
// least two), seven-bit text without CR or LF
// unchanged, and the same result behind a long run of ASCII.
#include "kanji/Kanji.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::EucToSjis(in);
    FUZZ_CHECK(out.size() <= 3 * in.size());
    FUZZ_CHECK(2 * out.size() >= in.size());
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
