// Placing and labelling the function-key buttons.
#include "commands/FunctionKeys.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

// Each left edge is the one before plus the width, with 4 more pixels before the fifth and the
// ninth key: 151 + 50 + 4 = 205 and 355 + 50 + 4 = 409.
TEST(LayoutFunctionKeys, TwelveKeysInGroupsOfFour) {
    auto places = LayoutFunctionKeys(610, 12);
    const int lefts[] = {1, 51, 101, 151, 205, 255, 305, 355, 409, 459, 509, 559};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(places[i].left, lefts[i]) << i;
        EXPECT_EQ(places[i].width, 50) << i;
        EXPECT_TRUE(places[i].visible) << i;
    }
}

TEST(LayoutFunctionKeys, TenKeysWithGapBeforeF6) {
    auto places = LayoutFunctionKeys(509, 10); // (509 - 6) / 10 = 50
    const int lefts[] = {1, 51, 101, 151, 201, 255, 305, 355, 405, 455};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(places[i].left, lefts[i]) << i;
        EXPECT_EQ(places[i].width, 50) << i;
        EXPECT_TRUE(places[i].visible) << i;
    }
    // The result holds twelve places for ten keys too; the two past F10 are marked hidden.
    EXPECT_FALSE(places[10].visible);
    EXPECT_FALSE(places[11].visible);
    EXPECT_EQ(LayoutFunctionKeys(515, 10)[0].width, 50); // rounded down
    EXPECT_EQ(LayoutFunctionKeys(3, 10)[0].width, 0);    // too narrow
    // The ten-key rule would give (621 - 6) / 10 = 61, so a width of 50 shows that 7 is laid out
    // as twelve keys.
    EXPECT_EQ(LayoutFunctionKeys(621, 7)[0].width, 50);  // any other count: twelve
}

// Googletest builds a new fixture for each test, so captions start empty and enabled starts all
// false. Calls within one test share both arrays, and a later call works over the earlier result.
class Relabel : public ::testing::Test {
protected:
    void SetUp() override {
        map.SetDefaultKeys();
        LoadShortLabels(labels);
    }
    KeyMap map;
    std::array<std::string, kCommandCount> labels;
    std::array<std::string, 12> captions;
    std::array<bool, 12> enabled{};
};

TEST_F(Relabel, PlainKeysShowDefaultCommands) {
    RelabelFunctionKeys(map, labels, 0, captions, enabled);
    for (int i = 0; i < 12; ++i) {
        const int n = i + 1;
        const bool assigned = n == 1 || n == 5 || n == 10;
        EXPECT_EQ(enabled[i], assigned) << n;
        if (!assigned) {
            EXPECT_EQ(captions[i], "F" + std::to_string(n));
        }
    }
    EXPECT_EQ(captions[0], "ﾍﾙﾌﾟ目次");
    EXPECT_EQ(captions[4], "ﾌﾞﾗｳｻﾞ起動");
    EXPECT_EQ(captions[9], "ﾊｲﾊﾟｰﾘﾝｸﾌﾞﾗｳｻﾞ");
}

TEST_F(Relabel, ModifiersSelectTheirOwnAssignments) {
    RelabelFunctionKeys(map, labels, 4, captions, enabled); // Ctrl: nothing assigned
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(captions[i], "F" + std::to_string(i + 1));
        EXPECT_FALSE(enabled[i]);
    }
    // 0xA07B is 0x2000 for Shift, 0x8000 for Alt and 0x7B for F12, which is 0x70 + 11 and so index
    // 11 below.
    map.set(0xA07B, 102); // Shift+Alt+F12
    RelabelFunctionKeys(map, labels, 3, captions, enabled);
    EXPECT_EQ(captions[11], "ﾎﾞｰﾙﾄﾞ");
    EXPECT_TRUE(enabled[11]);

    // An unknown flag leaves the captions as they are.
    RelabelFunctionKeys(map, labels, 8, captions, enabled);
    EXPECT_EQ(captions[11], "ﾎﾞｰﾙﾄﾞ");
    // If 8 were taken as no modifier, F1 would show the label of its default command here.
    EXPECT_EQ(captions[0], "F1");
}

// A number without a label must look like no assignment at all: the plain key name on a disabled
// button.
TEST_F(Relabel, CommandBeyondTheCatalogueShowsNoLabel) {
    map.set(0x0071, 300); // only a hand-made key file can hold this
    map.set(0x0072, 7);   // a free number
    RelabelFunctionKeys(map, labels, 0, captions, enabled);
    EXPECT_EQ(captions[1], "F2");
    EXPECT_FALSE(enabled[1]);
    EXPECT_EQ(captions[2], "F3");
    EXPECT_FALSE(enabled[2]);
}

} // namespace
} // namespace pcorn
