#include "editing/MemoryEditor.h"

#include "text/Sjis.h"

#include <algorithm>

namespace pcorn {

namespace {

// Every lone CR and lone LF becomes CR LF. Neither byte can be the second
// byte of a double-byte character, so a byte-wise scan is safe.
std::string normalizeBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void MemoryEditor::setText(std::string_view sjis) {
    text_ = normalizeBreaks(sjis);
    anchor_ = caret_ = 0;
    firstVisible_ = 0;
    hasAction_ = false;
    actionRemoved_.clear();
    actionInserted_.clear();
    notifyChange();
}

std::size_t MemoryEditor::selStart() const {
    return std::min(anchor_, caret_);
}

std::size_t MemoryEditor::selLength() const {
    return std::max(anchor_, caret_) - std::min(anchor_, caret_);
}

std::size_t MemoryEditor::charStart(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    // Line starts are character starts: LF is never a second byte.
    std::size_t nl = offset == 0 ? std::string::npos : text_.rfind('\n', offset - 1);
    std::size_t i = nl == std::string::npos ? 0 : nl + 1;
    while (i < offset) {
        std::size_t step = charLength(i);
        if (i + step > offset) return i;
        i += step;
    }
    return offset;
}

std::size_t MemoryEditor::charLength(std::size_t offset) const {
    if (offset >= text_.size()) return 0;
    // A line break counts as one character, as in the widget.
    if (text_[offset] == '\r' && offset + 1 < text_.size() && text_[offset + 1] == '\n') return 2;
    return CharLengthAt(text_, offset);
}

void MemoryEditor::setSelection(std::size_t start, std::size_t length) {
    start = charStart(std::min(start, text_.size()));
    std::size_t end = length > text_.size() - start ? text_.size() : start + length;
    std::size_t endStart = charStart(end);
    if (endStart != end) end = endStart + charLength(endStart);
    anchor_ = start;
    caret_ = end;
}

EditorControl::Bytes MemoryEditor::textRange(std::size_t start, std::size_t length) const {
    start = std::min(start, text_.size());
    std::size_t end = length > text_.size() - start ? text_.size() : start + length;
    start = charStart(start);
    const std::size_t endStart = charStart(end);
    if (endStart != end) end = endStart + charLength(endStart);
    return {start, text_.substr(start, end - start)};
}

std::string MemoryEditor::selectedText() const {
    return text_.substr(selStart(), selLength());
}

void MemoryEditor::change(std::size_t pos, std::size_t length, const std::string& inserted,
                          Record record) {
    std::string removed = text_.substr(pos, length);
    bool merge = false;
    if (record == Record::Run && hasAction_ && actionIsRun_) {
        // A run goes on when the change touches its end: typing or Delete at
        // the end, or Backspace just before it.
        std::size_t end = actionPos_ + actionInserted_.size();
        merge = pos == end || (inserted.empty() && pos + length == end);
    }
    if (merge) {
        std::size_t end = actionPos_ + actionInserted_.size();
        std::string newRemoved, newInserted;
        if (pos < actionPos_) newRemoved = removed.substr(0, actionPos_ - pos);
        newRemoved += actionRemoved_;
        if (pos + length > end) newRemoved += removed.substr(end - pos);
        if (actionPos_ < pos) newInserted = actionInserted_.substr(0, pos - actionPos_);
        newInserted += inserted;
        if (end > pos + length) newInserted += actionInserted_.substr(pos + length - actionPos_);
        actionPos_ = std::min(actionPos_, pos);
        actionRemoved_ = std::move(newRemoved);
        actionInserted_ = std::move(newInserted);
    } else if (record == Record::Untracked) {
        hasAction_ = false;
        actionRemoved_.clear();
        actionInserted_.clear();
    } else {
        hasAction_ = true;
        actionIsRun_ = record == Record::Run;
        actionPos_ = pos;
        actionRemoved_ = removed;
        actionInserted_ = inserted;
    }
    text_.replace(pos, length, inserted);
    anchor_ = caret_ = pos + inserted.size();
    notifyChange();
}

void MemoryEditor::replaceSelection(std::string_view sjis, bool undoable) {
    change(selStart(), selLength(), normalizeBreaks(sjis),
           undoable ? Record::NewFixed : Record::Untracked);
}

void MemoryEditor::undo() {
    if (!hasAction_) return;
    std::size_t pos = actionPos_;
    std::string removed = actionRemoved_;
    std::string inserted = actionInserted_;
    text_.replace(pos, inserted.size(), removed);
    // The inverse becomes the action; it is not extended by typing.
    actionIsRun_ = false;
    actionRemoved_ = std::move(inserted);
    actionInserted_ = removed;
    anchor_ = pos;
    caret_ = pos + removed.size();
    notifyChange();
}

void MemoryEditor::cut() {
    if (selLength() == 0) return;
    clipboard_ = selectedText();
    change(selStart(), selLength(), std::string(), Record::NewFixed);
}

void MemoryEditor::copy() {
    if (selLength() > 0) clipboard_ = selectedText();
}

void MemoryEditor::paste() {
    if (clipboard_.empty()) return;
    change(selStart(), selLength(), normalizeBreaks(clipboard_), Record::NewFixed);
}

void MemoryEditor::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void MemoryEditor::typeText(std::string_view sjis) {
    std::string s = normalizeBreaks(sjis);
    if (selLength() > 0) {
        change(selStart(), selLength(), s, Record::NewFixed);
        actionIsRun_ = true;
    } else {
        change(caret_, 0, s, Record::Run);
    }
}

void MemoryEditor::backspace() {
    if (selLength() > 0) {
        change(selStart(), selLength(), std::string(), Record::NewFixed);
        actionIsRun_ = true;
    } else if (caret_ > 0) {
        std::size_t from = charStart(caret_ - 1);
        change(from, caret_ - from, std::string(), Record::Run);
    }
}

int MemoryEditor::lineCount() const {
    return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

int MemoryEditor::lineFromChar(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    return static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
}

std::size_t MemoryEditor::lineIndex(int line) const {
    if (line < 0) return npos;
    std::size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        pos = text_.find('\n', pos);
        if (pos == std::string::npos) return npos;
        ++pos;
    }
    return pos;
}

std::size_t MemoryEditor::lineEnd(std::size_t lineStart) const {
    std::size_t cr = text_.find("\r\n", lineStart);
    return cr == std::string::npos ? text_.size() : cr;
}

void MemoryEditor::scrollLines(int delta) {
    firstVisible_ = std::clamp(firstVisible_ + delta, 0, lineCount() - 1);
}

void MemoryEditor::moveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend) anchor_ = to;
}

