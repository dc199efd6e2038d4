// Adding, changing, deleting and moving registered user tags.
#include "settings/UserTagList.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

// Builds the record through AddUserTag itself. Each name also gives the front tag, wrapped in
// angle brackets, while the back tag stays empty; a refused add is reported but the loop goes on.
SettingsRecord WithTags(std::initializer_list<const char*> names) {
    SettingsRecord s;
    for (const char* name : names)
        EXPECT_TRUE(AddUserTag(s, {name, std::string("<") + name + ">", ""}));
    return s;
}

// Runs the names together without a separator, so single-letter names show the order of the
// entries: "bac" means b, then a, then c.
std::string Names(const SettingsRecord& s) {
    std::string out;
    for (int i = 0; i < s.UserTagCount; ++i)
        out += s.UserTags[i].Name;
    return out;
}

TEST(UserTagList, AddStopsAtTwentyEntries) {
    SettingsRecord s;
    for (int i = 0; i < kMaxUserTags; ++i)
        ASSERT_TRUE(AddUserTag(s, {std::to_string(i), "", ""}));
    EXPECT_FALSE(AddUserTag(s, {"extra", "", ""}));
    EXPECT_EQ(s.UserTagCount, 20);
    EXPECT_EQ(s.UserTags[19].Name, "19");
    // An empty name is a name like any other.
    SettingsRecord t;
    EXPECT_TRUE(AddUserTag(t, {"", "<B>", "</B>"}));
    EXPECT_EQ(t.UserTagCount, 1);
}

TEST(UserTagList, EditDeleteAndMoveActOnEntryK) {
    // k counts from one, so entry k sits at UserTags[k - 1]. With three entries, 0 and 4 name
    // nothing, and a refused call must leave the order as it was.
    struct Case {
        const char* what;
        bool (*act)(SettingsRecord&, int);
        int k;
        bool changed;
        const char* names;
    };
    const Case cases[] = {
        {"delete first", DeleteUserTag, 1, true, "bc"},
        {"delete last", DeleteUserTag, 3, true, "ab"},
        {"delete none", DeleteUserTag, 0, false, "abc"},
        {"delete past", DeleteUserTag, 4, false, "abc"},
        {"up", MoveUserTagUp, 2, true, "bac"},
        {"up first", MoveUserTagUp, 1, false, "abc"},
        {"up none", MoveUserTagUp, 0, false, "abc"},
        {"down", MoveUserTagDown, 2, true, "acb"},
        {"down last", MoveUserTagDown, 3, false, "abc"},
        {"down past", MoveUserTagDown, 4, false, "abc"},
    };
    for (const Case& c : cases) {
        // act changes the record, so each case needs a fresh one.
        SettingsRecord s = WithTags({"a", "b", "c"});
        EXPECT_EQ(c.act(s, c.k), c.changed) << c.what;
        EXPECT_EQ(Names(s), c.names) << c.what;
    }
    // All three fields travel together.
    SettingsRecord s = WithTags({"a", "b"});
    MoveUserTagDown(s, 1);
    EXPECT_EQ(s.UserTags[1].FrontTag, "<a>");
    // The move made the order b, a; deleting entry 1 drops b and shifts a back to index 0.
    DeleteUserTag(s, 1);
    EXPECT_EQ(s.UserTags[0].FrontTag, "<a>");
    EXPECT_EQ(s.UserTags[1].Name, ""); // the freed place is empty

    EXPECT_TRUE(ReplaceUserTag(s, 1, {"x", "<x>", "</x>"}));
    EXPECT_EQ(s.UserTags[0].BackTag, "</x>");
    EXPECT_FALSE(ReplaceUserTag(s, 2, {"y", "", ""}));
    EXPECT_EQ(s.UserTagCount, 1);
}

} // namespace
} // namespace pcorn
