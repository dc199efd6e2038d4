// The file history and its menu captions.
#include "app/History.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

TEST(FileHistory, NewNamesGoFirstAndTheEleventhDropsTheOldest) {
    FileHistory history;
    for (int i = 1; i <= 11; ++i)
        EXPECT_TRUE(AddFileHistory(history, "/d/f" + std::to_string(i) + ".html"));
    EXPECT_EQ(history[0], "/d/f11.html");
    // The history has ten places: after eleven names, index 0 holds f11 and index 9 holds f2.
    EXPECT_EQ(history[9], "/d/f2.html"); // f1 dropped out
}

TEST(FileHistory, NameAlreadyPresentChangesNothing) {
    FileHistory history{"/a", "/b", "/c"};
    const FileHistory before = history;
    // A known name is not moved to the front: "/c" stays at index 2, and false tells the caller
    // that nothing changed.
    EXPECT_FALSE(AddFileHistory(history, "/c"));
    EXPECT_EQ(history, before);

    EXPECT_TRUE(AddFileHistory(history, "")); // nothing recorded
    EXPECT_EQ(history, before);

    EXPECT_TRUE(AddFileHistory(history, "/C")); // case differs: another file
    EXPECT_EQ(history[0], "/C");
    // "/c" went from index 2 to 3 when "/C" came in first.
    EXPECT_EQ(history[3], "/c");
}

TEST(FileHistory, CaptionsNumberAndLowerCase) {
    EXPECT_EQ(HistoryCaption(1, "/Home/Web/INDEX.HTML"), "&1 /home/web/index.html");
    EXPECT_EQ(HistoryCaption(9, "/x"), "&9 /x");
    // The tenth entry uses the digit 0, so that its access key is still a single character.
    EXPECT_EQ(HistoryCaption(10, "/x"), "&0 /x");
    EXPECT_EQ(HistoryCaption(2, "/Ｄ/日本Ａ.HTM"), "&2 /Ｄ/日本Ａ.htm"); // only ASCII letters
    EXPECT_EQ(HistoryCaption(3, ""), "");
    // Numbers beyond the ten places give an empty caption, as an empty name does.
    EXPECT_EQ(HistoryCaption(11, "/x"), "");
}

} // namespace
} // namespace pcorn