void MemoryEditor::sendKey(EditorKey key) {
    bool extend = shiftHeld_;
    bool hasSel = selLength() > 0;
    switch (key) {
    case EditorKey::Delete:
        if (hasSel) {
            change(selStart(), selLength(), std::string(), Record::NewFixed);
            actionIsRun_ = true;
        } else if (caret_ < text_.size()) {
            change(caret_, charLength(caret_), std::string(), Record::Run);
        }
        break;
    case EditorKey::Left:
        // Without Shift a selection collapses to its start.
        if (hasSel && !extend)
            moveCaret(selStart(), false);
        else
            moveCaret(caret_ == 0 ? 0 : charStart(caret_ - 1), extend);
        break;
    case EditorKey::Right:
        if (hasSel && !extend)
            moveCaret(std::max(anchor_, caret_), false);
        else
            moveCaret(caret_ + charLength(caret_), extend);
        break;
    case EditorKey::Up:
    case EditorKey::Down: {
        int line = lineFromChar(caret_);
        int target = key == EditorKey::Up ? line - 1 : line + 1;
        if (target < 0 || target >= lineCount()) {
            moveCaret(caret_, extend);
            break;
        }
        std::size_t column = caret_ - lineIndex(line);
        std::size_t start = lineIndex(target);
        std::size_t to = std::min(start + column, lineEnd(start));
        moveCaret(charStart(to), extend);
        break;
    }
    }
}

} // namespace pcorn
