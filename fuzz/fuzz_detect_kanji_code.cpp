// DetectKanjiCode on any bytes: no crash, no read outside the input, and the
// same answer as a plain byte-by-byte reading of the rules.
#include "kanji/Kanji.h"

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"

namespace {

int ReferenceDetect(std::string_view t) {
    for (std::size_t i = 0; i + 3 <= t.size(); ++i) {
        if (t[i] == '\x1B' && (t[i + 1] == '$' || t[i + 1] == '(') && t[i + 2] == 'B') return 1;
    }
    for (std::size_t i = 0; i + 2 <= t.size(); ++i) {
        const auto a = static_cast<unsigned char>(t[i]);
        const auto b = static_cast<unsigned char>(t[i + 1]);
        if (a >= 0x80 && a <= 0x9F && b >= 0xE0) return 0;
    }
    return 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(pcorn::DetectKanjiCode(in) == ReferenceDetect(in));
    return 0;
}
