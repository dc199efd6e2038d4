/*
 * Checks the window caption and task bar title built from a file name and the modified flag, and
 * the helpers that split a path into folder and file name.
 */
#include "app/Caption.h"

#include <gtest/gtest.h>

using namespace pcorn;

TEST(Caption, FormsForEveryDocumentState) {
    struct Case {
        const char* file;
        bool modified;
        const char* caption;
        const char* title;
    } cases[] = {
        {"", false, "Pennacorn", "Pennacorn"},
        {"", true, " (更新) - Pennacorn", " (更新) - Pennacorn"},
        {"/Web/Top.HTM", false, "/web/top.htm - Pennacorn", "top.htm - Pennacorn"},
        {"/Web/Top.HTM", true, "/web/top.htm (更新) - Pennacorn", "top.htm (更新) - Pennacorn"},
        {"/ウェブ/A.htm", false, "/ウェブ/a.htm - Pennacorn", "a.htm - Pennacorn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainCaption(c.file, c.modified), c.caption);
        EXPECT_EQ(TaskBarTitle(c.file, c.modified), c.title);
    }
}

TEST(Caption, PathParts) {
    EXPECT_EQ(FileNamePart("/a/b.htm"), "b.htm");
    EXPECT_EQ(FolderPart("/a/b.htm"), "/a/");
    // A name without a slash has no folder part, so the result is empty, not "./".
    EXPECT_EQ(FolderPart("b.htm"), "");
}
