#include "dialogs/DelimitedText.h"

#include "text/Sjis.h"

#include <algorithm>

namespace pcorn {

namespace {

// Control characters separate fields. The blank does not: it is part of the
// field it stands in.
bool IsSeparatorBlank(unsigned char b) {
    return b >= 1 && b <= 31;
}

// Replaces every one-byte character from by to. Walks by characters, so that
// a second byte of a double-byte character that equals from is left alone.
std::string ReplaceChar(std::string_view text, char from, char to) {
    std::string out(text);
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t length = CharLengthAt(out, pos);
        if (length == 1 && out[pos] == from) out[pos] = to;
        pos += length;
    }
    return out;
}

} // namespace

std::vector<std::string> SplitDelimitedLine(std::string_view line) {
    // Blanks are kept as they are rather than passed through "|" and back:
    // a "|" put after a lone lead byte would join it into a double-byte
    // character and the blank would be lost. Comma, double quote and the
    // control bytes cannot be the second byte of a double-byte character, so
    // the line is split byte by byte.
    const std::size_t n = line.size();
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < n && IsSeparatorBlank(byte(pos)))
            ++pos;
    };

    std::vector<std::string> fields;
    skipBlanks();
    while (pos < n) {
        std::string field;
        if (line[pos] == '"') {
            ++pos;
            while (pos < n) {
                if (line[pos] == '"') {
                    if (pos + 1 < n && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos; // the closing quote
                    break;
                }
                field += line[pos++];
            }
        } else {
            const std::size_t start = pos;
            while (pos < n && !IsSeparatorBlank(byte(pos)) && line[pos] != ',')
                ++pos;
            field.assign(line, start, pos - start);
        }
        fields.push_back(ReplaceChar(field, '|', ' '));
        skipBlanks();
        if (pos < n && line[pos] == ',') {
            ++pos;
            skipBlanks();
        }
    }
    return fields;
}

DelimitedTable ParseDelimitedText(std::string_view bytes) {
    DelimitedTable table;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        table.rows.push_back(SplitDelimitedLine(bytes.substr(pos, end - pos)));
        table.columns = std::max(table.columns, table.rows.back().size());
        pos = end;
        if (pos == bytes.size()) break;
        // CR LF is one line end; a lone CR or LF is one as well.
        pos += bytes.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
    return table;
}

} // namespace pcorn
