#include "editing/FixedTags.h"
#include "editing/MemoryEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pcorn;

namespace {

struct PairCase {
    const char* handler;
    const char* front;
    const char* back;
};

// The texts of every pair command, written out independently of the table
// in the code.
const PairCase kPairCases[] = {
    {"mnuHTML_BoldClick", "<B>", "</B>"},
    {"mnuHTML_ItalicClick", "<I>", "</I>"},
    {"mnuHTML_TopClick", "<SUP>", "</SUP>"},
    {"mnuHTML_BottomClick", "<SUB>", "</SUB>"},
    {"mnuHTML_DelLineClick", "<S>", "</S>"},
    {"mnuHTML_UnderLineClick", "<U>", "</U>"},
    {"mnuHTML_BlinkClick", "<BLINK>", "</BLINK>"},
    {"mnuHTML_PreviewClick", "<PRE>\r\n", "</PRE>"},
    {"mnuHTML_ReturnClick", "", "<BR>"},
    {"mnuHTML_NoReturnClick", "<NOBR>", "</NOBR>"},
    {"mnuHTML_CutReturnClick", "", "<BR CLEAR=\"all\">"},
    {"mnuHTML_CenteringClick", "<CENTER>", "</CENTER>"},
    {"mnuHTML_LeftClick", "<DIV ALIGN=\"left\">", "</DIV>"},
    {"mnuHTML_RightClick", "<DIV ALIGN=\"right\">", "</DIV>"},
    {"mnuHTML_ListItemClick", "<LI>", ""},
    {"mnuHTML_TListClick", "<DL>\r\n", "</DL>"},
    {"mnuHTML_TListHeaderClick", "<DT>", ""},
    {"mnuHTML_TListDataClick", "<DD>", ""},
    {"mnuHTML_IndentClick", "<BLOCKQUOTE>\r\n", "</BLOCKQUOTE>"},
    {"mnuHTML_CommentClick", "<!--", "-->"},
    {"mnuHTML_LineClick", "", "<HR>"},
    {"mnuHTML_TitleClick", "<TITLE>", "</TITLE>"},
    {"mnuHTML_TableCaptionClick", "<CAPTION>", "</CAPTION>"},
    {"mnuHTML_NoFrameClick", "<NOFRAMES>\r\n", "</NOFRAMES>"},
    {"mnuHTML_JavaScriptClick", "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- Begin of Script\r\n",
     "// End of Script -->\r\n</SCRIPT>"},
    {"mnuHTML_VBScriptClick", "<SCRIPT LANGUAGE=\"VBScript\">\r\n<!-- Begin of Script\r\n",
     "// End of Script -->\r\n</SCRIPT>"},
    {"mnuHTML_NoPluginClick", "<NOEMBED>\r\n", "</NOEMBED>"},
};

// "ab" + selected word (a double-byte one: 漢字) + "cd".
const std::string kWord = "\x8a\xbf\x8e\x9a";
const std::string kDoc = "ab" + kWord + "cd";

} // namespace

// Each pair command wraps the selection (or inserts at the caret), leaves
// the caret after the back text with nothing selected, is one undo step,
// and becomes the pair that the repeat command inserts.
TEST(FixedTags, PairCommands) {
    for (const auto& c : kPairCases) {
        SCOPED_TRACE(c.handler);
        const std::string front = c.front, back = c.back;

        MemoryEditor ed;
        TagMemory memory;
        ed.setText(kDoc);
        ed.setSelection(2, kWord.size());
        ASSERT_TRUE(RunFixedTagCommand(c.handler, ed, memory));
        EXPECT_EQ(ed.text(), "ab" + front + kWord + back + "cd");
        EXPECT_EQ(ed.caretPos(), 2 + front.size() + kWord.size() + back.size());
        EXPECT_EQ(ed.selLength(), 0u);
        EXPECT_EQ(memory.LastFrontTag, front);
        EXPECT_EQ(memory.LastBackTag, back);

        ed.undo();
        EXPECT_EQ(ed.text(), kDoc);

        // Nothing selected: the pair goes in at the caret, caret after it.
        ed.setSelection(1, 0);
        ASSERT_TRUE(RunFixedTagCommand(c.handler, ed, memory));
        EXPECT_EQ(ed.text(), "a" + front + back + "b" + kWord + "cd");
        EXPECT_EQ(ed.caretPos(), 1 + front.size() + back.size());

        // Repeat puts the same pair around a new selection.
        ed.setText("xy");
        ed.setSelection(0, 1);
        RepeatTag(ed, memory);
        EXPECT_EQ(ed.text(), front + "x" + back + "y");
    }
}

