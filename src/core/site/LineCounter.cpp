#include "site/LineCounter.h"

#include <algorithm>
#include <cstring>
#include <string.h> // memrchr

namespace pcorn {

std::size_t LineStart(std::string_view text, int line) {
    std::size_t p = 0;
    for (int n = 1; n < line; ++n) {
        std::size_t end = p;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (end == text.size()) return text.size();
        p = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return p;
}

int LineCounter::lineOf(std::size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < counted_) {
        counted_ = 0;
        line_ = 1;
    }
    // Neither CR nor LF can be the second byte of a double-byte character,
    // so line ends are counted byte by byte: every LF, and every CR that no
    // LF follows.
    const char* begin = text_.data() + counted_;
    const char* end = text_.data() + offset;
    const char* textEnd = text_.data() + text_.size();
    line_ += static_cast<int>(std::count(begin, end, '\n'));
    for (const char* q = begin; q < end;) {
        const void* cr = std::memchr(q, '\r', static_cast<std::size_t>(end - q));
        if (cr == nullptr) break;
        q = static_cast<const char*>(cr) + 1;
        if (q == textEnd || *q != '\n') ++line_;
    }
    counted_ = offset;
    return line_;
}

std::string_view LineCounter::lineAround(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    // The last LF before offset, then any CR after it (a lone CR ends a
    // line too); the same forwards. memchr and memrchr go a word at a time.
    const char* data = text_.data();
    const char* at = data + offset;
    const char* lf = static_cast<const char*>(::memrchr(data, '\n', offset));
    const char* from = lf ? lf + 1 : data;
    if (const void* cr = ::memrchr(from, '\r', static_cast<std::size_t>(at - from)))
        from = static_cast<const char*>(cr) + 1;
    const char* end = data + text_.size();
    const char* to =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (to == nullptr) to = end;
    if (const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(to - at)))
        to = static_cast<const char*>(cr);
    return text_.substr(static_cast<std::size_t>(from - data), static_cast<std::size_t>(to - from));
}

} // namespace pcorn
