/*
 * Runs the tag insertion functions on a MemoryEditor and checks text, caret, selection and the
 * number of change events. InsertTagPair stores its pair in the TagMemory, and RepeatTag later
 * reads it from there, so the order of calls decides what a repeat inserts.
 */
#include "editing/Insertion.h"
#include "editing/MemoryEditor.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

struct InsertionTest : ::testing::Test {
    MemoryEditor editor;
    TagMemory memory;
    int changes = 0;
    void SetUp() override {
        editor.setText("say hello now");
        // Set after setText, so loading the text is not counted in changes.
        editor.setChangeHandler([this] { ++changes; });
    }
};

TEST_F(InsertionTest, BoldWithNothingSelectedPutsCaretAfterBothTags) {
    editor.setSelection(4, 0);
    InsertTagPair(editor, memory, "<B>", "</B>");
    EXPECT_EQ(editor.text(), "say <B></B>hello now");
    // 4 + 3 for the front tag + 4 for the back tag.
    EXPECT_EQ(editor.caretPos(), 11u);
    EXPECT_EQ(editor.selLength(), 0u);
    EXPECT_EQ(changes, 1);
}

TEST_F(InsertionTest, BoldAroundAWordUndoesAndRedoesInOneStep) {
    editor.setSelection(4, 5);
    InsertTagPair(editor, memory, "<B>", "</B>");
    EXPECT_EQ(editor.text(), "say <B>hello</B> now");
    EXPECT_EQ(editor.caretPos(), 16u);
    EXPECT_EQ(editor.selLength(), 0u);
    editor.undo();
    EXPECT_EQ(editor.text(), "say hello now");
    EXPECT_EQ(editor.selectedText(), "hello");
    // A second undo reverses the first, so it acts as the redo.
    editor.undo();
    EXPECT_EQ(editor.text(), "say <B>hello</B> now");
    EXPECT_EQ(changes, 3);
}

TEST_F(InsertionTest, RepeatBeforeAnyTagPastesTheSelectionOverItself) {
    editor.setSelection(4, 5);
    // Both remembered tags are still empty, yet replacing the word with itself counts as a change
    // and drops the selection.
    RepeatTag(editor, memory);
    EXPECT_EQ(editor.text(), "say hello now");
    EXPECT_EQ(editor.caretPos(), 9u);
    EXPECT_EQ(editor.selLength(), 0u);
    EXPECT_EQ(changes, 1);
}

TEST_F(InsertionTest, RepeatAfterRuleAndAfterInsertText) {
    editor.setSelection(0, 0);
    InsertTagPair(editor, memory, "", "<HR>");
    InsertText(editor, "X"); // does not change the remembered pair
    EXPECT_EQ(memory.LastFrontTag, "");
    EXPECT_EQ(memory.LastBackTag, "<HR>");
    EXPECT_EQ(editor.text(), "<HR>Xsay hello now");
    // The five bytes of "<HR>X" moved "hello" from 4 to 9.
    editor.setSelection(9, 5);
    RepeatTag(editor, memory);
    EXPECT_EQ(editor.text(), "<HR>Xsay hello<HR> now");
    EXPECT_EQ(memory.LastBackTag, "<HR>");
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace pcorn
