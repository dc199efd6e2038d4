#include "links/Markers.h"
#include "text/Ascii.h"

#include "text/Sjis.h"

#include <cstring>

namespace pcorn {

namespace {

constexpr std::string_view kMarkerStart = "<A NAME=";

constexpr char UpperAscii(char c) {
    return AsciiUpper(c);
}

// Upper-cases ASCII letters character by character, leaving second bytes
// of double-byte characters alone.
std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = CharLengthAt(out, i);
        if (n == 1) out[i] = UpperAscii(out[i]);
        i += n;
    }
    return out;
}

// First occurrence of an upper-case pattern beginning with "<" in text,
// comparing the text upper-cased. "<" is never a second byte, so a match
// always begins on a character; "<A NAME=" is ASCII, so the bytes after
// it are character starts as well and may be folded byte by byte.
std::size_t FindStartNoCase(std::string_view text) {
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (static_cast<std::size_t>(end - p) >= kMarkerStart.size()) {
        p = static_cast<const char*>(std::memchr(p, '<', end - p - kMarkerStart.size() + 1));
        if (!p) break;
        std::size_t i = 1;
        while (i < kMarkerStart.size() && UpperAscii(p[i]) == kMarkerStart[i])
            ++i;
        if (i == kMarkerStart.size()) return static_cast<std::size_t>(p - text.data());
        ++p;
    }
    return std::string_view::npos;
}

} // namespace

std::string ExtractMarkerName(std::string_view line) {
    std::size_t at = FindStartNoCase(line);
    if (at == std::string_view::npos) return {};
    // The double quote is never a second byte: byte search is exact.
    std::size_t open = line.find('"', at + kMarkerStart.size());
    if (open == std::string_view::npos) return {};
    std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return std::string(line.substr(open + 1));
    return std::string(line.substr(open + 1, close - open - 1));
}

std::vector<std::string> MarkerNames(std::string_view sjisText) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < sjisText.size()) {
        std::size_t end = sjisText.find_first_of("\r\n", start);
        std::size_t next;
        if (end == std::string_view::npos) {
            end = next = sjisText.size();
        } else {
            next = end + 1;
            if (sjisText[end] == '\r' && next < sjisText.size() && sjisText[next] == '\n') ++next;
        }
        std::string name = ExtractMarkerName(sjisText.substr(start, end - start));
        if (!name.empty()) names.push_back(std::move(name));
        start = next;
    }
    return names;
}

std::size_t FindMarker(std::string_view sjisText, std::string_view name) {
    // Both sides folded the same way by characters: a match starts at "<"
    // (a character start), and folding never moves character boundaries,
    // so equal folded bytes mean equal characters up to ASCII case.
    std::string pattern = FoldCase(std::string(kMarkerStart) + '"' + std::string(name) + '"');
    std::string text = FoldCase(sjisText);
    std::size_t at = text.find(pattern);
    return at == std::string::npos ? std::string_view::npos : at;
}

} // namespace pcorn
