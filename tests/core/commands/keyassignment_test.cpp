// The key assignment dialog's lists and the key list file KEY.TXT.
#include "commands/Catalogue.h"
#include "commands/KeyAssignment.h"
#include "text/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pcorn {
namespace {

// The list and KeyDialogOrder must agree line by line, because CommandLineOf turns a command
// number into a position in that list: 32 stands at 25, not where its number would sort it.
TEST(KeyAssignment, CommandListFollowsTheDialogOrderWithLabelsOnly) {
    const auto& commands = KeyDialogCommands();
    ASSERT_EQ(commands.size(), 140u);
    std::span<const int> order = KeyDialogOrder();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].number, order[i]);
        EXPECT_EQ(commands[i].label, FindCommand(order[i])->keyLabel);
    }
    EXPECT_EQ(commands.front().label, "(なし)");
    EXPECT_EQ(commands[22].label, "UTF-8 -> Shift-JIS"); // 400 beside 034 and 035
    EXPECT_EQ(commands[25].label, "すべてを選択");       // 032 stands after 037
    EXPECT_EQ(commands.back().label, "パラメータ一覧");
    // Number 0 is a line of its own at index 0, so a command without a line has to be told apart
    // by -1.
    EXPECT_EQ(CommandLineOf(0), 0);
    EXPECT_EQ(CommandLineOf(32), 25);
    EXPECT_EQ(CommandLineOf(400), 22);
    EXPECT_EQ(CommandLineOf(180), -1);
    EXPECT_EQ(CommandLineOf(7), -1);
}

// The arguments are Shift, Ctrl and Alt in this order, while the names put Alt first. The 51 lines
// are 12 function keys, 26 from "A", 6 from "-" to ">" and 7 from "Bksp" to "Left".
TEST(KeyAssignment, KeyListHasFunctionKeysAloneAndMoreWithModifiers) {
    auto plain = KeyDialogKeyNames(false, false, false);
    ASSERT_EQ(plain.size(), 12u);
    EXPECT_EQ(plain.front(), "F1");
    EXPECT_EQ(plain.back(), "F12");

    auto all = KeyDialogKeyNames(true, true, true);
    ASSERT_EQ(all.size(), 51u);
    EXPECT_EQ(all[0], "Alt+Shift+Ctrl+F1");
    EXPECT_EQ(all[12], "Alt+Shift+Ctrl+A");
    EXPECT_EQ(all[38], "Alt+Shift+Ctrl+-");
    EXPECT_EQ(all[43], "Alt+Shift+Ctrl+>");
    EXPECT_EQ(all[44], "Alt+Shift+Ctrl+Bksp");
    EXPECT_EQ(all[50], "Alt+Shift+Ctrl+Left");

    EXPECT_EQ(KeyDialogKeyNames(false, true, false)[0], "Ctrl+F1");
    EXPECT_EQ(KeyDialogKeyNames(true, false, true)[0], "Alt+Shift+F1");
    EXPECT_EQ(KeyDialogKeyNames(false, false, true).size(), 51u);
}

TEST(KeyAssignment, DefaultKeyListMatchesTheFixture) {
    const char* data = std::getenv("PCORN_TEST_DATA");
    // Stops the test before a null pointer is made into a string below.
    ASSERT_NE(data, nullptr);
    std::string fixture;
    ASSERT_TRUE(ReadFileBytes(std::string(data) + "/default_KEY.TXT", fixture).ok);
    KeyMap map;
    map.SetDefaultKeys();
    EXPECT_EQ(KeyListText(map), fixture);
}

TEST(KeyAssignment, KeyListLeavesOutCommandsWithoutLineAndNamesUnnamedKeysEmpty) {
    KeyMap map;
    map.set(0x2072, 28);  // Shift+F3: 置換...
    map.set(0x4010, 22);  // Ctrl+Shift key itself: no name
    map.set(0x4041, 180); // the user-tag editor has no line
    map.set(0x4042, 7);   // a free number has none either
    map.set(0x0000, 1);   // key code 0 belongs to no key
    // Lines come in key-code order. An unnamed key keeps its line with nothing before the " = ", a
    // command without a dialog line drops out whole, and key code 0 is skipped although command 1
    // has a label.
    EXPECT_EQ(KeyListText(map), "Shift+F3 = 置換...\n = コピー\n");
    // An unassigned key holds 0 and gets no line, although 0 has a label in the dialog's list.
    EXPECT_EQ(KeyListText(KeyMap()), "");
}

} // namespace
} // namespace pcorn
