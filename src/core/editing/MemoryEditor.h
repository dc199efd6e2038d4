// An editor control held entirely in memory, for tests of the editing rules
// without a display. Lines are logical lines (CR LF separated, never
// wrapped); the clipboard is a private string.
//
// Undo keeps one action by the rules of the real control, through the same
// UndoRecorder: a run of typing (typed insertions each starting where the
// last ended, Backspace and Delete at the run's end extending it), a cut, a
// paste, a deletion by the Delete key, or one undoable replacement of the
// selection. Undo reverts the action, leaves the restored text selected, and
// makes the inverse the new action, so a second undo redoes.
#pragma once

#include "editing/EditorControl.h"
#include "editing/UndoRecorder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pcorn {

class MemoryEditor : public EditorControl {
public:
    std::string text() const override { return text_; }
    void setText(std::string_view sjis) override;
    std::size_t textLength() const override { return text_.size(); }
    Bytes textRange(std::size_t start, std::size_t length) const override;

    std::size_t selStart() const override;
    std::size_t selLength() const override;
    std::size_t caretPos() const override { return caret_; }
    void setSelection(std::size_t start, std::size_t length) override;
    std::string selectedText() const override;

    void replaceSelection(std::string_view sjis, bool undoable = true) override;
    void replaceRanges(const std::vector<TextRange>& ranges, std::string_view sjis) override;

    bool canUndo() const override { return undo_.canUndo(); }
    void undo() override;

    void cut() override;
    void copy() override;
    void paste() override;
    void selectAll() override;

    int lineCount() const override;
    int lineFromChar(std::size_t offset) const override;
    std::size_t lineIndex(int line) const override;
    int firstVisibleLine() const override { return firstVisible_; }
    void scrollLines(int delta) override;

    void setTabWidth(int width) override { tabWidth_ = width; }
    int tabWidth() const { return tabWidth_; }
    void setWordWrap(bool wrap) override { wordWrap_ = wrap; }
    bool wordWrap() const override { return wordWrap_; }

    void sendKey(EditorKey key) override;

    // Typing as the user does it: replaces the selection by sjis, or extends
    // the current typing run when the caret stands at its end.
    void typeText(std::string_view sjis);
    // The Backspace key: deletes the selection or the character before the
    // caret; inside a typing run it shrinks the run.
    void backspace();

    // The private clipboard that cut, copy and paste use.
    const std::string& clipboard() const { return clipboard_; }
    void setClipboard(std::string sjis) { clipboard_ = std::move(sjis); }
    // Whether Shift counts as held for sendKey's arrow keys.
    void setShiftHeld(bool held) { shiftHeld_ = held; }

private:
    // How a change joins the undo action: a fixed action of its own, a
    // change of a run (typing, Backspace, Delete) at the caret, the same
    // over a selection (starts a run), or not undoable.
    enum class Record { NewFixed, Run, RunOverSelection, Untracked };

    // Replaces length bytes at pos by inserted, records it, leaves the caret
    // after the insertion and raises the change event.
    void change(std::size_t pos, std::size_t length, const std::string& inserted, Record record);
    std::size_t charStart(std::size_t offset) const;
    std::size_t charLength(std::size_t offset) const;
    void moveCaret(std::size_t to, bool extend);
    std::size_t lineEnd(std::size_t lineStart) const;

    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;

    UndoRecorder<std::string> undo_;

    std::string clipboard_;
    bool shiftHeld_ = false;
    int firstVisible_ = 0;
    int tabWidth_ = 8;
    bool wordWrap_ = false;
};

} // namespace pcorn
