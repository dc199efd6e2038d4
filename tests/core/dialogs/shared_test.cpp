#include "dialogs/ColorValue.h"
#include "dialogs/FileFilter.h"
#include "dialogs/RelativePath.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

TEST(ColorValueText, RedGreenBlueInUpperCaseHex) {
    const struct {
        ColorRef colour;
        const char* text;
    } cases[] = {
        {0x000000FF, "FF0000"}, // red lives in the lowest byte
        {0x0000FF00, "00FF00"},
        {0x00FF0000, "0000FF"},
        {0x00000000, "000000"},
        {0x00FFFFFF, "FFFFFF"},
        {0x000A0B0C, "0C0B0A"},
        {0xFF123456, "563412"}, // the top byte is not part of the colour
        {MakeColorRef(0xAB, 0xCD, 0xEF), "ABCDEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorValueText(c.colour), c.text) << std::hex << c.colour;
}

TEST(MakeRelativePath, FromTheDocumentsFolder) {
    const struct {
        const char* document;
        const char* file;
        const char* relative;
    } cases[] = {
        {"/web/site/index.htm", "/web/site/b.htm", "b.htm"},
        {"/web/site/index.htm", "/web/site/pics/a.gif", "pics/a.gif"},
        {"/web/site/index.htm", "/web/img/Logo.GIF", "../img/Logo.GIF"}, // case kept
        {"/web/site/deep/index.htm", "/web/img/a.gif", "../../img/a.gif"},
        {"/web/site/index.htm", "/web/s.gif", "../s.gif"}, // stops inside a name
        // The match stops inside a folder name: the common folder is "/".
        {"/web/a.htm", "/webimg/b.gif", "../webimg/b.gif"},
        // Folders spelt differently are different folders here.
        {"/Web/a.htm", "/web/b.gif", "../web/b.gif"},
        // Never saved: the whole path.
        {"", "/Web/A.gif", "/Web/A.gif"},
        {"/home/ユーザー/サイト/index.html", "/home/ユーザー/サイト/画像 1/ロゴ.gif",
         "画像 1/ロゴ.gif"},
        {"/home/ユーザー/サイト/index.html", "/home/ユーザー/写真/夏 休み.jpg",
         "../写真/夏 休み.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeRelativePath(c.document, c.file), c.relative) << c.document << " " << c.file;
}

TEST(NameFilters, PairsBecomeDialogEntries) {
    using V = std::vector<std::string>;
    EXPECT_EQ(NameFilters("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.jpg;*.jpeg|すべてのﾌｧｲﾙ (*.*)|*.*"),
              (V{"ｲﾒｰｼﾞﾌｧｲﾙ (*.gif *.jpg *.jpeg)", "すべてのﾌｧｲﾙ (*)"}));
    EXPECT_EQ(NameFilters("HTMLﾌｧｲﾙ (*.htm , *.html)|*.htm;*.html|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt"),
              (V{"HTMLﾌｧｲﾙ (*.htm *.html)", "ﾃｷｽﾄﾌｧｲﾙ (*.txt)"}));
    EXPECT_EQ(NameFilters("ｱﾌﾟﾚｯﾄﾌｧｲﾙ|*.class|"), (V{"ｱﾌﾟﾚｯﾄﾌｧｲﾙ (*.class)"}));
    EXPECT_EQ(NameFilters("only a description"), V{});
    EXPECT_EQ(NameFilters(""), V{});
}

} // namespace
} // namespace pcorn
