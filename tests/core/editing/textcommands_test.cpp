#include "editing/MemoryEditor.h"
#include "editing/TextCommands.h"

#include <gtest/gtest.h>

#include <utility>

namespace pcorn {
namespace {

TEST(CopySelection, CaretToEndOfFormerSelection) {
    MemoryEditor e;
    e.setText("abc\x82\xa0xyz");
    e.setSelection(1, 4);
    CopySelection(e);
    EXPECT_EQ(e.clipboard(), "bc\x82\xa0");
    EXPECT_EQ(e.selLength(), 0u);
    EXPECT_EQ(e.caretPos(), 5u);

    e.setSelection(2, 0);
    CopySelection(e);
    EXPECT_EQ(e.caretPos(), 2u);
    EXPECT_EQ(e.text(), "abc\x82\xa0xyz");
}

TEST(LineBreaksTo, AppendsMarkToEveryLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\nb", "a<BR>\r\nb<BR>\r\n"},
        {"a\r\nb\r\n", "a<BR>\r\nb<BR>\r\n"},
        {"a\r\n\r\nb", "a<BR>\r\n<BR>\r\nb<BR>\r\n"},
        {"a\rb\nc", "a<BR>\r\nb<BR>\r\nc<BR>\r\n"},
        {"\r\n", "<BR>\r\n"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(LineBreaksTo(in, "<BR>"), out) << in;
    EXPECT_EQ(LineBreaksTo("x\ny", "<P>"), "x<P>\r\ny<P>\r\n");
}

TEST(CaseConversion, OnlySingleByteLetters) {
    // 0x8A 0x61 is a kanji whose trail byte is "a"; 0x82 0x60 is a
    // full-width letter whose trail byte is "`"; 0xB1 is half-width katakana.
    const char* mixed = "ab\x8A\x61Zz\x82\x60\xB1q";
    EXPECT_EQ(ToUpperSjis(mixed), "AB\x8A\x61ZZ\x82\x60\xB1Q");
    EXPECT_EQ(ToLowerSjis("AB\x8A\x41Zz\xB1Q"), "ab\x8A\x41zz\xB1q");
    // A lead byte without a valid trail byte stands alone; the next byte is
    // a character of its own.
    EXPECT_EQ(ToUpperSjis("\x81\x0a"), "\x81\x0a");
    EXPECT_EQ(ToUpperSjis("x\x81"), "X\x81");
    EXPECT_EQ(ToUpperSjis(""), "");
}

TEST(RebuildLines, CrLfAfterEveryLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb\rc\r\n\n", "a\r\nb\r\nc\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"\x1b$B0!\x1b(B", "\x1b$B0!\x1b(B\r\n"}, // JIS bytes stay raw
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RebuildLines(in), out) << in;
}

} // namespace
} // namespace pcorn
