// The multi-column layout: the selection cut into two or three parts of
// about equal length in bytes, side by side in a one-row table.
//
// A cut falls between two characters of the Shift-JIS text, never after an
// opening character (an opening bracket, a voiced sound mark) nor before a
// closing one (a closing bracket, a stop, a comma, the full-width space) or
// a voiced or semi-voiced sound mark (ﾞ ﾟ ゛ ゜, which belong to the
// character before them); the characters are compared whole, so a
// double-byte character never matches by one of its bytes. A line end CR LF
// is one character: no cut falls between its CR and its LF. Used by
// TdlgMultiCol through the main window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// Whether ch (one character, one or two bytes) is an opening character, after
// which no cut is made, or a closing character, before which none is made.
bool IsOpeningChar(std::string_view ch);
bool IsClosingChar(std::string_view ch);

// text cut into columns parts (3, or else 2) that joined give text back.
//
// Each cut is the first place where the bytes from the column's first
// character reach the share (the text's length in bytes divided by the
// number of columns, rounded down) and the cut is allowed. Nothing when the
// first cut is not allowed anywhere (the text ends with an opening
// character and no earlier place is free). With three columns, when no
// second cut is allowed after the first, the second column takes the rest
// and the third stays empty.
std::optional<std::vector<std::string>> SplitIntoColumns(std::string_view text, int columns);

// The fields of the multi-column dialog.
struct MultiColFields {
    int columns = 2;           // 3, or else 2
    std::string cellPadding{}; // the space between the columns
    std::string width{};       // percent
};

// The one-row table of text's columns; nothing when text cannot be cut.
std::optional<std::string> BuildMultiColumn(std::string_view text, const MultiColFields& fields);

} // namespace pcorn
