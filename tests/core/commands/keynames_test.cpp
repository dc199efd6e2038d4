// Key names of the key assignment dialog and of KEY.TXT, and the way back
// from a name to a key code.
#include "commands/KeyAssignment.h"
#include "commands/KeyNames.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

TEST(KeyNames, KeyCodesAreNamedWithShiftCtrlAltPrefixes) {
    struct Case {
        std::uint16_t code;
        const char* name;
    };
    const Case cases[] = {
        {0x0070, "F1"},
        {0x0087, "F24"},
        {0x4028, "Ctrl+Down"},
        {0x2008, "Shift+BkSp"},
        {0xE041, "Shift+Ctrl+Alt+A"},
        {0x8030, "Alt+0"},
        {0x4060, "Ctrl+0"},
        {0x401B, "Ctrl+Esc"},
        {0x4020, "Ctrl+Space"},
        {0x40BD, "Ctrl+-"},
        {0x40BF, "Ctrl+/"},
        {0x40DC, "Ctrl+\\"},
        {0x402D, "Ctrl+Ins"},
        {0x0022, "PgDn"},
        // Keys without a name lose their prefixes too.
        {0x4010, ""},
        {0x406B, ""},
        {0xE0FF, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeName(c.code), c.name) << std::hex << c.code;
}

TEST(KeyNames, NamesTurnBackIntoKeyCodes) {
    struct Case {
        const char* name;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"Alt+Ctrl+F1", 0xC070},
        {"Alt+Shift+Ctrl+Left", 0xE025},
        {"ctrl+shift+a", 0x6041},
        {"^A", 0x4041},
        {"Ctrl+Bksp", 0x4008}, // the dialog's spelling, found as BkSp
        {"Shift+Alt+Shift+Enter", 0xA00D},
        {"F12", 0x007B},
        {"Ctrl+-", 0x40BD},
        {"Ctrl+/", 0x40BF},
        {"Ctrl+0", 0x4030}, // the first code named "0", not the keypad's
        // Shifted characters name no key of the layout; nothing left or an
        // unknown name gives 0.
        {"Ctrl++", 0},
        {"Ctrl+=", 0},
        {"Shift+<", 0},
        {"Alt+>", 0},
        {"Ctrl+", 0},
        {"", 0},
        {"Ctrl+Nothing", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

TEST(KeyNames, SymbolKeysTakeTheNamesOfTheLayoutGiven) {
    // A US layout: "=" is unshifted on the key of 0xBB, ";" on 0xBA, and no
    // key gives 0xE2.
    SymbolKeyNames us;
    us[0xBA] = ";";
    us[0xBB] = "=";
    us[0xBD] = "-";
    us[0xBF] = "/";
    us[0xDE] = "'";
    EXPECT_EQ(KeyCodeFromName("Ctrl+=", us), 0x40BB);
    EXPECT_EQ(KeyCodeFromName("Ctrl+;", us), 0x40BA);
    EXPECT_EQ(KeyCodeFromName("Ctrl+-", us), 0x40BD);
    EXPECT_EQ(KeyCodeFromName("Ctrl+:", us), 0);
    EXPECT_EQ(KeyCodeName(0x40BB, us), "Ctrl+=");
    EXPECT_EQ(KeyCodeName(0x20DE, us), "Shift+'");
    EXPECT_EQ(KeyCodeName(0x40E2, us), "");
    // Without a layout the JIS keyboard's names stand.
    EXPECT_EQ(KeyCodeFromName("Ctrl+="), 0);
    EXPECT_EQ(KeyCodeName(0x40BB), "Ctrl+;");

    KeyMap map;
    map.set(0x40BB, 1);
    EXPECT_EQ(KeyListText(map, us), "Ctrl+= = 新規作成\n");
    EXPECT_EQ(KeyListText(map), "Ctrl+; = 新規作成\n");
}

TEST(KeyNames, EveryNamedDialogLineComesBackUnderItsKeyListName) {
    // A line of the dialog that names a key is listed in KEY.TXT under the
    // same key, so the list reads as the dialog does.
    for (int mods = 1; mods < 8; ++mods) {
        for (const std::string& line : KeyDialogKeyNames(mods & 1, mods & 2, mods & 4)) {
            std::uint16_t code = KeyCodeFromName(line);
            if (code == 0) continue;
            EXPECT_EQ(KeyCodeFromName(KeyCodeName(code)), code) << line;
            EXPECT_EQ(code & 0xE000,
                      (mods & 1 ? 0x2000 : 0) | (mods & 2 ? 0x4000 : 0) | (mods & 4 ? 0x8000 : 0))
                << line;
        }
    }
}

} // namespace
} // namespace pcorn
