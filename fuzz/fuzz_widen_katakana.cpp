// WidenKatakana, CharCount and MidChars on any bytes: no crash, no read
// outside the input, the widened text no shorter and at most twice as long with no more
// characters than before, and MidChars cutting the text into two pieces
// that join to it again.
#include "kanji/Katakana.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the cut; the rest is the text.
    const std::size_t cut = data[0];
    const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string out = pcorn::WidenKatakana(in);
    FUZZ_CHECK(out.size() <= 2 * in.size());
    // A mark is consumed only together with the character that widens.
    FUZZ_CHECK(out.size() >= in.size());
    FUZZ_CHECK(pcorn::CharCount(out) <= pcorn::CharCount(in));

    const std::size_t n = pcorn::CharCount(in);
    FUZZ_CHECK(n <= in.size() && 2 * n >= in.size());
    const std::string head = pcorn::MidChars(in, 1, cut);
    const std::string tail = pcorn::MidChars(in, cut + 1, in.size());
    FUZZ_CHECK(head + tail == in);
    FUZZ_CHECK(pcorn::CharCount(head) == std::min(cut, n));
    return 0;
}
