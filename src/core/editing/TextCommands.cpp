#include "editing/TextCommands.h"
#include "text/Ascii.h"

#include "text/Sjis.h"

namespace pcorn {

namespace {

// Calls line(begin, end) for every line of text; a final line end starts no
// extra line.
template <typename F> void ForEachLine(std::string_view text, F&& line) {
    std::size_t begin = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            line(begin, i);
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            begin = i;
        } else {
            ++i;
        }
    }
    if (begin < n) line(begin, n);
}

// Maps the single-byte characters of text through map, stepping over
// double-byte characters whole.
template <typename Map> std::string MapSingleBytes(std::string_view text, Map map) {
    std::string out(text);
    std::size_t i = 0;
    while (i < out.size()) {
        const std::size_t len = CharLengthAt(out, i);
        if (len == 1) out[i] = map(out[i]);
        i += len;
    }
    return out;
}

} // namespace

void CopySelection(EditorControl& editor) {
    const std::size_t start = editor.selStart();
    const std::size_t length = editor.selLength();
    editor.copy();
    if (length > 0) editor.setSelection(start + length, 0);
}

std::string LineBreaksTo(std::string_view selected, std::string_view mark) {
    std::string out;
    out.reserve(selected.size() + selected.size() / 8 * (mark.size() + 1) + mark.size() + 2);
    ForEachLine(selected, [&](std::size_t b, std::size_t e) {
        out.append(selected.substr(b, e - b)).append(mark).append("\r\n");
    });
    return out;
}

std::string ToUpperSjis(std::string_view text) {
    return MapSingleBytes(text, AsciiUpper);
}

std::string ToLowerSjis(std::string_view text) {
    return MapSingleBytes(text, AsciiLower);
}

std::string RebuildLines(std::string_view bytes) {
    std::string out;
    if (bytes.empty()) return out;
    // Room for the text, its final CR LF and some lone line ends; runs of
    // ordinary bytes are appended whole.
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    const std::size_t n = bytes.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        out.append(bytes.data() + run, i - run).append("\r\n", 2);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        run = i + 1;
    }
    out.append(bytes.data() + run, n - run);
    if (run < n) out.append("\r\n", 2);
    return out;
}

} // namespace pcorn
