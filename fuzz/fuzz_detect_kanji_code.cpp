// DetectKanjiCode on any bytes: no crash, no read outside the input, and the
// same answer as a plain byte-by-byte reading of the rules, from every pass
// the processor has, at the start of the input and behind ASCII that moves
// it across the 64-byte blocks.
#include "kanji/Kanji.h"

#include "kanji/DetectBlocks.h"

#include <cstdint>
#include <string>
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

// Every byte belongs to an ASCII byte or a well-formed UTF-8 sequence (no
// overlong form, no surrogate, nothing above U+10FFFF).
bool ValidUtf8(std::string_view t) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    auto cont = [&](std::size_t i) { return i < t.size() && (at(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2) &&
                   !(b == 0xE0 && at(i + 1) < 0xA0) && !(b == 0xED && at(i + 1) > 0x9F)) {
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3) &&
                   !(b == 0xF0 && at(i + 1) < 0x90) && !(b == 0xF4 && at(i + 1) > 0x8F)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

int ReferenceDetect(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (IsEscape(t, i)) return 1;
    if (t.starts_with("\xEF\xBB\xBF")) return 3;
    bool anyHigh = false;
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) anyHigh = true;
    if (!anyHigh) return 0;
    if (ValidUtf8(t)) return 3;
    return ValidEuc(t) ? 2 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const int expected = ReferenceDetect(in);
    FUZZ_CHECK(pcorn::DetectKanjiCode(in) == expected);
    // Every other pass that this processor can run gives the same (after
    // the byte-order mark, which all leave to the caller).
    if (!in.starts_with("\xEF\xBB\xBF")) {
        namespace kd = pcorn::kanji_detail;
        FUZZ_CHECK(kd::DetectPortable(data, data + size) == expected);
#if defined(PCORN_KANJI_AVX2)
        if (kd::HaveAvx2()) FUZZ_CHECK(kd::DetectAvx2(data, data + size) == expected);
        if (kd::HaveAvx512()) FUZZ_CHECK(kd::DetectAvx512(data, data + size) == expected);
#endif
    }
    if (expected != 3) {
        const std::string shifted = std::string(size % 67, 'a') + std::string(in);
        FUZZ_CHECK(pcorn::DetectKanjiCode(shifted) == expected);
    }
    return 0;
}
