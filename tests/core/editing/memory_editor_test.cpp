#include "editing/EditorOps.h"
#include "editing/MemoryEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pcorn {
namespace {

// "\x8A\xBF" is a kanji whose second byte is no ASCII letter; "\x82\x60"
// (full-width A) has the second byte "`".
const std::string kKanji = "\x8A\xBF";

struct Counted : MemoryEditor {
    int changes = 0;
    Counted() {
        setChangeHandler([this] { ++changes; });
    }
};

TEST(MemoryEditor, SetTextTurnsLoneBreaksIntoCrLfAndEmptiesUndo) {
    Counted e;
    e.typeText("x");
    ASSERT_TRUE(e.canUndo());
    e.setText("a\nb\rc\r\nd");
    EXPECT_EQ(e.text(), "a\r\nb\r\nc\r\nd");
    EXPECT_FALSE(e.canUndo());
    EXPECT_EQ(e.caretPos(), 0u);
    EXPECT_EQ(e.selLength(), 0u);
    EXPECT_EQ(e.changes, 2);
}

TEST(MemoryEditor, SelectionIsMovedOffTheMiddleOfCharacters) {
    MemoryEditor e;
    e.setText("a" + kKanji + "b\r\nc");
    struct Case {
        std::size_t start, length, wantStart, wantLength;
    };
    for (Case c : std::vector<Case>{{2, 0, 1, 0},   // inside the kanji
                                    {0, 2, 0, 3},   // end inside the kanji
                                    {5, 0, 4, 0},   // between CR and LF
                                    {9, 5, 7, 0},   // beyond the end
                                    {1, 99, 1, 6}}) // length clamped
    {
        e.setSelection(c.start, c.length);
        EXPECT_EQ(e.selStart(), c.wantStart) << c.start << "+" << c.length;
        EXPECT_EQ(e.selLength(), c.wantLength) << c.start << "+" << c.length;
        EXPECT_EQ(e.caretPos(), c.wantStart + c.wantLength);
    }
}

TEST(MemoryEditor, TypingRunIsOneUndoAndUndoAgainRedoes) {
    Counted e;
    e.setText("ab");
    e.setSelection(1, 0);
    e.typeText("x");
    e.typeText(kKanji);
    e.typeText("yz");
    e.backspace(); // shrinks the run
    EXPECT_EQ(e.text(), "ax" + kKanji + "yb");
    e.undo();
    EXPECT_EQ(e.text(), "ab");
    e.undo();
    EXPECT_EQ(e.text(), "ax" + kKanji + "yb");
    e.undo();
    EXPECT_EQ(e.text(), "ab");
    EXPECT_EQ(e.changes, 1 + 4 + 3);
}

TEST(MemoryEditor, TypingElsewhereStartsANewRun) {
    MemoryEditor e;
    e.setText("abc");
    e.setSelection(0, 0);
    e.typeText("1");
    e.setSelection(4, 0);
    e.typeText("2");
    e.undo();
    EXPECT_EQ(e.text(), "1abc");
}

TEST(MemoryEditor, BackspacePastTheRunStartStaysOneAction) {
    MemoryEditor e;
    e.setText("abc");
    e.setSelection(2, 0);
    e.typeText("X");
    e.backspace();
    e.backspace(); // deletes the "b" before the run
    EXPECT_EQ(e.text(), "ac");
    e.undo();
    EXPECT_EQ(e.text(), "abc");
}

TEST(MemoryEditor, PasteAfterTypingUndoesOnlyThePaste) {
    MemoryEditor e;
    e.setText("");
    e.typeText("ab");
    e.setClipboard("P\nQ");
    e.paste();
    EXPECT_EQ(e.text(), "abP\r\nQ");
    e.undo();
    EXPECT_EQ(e.text(), "ab");
}

TEST(MemoryEditor, UndoSelectsTheRestoredText) {
    MemoryEditor e;
    e.setText("one two");
    e.setSelection(4, 3);
    e.replaceSelection("2");
    EXPECT_EQ(e.text(), "one 2");
    EXPECT_EQ(e.caretPos(), 5u);
    e.undo();
    EXPECT_EQ(e.text(), "one two");
    EXPECT_EQ(e.selStart(), 4u);
    EXPECT_EQ(e.selectedText(), "two");
}

TEST(MemoryEditor, NonUndoableReplaceEmptiesUndo) {
    Counted e;
    e.setText("abc");
    e.typeText("x");
    e.setSelection(0, 1);
    e.replaceSelection("Z\n", false);
    EXPECT_EQ(e.text(), "Z\r\nabc");
    EXPECT_FALSE(e.canUndo());
    e.undo();
    EXPECT_EQ(e.text(), "Z\r\nabc");
    EXPECT_EQ(e.changes, 3);
}

TEST(MemoryEditor, CutCopyPasteUseThePrivateClipboard) {
    MemoryEditor e;
    e.setText("hello world");
    e.setSelection(0, 0);
    e.cut(); // nothing selected: nothing happens
    EXPECT_EQ(e.text(), "hello world");
    e.setSelection(6, 5);
    e.copy();
    EXPECT_EQ(e.clipboard(), "world");
    e.setSelection(0, 6);
    e.cut();
    EXPECT_EQ(e.text(), "world");
    EXPECT_EQ(e.clipboard(), "hello ");
    e.undo();
    EXPECT_EQ(e.text(), "hello world");
    e.selectAll();
    EXPECT_EQ(e.selLength(), e.textLength());
}

TEST(MemoryEditor, LinesAndScrolling) {
    MemoryEditor e;
    e.setText("ab\r\n" + kKanji + "\r\n\r\nz");
    EXPECT_EQ(e.lineCount(), 4);
    const std::vector<std::size_t> starts{0, 4, 8, 10};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(e.lineIndex(line), starts[line]);
        EXPECT_EQ(e.lineFromChar(starts[line]), line);
    }
    EXPECT_EQ(e.lineFromChar(3), 0); // the LF of the first break
    EXPECT_EQ(e.lineIndex(4), EditorControl::npos);
    e.scrollLines(9999);
    EXPECT_EQ(e.firstVisibleLine(), 3);
    e.scrollLines(-9999);
    EXPECT_EQ(e.firstVisibleLine(), 0);
}

