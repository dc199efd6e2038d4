#include "attributes/TagLocator.h"

#include "editing/TextCommands.h"

#include <algorithm>

namespace pcorn {

namespace {

constexpr std::size_t kNoEnd = std::string_view::npos;

// A whole text as the searches read it.
class ViewSource {
public:
    explicit ViewSource(std::string_view text) : text_(text) {}
    std::size_t size() const { return text_.size(); }
    char at(std::size_t i) const { return text_[i]; }
    std::string bytes(std::size_t from, std::size_t to) const {
        return std::string(text_.substr(from, to - from));
    }

private:
    std::string_view text_;
};

// The editor's document as the searches read it: a window of its bytes
// around the caret, widened (doubling) as the search goes past either
// edge, so that finding one tag reads about as much as the tag holds.
class EditorSource {
public:
    EditorSource(const EditorControl& editor, std::size_t at)
        : editor_(editor), size_(editor.textLength()), start_(std::min(at, size_)) {}
    std::size_t size() const { return size_; }
    char at(std::size_t i) {
        if (i < start_ || i >= start_ + bytes_.size()) widen(i);
        // Only a control that reads short of its own length leaves i out.
        if (i < start_ || i >= start_ + bytes_.size()) return '\0';
        return bytes_[i - start_];
    }
    std::string bytes(std::size_t from, std::size_t to) {
        if (from < to) {
            at(from);
            at(to - 1);
        }
        if (from < start_ || to > start_ + bytes_.size()) return {};
        return bytes_.substr(from - start_, to - from);
    }

private:
    static constexpr std::size_t kFirstRead = 512;

    void widen(std::size_t i) {
        const std::size_t grow = std::max(kFirstRead, bytes_.size());
        if (i < start_) {
            // The window's start is a character boundary, so the read ends
            // on one; its own start may move down to a character's first
            // byte, which textRange reports.
            const std::size_t from = std::min(i, start_ > grow ? start_ - grow : 0);
            EditorControl::Bytes got = editor_.textRange(from, start_ - from);
            if (got.start > start_ || got.bytes.size() < start_ - got.start) return;
            got.bytes.resize(start_ - got.start);
            bytes_.insert(0, got.bytes);
            start_ = got.start;
        } else {
            const std::size_t end = start_ + bytes_.size();
            const std::size_t to = std::min(size_, std::max(i + 1, end + grow));
            EditorControl::Bytes got = editor_.textRange(end, to - end);
            const std::size_t skip = std::min(got.bytes.size(), end - std::min(got.start, end));
            bytes_.append(got.bytes, skip);
        }
    }

    const EditorControl& editor_;
    std::size_t size_;
    std::size_t start_;
    std::string bytes_;
};

// The nearest "<" left of caret, or kNoEnd.
template <class Source> std::size_t OpenBefore(Source& s, std::size_t caret) {
    for (std::size_t p = caret; p-- > 0;)
        if (s.at(p) == '<') return p;
    return kNoEnd;
}

// The offset of the ">" that ends the tag whose "<" is at p; kNoEnd when a
// "<" (quoted or not) or the end of the text comes first. A ">" inside a
// quoted value does not end the tag.
template <class Source> std::size_t TagEndFrom(Source& s, std::size_t p) {
    TagQuotes quotes;
    for (std::size_t i = p + 1; i < s.size(); ++i) {
        const char b = s.at(i);
        if (b == '<') return kNoEnd;
        if (quotes.step(b)) continue;
        if (b == '>') return i;
    }
    return kNoEnd;
}

template <class Source> TagSearch Find(Source& s, std::size_t caret) {
    TagSearch result;
    caret = std::min(caret, s.size());
    for (std::size_t p = OpenBefore(s, caret); p != kNoEnd; p = OpenBefore(s, p)) {
        const std::size_t end = TagEndFrom(s, p);
        if (end != kNoEnd) {
            // A tag that ends before the caret: the caret stands after it.
            if (end >= caret && !result.metOpen) {
                result.found = true;
                result.start = p;
                result.length = end - p + 1;
            }
            return result;
        }
        // A tag without an end. The tags before it end before it, so none
        // holds the caret; the search goes on only for the leftmost of a
        // run of such tags.
        result.metOpen = true;
        result.leftmostOpen = p;
    }
    return result;
}

template <class Source> std::string NameAt(Source& s, std::size_t caret) {
    caret = std::min(caret, s.size());
    const std::size_t p = OpenBefore(s, caret);
    if (p == kNoEnd) return {};
    const std::size_t end = TagEndFrom(s, p);
    if (end != kNoEnd && end < caret) return {};           // the caret stands after a tag
    if (p + 1 < s.size() && s.at(p + 1) == '/') return {}; // a closing tag
    std::size_t q = p + 1;
    while (q < s.size() && !IsTagSpace(s.at(q)) && s.at(q) != '>' && s.at(q) != '<')
        ++q;
    if (q == s.size()) return {}; // nothing ends the name
    return ToUpperSjis(s.bytes(p + 1, q));
}

} // namespace

std::string TagNameAt(std::string_view text, std::size_t caret) {
    ViewSource source(text);
    return NameAt(source, caret);
}

TagSearch FindTagAt(std::string_view text, std::size_t caret) {
    ViewSource source(text);
    return Find(source, caret);
}

CaretTag TagAtCaret(const EditorControl& editor) {
    const std::size_t caret = editor.selStart();
    EditorSource source(editor, caret);
    CaretTag result;
    result.name = NameAt(source, caret);
    result.tag = Find(source, caret);
    return result;
}

std::string TagNameAtCaret(const EditorControl& editor) {
    const std::size_t caret = editor.selStart();
    EditorSource source(editor, caret);
    return NameAt(source, caret);
}

bool SelectTagAtCaret(EditorControl& editor) {
    const std::size_t caret = editor.selStart();
    EditorSource source(editor, caret);
    const TagSearch tag = Find(source, caret);
    if (tag.found)
        editor.setSelection(tag.start, tag.length);
    else if (tag.metOpen)
        editor.setSelection(tag.leftmostOpen, 0);
    return tag.found;
}

} // namespace pcorn
