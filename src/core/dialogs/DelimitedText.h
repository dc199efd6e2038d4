// Reading comma- or tab-separated text into rows of fields for the table
// wizard's grid.
//
// Works on the file's bytes (Shift-JIS, or anything else: bytes that are
// not Shift-JIS pass through as they are). Used by TdlgTableWiz.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The fields of one line (without its line end):
//  - a blank is part of a field, never a separator;
//  - bytes 1 to 31 (tab and the other control characters) are skipped at
//    the start, before and after each comma, and end an unquoted field, as
//    a comma does; so a run of tabs separates just two fields;
//  - a field that begins with a double quote runs to the next lone double
//    quote (two double quotes inside it stand for one) or to the end of the
//    line; what follows the closing quote before a separator is a field of
//    its own;
//  - two commas in a row give an empty field; a comma at the end of the line
//    does not;
//  - a "|" character comes out as a blank. A "|" byte that is the second
//    byte of a double-byte character (as in "ポ") is part of that character
//    and stays.
std::vector<std::string> SplitDelimitedLine(std::string_view line);

// The lines of a file and their fields. columns is the largest number of
// fields on any line.
struct DelimitedTable {
    std::vector<std::vector<std::string>> rows;
    std::size_t columns = 0;
};

// Splits bytes into lines (CR LF, CR or LF ends a line; a line end at the
// very end does not begin another line) and each line into its fields. An
// empty text gives no rows and no columns.
DelimitedTable ParseDelimitedText(std::string_view bytes);

} // namespace pcorn
