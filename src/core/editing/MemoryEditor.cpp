/*
 * Edits Shift-JIS text held as one byte string, with the selection as the span between two byte
 * offsets, the anchor and the caret, in either order. Text from outside passes through
 * normalizeBreaks before it is stored, and the line functions rely on this: they count LF bytes
 * afresh on each call and keep no line table. Edits of the selection or at the caret go through
 * change(), which records the undo step, rewrites the text, moves the caret and then notifies.
 * replaceRanges and undo do the same steps themselves, since they touch other spans or leave
 * another selection.
 */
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
            // The LF of an existing pair is skipped, or it would add a second break: "a\r\n\rb"
            // becomes "a\r\n\r\nb".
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
    undo_.clear();
    notifyChange();
}

std::size_t MemoryEditor::selStart() const {
    return std::min(anchor_, caret_);
}

std::size_t MemoryEditor::selLength() const {
    return std::max(anchor_, caret_) - std::min(anchor_, caret_);
}

// Rounds offset down to the start of the character that holds it. A Shift-JIS trail byte can look
// like a lead byte, so the scan cannot step backwards; it walks forward from the line's start. The
// search for that start begins at offset - 1, which would wrap at 0. In "ab\r\n" offset 3, between
// CR and LF, gives 2.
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

// Gives 0 at the end of the text, so Right leaves the caret where it is there.
std::size_t MemoryEditor::charLength(std::size_t offset) const {
    if (offset >= text_.size()) return 0;
    // A line break counts as one character, as in the widget.
    if (text_[offset] == '\r' && offset + 1 < text_.size() && text_[offset + 1] == '\n') return 2;
    return CharLengthAt(text_, offset);
}

void MemoryEditor::setSelection(std::size_t start, std::size_t length) {
    start = charStart(std::min(start, text_.size()));
    // Compared by subtraction because start + length could overflow; a huge length just reaches
    // the end.
    std::size_t end = length > text_.size() - start ? text_.size() : start + length;
    std::size_t endStart = charStart(end);
    // An end inside a character moves past it: in "a\r\nb", start 0 and length 2 select three
    // bytes, the whole break included.
    if (endStart != end) end = endStart + charLength(endStart);
    anchor_ = start;
    caret_ = end;
}

EditorControl::Bytes MemoryEditor::textRange(std::size_t start, std::size_t length) const {
    start = std::min(start, text_.size());
    // The end is computed from start before start is rounded down, so the result still reaches the
    // last byte asked for.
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
    if (record == Record::Untracked) {
        // The kept action holds a position in the old text, which an unrecorded change makes
        // stale.
        undo_.clear();
    } else {
        // Must come before the replace: both the removed bytes and the callback read text_ as it
        // was.
        undo_.record(pos, text_.substr(pos, length), inserted, record != Record::NewFixed, true,
                     record == Record::RunOverSelection,
                     [this](std::size_t from, std::size_t n) { return text_.substr(from, n); });
    }
    text_.replace(pos, length, inserted);
    anchor_ = caret_ = pos + inserted.size();
    notifyChange();
}

void MemoryEditor::replaceSelection(std::string_view sjis, bool undoable) {
    change(selStart(), selLength(), normalizeBreaks(sjis),
           undoable ? Record::NewFixed : Record::Untracked);
}

// The ranges must be in ascending order and must not overlap, or r.start - pos would wrap. The
// stretch from the first range to the end of the last is rebuilt and swapped in once, so a single
// undo reverts them all. Replacing {0,1} and {3,1} in "abcabc" by "X" builds "XbcX" over bytes 0
// to 3 and leaves the caret at 4.
void MemoryEditor::replaceRanges(const std::vector<TextRange>& ranges, std::string_view sjis) {
    if (ranges.empty()) return;
    const std::string replacement = normalizeBreaks(sjis);
    const std::size_t first = ranges.front().start;
    const std::size_t end = ranges.back().start + ranges.back().length;
    std::string span;
    span.reserve(end - first + ranges.size() * replacement.size());
    std::size_t pos = first;
    for (const TextRange& r : ranges) {
        span.append(text_, pos, r.start - pos);
        span += replacement;
        pos = r.start + r.length;
    }
    undo_.set(UndoAction<std::string>{true, false, first, text_.substr(first, end - first), span});
    text_.replace(first, end - first, span);
    anchor_ = caret_ = first + span.size();
    notifyChange();
}

void MemoryEditor::undo() {
    if (!undo_.canUndo()) return;
    const UndoAction<std::string>& act = undo_.action();
    const std::size_t pos = act.pos;
    text_.replace(pos, act.inserted.size(), act.removed);
    anchor_ = pos;
    caret_ = pos + act.removed.size();
    // Comes after the last use of act, a reference into the recorder, whose action is turned into
    // its inverse here.
    undo_.undone();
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
    // Normalized here because setClipboard stores its text as given.
    change(selStart(), selLength(), normalizeBreaks(clipboard_), Record::NewFixed);
}

void MemoryEditor::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void MemoryEditor::typeText(std::string_view sjis) {
    std::string s = normalizeBreaks(sjis);
    if (selLength() > 0) {
        change(selStart(), selLength(), s, Record::RunOverSelection);
    } else {
        change(caret_, 0, s, Record::Run);
    }
}

void MemoryEditor::backspace() {
    if (selLength() > 0) {
        change(selStart(), selLength(), std::string(), Record::RunOverSelection);
    } else if (caret_ > 0) {
        // caret_ - 1 may be a trail byte or the LF of a break; charStart widens the deletion to
        // the whole character.
        std::size_t from = charStart(caret_ - 1);
        change(from, caret_ - from, std::string(), Record::Run);
    }
}

int MemoryEditor::lineCount() const {
    // Empty text has one line, and a final break opens an empty last line.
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
    // lineCount() is at least 1, so the upper bound never falls below the lower one.
    firstVisible_ = std::clamp(firstVisible_ + delta, 0, lineCount() - 1);
}

// Stores the offset unrounded, so callers pass a character start.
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
            change(selStart(), selLength(), std::string(), Record::RunOverSelection);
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
            // No line that way: the caret stays, but without Shift the selection is still dropped.
            moveCaret(caret_, extend);
            break;
        }
        // The column is in bytes and is not remembered between keys: from column 5, a line of 3
        // bytes puts the caret at its end, and the next move starts from column 3.
        std::size_t column = caret_ - lineIndex(line);
        std::size_t start = lineIndex(target);
        std::size_t to = std::min(start + column, lineEnd(start));
        // The same byte column may fall inside a double-byte character of the target line.
        moveCaret(charStart(to), extend);
        break;
    }
    }
}

} // namespace pcorn
