// The table wizard's delimited-text loader on any bytes: no crash, no read
// outside the input, and
//  - raw input: one row per line, as many columns as the longest row, no
//    line end inside a field, every row what its line alone gives, and no
//    field longer than its line;
//  - a line made from the input's pieces, each quoted (quotes doubled) or
//    left bare, between commas and runs of control characters: the fields
//    come back as the pieces were, with a lone "|" read as a blank.
#include "dialogs/DelimitedText.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"

namespace {

// The lines of bytes, cut where the loader must cut them.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// piece as the loader gives it back: a one-byte "|" character is a blank.
std::string AsLoaded(std::string_view piece) {
    std::string out(piece);
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t length = pcorn::CharLengthAt(out, pos);
        if (length == 1 && out[pos] == '|') out[pos] = ' ';
        pos += length;
    }
    return out;
}

void CheckRaw(std::string_view in) {
    const pcorn::DelimitedTable table = pcorn::ParseDelimitedText(in);
    const std::vector<std::string_view> lines = Lines(in);
    FUZZ_CHECK(table.rows.size() == lines.size());
    std::size_t widest = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const auto& row = table.rows[r];
        widest = std::max(widest, row.size());
        FUZZ_CHECK(row == pcorn::SplitDelimitedLine(lines[r]));
        std::size_t bytes = 0;
        for (const std::string& field : row) {
            FUZZ_CHECK(field.find_first_of("\r\n") == std::string::npos);
            FUZZ_CHECK(AsLoaded(field) == field); // no "|" character is left
            bytes += field.size();
        }
        FUZZ_CHECK(bytes <= lines[r].size());
    }
    FUZZ_CHECK(table.columns == widest);
}

void CheckRoundTrip(std::string_view in, bool quoted) {
    // The pieces: the input cut at LF, without CR; a bare piece also without
    // commas and control characters, and not beginning with a quote.
    std::vector<std::string> pieces(1);
    for (char c : in) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') {
            pieces.emplace_back();
        } else if (c == '\r') {
        } else if (quoted ||
                   (c != ',' && (b == 0 || b > 31) && !(c == '"' && pieces.back().empty()))) {
            pieces.back() += c;
        }
    }
    std::string line;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        // Runs of tabs and other control characters around the commas.
        const std::string blanks(piece.size() % 3, piece.size() % 2 ? '\t' : '\x1F');
        if (i > 0) line += blanks + "," + blanks;
        if (quoted) {
            line += '"';
            for (char c : piece)
                line += c == '"' ? std::string("\"\"") : std::string(1, c);
            line += '"';
        } else {
            line += piece;
        }
        expected.push_back(AsLoaded(piece));
    }
    // A comma at the end of the line gives no field of its own.
    if (!quoted && expected.back().empty()) expected.pop_back();
    FUZZ_CHECK(pcorn::SplitDelimitedLine(line) == expected);
    const pcorn::DelimitedTable table = pcorn::ParseDelimitedText(line);
    FUZZ_CHECK(table.rows.size() == (line.empty() ? 0u : 1u));
    if (!line.empty()) FUZZ_CHECK(table.rows[0] == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the check; the rest is the text.
    const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        CheckRaw(in);
        break;
    case 1:
        CheckRoundTrip(in, true);
        break;
    default:
        CheckRoundTrip(in, false);
        break;
    }
    return 0;
}
