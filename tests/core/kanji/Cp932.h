// Test helper: converts between UTF-8 and code page 932 through the C
// library's iconv, independently of the code under test, so that expected
// Shift-JIS bytes can be written as readable text.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace pcorn::test {

inline std::string IconvConvert(std::string_view in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv failed");
    out.resize(out.size() - dstLeft);
    return out;
}

// UTF-8 text to Shift-JIS bytes.
inline std::string Sjis(std::string_view utf8) {
    return IconvConvert(utf8, "CP932", "UTF-8");
}

// Shift-JIS bytes to UTF-8 text.
inline std::string Utf8(std::string_view sjis) {
    return IconvConvert(sjis, "UTF-8", "CP932");
}

} // namespace pcorn::test
