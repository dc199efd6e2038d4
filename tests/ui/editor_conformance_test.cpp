// One suite of editing rules run against both editor controls: the test
// double MemoryEditor and the real MemoEdit. A rule the window tests prove
// on the double holds for the control the user types in.
#include "editing/EditorOps.h"
#include "editing/MemoryEditor.h"
#include "platform/MemoEdit.h"
#include "text/Codec.h"
#include "text/Sjis.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {
namespace {

// Runs each editing rule once per control type, so both controls must give the same text,
// selection, undo state and number of change events. The tests work through the EditorControl
// interface and turn to Driver only for typing, Backspace and the clipboard. Positions and lengths
// count Shift-JIS bytes: a kanji takes two, and so does a line break, which is stored as CR LF.
// The fixture counts change events from SetUp on, so the setText() that opens a test is already in
// the totals.
const std::string kKanji = "\x8A\xBF"; // a kanji whose second byte is no ASCII letter

// How a test types, deletes backwards and reaches the clipboard of each
// control; the rest goes through EditorControl.
template <typename Editor> struct Driver;

template <> struct Driver<MemoryEditor> {
    MemoryEditor editor;
    void type(std::string_view sjis) {
        for (std::size_t i = 0; i < sjis.size();) {
            // A CR LF pair goes in as one keystroke and a double-byte character is never split. At
            // the last byte compare() sees only one byte, which can't match the pair.
            std::size_t n = sjis.compare(i, 2, "\r\n") == 0 ? 2 : CharLengthAt(sjis, i);
            editor.typeText(sjis.substr(i, n));
            i += n;
        }
    }
    void backspace() { editor.backspace(); }
    void setClipboard(const std::string& sjis) { editor.setClipboard(sjis); }
    std::string clipboard() const { return editor.clipboard(); }
};

template <> struct Driver<MemoEdit> {
    MemoEdit editor;
    Driver() {
        editor.resize(400, 300);
        editor.show();
    }
    // sendEvent() delivers straight to the widget and returns after it is handled, so no focus or
    // event loop is needed and the event can live on the stack.
    void key(int k, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &press);
    }
    void type(std::string_view sjis) {
        // Decoding first makes a kanji one key press, as in the other driver, although it is two
        // bytes in sjis.
        for (QChar c : QString::fromStdU16String(codec::Decode(sjis))) {
            if (c == u'\n')
                key(Qt::Key_Return, QStringLiteral("\r"));
            else
                key(Qt::Key_unknown, QString(c));
        }
    }
    void backspace() { key(Qt::Key_Backspace, QStringLiteral("\b")); }
    void setClipboard(const std::string& sjis) {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(codec::Decode(sjis)));
    }
    std::string clipboard() const {
        return codec::Encode(QGuiApplication::clipboard()->text().toStdU16String());
    }
};

template <typename Editor> struct EditorConformance : ::testing::Test {
    Driver<Editor> d;
    // Must stay below d, since members are initialised in order of declaration and this one refers
    // into d.
    EditorControl& e = d.editor;
    int changes = 0;
    void SetUp() override {
        e.setChangeHandler([this] { ++changes; });
    }
};

using Editors = ::testing::Types<MemoryEditor, MemoEdit>;
// Must stand between the fixture and its first test. A further type in Editors runs the whole
// suite but needs its own Driver specialisation.
TYPED_TEST_SUITE(EditorConformance, Editors);

TYPED_TEST(EditorConformance, SetTextTurnsLoneBreaksIntoCrLfAndEmptiesUndo) {
    EditorControl& e = this->e;
    this->d.type("x");
    ASSERT_TRUE(e.canUndo());
    e.setText("a\nb\rc\r\nd");
    EXPECT_EQ(e.text(), "a\r\nb\r\nc\r\nd");
    EXPECT_FALSE(e.canUndo());
    EXPECT_EQ(e.caretPos(), 0u);
    EXPECT_EQ(e.selLength(), 0u);
    // One change for the typed x and one for setText(), however many breaks it converts.
    EXPECT_EQ(this->changes, 2);
}

