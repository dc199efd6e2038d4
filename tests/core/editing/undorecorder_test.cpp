#include "editing/UndoRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace pcorn {
namespace {

// A document and its recorder, changed as the controls change theirs:
// record first, then apply.
struct Doc {
    explicit Doc(std::string t) : text(std::move(t)) {}
    std::string text;
    UndoRecorder<std::string> undo;
    void change(std::size_t pos, std::size_t n, const std::string& add, bool run, bool first,
                bool overSelection = false) {
        undo.record(pos, text.substr(pos, n), add, run, first, overSelection,
                    [this](std::size_t from, std::size_t len) { return text.substr(from, len); });
        text.replace(pos, n, add);
    }
    void undoOnce() {
        const UndoAction<std::string>& a = undo.action();
        ASSERT_EQ(text.substr(a.pos, a.inserted.size()), a.inserted);
        text.replace(a.pos, a.inserted.size(), a.removed);
        undo.undone();
    }
};

TEST(UndoRecorder, RunGoesOnAtItsEndOnly) {
    struct Case {
        const char* name;
        std::size_t pos, n;
        std::string add;
        bool overSelection;
        std::string afterUndo; // after undoing once
    };
    // The run typed "XY" after "ab": "abXYcd".
    const Case cases[] = {
        {"typing at the end", 4, 0, "Z", false, "abcd"},
        {"Delete at the end", 4, 1, "", false, "abcd"},
        {"Backspace before the end", 3, 1, "", false, "abcd"},
        {"typing elsewhere", 0, 0, "Z", false, "abXYcd"},
        {"typing over a selection at the end", 4, 1, "Z", true, "abXYcd"},
    };
    for (const Case& c : cases) {
        Doc d("abcd");
        d.change(2, 0, "X", true, true);
        d.change(3, 0, "Y", true, true);
        d.change(c.pos, c.n, c.add, true, true, c.overSelection);
        d.undoOnce();
        EXPECT_EQ(d.text, c.afterUndo) << c.name;
    }
}

TEST(UndoRecorder, FixedActionIsNeverExtendedAndUndoAgainRedoes) {
    Doc d("one");
    d.change(3, 0, " two", false, true); // a paste
    d.change(7, 0, "!", true, true);     // typing right after it
    d.undoOnce();
    EXPECT_EQ(d.text, "one two");
    d.undoOnce();
    EXPECT_EQ(d.text, "one two!");
    d.change(8, 0, "?", true, true); // the inverse is not a run
    d.undoOnce();
    EXPECT_EQ(d.text, "one two!");
}

// All changes of one operation are one action, the unchanged text between
// them taken in, on either side.
TEST(UndoRecorder, ChangesOfOneOperationJoinWithTheTextBetween) {
    Doc d("a-b-c-d");
    d.change(2, 1, "BB", false, true);
    d.change(5, 1, "D", false, false); // after the action
    d.change(0, 1, "", false, false);  // before the action
    EXPECT_EQ(d.text, "-BB-D-d");
    d.undoOnce();
    EXPECT_EQ(d.text, "a-b-c-d");
    d.undoOnce();
    EXPECT_EQ(d.text, "-BB-D-d");
    d.undo.clear();
    EXPECT_FALSE(d.undo.canUndo());
}

} // namespace
} // namespace pcorn
