// Case mapping of the ASCII letters only. Shift-JIS text keeps every other
// byte as it is; callers that walk double-byte text decide which bytes are
// single characters.
#pragma once

namespace pcorn {

constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace pcorn
