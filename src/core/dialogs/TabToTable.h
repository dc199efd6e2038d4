// Turning selected tab- or comma-separated text into a table, byte by byte:
// each line a row, each separator the border between two cells.
//
// The text is document text (Shift-JIS bytes). Tab, comma, CR and LF cannot
// be the second byte of a double-byte character, so a byte walk never
// splits a character. Used by the main window's delimited-text commands.
#pragma once

#include <string>
#include <string_view>

namespace pcorn {

// One of the two commands: its separator and the caption of its question.
struct DelimitedKind {
    int tag;           // the menu item's tag: 1 tab, 2 comma
    char separator;    // '\t' or ','
    const char* title; // UTF-8
};

// The kind that a menu item's tag stands for; nullptr for any other tag.
const DelimitedKind* DelimitedKindForTag(int tag);

// Whether selection holds anything to turn into a table: not empty, and
// not only the line end that the conversion takes off and gives back.
bool HasDelimitedText(std::string_view selection);

// The table made of selection. With headerRow the first line's cells are
// header cells. A line end that ends the selection is given back after
// "</TABLE>"; a separator or a lone CR as the very last byte stays in the
// last cell. A blank line makes a row of one empty cell, also at the end of
// the selection. The commands call it only for HasDelimitedText.
std::string DelimitedTextToTable(std::string_view selection, char separator, bool headerRow);

} // namespace pcorn
