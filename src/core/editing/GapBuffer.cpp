/*
 * Keeps the content in one string with an unused stretch, the gap, from gapStart_ to gapEnd_. An
 * edit first moves the gap to its position, then widens it over the removed units and writes the
 * new text into its front. Positions given by callers don't count the gap.
 */
#include "editing/GapBuffer.h"

#include <algorithm>

namespace pcorn {

// The gap starts out behind the text: 1600 units get a gap of 100 + 4096.
template <typename Char> void BasicGapBuffer<Char>::assign(String text) {
    buf_ = std::move(text);
    gapStart_ = buf_.size();
    // Room for the first edits, so that they need no reallocation.
    buf_.append(gapStart_ / 16 + 4096, Char());
    gapEnd_ = buf_.size();
}

template <typename Char> void BasicGapBuffer<Char>::assign(View text) {
    String b;
    b.reserve(text.size() + text.size() / 16 + 4096);
    b.assign(text);
    assign(std::move(b));
}

template <typename Char>
typename BasicGapBuffer<Char>::String BasicGapBuffer<Char>::substr(std::size_t pos,
                                                                   std::size_t n) const {
    // Units at or past gapStart_ lie one gap length further on in buf_. With a gap from 5 to 9,
    // substr(3, 4) takes units 3 and 4, then buf_[9] and buf_[10].
    String out;
    out.reserve(n);
    std::size_t end = pos + n;
    if (pos < gapStart_) out.append(buf_, pos, std::min(end, gapStart_) - pos);
    if (end > gapStart_) {
        std::size_t from = std::max(pos, gapStart_);
        out.append(buf_, from + gapEnd_ - gapStart_, end - from);
    }
    return out;
}

template <typename Char>
void BasicGapBuffer<Char>::replace(std::size_t pos, std::size_t removeCount, View text) {
    // text must not view this buffer, because moveGap shifts units before text is copied. Nothing
    // checks that pos + removeCount stays within size().
    moveGap(pos);
    gapEnd_ += removeCount;
    if (gapEnd_ - gapStart_ < text.size()) grow(text.size());
    std::copy(text.begin(), text.end(), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += text.size();
}

template <typename Char> typename BasicGapBuffer<Char>::View BasicGapBuffer<Char>::whole() {
    moveGap(size());
    return before();
}

template <typename Char> void BasicGapBuffer<Char>::moveGap(std::size_t pos) {
    Char* d = buf_.data();
    if (pos < gapStart_) {
        std::size_t n = gapStart_ - pos;
        // Source and destination overlap when the distance exceeds the gap, hence move and not
        // copy.
        std::char_traits<Char>::move(d + gapEnd_ - n, d + pos, n);
        gapStart_ = pos;
        gapEnd_ -= n;
    } else if (pos > gapStart_) {
        std::size_t n = pos - gapStart_;
        std::char_traits<Char>::move(d + gapStart_, d + gapEnd_, n);
        gapStart_ += n;
        gapEnd_ += n;
    }
}

template <typename Char> void BasicGapBuffer<Char>::grow(std::size_t need) {
    // replace has already widened the gap over the removed units, so size() leaves them out and
    // they are not copied.
    std::size_t gap = need + size() / 16 + 4096;
    String nb;
    nb.reserve(size() + gap);
    nb.append(buf_, 0, gapStart_);
    nb.append(gap, Char());
    nb.append(buf_, gapEnd_, String::npos);
    buf_ = std::move(nb);
    gapEnd_ = gapStart_ + gap;
}

template class BasicGapBuffer<char16_t>;
template class BasicGapBuffer<char>;

} // namespace pcorn
