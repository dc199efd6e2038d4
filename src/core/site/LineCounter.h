// Line numbers of byte offsets in Shift-JIS text, counted on from the last
// offset asked so that a page is walked once. Used by the site tools to
// give each row its line.
#pragma once

#include <cstddef>
#include <string_view>

namespace pcorn {

// Byte offset of the start of the 1-based line of text, with the line ends
// of lineOf; the end of the text when it has fewer lines.
std::size_t LineStart(std::string_view text, int line);

class LineCounter {
public:
    explicit LineCounter(std::string_view text = {}) : text_(text) {}

    // The 1-based line of the byte offset: lines end at CR LF, a lone CR or
    // a lone LF. Cheapest when offsets are asked in ascending order.
    int lineOf(std::size_t offset);
    // The line (without its line end) that holds the byte offset.
    std::string_view lineAround(std::size_t offset) const;

private:
    std::string_view text_;
    std::size_t counted_ = 0; // lines are counted up to this offset
    int line_ = 1;
};

} // namespace pcorn