TYPED_TEST(EditorConformance, SelectionIsMovedOffTheMiddleOfCharacters) {
    EditorControl& e = this->e;
    e.setText("a" + kKanji + "b\r\nc");
    struct Case {
        std::size_t start, length, wantStart, wantLength;
    };
    // Bytes: a 0, kanji 1-2, b 3, CR 4, LF 5, c 6, end 7. A start inside a character moves back
    // and the end of a non-empty selection moves forward, so 0+2 becomes 0+3 while the empty 2+0
    // becomes 1+0.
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

TYPED_TEST(EditorConformance, TypingRunIsOneUndoAndUndoAgainRedoes) {
    EditorControl& e = this->e;
    e.setText("ab");
    e.setSelection(1, 0);
    this->d.type("x" + kKanji + "yz");
    this->d.backspace(); // shrinks the run
    EXPECT_EQ(e.text(), "ax" + kKanji + "yb");
    // The undo state is a single toggle: this call removes the run, the next puts it back and the
    // third removes it again.
    e.undo();
    EXPECT_EQ(e.text(), "ab");
    e.undo();
    EXPECT_EQ(e.text(), "ax" + kKanji + "yb");
    e.undo();
    EXPECT_EQ(e.text(), "ab");
    // That is setText(), four typed characters plus Backspace, and three undos; setSelection()
    // adds none.
    EXPECT_EQ(this->changes, 1 + 5 + 3); // one change event per key and per undo
}

// Each case: text, caret, typed text, then the edit that follows it; the
// text after one undo.
TYPED_TEST(EditorConformance, WhatEndsATypingRun) {
    struct Case {
        const char* name;
        void (*then)(Driver<TypeParam>&);
        std::string afterUndo;
    };
    const Case cases[] = {
        {"typing elsewhere",
         [](Driver<TypeParam>& d) {
             // The caret goes to the end of "1abc", so the 2 starts a new run and undo takes back
             // only "1abc2" to "1abc".
             d.editor.setSelection(4, 0);
             d.type("2");
         },
         "1abc"},
        {"Backspace past the run start",
         [](Driver<TypeParam>& d) {
             // The first Backspace removes the typed 1 and the second finds nothing before the
             // caret, so undo must not bring the 1 back.
             d.backspace();
             d.backspace();
         },
         "abc"},
        {"typing over a selection",
         [](Driver<TypeParam>& d) {
             // Replaces the a, giving "1Zbc". Had the Z joined the run, undo would have gone back
             // to "abc".
             d.editor.setSelection(1, 1);
             d.type("Z");
         },
         "1abc"},
        {"a paste",
         [](Driver<TypeParam>& d) {
             d.setClipboard("P\nQ");
             d.editor.paste();
         },
         "1abc"},
    };
    for (const Case& c : cases) {
        EditorControl& e = this->e;
        // Also empties undo, so a case can't see the run of the one before it.
        e.setText("abc");
        e.setSelection(0, 0);
        this->d.type("1");
        c.then(this->d);
        e.undo();
        EXPECT_EQ(e.text(), c.afterUndo) << c.name;
    }
}

TYPED_TEST(EditorConformance, UndoSelectsTheRestoredText) {
    EditorControl& e = this->e;
    e.setText("one two");
    e.setSelection(4, 3);
    e.replaceSelection("2\n" + kKanji);
    EXPECT_EQ(e.text(), "one 2\r\n" + kKanji);
    // Start 4 plus one byte for the 2, two for the converted break and two for the kanji.
    EXPECT_EQ(e.caretPos(), 9u);
    EXPECT_EQ(e.selLength(), 0u);
    e.undo();
    EXPECT_EQ(e.text(), "one two");
    EXPECT_EQ(e.selStart(), 4u);
    EXPECT_EQ(e.selectedText(), "two");
}

TYPED_TEST(EditorConformance, NonUndoableReplaceEmptiesUndo) {
    EditorControl& e = this->e;
    e.setText("abc");
    this->d.type("x");
    e.setSelection(0, 1);
    e.replaceSelection("Z\n", false);
    EXPECT_EQ(e.text(), "Z\r\nabc");
    // The replacement also drops the earlier undo of the typed x. The undo() below then does
    // nothing and raises no change event, which leaves the count at 3.
    EXPECT_FALSE(e.canUndo());
    e.undo();
    EXPECT_EQ(e.text(), "Z\r\nabc");
    EXPECT_EQ(this->changes, 3);
}

TYPED_TEST(EditorConformance, CutCopyPaste) {
    EditorControl& e = this->e;
    e.setText("hello " + kKanji + "\r\nworld");
    // A known value shows that cut and copy without a selection leave the clipboard alone.
    this->d.setClipboard("before");
    e.setSelection(0, 0);
    e.cut(); // nothing selected: nothing happens
    e.copy();
    EXPECT_EQ(e.text(), "hello " + kKanji + "\r\nworld");
    EXPECT_EQ(this->d.clipboard(), "before");
    e.setSelection(6, 4);
    e.copy();
    EXPECT_EQ(this->d.clipboard(), kKanji + "\r\n");
    e.setSelection(0, 6);
    e.cut();
    EXPECT_EQ(e.text(), kKanji + "\r\nworld");
    EXPECT_EQ(this->d.clipboard(), "hello ");
    e.setSelection(e.textLength(), 0);
    e.paste();
    EXPECT_EQ(e.text(), kKanji + "\r\nworldhello ");
    e.undo();
    EXPECT_EQ(e.text(), kKanji + "\r\nworld");
    e.selectAll();
    EXPECT_EQ(e.selLength(), e.textLength());
}

TYPED_TEST(EditorConformance, ReplaceRangesIsOneActionAndOneChange) {
    EditorControl& e = this->e;
    const std::string doc = "a" + kKanji + "b\r\nab\r\n" + kKanji + "ab";
    e.setText(doc);
    e.replaceRanges({}, "x"); // nothing to replace: nothing happens
    EXPECT_EQ(this->changes, 1);
    // Offsets refer to the text before any replacement, in ascending order. Each replacement grows
    // to 6 bytes, so the 14 bytes lose 5 and gain 18, giving 27; the last line is the lone > at
    // 26.
    e.replaceRanges({{3, 1}, {6, 2}, {12, 2}}, "<" + kKanji + "\n>");
    const std::string replaced = "a" + kKanji + "<" + kKanji + "\r\n>\r\n<" + kKanji + "\r\n>\r\n" +
                                 kKanji + "<" + kKanji + "\r\n>";
    EXPECT_EQ(e.text(), replaced);
    EXPECT_EQ(e.caretPos(), replaced.size());
    EXPECT_EQ(e.selLength(), 0u);
    EXPECT_EQ(e.lineCount(), 6);
    EXPECT_EQ(e.lineIndex(5), replaced.size() - 1);
    EXPECT_EQ(this->changes, 2);
    e.undo();
    EXPECT_EQ(e.text(), doc);
    // Undo selects from the start of the first range to the end of the last, 3 to 14, with the
    // untouched text between them.
    EXPECT_EQ(e.selStart(), 3u);
    EXPECT_EQ(e.selLength(), doc.size() - 3);
    e.undo();
    EXPECT_EQ(e.text(), replaced);
    EXPECT_EQ(this->changes, 4);
}

TYPED_TEST(EditorConformance, Lines) {
    EditorControl& e = this->e;
    e.setText("ab\r\n" + kKanji + "\r\n\r\nz");
    EXPECT_EQ(e.lineCount(), 4);
    const std::vector<std::size_t> starts{0, 4, 8, 10};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(e.lineIndex(line), starts[line]);
        EXPECT_EQ(e.lineFromChar(starts[line]), line);
    }
    EXPECT_EQ(e.lineFromChar(3), 0); // the LF of the first break
    // A line past the last gives npos, not the text length.
    EXPECT_EQ(e.lineIndex(4), EditorControl::npos);
}

