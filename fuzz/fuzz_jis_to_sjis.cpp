// JisToSjis on any bytes: no crash, no read outside the input, the result
// at most twice as long, text without ESC, CR or LF passed
// through as is, and the same result behind a long run of ASCII.
#include "kanji/Kanji.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::JisToSjis(in);
    FUZZ_CHECK(out.size() <= 2 * in.size());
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
