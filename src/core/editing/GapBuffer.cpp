#include "editing/GapBuffer.h"

#include <algorithm>

namespace pcorn {

void GapBuffer::assign(std::u16string text) {
    buf_ = std::move(text);
    gapStart_ = buf_.size();
    // Room for the first edits, so that they need no reallocation.
    buf_.append(gapStart_ / 16 + 4096, u'\0');
    gapEnd_ = buf_.size();
}

void GapBuffer::assign(std::u16string_view text) {
    std::u16string b;
    b.reserve(text.size() + text.size() / 16 + 4096);
    b.assign(text);
    assign(std::move(b));
}

std::u16string GapBuffer::substr(std::size_t pos, std::size_t n) const {
    std::u16string out;
    out.reserve(n);
    std::size_t end = pos + n;
    if (pos < gapStart_) out.append(buf_, pos, std::min(end, gapStart_) - pos);
    if (end > gapStart_) {
        std::size_t from = std::max(pos, gapStart_);
        out.append(buf_, from + gapEnd_ - gapStart_, end - from);
    }
    return out;
}

void GapBuffer::replace(std::size_t pos, std::size_t removeCount, std::u16string_view text) {
    moveGap(pos);
    gapEnd_ += removeCount;
    if (gapEnd_ - gapStart_ < text.size()) grow(text.size());
    std::copy(text.begin(), text.end(), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += text.size();
}

void GapBuffer::moveGap(std::size_t pos) {
    char16_t* d = buf_.data();
    if (pos < gapStart_) {
        std::size_t n = gapStart_ - pos;
        std::char_traits<char16_t>::move(d + gapEnd_ - n, d + pos, n);
        gapStart_ = pos;
        gapEnd_ -= n;
    } else if (pos > gapStart_) {
        std::size_t n = pos - gapStart_;
        std::char_traits<char16_t>::move(d + gapStart_, d + gapEnd_, n);
        gapStart_ += n;
        gapEnd_ += n;
    }
}

void GapBuffer::grow(std::size_t need) {
    std::size_t gap = need + size() / 16 + 4096;
    std::u16string nb;
    nb.reserve(size() + gap);
    nb.append(buf_, 0, gapStart_);
    nb.append(gap, u'\0');
    nb.append(buf_, gapEnd_, std::u16string::npos);
    buf_ = std::move(nb);
    gapEnd_ = gapStart_ + gap;
}

} // namespace pcorn
