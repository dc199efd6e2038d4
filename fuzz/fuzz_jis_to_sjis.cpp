// JisToSjis on any bytes: no crash, no read outside the input, the result
// at most twice as long, and text without ESC, CR or LF passed through as is.
#include "kanji/Kanji.h"

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::JisToSjis(in);
    FUZZ_CHECK(out.size() <= 2 * in.size());
    if (in.find_first_of(std::string_view("\x1B\r\n", 3)) == std::string_view::npos) {
        FUZZ_CHECK(out == in);
    }
    return 0;
}