TYPED_TEST(EditorConformance, DeleteKeyRunAndSelection) {
    EditorControl& e = this->e;
    e.setText("a" + kKanji + "\r\nb");
    e.setSelection(0, 0);
    SendEditorKey(e, 0x2E);
    SendEditorKey(e, 0x2E); // the kanji, both bytes
    SendEditorKey(e, 0x2E); // the line break, both bytes
    EXPECT_EQ(e.text(), "b");
    // One undo restores all three deletions, so successive Delete presses form one run.
    e.undo();
    EXPECT_EQ(e.text(), "a" + kKanji + "\r\nb");
    e.setSelection(1, 2);
    SendEditorKey(e, 0x2E);
    EXPECT_EQ(e.text(), "a\r\nb");
    SendEditorKey(e, 0x41); // not an editing key
    EXPECT_EQ(e.text(), "a\r\nb");
    EXPECT_EQ(this->changes, 1 + 3 + 1 + 1);
}

TYPED_TEST(EditorConformance, ArrowKeysMoveByCharactersAndLines) {
    EditorControl& e = this->e;
    e.setText("a" + kKanji + "b\r\nxy");
    e.setSelection(1, 0);
    SendEditorKey(e, 0x27); // Right over the kanji
    EXPECT_EQ(e.caretPos(), 3u);
    // The second line starts at 6 and holds two characters, so the caret stops at its end, 8.
    SendEditorKey(e, 0x28); // Down: column 3 clamped to "xy"
    EXPECT_EQ(e.caretPos(), 8u);
    SendEditorKey(e, 0x25); // Left
    EXPECT_EQ(e.caretPos(), 7u);
    e.setSelection(1, 3);
    // The selection ends at 4; a plain step left from there would give 3, not 1.
    SendEditorKey(e, 0x25); // Left collapses to the start
    EXPECT_EQ(e.caretPos(), 1u);
    EXPECT_EQ(e.selLength(), 0u);
}

} // namespace
} // namespace pcorn
