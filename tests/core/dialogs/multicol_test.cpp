#include "dialogs/MultiCol.h"

#include "text/Codec.h"
#include "text/Sjis.h"

#include <gtest/gtest.h>

#include <random>

namespace pcorn {
namespace {

std::string Sjis(std::u16string_view text) {
    return codec::Encode(text);
}

// The characters of text as the Shift-JIS walk sees them.
std::vector<std::string> CharsOf(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLengthAt(text, pos);
        chars.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return chars;
}

TEST(MultiCol, BreakCharactersAreWholeCharacters) {
    for (std::u16string_view ch : {u"(", u"「", u"【", u"ﾞ", u"ﾟ", u"゛", u"＜", u"｢"})
        EXPECT_TRUE(IsOpeningChar(Sjis(ch))) << Sjis(ch);
    for (std::u16string_view ch : {u"。", u"、", u"　", u"」", u"！", u".", u"?", u"｣", u"･"})
        EXPECT_TRUE(IsClosingChar(Sjis(ch))) << Sjis(ch);
    // "「" is 81 75 and "(" is 28: a character sharing a byte with a listed
    // one does not match, and neither does a lone byte of one.
    for (std::u16string_view ch : {u"あ", u"u", u"\u0081", u"ア"}) {
        EXPECT_FALSE(IsOpeningChar(Sjis(ch))) << Sjis(ch);
        EXPECT_FALSE(IsClosingChar(Sjis(ch))) << Sjis(ch);
    }
    EXPECT_FALSE(IsOpeningChar("\x81"));
    EXPECT_FALSE(IsClosingChar("\x42")); // the second byte of "。" (81 42) is "B"
    EXPECT_FALSE(IsClosingChar("B"));
}

TEST(MultiCol, Cuts) {
    const struct {
        std::u16string_view text;
        int columns;
        std::vector<std::u16string_view> parts; // empty: no cut allowed
    } cases[] = {
        {u"abcd", 2, {u"ab", u"cd"}},
        {u"abcde", 2, {u"ab", u"cde"}},
        {u"あいうえ", 2, {u"あい", u"うえ"}},
        // The middle falls just before "。": the cut comes after it.
        {u"あい。うえ", 2, {u"あい。", u"うえ"}},
        {u"あい。」うえ", 2, {u"あい。」", u"うえ"}},
        // No cut after an opening character.
        {u"ab「cd」", 2, {u"ab「c", u"d」"}},
        {u"a(bcd", 2, {u"a(b", u"cd"}},
        // A sound mark stays with the character before it, half or full
        // width.
        {u"ｶﾞｷﾞｸ", 2, {u"ｶﾞｷﾞｸ", u""}},
        {u"ｱｶﾞｲｳ", 2, {u"ｱｶﾞｲ", u"ｳ"}},
        {u"ｱｶﾟｲｳ", 2, {u"ｱｶﾟｲ", u"ｳ"}},
        {u"あいか゛うえ", 2, {u"あいか゛う", u"え"}},
        {u"x", 2, {u"x", u""}},
        {u"a(", 2, {u"a", u"("}},
        {u"((", 2, {}},
        {u"abcdef", 3, {u"ab", u"cd", u"ef"}},
        {u"あいうえおか", 3, {u"あい", u"うえ", u"おか"}},
        {u"あい、うえ。おか", 3, {u"あい、", u"うえ。", u"おか"}},
        // The second cut, counted afresh, cannot be made: the third column is empty.
        {u"ab。。。。", 3, {u"ab。。。。", u"", u""}},
        {u"a(((", 3, {u"a", u"(((", u""}},
        {u"あ", 3, {u"あ", u"", u""}},
        // A line end is one character: no cut between its CR and LF.
        {u"ab\r\ncd", 2, {u"ab\r\n", u"cd"}},
        {u"a\r\nb\r\nc\r\nd", 2, {u"a\r\nb\r\n", u"c\r\nd"}},
    };
    for (const auto& c : cases) {
        const std::string text = Sjis(c.text);
        const auto parts = SplitIntoColumns(text, c.columns);
        ASSERT_EQ(parts.has_value(), !c.parts.empty()) << text;
        if (!parts) continue;
        std::vector<std::string> expected;
        for (std::u16string_view p : c.parts)
            expected.push_back(Sjis(p));
        EXPECT_EQ(*parts, expected) << text;
    }
}

TEST(MultiCol, Table) {
    const std::string two = *BuildMultiColumn("abcd", {2, "", ""});
    EXPECT_EQ(two, "<TABLE><TR>\r\n<TD>\r\nab\r\n</TD>\r\n<TD>\r\ncd</TD>\r\n</TR></TABLE>");
    const std::string three = *BuildMultiColumn("abcdef", {3, "10", "90"});
    EXPECT_EQ(three, "<TABLE CELLPADDING=\"10\" WIDTH=\"90%\"><TR>\r\n<TD>\r\nab\r\n</TD>\r\n"
                     "<TD>\r\ncd\r\n</TD>\r\n<TD>\r\nef</TD>\r\n</TR></TABLE>");
    EXPECT_EQ(*BuildMultiColumn("ab", {2, "", "50"}),
              "<TABLE WIDTH=\"50%\"><TR>\r\n<TD>\r\na\r\n</TD>\r\n<TD>\r\nb</TD>\r\n</TR></TABLE>");
    EXPECT_FALSE(BuildMultiColumn("((", {2, "", ""}).has_value());
}

// For random Japanese texts the columns joined give the text back, every cut
// lies between whole characters and obeys the break rules, and no cut is
// refused unless the text ends with an opening character.
TEST(MultiCol, ColumnsJoinedGiveTheTextBack) {
    const std::u16string_view pool[] = {
        u"あ", u"い", u"漢", u"字", u"表", u"ポ", u"ソ", u"－", u"ア", u"ｱ",  u"ｶ",  u"ﾞ",  u"ﾟ",
        u"a",  u"Z",  u"1",  u" ",  u"|",  u"\\", u"。", u"、", u"」", u"「", u"（", u"）", u"　",
        u"(",  u")",  u".",  u",",  u"!",  u"【", u"】", u"・", u"｢",  u"｣",  u"\n", u"゛", u"゜",
    };
    std::mt19937 random(20240615);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    std::uniform_int_distribution<int> length(1, 60);
    for (int round = 0; round < 3000; ++round) {
        std::u16string u;
        for (int i = length(random); i > 0; --i)
            u += pool[pick(random)];
        const std::string text = Sjis(u);
        const std::vector<std::string> chars = CharsOf(text);
        for (int columns : {2, 3}) {
            const auto parts = SplitIntoColumns(text, columns);
            if (!parts) {
                EXPECT_TRUE(IsOpeningChar(chars.back())) << text;
                continue;
            }
            ASSERT_EQ(parts->size(), std::size_t(columns));
            std::string joined;
            std::vector<std::string> partChars;
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const std::string& part = (*parts)[i];
                joined += part;
                for (const std::string& ch : CharsOf(part))
                    partChars.push_back(ch);
                // Each cut obeys the rules: the part before it does not end
                // with an opening character, the one after does not begin
                // with a closing one, a sound mark or the LF of a line end.
                if (i + 1 < parts->size() && !part.empty() && joined.size() < text.size()) {
                    EXPECT_FALSE(IsOpeningChar(CharsOf(part).back())) << text;
                    const std::string next = CharsOf(text.substr(joined.size())).front();
                    EXPECT_FALSE(IsClosingChar(next)) << text;
                    for (std::u16string_view mark : {u"ﾞ", u"ﾟ", u"゛", u"゜"})
                        EXPECT_NE(next, Sjis(mark)) << text;
                    EXPECT_NE(next, "\n") << text;
                }
            }
            EXPECT_EQ(joined, text);
            EXPECT_EQ(partChars, chars) << text; // no character is split
            // The first column holds at least its share of the bytes.
            EXPECT_GE((*parts)[0].size(), text.size() / columns) << text;
        }
    }
}

} // namespace
} // namespace pcorn