TEST(MemoryEditor, DeleteKeyRunAndSelection) {
    Counted e;
    e.setText("a" + kKanji + "\r\nb");
    e.setSelection(0, 0);
    SendEditorKey(e, 0x2E);
    SendEditorKey(e, 0x2E); // the kanji, both bytes
    SendEditorKey(e, 0x2E); // the line break, both bytes
    EXPECT_EQ(e.text(), "b");
    e.undo();
    EXPECT_EQ(e.text(), "a" + kKanji + "\r\nb");
    e.setSelection(1, 2);
    SendEditorKey(e, 0x2E);
    EXPECT_EQ(e.text(), "a\r\nb");
    SendEditorKey(e, 0x41); // not an editing key
    EXPECT_EQ(e.text(), "a\r\nb");
    EXPECT_EQ(e.changes, 1 + 3 + 1 + 1);
}

TEST(MemoryEditor, ArrowKeysMoveByCharactersAndLines) {
    MemoryEditor e;
    e.setText("a" + kKanji + "b\r\nxy");
    e.setSelection(1, 0);
    SendEditorKey(e, 0x27); // Right over the kanji
    EXPECT_EQ(e.caretPos(), 3u);
    SendEditorKey(e, 0x28); // Down: column 3 clamped to "xy"
    EXPECT_EQ(e.caretPos(), 8u);
    SendEditorKey(e, 0x26); // Up: column 2 lands inside the kanji
    EXPECT_EQ(e.caretPos(), 1u);
    e.setShiftHeld(true);
    SendEditorKey(e, 0x27);
    SendEditorKey(e, 0x27);
    EXPECT_EQ(e.selStart(), 1u);
    EXPECT_EQ(e.selLength(), 3u);
    e.setShiftHeld(false);
    SendEditorKey(e, 0x25); // Left collapses to the start
    EXPECT_EQ(e.caretPos(), 1u);
    EXPECT_EQ(e.selLength(), 0u);
}

TEST(EditorOps, TabStopsSetTheWidth) {
    MemoryEditor e;
    SetEditorTabStops(e, 4);
    EXPECT_EQ(e.tabWidth(), 4);
}

} // namespace
} // namespace pcorn
