// WidenKatakana on any bytes: no crash, no read outside the input, the
// widened text no shorter and at most twice as long, with no more
// characters than before.
#include "kanji/Katakana.h"
#include "text/Sjis.h"

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"

namespace {

// Characters of text as the codec reads them.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += pcorn::CharLengthAt(text, pos))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = pcorn::WidenKatakana(in);
    FUZZ_CHECK(out.size() <= 2 * in.size());
    // A mark is consumed only together with the character that widens.
    FUZZ_CHECK(out.size() >= in.size());
    FUZZ_CHECK(characters(out) <= characters(in));
    return 0;
}
