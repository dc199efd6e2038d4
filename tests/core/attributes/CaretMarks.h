// Test documents written with "|" where the caret stands, for the tests of
// the tag locator and the tag rewrite.
#pragma once

#include <cstddef>
#include <string>

namespace pcorn {

struct AtCaret {
    std::string text;
    std::size_t caret;
};

// The document without its "|", and the offset where the "|" stood.
inline AtCaret Split(std::string marked) {
    std::size_t at = marked.find('|');
    marked.erase(at, 1);
    return {marked, at};
}

} // namespace pcorn
