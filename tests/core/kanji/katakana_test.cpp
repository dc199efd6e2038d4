#include "kanji/Katakana.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Cp932.h"

namespace pcorn {
namespace {

using test::Sjis;
using test::Utf8;

// The lists as they read, in UTF-8; the byte tables must decode to them.
const std::string kHalfWidthText = "ｧｨｩｪｫｬｭｮｯﾟ()!#$%&\\@｢｣-/*+=ｰ<>{}[]:;,､^･.｡?0123456789"
                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                   "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ'";
const std::string kPlainText =
    "ァィゥェォャュョッ゜（）！＃＄％＆￥＠「」－／＊＋＝ー＜＞｛｝［］：；，、＾・．。？"
    "０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨ"
    "ラリルレロワヲン’";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(KatakanaTables, DecodeToTheListsInTheirOrder) {
    const KatakanaTables& t = WidenKatakanaTables();
    std::string voiced = kPlainText;
    for (const auto& [from, to] : {std::pair{"アイウ", "アイヴ"},
                                   {"カキクケコ", "ガギグゲゴ"},
                                   {"サシスセソ", "ザジズゼゾ"},
                                   {"タチツテト", "ダヂヅデド"},
                                   {"ハヒフヘホ", "バビブベボ"}}) {
        voiced = Replaced(voiced, from, to);
    }
    const std::string semiVoiced = Replaced(kPlainText, "ハヒフヘホ", "パピプペポ");

    EXPECT_EQ(Utf8(t.halfWidth), kHalfWidthText);
    EXPECT_EQ(Utf8(t.plain), kPlainText);
    EXPECT_EQ(Utf8(t.voiced), voiced);
    EXPECT_EQ(Utf8(t.semiVoiced), semiVoiced);
    ASSERT_EQ(t.halfWidth.size(), KatakanaTables::kEntries);
    EXPECT_EQ(t.plain.size(), 2 * KatakanaTables::kEntries);
    EXPECT_EQ(t.voiced.size(), 2 * KatakanaTables::kEntries);
    EXPECT_EQ(t.semiVoiced.size(), 2 * KatakanaTables::kEntries);
    // Each half-width character appears once, so its position is unique.
    EXPECT_EQ(std::set<char>(t.halfWidth.begin(), t.halfWidth.end()).size(),
              KatakanaTables::kEntries);
}

TEST(WidenKatakana, WidensListedCharactersAndConsumesMarks) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"ｶﾞｷﾞｸﾞ", "ガギグ"},
        {"ﾊﾟﾋﾟﾊﾞ", "パピバ"},
        {"ｱ1a", "ア１ａ"},
        {"ｳﾞ", "ヴ"},
        // A mark that cannot combine stays: ﾞ as it is, ﾟ widened.
        {"ｶﾟ", "カ゜"},
        {"ｱﾞ", "アﾞ"},
        {"aﾞ", "ａﾞ"},
        {"ﾟﾟ", "゜゜"},
        {"ﾟﾞ", "゜ﾞ"},
        {"ﾞ", "ﾞ"}, // a mark of its own stays half-width
        {"ｶﾞﾞ", "ガﾞ"},
        {"ﾊﾟﾟ", "パ゜"},
        {" ﾞ", " ﾞ"},
        {"ﾝ", "ン"}, // last position: the next character counts as a space
        {"\\-'", "￥－’"},
        {"<a href=\"x.htm\">", "＜ａ ｈｒｅｆ＝\"ｘ．ｈｔｍ\"＞"},
        {" \"_|`~\t\r\n", " \"_|`~\t\r\n"},
        {"漢字アｱ", "漢字アア"},
        {"ｺﾝﾋﾟｭｰﾀ", "コンピュータ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(WidenKatakana(Sjis(c.in))), c.out) << c.in;
    }
}

// Double-byte characters are copied whole, also when their second byte is
// a listed character or a mark.
TEST(WidenKatakana, CopiesDoubleByteCharactersWhole) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"\x83\x41", "\x83\x41"},             // ア, second byte 'A'
        {"\x83\x5C\xB1", "\x83\x5C\x83\x41"}, // ソ, second byte 0x5C, then ｱ
        {"\x83\xDE", "\x83\xDE"},             // second byte 0xDE is no mark
        {"\xB6\x83\xDE", "\x83\x4A\x83\xDE"}, // ｶ before a double-byte character
        {"a\x83", "\x82\x81\x83"},            // lead byte alone at the end
        {"\xFD\xFE\xFF\x80\xA0", "\xFD\xFE\xFF\x80\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidenKatakana(c.in), c.out);
}

} // namespace
} // namespace pcorn
