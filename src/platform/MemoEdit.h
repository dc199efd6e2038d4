// The editor control that holds the document (memMain): a QPlainTextEdit
// seen through byte offsets into the Shift-JIS text, with a single-level
// undo of its own.
//
// The editing core lives in editing/: byte offsets are computed without
// re-encoding the document, from every block's encoded length kept in a
// LineLengths index, so an offset conversion costs O(log n + line length);
// a UTF-16 mirror of the document (a GapBuffer) tells what each change
// removed; the UndoRecorder, the same as MemoryEditor's, keeps the one undo
// action. This class is the Qt control around them: conversion, keys, input
// method, clipboard and drops.
//
// Every character that enters is held in a form that Shift-JIS can store:
// characters it cannot hold become numeric character references at once,
// inside the same undo action, characters written as another character's
// code show as that character, and every lone CR or LF becomes a line
// break. A duplicate code (its character followed by a variation selector,
// see text/Codec.h) is one character of two bytes: offsets, the caret,
// Delete and Backspace never split it.
#pragma once

#include "editing/EditorControl.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace pcorn {

class MemoEdit : public QPlainTextEdit, public EditorControl {
    Q_OBJECT

public:
    explicit MemoEdit(QWidget* parent = nullptr);
    ~MemoEdit() override;

    std::string text() const override;
    void setText(std::string_view sjis) override;
    std::size_t textLength() const override;
    Bytes textRange(std::size_t start, std::size_t length) const override;

    std::size_t selStart() const override;
    std::size_t selLength() const override;
    std::size_t caretPos() const override;
    void setSelection(std::size_t start, std::size_t length) override;
    std::string selectedText() const override;

    void replaceSelection(std::string_view sjis, bool undoable = true) override;
    // Few ranges go in as edits of the toolkit's document, many by building
    // the document anew, whichever is quicker; both are one undo action.
    void replaceRanges(const std::vector<TextRange>& ranges, std::string_view sjis) override;
    // How replaceRanges goes about it; Auto but for benchmarks and tests.
    enum class BulkReplace { Auto, Edits, Rebuild };
    void setBulkReplace(BulkReplace how);
    // Searches a large text in pieces of whole lines, each encoded and
    // searched on a thread of its own.
    std::vector<TextRange> findAll(std::string_view findText) const override;

    bool canUndo() const override;
    void undo() override;

    void cut() override;
    void copy() override;
    void paste() override;
    void selectAll() override;

    int lineCount() const override;
    int lineFromChar(std::size_t offset) const override;
    std::size_t lineIndex(int line) const override;
    int firstVisibleLine() const override;
    void scrollLines(int delta) override;

    void setTabWidth(int width) override;
    void setWordWrap(bool wrap) override;
    bool wordWrap() const override;

    void sendKey(EditorKey key) override;

    // Whether the input method is composing text at the caret (shown there,
    // not yet in the document). Keys belong to the input method then.
    bool composing() const;

    // Told of every change of the text in bytes as it happens, before the
    // change event: at offset, removed bytes were replaced by inserted. A
    // change that the control does not follow piece by piece (a new text
    // from setText) comes as the whole text at offset 0. For the recovery
    // journal, which follows the document without ever reading all of it.
    using EditListener =
        std::function<void(std::size_t offset, std::size_t removed, std::string_view inserted)>;
    void setEditListener(EditListener listener);

signals:
    // A right-button press with no other button held; the caret does not
    // move.
    void rightButtonPressed(QPoint globalPos, Qt::KeyboardModifiers mods);
    // After a left click, and after a left double click.
    void singleClicked();
    void doubleClicked();
    // Local files dropped on the control.
    void filesDropped(QStringList paths);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* e) override;

private:
    class GlyphKeeper;
    class State;
    class EditOp;
    class ModeScope;
    // How changes are recorded: Free (outside any operation), Typing,
    // Action (a fixed action), Undoing, Untracked and Reset (not recorded,
    // the undo emptied), Bulk (not recorded; the operation sets the action).
    enum class Mode { Free, Typing, Action, Undoing, Untracked, Reset, Bulk };

    void onContentsChange(int from, int removed, int added);
    // Records one change (at pos, removed replaced by added) in the undo
    // action, as the current mode says.
    void record(int pos, const std::u16string& removed, const std::u16string& added);
    // Byte offset of a document position, and back (offsets inside a
    // character or between CR and LF move down, or up with roundUp).
    std::size_t bytesAt(int pos) const;
    int positionAt(std::size_t bytes, bool roundUp) const;
    // What the control does with a key: exactly what the Windows edit
    // control does (Alt+Backspace undoes there too), and nothing more. The
    // toolkit's own editing bindings (delete a word or the rest of the line,
    // Ctrl+D, redo, overwrite mode, ...) are not the control's: such keys
    // change nothing.
    enum class KeyAction {
        None,
        Type, // the text the key produces
        // The caret keys, Shift extending the selection: Left, Right, Home
        // and End also with Ctrl (by words, to the ends), Up, Down, Page Up
        // and Page Down without it.
        Move,
        Delete,
        Backspace,
        Enter,
        Tab,
        Cut,
        Copy,
        Paste,
        Undo,
        SelectAll,
    };
    static KeyAction keyActionFor(const QKeyEvent* e);
    // Carries out a key that edits: Delete, Backspace, Enter, Tab, typing.
    void typeKey(KeyAction action, const QString& text);
    // Makes c the control's cursor unless it already stands there.
    void adoptCursor(const QTextCursor& c);
    // Puts text (plain, Unicode) in place of the selection as one action.
    void insertPlain(const QString& text, Mode mode);
    // Gives the toolkit's document a new text of Shift-JIS bytes, decoded as
    // it goes in, with mirror and block lengths; the undo and the cursor are
    // the caller's.
    void loadDocument(std::string_view sjis);
    bool replacesByEdits(std::size_t count) const;
    // Document positions of the ranges' starts and ends, as positionAt
    // gives them (ends rounded up), walked on several threads for many.
    std::vector<std::pair<std::size_t, std::size_t>>
    rangePositions(const std::vector<TextRange>& ranges);
    // Builds the toolkit's document anew with rep in place of the spans at;
    // removed and inserted receive the undo action's texts.
    void rebuildWith(const std::vector<std::pair<std::size_t, std::size_t>>& at,
                     const std::u16string& rep, std::u16string& removed, std::u16string& inserted);
    // Rebuilds the mirror and block lengths from the document.
    void resync();
    void applyTabWidth();

    std::unique_ptr<State> state_;
};

} // namespace pcorn
