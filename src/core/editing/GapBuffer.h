// A text held in a gap buffer, so that edits near the previous edit cost
// O(1) amortised. The editor control keeps its document's mirror in one
// (UTF-16, u'\n' between lines) to tell what each change removed; the
// recovery writer follows the document's Shift-JIS bytes in one, so that
// typing in the middle of a large page does not move half of it at every
// key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pcorn {

template <typename Char> class BasicGapBuffer {
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    // Takes text as the whole content, with room for the first edits.
    void assign(String text);
    void assign(View text);

    std::size_t size() const { return buf_.size() - (gapEnd_ - gapStart_); }
    // n units from pos; pos + n must not pass size().
    String substr(std::size_t pos, std::size_t n) const;
    // Replaces removeCount units at pos by text.
    void replace(std::size_t pos, std::size_t removeCount, View text);

    // The content is before() followed by after().
    View before() const { return View(buf_).substr(0, gapStart_); }
    View after() const { return View(buf_).substr(gapEnd_); }
    // The content in one piece, the gap moved behind it; valid until the
    // next edit.
    View whole();

private:
    void moveGap(std::size_t pos);
    void grow(std::size_t need);

    String buf_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

extern template class BasicGapBuffer<char16_t>;
extern template class BasicGapBuffer<char>;

using GapBuffer = BasicGapBuffer<char16_t>;
using ByteGapBuffer = BasicGapBuffer<char>;

} // namespace pcorn