TEST(FixedTags, KnowsExactlyItsHandlers) {
    std::vector<std::string> expected;
    for (const auto& c : kPairCases)
        expected.emplace_back(c.handler);
    expected.insert(expected.end(),
                    {"mnuHTML_ParagraphClick", "mnuHTML_MarkListClick", "mnuHTML_NumListClick"});
    auto names = FixedTagHandlerNames();
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    // Commands with dialogs are not fixed tag commands: nothing happens.
    MemoryEditor ed;
    TagMemory memory{"<X>", "</X>"};
    ed.setText(kDoc);
    ed.setSelection(2, kWord.size());
    for (const char* other : {"mnuHTML_HeaderClick", "mnuHTML_Bold", "", "mnuUndoClick"}) {
        EXPECT_FALSE(RunFixedTagCommand(other, ed, memory)) << other;
        EXPECT_EQ(ed.text(), kDoc);
        EXPECT_EQ(memory.LastFrontTag, "<X>");
    }
}

TEST(FixedTags, ParagraphDependsOnTheSelection) {
    MemoryEditor ed;
    TagMemory memory;
    ed.setText(kDoc);
    ed.setSelection(2, kWord.size());
    ASSERT_TRUE(RunFixedTagCommand("mnuHTML_ParagraphClick", ed, memory));
    EXPECT_EQ(ed.text(), "ab<P>" + kWord + "</P>cd");

    // Nothing selected: "<P>" alone, as the back text of the pair.
    ed.setText("abcd");
    ed.setSelection(2, 0);
    ASSERT_TRUE(RunFixedTagCommand("mnuHTML_ParagraphClick", ed, memory));
    EXPECT_EQ(ed.text(), "ab<P>cd");
    EXPECT_EQ(ed.caretPos(), 5u);
    EXPECT_EQ(memory.LastFrontTag, "");
    EXPECT_EQ(memory.LastBackTag, "<P>");

    // So a repeat puts "<P>" after whatever is selected then.
    ed.setSelection(0, 2);
    RepeatTag(ed, memory);
    EXPECT_EQ(ed.text(), "ab<P><P>cd");
}

TEST(FixedTags, JavaScriptWithNothingSelectedInsertsFourLines) {
    MemoryEditor ed;
    TagMemory memory;
    ASSERT_TRUE(RunFixedTagCommand("mnuHTML_JavaScriptClick", ed, memory));
    const std::string expected = "<SCRIPT LANGUAGE=\"JavaScript\">\r\n"
                                 "<!-- Begin of Script\r\n"
                                 "// End of Script -->\r\n"
                                 "</SCRIPT>";
    EXPECT_EQ(ed.text(), expected);
    EXPECT_EQ(ed.caretPos(), expected.size());
    EXPECT_EQ(ed.lineCount(), 4);
}

TEST(FixedTags, BuildList) {
    struct Case {
        std::string selected;
        bool numbered;
        std::string list;
    } cases[] = {
        // Whole lines: the final line break is dropped, the closing tag
        // brings its own.
        {"a\r\nb\r\n", false, "<UL>\r\n<LI>a\r\n<LI>b\r\n</UL>"},
        {"a\r\nb", true, "<OL>\r\n<LI>a\r\n<LI>b\r\n</OL>"},
        {"", false, "<UL>\r\n<LI>\r\n</UL>"},
        {"", true, "<OL>\r\n<LI>\r\n</OL>"},
        // A lone LF starts an item as well; only a final CR LF is dropped.
        {"a\nb\n", false, "<UL>\r\n<LI>a\n<LI>b\n<LI>\r\n</UL>"},
        // An empty line in the middle stays an (empty) item.
        {"a\r\n\r\nb\r\n", true, "<OL>\r\n<LI>a\r\n<LI>\r\n<LI>b\r\n</OL>"},
        // Double-byte characters pass through whole.
        {kWord + "\r\n" + kWord, false, "<UL>\r\n<LI>" + kWord + "\r\n<LI>" + kWord + "\r\n</UL>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildList(c.selected, c.numbered), c.list) << c.selected;
}

// The list commands replace the selection with the list as one undo step
// and leave the repeat pair alone.
TEST(FixedTags, ListCommandsInTheEditor) {
    struct Case {
        const char* handler;
        const char* open;
        const char* close;
    } cases[] = {
        {"mnuHTML_MarkListClick", "<UL>", "</UL>"},
        {"mnuHTML_NumListClick", "<OL>", "</OL>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        MemoryEditor ed;
        TagMemory memory{"<B>", "</B>"};
        ed.setText("a\r\nb\r\nc");
        ed.setSelection(0, 6);
        ASSERT_TRUE(RunFixedTagCommand(c.handler, ed, memory));
        const std::string list = std::string(c.open) + "\r\n<LI>a\r\n<LI>b\r\n" + c.close;
        // The line after the selection now follows the closing tag directly.
        EXPECT_EQ(ed.text(), list + "c");
        EXPECT_EQ(ed.caretPos(), list.size());
        EXPECT_EQ(memory.LastFrontTag, "<B>");
        EXPECT_EQ(memory.LastBackTag, "</B>");
        ed.undo();
        EXPECT_EQ(ed.text(), "a\r\nb\r\nc");

        // Nothing selected: one empty item.
        ed.setText("");
        ASSERT_TRUE(RunFixedTagCommand(c.handler, ed, memory));
        EXPECT_EQ(ed.text(), std::string(c.open) + "\r\n<LI>\r\n" + c.close);
    }
}
