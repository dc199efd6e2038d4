// The pages the benchmarks type into and open: lines of Shift-JIS text
// taken in turn from a few sample lines, each ending in its number, until
// the page holds the bytes asked for.
#pragma once

#include "text/Codec.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

inline std::string RepeatLines(std::initializer_list<std::u16string> samples, std::size_t bytes) {
    std::vector<std::string> lines;
    for (const std::u16string& s : samples)
        lines.push_back(pcorn::codec::Encode(s));
    std::string doc;
    doc.reserve(bytes + 200);
    for (std::size_t n = 0; doc.size() < bytes; ++n) {
        doc += lines[n % lines.size()];
        doc += std::to_string(n);
        doc += "\r\n";
    }
    return doc;
}

} // namespace bench
