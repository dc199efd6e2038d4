// The caret's line and column as status panel 2 shows them, kept between
// the ticks of the main window's timer.
//
// Working them out walks the caret's line to turn character positions into
// byte offsets, which on a long line (a minified page is one line of a
// megabyte) costs more than an idle editor should spend twice a second. So
// they are worked out again only when something they depend on has
// changed: the caret or the selection, the text, or, with word wrap, how
// the lines are laid out. Used by TfrmMain::Timer1Timer.
#pragma once

#include <QFont>
#include <QObject>

namespace pcorn {
class MemoEdit;
}

class CaretLineColumn : public QObject {
public:
    // The line that holds the caret, or the selection's start, counted
    // from 0, and the column of the selection's end on the caret's line,
    // counted from 1 in bytes.
    struct Value {
        int line = 0;
        long column = 1;
    };

    // Follows editor, whose child it becomes.
    explicit CaretLineColumn(pcorn::MemoEdit* editor);

    Value read();

    // How often read() has worked the value out.
    int computations() const { return computations_; }

private:
    // What the value depends on, each cheap to read.
    struct State {
        int position = -1, anchor = -1; // the cursor, in characters
        unsigned textChanges = 0;
        bool wrap = false;
        // With word wrap only: the width lines wrap at, the font and tab
        // stops that decide where, and the rows of the blocks that hold the
        // caret and the selection's start (their first row and row count).
        int width = 0;
        QFont font;
        double tabStops = 0;
        int caretRow = 0, caretRows = 0, startRow = 0, startRows = 0;
        bool operator==(const State&) const = default;
    };
    State current() const;
    Value compute() const;

    pcorn::MemoEdit* editor_;
    unsigned textChanges_ = 0;
    bool known_ = false;
    State state_;
    Value value_;
    int computations_ = 0;
};
