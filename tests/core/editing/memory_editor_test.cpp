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

// The rules both controls share are in tests/ui/editor_conformance_test.cpp;
// these are the double's own.

TEST(MemoryEditor, TheClipboardIsPrivate) {
    MemoryEditor e;
    e.setText("hello world");
    e.setSelection(6, 5);
    e.copy();
    EXPECT_EQ(e.clipboard(), "world");
    e.setClipboard("x\ny");
    e.paste();
    EXPECT_EQ(e.text(), "hello x\r\ny");
}

TEST(MemoryEditor, ScrollingStopsAtTheLastLine) {
    MemoryEditor e;
    e.setText("ab\r\n" + kKanji + "\r\n\r\nz");
    e.scrollLines(9999);
    EXPECT_EQ(e.firstVisibleLine(), 3);
    e.scrollLines(-9999);
    EXPECT_EQ(e.firstVisibleLine(), 0);
}

TEST(MemoryEditor, ShiftExtendsTheSelection) {
    MemoryEditor e;
    e.setText("a" + kKanji + "b\r\nxy");
    e.setSelection(8, 0);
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
