#include "app/Document.h"

#include <gtest/gtest.h>

using namespace pcorn;

// The modified state is the document's own flag: names that hold the
// caption's marker "(更新)" stay clean until the text changes.
TEST(Document, NamesHoldingTheMarkerAreCleanUntilEdited) {
    const char* names[] = {"/w/お知らせ(更新).htm", "/w/(更新)/index.htm", "/w/(更新)"};
    for (const char* name : names) {
        Document d;
        d.opened(name, "text\r\n", {}, 0);
        EXPECT_FALSE(d.modified()) << name;
        EXPECT_EQ(d.caption(), std::string(name) + " - Pennacorn");
        EXPECT_TRUE(d.markModified());
        EXPECT_FALSE(d.markModified()); // already modified: caption unchanged
        EXPECT_EQ(d.caption(), std::string(name) + " (更新) - Pennacorn");
        d.saved(name, "text2\r\n", {});
        EXPECT_FALSE(d.modified()) << name;
        EXPECT_EQ(d.savedText(), "text2\r\n");
    }
}

TEST(Document, Lifecycle) {
    Document d;
    EXPECT_EQ(d.caption(), "Pennacorn");
    EXPECT_EQ(d.kanjiCode(), Document::kNoKanjiCode);
    d.markModified();
    EXPECT_EQ(d.caption(), " (更新) - Pennacorn");
    EXPECT_EQ(d.taskBarTitle(), " (更新) - Pennacorn");

    FileStamp stamp;
    stamp.known = true;
    stamp.size = 7;
    d.opened("/Web/Top.HTM", "loaded", stamp, 1);
    EXPECT_EQ(d.caption(), "/web/top.htm - Pennacorn");
    EXPECT_EQ(d.taskBarTitle(), "top.htm - Pennacorn");
    EXPECT_EQ(d.kanjiCode(), 1);
    EXPECT_EQ(d.diskStamp(), stamp);

    // Saving under a new name keeps the code detected at opening.
    d.markModified();
    d.saved("/Web/New.htm", "saved", {});
    EXPECT_EQ(d.fileName(), "/Web/New.htm");
    EXPECT_EQ(d.kanjiCode(), 1);
    EXPECT_FALSE(d.diskStamp().known);
    d.convertedToShiftJis();
    EXPECT_EQ(d.kanjiCode(), 0);

    // Work restored over the file is modified from the start.
    d.restored("/Web/Top.HTM", "on disk", stamp, 2);
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(d.savedText(), "on disk");
    d.markClean();
    EXPECT_FALSE(d.modified());

    // Whatever name the file came under, the document keeps it canonical.
    d.saved("//Web/./sub//New.htm", "saved", {});
    EXPECT_EQ(d.fileName(), "/Web/sub/New.htm");

    d.forgetFileName();
    EXPECT_TRUE(d.untitled());
    EXPECT_FALSE(d.diskStamp().known);

    d.markModified();
    d.startedNew("template");
    EXPECT_FALSE(d.modified());
    EXPECT_EQ(d.savedText(), "template");
    EXPECT_EQ(d.kanjiCode(), Document::kNoKanjiCode);
    EXPECT_EQ(d.caption(), "Pennacorn");
}
