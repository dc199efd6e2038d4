// A UTF-16 text held in a gap buffer, so that edits near the previous edit
// cost O(1) amortised. The editor control keeps its document's mirror in
// one (u'\n' between lines) to tell what each change removed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pcorn {

class GapBuffer {
public:
    // Takes text as the whole content, with room for the first edits.
    void assign(std::u16string text);
    void assign(std::u16string_view text);

    std::size_t size() const { return buf_.size() - (gapEnd_ - gapStart_); }
    // n units from pos; pos + n must not pass size().
    std::u16string substr(std::size_t pos, std::size_t n) const;
    // Replaces removeCount units at pos by text.
    void replace(std::size_t pos, std::size_t removeCount, std::u16string_view text);

    // The content is before() followed by after().
    std::u16string_view before() const { return std::u16string_view(buf_).substr(0, gapStart_); }
    std::u16string_view after() const { return std::u16string_view(buf_).substr(gapEnd_); }

private:
    void moveGap(std::size_t pos);
    void grow(std::size_t need);

    std::u16string buf_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

} // namespace pcorn
