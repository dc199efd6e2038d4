/*
 * Checks how groups of settings travel between records in memory and the textual store: options,
 * file history, user tags, tools, font, dialog size and window layout. A group is saved, its raw
 * text is looked up by section and name, and it is loaded into another record for comparison. The
 * loaders also supply defaults and deal with unusable values, so some tests write raw text
 * straight into the store first. Each test owns its MemorySettingsBackend, so nothing carries
 * over.
 */
#include "settings/Settings.h"

#include "settings/Registry.h"

#include <gtest/gtest.h>

using namespace pcorn;

TEST(Settings, FirstStartGivesAllDefaults) {
    MemorySettingsBackend store;
    SettingsRecord record;
    record.ShowFKey = true; // overwritten by the load
    record.TabCount = 2;
    LoadOptions(store, record);
    LoadFileHistory(store, record);
    LoadUserTags(store, record);
    LoadTools(store, record);
    EXPECT_TRUE(record.ShowToolBar1 && record.ShowToolBar2 && record.ShowStatusBar);
    EXPECT_FALSE(record.ShowFKey);
    EXPECT_TRUE(record.TurnRight);
    EXPECT_EQ(record.TabCount, 8);
    EXPECT_FALSE(record.AutoSJis);
    EXPECT_EQ(record.KeyCount, 10);
    EXPECT_EQ(record.DateStyle, "yyyy/mm/dd");
    EXPECT_TRUE(record.SaveWindow);
    EXPECT_TRUE(record.ShowList_HTML && record.ShowList_URL && record.ShowList_Image &&
                record.ShowList_Applet && record.ShowList_Mail && record.ShowList_Video &&
                record.ShowList_Sound && record.ShowList_Execute && record.ShowList_Other);
    EXPECT_TRUE(record.ColorTags);
    for (const auto& entry : record.FileHistory)
        EXPECT_EQ(entry, "");
    EXPECT_EQ(record.UserTagCount, 0);
    for (const auto& tool : record.Tools)
        EXPECT_EQ(tool.ToolName + tool.ToolCommand, "");

    EditorFont font = LoadEditorFont(store);
    // The expected background 16777215 is 0xFFFFFF, all three colour bytes at full, so it is white
    // in either byte order.
    EXPECT_EQ(font.BackColor, 16777215);
    EXPECT_EQ(font.Name, "ＭＳ ゴシック");
    EXPECT_EQ(font.Color, 0);
    EXPECT_EQ(font.Size, 12);
    EXPECT_EQ(font.Style, 0);
    EXPECT_EQ(store.size(), 0u); // loading writes nothing

    // The history is written back at once: ten empty values.
    SaveFileHistory(store, record);
    // The store was empty until the save, so a size of ten proves that empty entries are written
    // as values and not skipped.
    EXPECT_EQ(store.size(), 10u);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(store.read("History", "FileHistory" + std::to_string(n)), "") << n;
}

TEST(Settings, OptionsRoundTripUnderTheirNames) {
    MemorySettingsBackend store;
    SettingsRecord record;
    record.ShowFKey = true;
    record.TabCount = 4;
    record.KeyCount = 12;
    record.DateStyle = "yy年m月d日";
    record.ShowList_Other = false;
    record.ColorTags = false;
    SaveOptions(store, record);
    // Options are stored whether changed or not: the nine ShowList_ switches, ColorTags and ten
    // others make 20. An option added to the save changes this number.
    EXPECT_EQ(store.size(), 20u);
    EXPECT_EQ(store.read("User", "ShowFKey"), "1");
    EXPECT_EQ(store.read("User", "TabCount"), "4");
    EXPECT_EQ(store.read("User", "KeyCount"), "12");
    EXPECT_EQ(store.read("User", "ShowList_Other"), "0");
    EXPECT_EQ(store.read("User", "AutoSJis"), "0");
    EXPECT_EQ(store.read("User", "ColorTags"), "0");

    SettingsRecord loaded;
    LoadOptions(store, loaded);
    EXPECT_TRUE(loaded.ShowFKey);
    EXPECT_EQ(loaded.TabCount, 4);
    EXPECT_EQ(loaded.KeyCount, 12);
    EXPECT_EQ(loaded.DateStyle, "yy年m月d日");
    EXPECT_FALSE(loaded.ShowList_Other);
    EXPECT_FALSE(loaded.ColorTags);
    EXPECT_TRUE(loaded.ShowList_Sound);
}

TEST(Settings, ByteFieldsOutsideTheirRangeGiveDefaults) {
    struct Case {
        const char* stored;
        int tab, key;
    } cases[] = {{"0x4", 4, 4},  {"0", 0, 0},   {"255", 255, 255},
                 {"256", 8, 10}, {"-1", 8, 10}, {"four", 8, 10}};
    for (const auto& c : cases) {
        MemorySettingsBackend store;
        // One text serves both fields, whose defaults differ. That shows the default coming back,
        // not a wrapped or clamped byte: "256" gives 8 and 10, neither 0 nor 255.
        store.write("User", "TabCount", c.stored);
        store.write("User", "KeyCount", c.stored);
        SettingsRecord record;
        LoadOptions(store, record);
        EXPECT_EQ(record.TabCount, c.tab) << c.stored;
        EXPECT_EQ(record.KeyCount, c.key) << c.stored;
    }
}

