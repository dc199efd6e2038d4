// DetectKanjiCode on any bytes: no crash, no read outside the input, and the
// same answer as a plain byte-by-byte reading of the rules.
#include "kanji/Kanji.h"

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"

namespace {

bool IsEscape(std::string_view t, std::size_t i) {
    if (i + 3 > t.size() || t[i] != '\x1B') return false;
    if (t[i + 1] == '$') return t[i + 2] == 'B' || t[i + 2] == '@';
    return t[i + 1] == '(' && (t[i + 2] == 'B' || t[i + 2] == 'J' || t[i + 2] == 'I');
}

bool EucRange(unsigned char b) {
    return b >= 0xA1 && b <= 0xFE;
}

// Every byte belongs to an ASCII byte, a two-byte EUC character, a
// half-width katakana (0x8E + 0xA1..0xDF) or a three-byte character (0x8F
// and two bytes 0xA1..0xFE).
bool ValidEuc(std::string_view t) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            i += 1;
        } else if (EucRange(b) && i + 1 < t.size() && EucRange(at(i + 1))) {
            i += 2;
        } else if (b == 0x8E && i + 1 < t.size() && at(i + 1) >= 0xA1 && at(i + 1) <= 0xDF) {
            i += 2;
        } else if (b == 0x8F && i + 2 < t.size() && EucRange(at(i + 1)) && EucRange(at(i + 2))) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

int ReferenceDetect(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (IsEscape(t, i)) return 1;
    bool anyHigh = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto a = static_cast<unsigned char>(t[i]);
        if (a >= 0x80) anyHigh = true;
        if (a < 0x80 || a > 0x9F) continue;
        // A byte EUC never has, or a pair only Shift-JIS has.
        if (a != 0x8E && a != 0x8F) return 0;
        if (i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0xE0) return 0;
    }
    return anyHigh && ValidEuc(t) ? 2 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(pcorn::DetectKanjiCode(in) == ReferenceDetect(in));
    return 0;
}
