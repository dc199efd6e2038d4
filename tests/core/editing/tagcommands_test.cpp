/*
 * Checks the functions that cut tags or text out of a string, and the commands that apply them to
 * a MemoryEditor. The scans are tabled as input and result; the commands run on a set text and
 * selection and are judged by what they leave behind. With nothing selected, DeleteTags and
 * DeleteText take the whole text, whereas DeleteOutTag and GetTag change nothing.
 */
#include "editing/MemoryEditor.h"
#include "editing/TagCommands.h"

#include <gtest/gtest.h>

#include <utility>

namespace pcorn {
namespace {

using Case = std::pair<const char*, const char*>;

TEST(TagScans, OutermostAllAndOnlyTags) {
    const Case outermost[] = {
        {"<P><B>word</B></P>", "<B>word</B>"},
        {"B>word</B></P>", "B>word</B>"}, // starts inside a tag: only the last goes
        {"x<BR>y", "xy"},                 // a single tag
        {"plain", "plain"},
        {"a>b<c", "a>b<c"},
    };
    for (auto [in, out] : outermost)
        EXPECT_EQ(WithoutOutermostTags(in), out) << in;

    // An unclosed "<" takes the rest of the text with it, while a lone ">" stays as text.
    const Case all[] = {
        {"<P>a<B\r\n>b</B>", "ab"},
        {"a > b", "a > b"},
        {"keep<lost", "keep"},
        {"\x83\x3c", "\x83"}, // "<" is never a trail byte; it starts a tag
    };
    for (auto [in, out] : all)
        EXPECT_EQ(WithoutTags(in), out) << in;

    const Case only[] = {
        {"lead<P>text</P>\r\n<B>x</B>", "lead<P></P>\r\n<B></B>"},
        {"<UL>\r\n<LI>one\r\n</UL>", "<UL>\r\n<LI>\r\n</UL>"},
    };
    for (auto [in, out] : only)
        EXPECT_EQ(OnlyTags(in), out) << in;
}

TEST(TagScans, CaptureSplitsFrontAndBack) {
    struct CaptureCase {
        const char* in;
        const char* front;
        const char* back;
    };
    // The front part ends at the first character after the opening tags that belongs to no tag, a
    // line break included: "<UL>\r\n<LI>word" splits right after "<UL>".
    const CaptureCase cases[] = {
        {"<UL>\r\n<LI>word\r\n</UL>", "<UL>", "\r\n<LI>\r\n</UL>"},
        {"<FONT SIZE=\"5\"><B>word</B></FONT>", "<FONT SIZE=\"5\"><B>", "</B></FONT>"},
        {"pre<I>x</I>", "pre<I>", "</I>"},
        {"<BR>", "<BR>", ""},
    };
    for (const CaptureCase& c : cases) {
        TagMemory m = CaptureTags(c.in);
        EXPECT_EQ(m.LastFrontTag, c.front) << c.in;
        EXPECT_EQ(m.LastBackTag, c.back) << c.in;
    }
}

TEST(TagCommands, DeleteOutTagReselects) {
    MemoryEditor e;
    e.setText("x<P><B>w</B></P>y");
    // 15 covers "<P><B>w</B></P>"; without the outer 3 + 4 characters, 8 stay selected.
    e.setSelection(1, 15);
    DeleteOutTag(e);
    EXPECT_EQ(e.text(), "x<B>w</B>y");
    EXPECT_EQ(e.selStart(), 1u);
    EXPECT_EQ(e.selectedText(), "<B>w</B>");
    e.setSelection(3, 0);
    DeleteOutTag(e);
    EXPECT_EQ(e.text(), "x<B>w</B>y");
}

TEST(TagCommands, WholeTextWhenNothingSelected) {
    MemoryEditor e;
    e.setText("<P>a</P>\r\n<B\r\n>b</B>");
    DeleteTags(e);
    EXPECT_EQ(e.text(), "a\r\nb");

    e.setText("t<P>a</P>\r\nb<B>c</B>");
    DeleteText(e);
    EXPECT_EQ(e.text(), "t<P></P>\r\n<B></B>");
    EXPECT_TRUE(e.canUndo()); // one undoable insertion

    // On an empty document the last undo action survives.
    e.setText("gone");
    // The cut is the action that has to survive: a command that recorded an empty change here
    // would replace it, and undo would not bring "gone" back.
    e.selectAll();
    e.cut();
    DeleteTags(e);
    DeleteText(e);
    e.undo();
    EXPECT_EQ(e.text(), "gone");

    e.setText("a<B>b</B>c");
    e.setSelection(1, 3);
    DeleteTags(e);
    EXPECT_EQ(e.text(), "ab</B>c");
}

TEST(TagCommands, GetTagKeepsTextAndMovesCaret) {
    MemoryEditor e;
    e.setText("<B>w</B> rest");
    // Made-up old values show that an empty selection leaves the memory as it was.
    TagMemory m{"old<", ">old"};
    e.setSelection(0, 0);
    GetTag(e, m);
    EXPECT_EQ(m.LastFrontTag, "old<");
    e.setSelection(0, 8);
    GetTag(e, m);
    EXPECT_EQ(m.LastFrontTag, "<B>");
    EXPECT_EQ(m.LastBackTag, "</B>");
    EXPECT_EQ(e.text(), "<B>w</B> rest");
    EXPECT_EQ(e.caretPos(), 8u);
    EXPECT_EQ(e.selLength(), 0u);
}

} // namespace
} // namespace pcorn