TEST(Settings, FontWritesItsValues) {
    MemorySettingsBackend store;
    // Style holds bits, so 1 | 8 is stored as the single number 9. Colours are stored in decimal:
    // 0x102030 is 16 * 65536 + 32 * 256 + 48 = 1056816.
    EditorFont font{0x102030, "IPAゴシック", 0xFF, 10, 1 | 8};
    SaveEditorFont(store, font);
    EXPECT_EQ(store.read("Font", "BackColor"), "1056816");
    EXPECT_EQ(store.read("Font", "Style"), "9");
    EditorFont loaded = LoadEditorFont(store);
    EXPECT_EQ(loaded.BackColor, font.BackColor);
    EXPECT_EQ(loaded.Name, font.Name);
    EXPECT_EQ(loaded.Color, font.Color);
    EXPECT_EQ(loaded.Size, font.Size);
    EXPECT_EQ(loaded.Style, font.Style);
}

TEST(Settings, StoredFontSizeIsKeptToSizesThatShow) {
    // A size out of range moves to the nearer end of 6 to 72 and not to the default 12: "73"
    // becomes 72 and "-12" becomes 6.
    for (auto [stored, size] :
         {std::pair{"100000", 72}, std::pair{"73", 72}, std::pair{"72", 72}, std::pair{"6", 6},
          std::pair{"5", 6}, std::pair{"0", 6}, std::pair{"-12", 6}, std::pair{"10", 10}}) {
        MemorySettingsBackend store;
        store.write("Font", "Size", stored);
        EXPECT_EQ(LoadEditorFont(store).Size, size) << stored;
    }
}

TEST(Settings, HistoryAndToolsRoundTrip) {
    MemorySettingsBackend store;
    SettingsRecord record;
    // The first and last entries are filled, so that numbering from 0 or stopping one short would
    // show: index 0 is stored as FileHistory1 and index 9 as FileHistory10.
    record.FileHistory[0] = "/home/a/最新.htm";
    record.FileHistory[9] = "/tmp/old.htm";
    record.Tools[0] = {"ブラウザ", "firefox %f"};
    record.Tools[4] = {"last", "echo"};
    SaveFileHistory(store, record);
    SaveTools(store, record);
    EXPECT_EQ(store.read("History", "FileHistory1"), "/home/a/最新.htm");
    EXPECT_EQ(store.read("History", "FileHistory10"), "/tmp/old.htm");
    EXPECT_EQ(store.read("Tool", "ToolCommand1"), "firefox %f");
    EXPECT_EQ(store.read("Tool", "ToolName5"), "last");

    SettingsRecord loaded;
    LoadFileHistory(store, loaded);
    LoadTools(store, loaded);
    EXPECT_EQ(loaded.FileHistory, record.FileHistory);
    for (int i = 0; i < kToolCount; ++i) {
        EXPECT_EQ(loaded.Tools[i].ToolName, record.Tools[i].ToolName);
        EXPECT_EQ(loaded.Tools[i].ToolCommand, record.Tools[i].ToolCommand);
    }
}

TEST(Settings, FileDialogSizeRoundTripsAndUnusableValuesCountAsNone) {
    MemorySettingsBackend store;
    EXPECT_EQ(LoadFileDialogSize(store).Width, 0); // never given
    SaveFileDialogSize(store, {900, 520});
    EXPECT_EQ(store.read("FileDialog", "Width"), "900");
    const FileDialogSize size = LoadFileDialogSize(store);
    EXPECT_EQ(size.Width, 900);
    EXPECT_EQ(size.Height, 520);
    // Only the height is spoiled and the stored width is still 900, yet Width reads 0: the pair is
    // taken or dropped as a whole.
    store.write("FileDialog", "Height", "-3");
    EXPECT_EQ(LoadFileDialogSize(store).Width, 0);
}

namespace {
// Builds a record of numbered tags, counted from 1 in the texts and from 0 in the array:
// UserTags[2] is tag3 with <3> and </3>. The count must stay within the 20 entries a record holds.
SettingsRecord userTags(int count) {
    SettingsRecord record;
    record.UserTagCount = count;
    for (int n = 1; n <= count; ++n)
        record.UserTags[n - 1] = {"tag" + std::to_string(n), "<" + std::to_string(n) + ">",
                                  "</" + std::to_string(n) + ">"};
    return record;
}
} // namespace

