/*
 * Caches the line and column of an editor's caret so that asking again is cheap while nothing has
 * moved. read() takes a snapshot of what the answer depends on, compares it with the snapshot of
 * the last computation and runs compute() only on a difference. A counter raised by the document's
 * contentsChange signal stands for the text, so no text is compared.
 */
#include "ui/CaretLineColumn.h"

#include "platform/MemoEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <tuple>
#include <utility>

using pcorn::MemoEdit;

namespace {

// The first row and the number of rows of the block at position pos.
std::pair<int, int> BlockRows(const QTextDocument* document, int pos) {
    QTextBlock block = document->findBlock(pos);
    if (!block.isValid()) return {0, 0};
    const QTextLayout* layout = block.layout();
    return {block.firstLineNumber(), layout ? layout->lineCount() : 0};
}

} // namespace

CaretLineColumn::CaretLineColumn(MemoEdit* editor) : QObject(editor), editor_(editor) {
    // Every change of the text, typed or set by the program.
    connect(editor->document(), &QTextDocument::contentsChange, this,
            [this](int, int, int) { ++textChanges_; });
}

CaretLineColumn::State CaretLineColumn::current() const {
    State s;
    const QTextCursor cursor = editor_->textCursor();
    s.position = cursor.position();
    s.anchor = cursor.anchor();
    s.textChanges = textChanges_;
    s.wrap = editor_->wordWrap();
    // Without word wrap these fields keep their defaults on both sides of the comparison, so
    // resizing the window or changing the font forces no new computation.
    if (s.wrap) {
        s.width = editor_->viewport()->width();
        s.font = editor_->font();
        s.tabStops = editor_->tabStopDistance();
        std::tie(s.caretRow, s.caretRows) = BlockRows(editor_->document(), s.position);
        std::tie(s.startRow, s.startRows) = BlockRows(editor_->document(), cursor.selectionStart());
    }
    return s;
}

CaretLineColumn::Value CaretLineColumn::compute() const {
    const MemoEdit& e = *editor_;
    const std::size_t lineStart = e.lineIndex(e.lineFromChar(e.caretPos()));
    const std::size_t start = e.selStart();
    const std::size_t end = start + e.selLength();
    Value v;
    v.line = e.lineFromChar(start);
    // With a caret line starting at byte 200 and a selection of 4 bytes from 203, end is 207 and
    // the column 8.
    v.column = static_cast<long>(end) - static_cast<long>(lineStart) + 1;
    return v;
}

CaretLineColumn::Value CaretLineColumn::read() {
    State now = current();
    if (!known_ || !(now == state_)) {
        value_ = compute();
        state_ = std::move(now);
        known_ = true;
        ++computations_;
    }
    return value_;
}
