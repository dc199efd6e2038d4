#include "attributes/TagLocator.h"
#include "core/attributes/CaretMarks.h"
#include "editing/MemoryEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace pcorn {
namespace {

// "ヂ" is 0x83 0x61: its second byte is the letter "a".
const std::string kDi = "\x83\x61";
// "表" is 0x95 0x5C.
const std::string kHyo = "\x95\x5C";

TEST(TagLocatorTest, NameOfTheOpeningTagAroundTheCaret) {
    struct Case {
        const char* marked;
        std::string name;
    } cases[] = {
        {"<|IMG SRC=\"a.gif\">", "IMG"},     // between "<" and the name
        {"<IMG SRC=\"a|.gif\">", "IMG"},     // in an attribute
        {"<IMG SRC=\"a.gif\"|>", "IMG"},     // just before ">"
        {"x|<IMG SRC=\"a.gif\">", ""},       // just before "<"
        {"<IMG SRC=\"a.gif\">te|xt", ""},    // after a complete tag
        {"<B>x</T|D>", ""},                  // a closing tag
        {"<td al|ign=left>", "TD"},          // lower case
        {"<IMG\r\nSRC=|\"a.gif\">", "IMG"},  // a line break ends the name
        {"<TD\tALIGN=le|ft>", "TD"},         // so does a tab
        {"<B|R>", "BR"},                     // ">" ends the name
        {"<| IMG>", ""},                     // no name
        {"<a|b", ""},                        // nothing ends the name
        {"<TD>x<ab|c", ""},                  // the nearest "<" decides
        {"<IMG ALT=\"a>b|\" SRC=x>", "IMG"}, // a quoted ">" ends nothing
        {"<IMG ALT='a>b' |SRC=x>", "IMG"},
        {"<IMG ALT=\"a>b\">|x", ""},
        {"<IMG SRC=a |\r\n<B>", "IMG"}, // a tag without its end has its name
        {"<IMG<B|>", "B"},
        {"<P ALIGN=\"center\">|", ""}, // the byte right of the caret is not taken
        {"|", ""},
    };
    for (const Case& c : cases) {
        AtCaret d = Split(c.marked);
        EXPECT_EQ(TagNameAt(d.text, d.caret), c.name) << c.marked;
    }
    // The nearest "<" decides: a dropped one gives no name.
    EXPECT_EQ(TagNameAt("<FONT <x", 8), "");
    // Only single-byte letters are raised: "ヂ" keeps its second byte.
    EXPECT_EQ(TagNameAt("<a" + kDi + " x>", 3), "A" + kDi);
    // Text of kanji before the tag does not disturb the search.
    EXPECT_EQ(TagNameAt(kHyo + "<hr size=2>", 6), "HR");
}

TEST(TagLocatorTest, SelectsTheWholeTagOpeningOrClosing) {
    struct Case {
        const char* marked;
        std::size_t selStart, selLength;
    } cases[] = {
        {"ab<IMG SRC=\"a|.gif\">cd", 2, 17},
        {"ab<|IMG>cd", 2, 5},
        {"ab<IMG|>cd", 2, 5},
        {"<TD>x</T|D>", 5, 5},       // closing tags are selected
        {"<IMG\r\nSRC=|a>", 0, 12},  // over a line break
        {"<B>w|ord</B>", 4, 0},      // outside any tag: unchanged
        {"ab|<IMG>", 2, 0},          // before "<": unchanged
        {"<P>x<IMG SRC=|", 4, 0},    // no ">" after "<": caret on the "<"
        {"<P>x<A <IMG SRC=|", 4, 0}, // the leftmost such "<"
        // Quoted ">" belong to the tag; a "<" before its end leaves it
        // without one.
        {"<IMG ALT=\"a>|b\" SRC='c>d'>x", 0, 25},
        {"<IMG ALT=\"a>b\" SRC='c>d'>|x", 25, 0},
        {"<P><IMG SRC=|\r\n<B>x</B>", 3, 0},
        // A quote opens a value only after a name's "=": after an "="
        // inside an unquoted value it is an ordinary byte.
        {"<A HREF=a= \"x|>y\">z", 0, 14},
        {"<A HREF=q= \"a=\" NAME=n|>", 0, 0},
    };
    for (const Case& c : cases) {
        AtCaret d = Split(c.marked);
        MemoryEditor editor;
        editor.setText(d.text);
        editor.setSelection(d.caret, 0);
        bool found = SelectTagAtCaret(editor);
        EXPECT_EQ(editor.selStart(), c.selStart) << c.marked;
        EXPECT_EQ(editor.selLength(), c.selLength) << c.marked;
        EXPECT_EQ(found, c.selLength > 0) << c.marked;
    }
}

TEST(TagLocatorTest, TheCaretIsTheSelectionStart) {
    MemoryEditor editor;
    editor.setText("<B>bold</B> <IMG SRC=a>");
    editor.setSelection(3, 14); // from inside "bold" to inside the IMG tag
    EXPECT_EQ(TagNameAtCaret(editor), "");
    editor.setSelection(13, 5); // from inside IMG
    EXPECT_EQ(TagNameAtCaret(editor), "IMG");
    EXPECT_TRUE(SelectTagAtCaret(editor));
    EXPECT_EQ(editor.selectedText(), "<IMG SRC=a>");
}

TEST(TagLocatorTest, TheEditorIsReadAroundTheCaretOnly) {
    // Long values of double-byte characters put the edges of the pieces
    // read in the middle of characters and far from the caret; the editor's
    // search must agree with the search over the whole text.
    std::string longValue;
    for (int i = 0; i < 1500; ++i)
        longValue += kHyo;
    const std::string text = std::string(3000, 'x') + "<IMG ALT=\"" + longValue + ">" + kDi +
                             "\" SRC=a>" + longValue + "<B>" + kDi + "</B><IMG SRC=" + longValue;
    MemoryEditor editor;
    editor.setText(text);
    for (std::size_t caret :
         {std::size_t{0}, std::size_t{2999}, std::size_t{3001}, std::size_t{4000},
          std::size_t{6014}, std::size_t{6022}, std::size_t{7500}, text.size() - 20, text.size()}) {
        editor.setSelection(caret, 0);
        const std::size_t at = editor.selStart(); // off the middle of a character
        const TagSearch whole = FindTagAt(text, at);
        const CaretTag near = TagAtCaret(editor);
        EXPECT_EQ(near.name, TagNameAt(text, at)) << caret;
        EXPECT_EQ(near.tag.found, whole.found) << caret;
        EXPECT_EQ(near.tag.start, whole.start) << caret;
        EXPECT_EQ(near.tag.length, whole.length) << caret;
        EXPECT_EQ(near.tag.metOpen, whole.metOpen) << caret;
        EXPECT_EQ(near.tag.leftmostOpen, whole.leftmostOpen) << caret;
    }
    // The image around 4000 holds its quoted ">"; the one at the end has no end.
    EXPECT_TRUE(FindTagAt(text, 4000).found);
    EXPECT_EQ(FindTagAt(text, 4000).length, 3021u);
    EXPECT_TRUE(FindTagAt(text, text.size()).metOpen);
}

} // namespace
} // namespace pcorn
