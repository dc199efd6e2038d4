#include "editing/FindReplace.h"
#include "editing/MemoryEditor.h"
#include "text/Common.h"
#include "text/Sjis.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace pcorn {
namespace {

// Records every message box and answers with a fixed button.
struct MessageLog {
    struct Shown {
        std::string text, caption;
        unsigned flags;
    };
    std::vector<Shown> shown;
    int answer = IDOK;
    MessageBoxHandler previous;
    MessageLog() {
        previous =
            SetMessageBoxHandler([this](const std::string& t, const std::string& c, unsigned f) {
                shown.push_back({t, c, f});
                return answer;
            });
    }
    ~MessageLog() { SetMessageBoxHandler(previous); }
};

// An editor whose change events are counted.
struct Doc {
    MemoryEditor editor;
    int changes = 0;
    explicit Doc(std::string_view text) {
        editor.setText(text);
        editor.setChangeHandler([this] { ++changes; });
    }
};

TEST(FindNext, FoldedForwardSearch) {
    struct Case {
        const char* text;
        const char* find;
        std::size_t from;
        std::size_t found;
    };
    const std::size_t none = std::string::npos;
    const Case cases[] = {
        {"One TWO two Two", "two", 0, 4},     // lower case finds upper case
        {"One TWO two Two", "tWo", 5, 8},     // from the offset on
        {"One TWO two Two", "two", 13, none}, // only before: not found
        {"abc", "", 0, none},                 // empty find text
        {"abc", "c", 3, none},
        // Second bytes are never folded: ツ (0x83 0x63) and イ (0x83 0x43),
        // ０ (0x82 0x4F) and Ｐ (0x82 0x6F) are different characters.
        {"x\x8A\x61y", "\x8A\x41", 0, none},
        {"x\x8A\x41y", "\x8A\x61", 0, none},
        {"\x83\x43\x83\x63", "\x83\x63", 0, 2},
        {"\x82\x6F\x82\x4F", "\x82\x4F", 0, 2},
        {"\x83\x63"
         "a",
         "\x83\x63"
         "A",
         0, 0}, // the letter after it still folds
        // A single-byte find text never matches a trail byte.
        {"\x8A\x61", "a", 0, none},
        {"\x8A\x61\x61", "A", 0, 2},
        {"\x8A\x41\x42", "AB", 0, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNext(c.text, c.find, c.from), c.found) << c.text << " / " << c.find;
    EXPECT_EQ(FoldAscii("az{`AZ\x8A\x61z"), "AZ{`AZ\x8A\x61Z");
}

TEST(SearchNext, SelectsMatchAsWrittenAndMovesOn) {
    Doc d("Apple apple APPLE");
    d.editor.setSelection(0, 0);
    ASSERT_TRUE(SearchNext(d.editor, "apple"));
    EXPECT_EQ(d.editor.selectedText(), "Apple");
    ASSERT_TRUE(SearchNext(d.editor, "apple")); // not the same match again
    EXPECT_EQ(d.editor.selStart(), 6u);
    ASSERT_TRUE(SearchNext(d.editor, "apple"));
    EXPECT_EQ(d.editor.selectedText(), "APPLE");
    EXPECT_FALSE(SearchNext(d.editor, "apple")); // never wraps
    EXPECT_EQ(d.editor.selStart(), 12u);
    EXPECT_EQ(d.editor.selLength(), 5u);
    EXPECT_FALSE(SearchNext(d.editor, ""));
    EXPECT_EQ(d.editor.selLength(), 5u);
}

TEST(ScrollToSelection, TenLinesAboveTheMatch) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Doc d(text);
    d.editor.scrollLines(5);
    ASSERT_TRUE(SearchNext(d.editor, "line 25"));
    EXPECT_EQ(d.editor.firstVisibleLine(), 15);
    d.editor.setSelection(0, 0);
    ASSERT_TRUE(SearchNext(d.editor, "line 3")); // within the first ten lines
    EXPECT_EQ(d.editor.firstVisibleLine(), 0);
}

TEST(ReplaceOnce, ReplacesSelectionOrInsertsAtCaretThenFindsNext) {
    Doc d("cat dog cat");
    d.editor.setSelection(3, 0);
    EXPECT_TRUE(ReplaceOnce(d.editor, "!", "cat")); // nothing selected: inserted
    EXPECT_EQ(d.editor.text(), "cat! dog cat");
    EXPECT_EQ(d.editor.selStart(), 9u);
    EXPECT_EQ(d.editor.selLength(), 3u);
    EXPECT_FALSE(ReplaceOnce(d.editor, "CAT", "cat"));
    EXPECT_EQ(d.editor.text(), "cat! dog CAT");
    EXPECT_FALSE(d.editor.canUndo());
}

TEST(ReplaceAllMatches, SameResultAsMatchByMatchLoop) {
    struct Case {
        const char* text;
        const char* find;
        const char* repl;
        const char* result;
        std::size_t count;
        std::size_t caret;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa", 3, 6},
        {"xAbyaB", "ab", "", "xy", 2, 2},
        {"aaaa", "aa", "b", "bb", 2, 2},
        {"a-a-a end", "A", "<A>", "<A>-<A>-<A> end", 3, 11},
        {"\x8A\x61 a", "a", "b", "\x8A\x61 b", 1, 4}, // the trail byte stays
        // Replacing イ leaves ツ alone.
        {"\x83\x63\x83\x43", "\x83\x43", "-", "\x83\x63-", 1, 3},
        {"none here", "zz", "y", "none here", 0, 0},
        {"", "a", "b", "", 0, 0},
    };
    for (const Case& c : cases) {
        MessageLog log;
        Doc d(c.text);
        d.editor.setSelection(2, 0);
        EXPECT_EQ(ReplaceAllMatches(d.editor, c.find, c.repl), c.count) << c.text;
        EXPECT_EQ(d.editor.text(), c.result) << c.text;
        EXPECT_EQ(d.editor.caretPos(), c.caret) << c.text;
        EXPECT_EQ(d.editor.selLength(), 0u);
        EXPECT_EQ(d.changes > 0, c.count > 0) << c.text;
        ASSERT_EQ(log.shown.size(), 1u) << c.text;
        EXPECT_EQ(log.shown[0].text, std::to_string(c.count) + " 個の置換が完了しました。");
        EXPECT_EQ(log.shown[0].caption, "置換");
        EXPECT_EQ(log.shown[0].flags, unsigned(MB_OK));
    }
}

// A text of several megabytes, searched in pieces on several threads, gives
// the matches a plain walk over its characters gives: matches next to line
// feeds, trail bytes equal to the letters, and a find text with a line
// break, which is searched whole.
TEST(FindAllMatches, LargeTextAsAPlainWalk) {
    // Pieces with runs of bytes that may begin a double-byte character, and a
    // lone first byte that pairs with whatever comes next.
    const std::string pieces[] = {"ab", "AB", "\r\n",     "\x83\x61", "\x83\x62", "b",
                                  "a",  " ",  "\x82\xA0", "\x88\x9F", "\xE0\xFC", "\x83"};
    std::string text;
    unsigned seed = 7;
    while (text.size() < 5'000'000) {
        seed = seed * 1103515245u + 12345u;
        text += pieces[(seed >> 16) % std::size(pieces)];
    }
    for (const std::string& find :
         {std::string("ab"), std::string("b\r\na"), std::string("\x83\x61") + "b",
          std::string("A\x83\x62"), std::string("\x9F") + "a"}) {
        std::vector<TextRange> plain;
        for (std::size_t i = 0; i + find.size() <= text.size();) {
            const std::size_t len = CharLengthAt(text, i);
            const std::size_t end = i + find.size();
            if (EqualIgnoringAsciiCase(std::string_view(text).substr(i, find.size()), find) && [&] {
                    std::size_t b = i;
                    while (b < end)
                        b += CharLengthAt(text, b);
                    return b == end;
                }()) {
                plain.push_back({i, find.size()});
                i = end;
            } else {
                i += len;
            }
        }
        ASSERT_GT(plain.size(), 1000u) << find;
        const std::vector<TextRange> found = FindAllMatches(text, find);
        ASSERT_EQ(found.size(), plain.size()) << find;
        for (std::size_t k = 0; k < found.size(); ++k)
            ASSERT_EQ(found[k].start, plain[k].start) << find << " " << k;
    }
}

// The whole replace-all is one step of the undo: undo brings every replaced
// text back, undo again replaces them all again.
TEST(ReplaceAllMatches, IsOneUndoStep) {
    MessageLog log;
    Doc d("one two\r\n\x83\x6F o");
    d.editor.setSelection(0, 3);
    d.editor.replaceSelection("ONE", true);
    EXPECT_EQ(ReplaceAllMatches(d.editor, "o", "0\r\n"), 3u);
    EXPECT_EQ(d.editor.text(), "0\r\nNE tw0\r\n\r\n\x83\x6F 0\r\n");
    const int changes = d.changes;
    d.editor.undo();
    EXPECT_EQ(d.editor.text(), "ONE two\r\n\x83\x6F o");
    EXPECT_EQ(d.changes, changes + 1);
    d.editor.undo();
    EXPECT_EQ(d.editor.text(), "0\r\nNE tw0\r\n\r\n\x83\x6F 0\r\n");
}

TEST(ReplaceAllMatches, ViewShowsTheLastMatch) {
    MessageLog log;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += (i == 3 || i == 30 ? "key\r\n" : "line\r\n");
    Doc d(text);
    EXPECT_EQ(ReplaceAllMatches(d.editor, "KEY", "k\r\ne\r\ny"), 2u);
    EXPECT_EQ(d.editor.lineFromChar(d.editor.caretPos()), 34);
    EXPECT_EQ(d.editor.firstVisibleLine(), 22); // line of the last match, less ten
}

TEST(RevertToSaved, AsksAndRestores) {
    MessageLog log;
    Doc d("edited");
    log.answer = IDNO;
    EXPECT_FALSE(RevertToSaved(d.editor, "saved"));
    EXPECT_EQ(d.editor.text(), "edited");
    log.answer = IDYES;
    EXPECT_TRUE(RevertToSaved(d.editor, "saved"));
    EXPECT_EQ(d.editor.text(), "saved");
    ASSERT_EQ(log.shown.size(), 2u);
    EXPECT_EQ(log.shown[1].text, "最後に保存したところからやり直してもいいですか？");
    EXPECT_EQ(log.shown[1].caption, "最初からやり直し");
    EXPECT_EQ(log.shown[1].flags, unsigned(MB_ICONQUESTION | MB_YESNO));
}

} // namespace
} // namespace pcorn
