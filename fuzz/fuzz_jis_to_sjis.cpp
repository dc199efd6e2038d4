// JisToSjis on any bytes: no crash, no read outside the input, every path
// (plain, SSE2, AVX2) the same result as a plain reading of the rules a
// unit at a time, the result at most twice as long, text without ESC, CR
// or LF passed through as is, and the same result behind a long run of
// ASCII.
#include "kanji/ConvertPaths.h"
#include "kanji/Kanji.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace {

// A plain reading of the JIS rules, a unit at a time.
std::string Reference(std::string_view in) {
    enum { kAscii, kKanji, kKana } mode = kAscii;
    std::string out;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    const auto jisByte = [](unsigned char b) { return b >= 0x21 && b <= 0x7E; };
    for (std::size_t i = 0; i < in.size();) {
        const std::string_view rest = in.substr(i);
        if (rest.starts_with("\x1B$B") || rest.starts_with("\x1B$@")) {
            mode = kKanji, i += 3;
        } else if (rest.starts_with("\x1B(B") || rest.starts_with("\x1B(J")) {
            mode = kAscii, i += 3;
        } else if (rest.starts_with("\x1B(I")) {
            mode = kKana, i += 3;
        } else if (mode == kKanji) {
            if (i + 1 < in.size() && jisByte(at(i)) && jisByte(at(i + 1))) {
                const auto [s1, s2] = pcorn::JisCodeToSjis(at(i), at(i + 1));
                out += static_cast<char>(s1);
                out += static_cast<char>(s2);
                i += 2;
            } else {
                out += in[i++];
            }
        } else if (mode == kKana && at(i) >= 0x21 && at(i) <= 0x5F) {
            out += static_cast<char>(at(i++) + 0x80);
        } else if (rest.starts_with("\r\n")) {
            out += "\r\n", i += 2;
        } else if (at(i) == '\r' || at(i) == '\n') {
            out += "\r\n", ++i;
        } else {
            out += in[i++];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pcorn::kanji_detail::ConvertPath;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::JisToSjis(in);
    FUZZ_CHECK(out.size() <= 2 * in.size());
    FUZZ_CHECK(out == Reference(in));
    for (const ConvertPath path : {ConvertPath::Plain, ConvertPath::Sse2, ConvertPath::Avx2})
        FUZZ_CHECK(pcorn::kanji_detail::JisToSjisBy(in, path) == out);
    if (in.find_first_of(std::string_view("\x1B\r\n", 3)) == std::string_view::npos) {
        FUZZ_CHECK(out == in);
    }
    // Long texts are converted in pieces: the same bytes behind a run of
    // ASCII long enough to reach past the first piece must convert alike.
    // Checked for one input in eight, as it costs a long conversion.
    if (size % 8 != 0) return 0;
    const std::string filler(65536 - 8 + size / 8 % 16, 'a');
    FUZZ_CHECK(pcorn::JisToSjis(filler + std::string(in)) == filler + out);
    return 0;
}
