// The multi-line edit control that holds the document, seen as Shift-JIS
// bytes. Offsets and lengths are 0-based byte offsets into the document (a
// double-byte character counts two, a line break CR LF counts two). Lines
// are display lines: with word wrap on, every wrapped row counts.
//
// Two implementations: MemoryEditor (core, for tests without a display) and
// the platform's control over QPlainTextEdit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// Keys whose own editing action the control performs on request.
enum class EditorKey { Delete, Up, Down, Left, Right };

// length bytes of the document from start.
struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
};

class EditorControl {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    virtual ~EditorControl() = default;

    // The whole document: Shift-JIS bytes, CR LF line ends.
    virtual std::string text() const = 0;
    // Replaces the whole document (a lone CR or LF becomes CR LF). Not
    // undoable: the undo is emptied. Caret to 0, nothing selected; raises
    // the change event.
    virtual void setText(std::string_view sjis) = 0;
    // Length of the document in bytes.
    virtual std::size_t textLength() const = 0;

    // A piece of the document and the offset of its first byte.
    struct Bytes {
        std::size_t start = 0;
        std::string bytes;
    };
    // The bytes from start to start + length, clamped to the document, read
    // without building the whole text (cost about the length read). A start
    // inside a character (or between CR and LF) moves down to its first
    // byte, an end inside one moves past it; the result says where it
    // begins.
    virtual Bytes textRange(std::size_t start, std::size_t length) const = 0;

    // Selection start and length in bytes, whichever end the caret is at.
    virtual std::size_t selStart() const = 0;
    virtual std::size_t selLength() const = 0;
    // The caret's offset (one end of the selection).
    virtual std::size_t caretPos() const = 0;
    // Selects length bytes from start, caret at the end. Offsets are
    // clamped to the document and moved off the middle of a character.
    virtual void setSelection(std::size_t start, std::size_t length) = 0;
    virtual std::string selectedText() const = 0;

    // Replaces the selection by sjis (a lone CR or LF becomes CR LF); the
    // caret ends after it, nothing selected; raises the change event. When
    // undoable, the replacement is the control's one undo action; otherwise
    // the undo is emptied.
    virtual void replaceSelection(std::string_view sjis, bool undoable = true) = 0;

    // Replaces every range (in increasing order, not overlapping, each on
    // character boundaries) by sjis, as one change: one undo action that
    // brings back every replaced text, one change event. The caret ends
    // right after the last replacement, nothing selected. Nothing happens
    // for no ranges.
    virtual void replaceRanges(const std::vector<TextRange>& ranges, std::string_view sjis) = 0;

    // Every match of findText, as FindAllMatches (editing/FindReplace.h)
    // finds them in text(), where this default looks. A control may search
    // its text in pieces instead, without making the whole of it.
    virtual std::vector<TextRange> findAll(std::string_view findText) const;

    // Single-level undo: the control keeps one action (a run of typing, a
    // cut, a paste, a deletion, one replacement of the selection or of
    // ranges).
    // Undoing again undoes the undo.
    virtual bool canUndo() const = 0;
    virtual void undo() = 0;

    // Clipboard operations and select all, as the control does them.
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void selectAll() = 0;

    // Display lines, counted from 0.
    virtual int lineCount() const = 0;
    // The line that holds the byte at offset.
    virtual int lineFromChar(std::size_t offset) const = 0;
    // Offset of the first character of line; npos when there is no such line.
    virtual std::size_t lineIndex(int line) const = 0;
    virtual int firstVisibleLine() const = 0;
    // Scrolls by delta lines (negative: up), clamped to the document.
    virtual void scrollLines(int delta) = 0;

    // Tab stops every width average characters.
    virtual void setTabWidth(int width) = 0;
    // Word wrap at the right edge (vertical scroll bar only) or no wrap
    // (both scroll bars).
    virtual void setWordWrap(bool wrap) = 0;
    virtual bool wordWrap() const = 0;

    // Performs the control's own action for key as if it were pressed
    // without Ctrl; a held Shift extends the selection for the arrow keys.
    virtual void sendKey(EditorKey key) = 0;

    // The change event: runs after every change of the text, whatever its
    // cause (typing, pasting, setText, replaceSelection, undo).
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

protected:
    void notifyChange() {
        if (changeHandler_) changeHandler_();
    }

private:
    std::function<void()> changeHandler_;
};

} // namespace pcorn