TEST(Settings, ShortenedUserTagListKeepsOldEntriesInStoreUnread) {
    MemorySettingsBackend store;
    SaveUserTags(store, userTags(5));
    SettingsRecord shorter = userTags(3);
    shorter.UserTags[0].Name = "renamed";
    // Saving three tags writes the count and entries 1 to 3 but does not delete 4 and 5. The
    // stored count alone therefore tells which entries are valid.
    SaveUserTags(store, shorter);
    EXPECT_EQ(store.read("UserTag", "UserTagCount"), "3");
    EXPECT_EQ(store.read("UserTag", "UserTagName_1"), "renamed");
    EXPECT_EQ(store.read("UserTag", "UserTagName_4"), "tag4");
    EXPECT_EQ(store.read("UserTag", "UserTag2_5"), "</5>");

    SettingsRecord loaded = userTags(5); // stale entries must not survive
    LoadUserTags(store, loaded);
    EXPECT_EQ(loaded.UserTagCount, 3);
    EXPECT_EQ(loaded.UserTags[0].Name, "renamed");
    EXPECT_EQ(loaded.UserTags[2].FrontTag, "<3>");
    EXPECT_EQ(loaded.UserTags[2].BackTag, "</3>");
    EXPECT_EQ(loaded.UserTags[3].Name, "");
    EXPECT_EQ(loaded.UserTags[4].FrontTag, "");
}

TEST(Settings, StoredUserTagCountIsClamped) {
    struct Case {
        // "25" is cut to 20 and "-3" raised to 0; "0x14" is 20 in hexadecimal, and "many" is no
        // number, so it gives the default 0.
        const char* stored;
        int count;
    } cases[] = {{"25", 20}, {"-3", 0}, {"0x14", 20}, {"many", 0}};
    for (const auto& c : cases) {
        MemorySettingsBackend store;
        SaveUserTags(store, userTags(20));
        // A 21st entry is in the store, so a loader that followed the count 25 would find
        // something to read; the limit has to come from the clamp.
        store.write("UserTag", "UserTagName_21", "beyond");
        store.write("UserTag", "UserTagCount", c.stored);
        SettingsRecord record;
        LoadUserTags(store, record);
        EXPECT_EQ(record.UserTagCount, c.count) << c.stored;
        if (c.count == 20) {
            EXPECT_EQ(record.UserTags[19].Name, "tag20");
        }
    }
    // A record whose count is out of range never writes beyond 20 entries.
    MemorySettingsBackend store;
    SettingsRecord record = userTags(20);
    // The count is raised by hand because userTags(30) would itself index past the 20 entries.
    record.UserTagCount = 30;
    SaveUserTags(store, record);
    EXPECT_EQ(store.read("UserTag", "UserTagCount"), "20");
    EXPECT_FALSE(store.read("UserTag", "UserTagName_21").has_value());
}

TEST(Settings, WindowLayoutDefaultsFollowTheScreen) {
    MemorySettingsBackend store;
    // The screen is given as width, then height, the reverse of the Height, Width order in
    // WindowLayout's initialisers.
    WindowLayout layout = LoadWindowLayout(store, 1367, 770);
    EXPECT_EQ(layout.Top, 0);
    EXPECT_EQ(layout.Left, 0);
    EXPECT_EQ(layout.Height, 512); // (770 / 3) * 2, not 770 * 2 / 3 = 513
    EXPECT_EQ(layout.Width, 910);  // (1367 / 3) * 2, not 911
    EXPECT_EQ(layout.ListWidth, 227);
    EXPECT_EQ(layout.WindowState, 0);
    EXPECT_TRUE(layout.ShowLinkList);

    // ListWidth defaults to a quarter of the stored width, not the screen's.
    store.write("Window", "Width", "801");
    EXPECT_EQ(LoadWindowLayout(store, 1367, 770).ListWidth, 200);
}

TEST(Settings, MaximisedOrMinimisedWindowKeepsLastNormalBounds) {
    MemorySettingsBackend store;
    WindowLayout normal{10, 20, 300, 400, 100, 0, true};
    SaveWindowLayout(store, normal, false);

    for (int state : {2, 1}) {
        WindowLayout big{0, 0, 1080, 1920, 150, state, false};
        // The bounds in big must not replace the stored 10, 20, 300 and 400, or the window would
        // have no normal size to return to. The state, the list width and the link list switch are
        // still saved.
        SaveWindowLayout(store, big, true);
        WindowLayout loaded = LoadWindowLayout(store, 1920, 1080);
        EXPECT_EQ(loaded.Top, 10) << state;
        EXPECT_EQ(loaded.Left, 20) << state;
        EXPECT_EQ(loaded.Height, 300) << state;
        EXPECT_EQ(loaded.Width, 400) << state;
        EXPECT_EQ(loaded.WindowState, state);
        EXPECT_EQ(loaded.ListWidth, 150) << state;
        EXPECT_FALSE(loaded.ShowLinkList) << state;
    }

    // Saving state 0 again also replaces the list width 150 and the hidden link list that the loop
    // left in the store.
    SaveWindowLayout(store, normal, false);
    WindowLayout loaded = LoadWindowLayout(store, 1920, 1080);
    EXPECT_EQ(loaded.WindowState, 0);
    EXPECT_EQ(loaded.ListWidth, 100);
    EXPECT_TRUE(loaded.ShowLinkList);
}
