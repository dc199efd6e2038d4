#include "dialogs/DelimitedText.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(DelimitedText, FieldRules) {
    using Fields = std::vector<std::string>;
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {}},
        {"\t \t", {" "}}, // the blank is text, the tabs are skipped
        // A quoted field keeps its comma and its blank; "|" becomes a blank.
        {"\"x, y\",p|q", {"x, y", "p q"}},
        {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
        {"\"\",x", {"", "x"}},
        {"\"open", {"open"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"a, ,b", {"a", " ", "b"}},
        {"a b , c", {"a b ", " c"}},
        {"a\tb\t\tc", {"a", "b", "c"}},
        {"\t\ta\t", {"a"}},
        {"a\t,\tb", {"a", "b"}},
        {"a\x01"
         "b",
         {"a", "b"}},
        // Second bytes equal to "|" and "\" stay inside their characters
        // ("ポ" 83 7C, "表" 95 5C, "－" 81 7C), a lone "|" becomes a blank.
        {"\x83\x7C,\x95\x5C|\x81\x7C", {"\x83\x7C", "\x95\x5C \x81\x7C"}},
        // A lead byte before a comma or a blank stands alone; the comma still
        // separates and the blank stays a blank.
        {"\x83,x", {"\x83", "x"}},
        {"\x8A A", {"\x8A A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDelimitedLine(c.line), c.fields) << c.line;
    // NUL is not a control character that separates: it is text.
    EXPECT_EQ(SplitDelimitedLine(std::string_view("a\0b,c", 5)),
              (Fields{std::string("a\0b", 3), "c"}));
}

TEST(DelimitedText, LinesAndColumns) {
    using Fields = std::vector<std::string>;
    DelimitedTable t = ParseDelimitedText("a,b\r\nc\nd,e,f\rg");
    EXPECT_EQ(t.rows, (Rows{{"a", "b"}, {"c"}, {"d", "e", "f"}, {"g"}}));
    EXPECT_EQ(t.columns, 3u);

    // A line end at the end starts no further line; a blank line is an empty row.
    t = ParseDelimitedText("x\r\n\r\ny\r\n");
    EXPECT_EQ(t.rows, (Rows{{"x"}, {}, {"y"}}));
    EXPECT_EQ(t.columns, 1u);

    t = ParseDelimitedText("");
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(t.columns, 0u);

    t = ParseDelimitedText("\r\n");
    EXPECT_EQ(t.rows, (Rows{Fields{}}));
    EXPECT_EQ(t.columns, 0u);

    // Bytes that are not Shift-JIS (UTF-8 here, and a lone lead byte at the
    // very end) load as they are.
    t = ParseDelimitedText("\xE8\xA1\xA8,\xFF\xFE\n\x81");
    EXPECT_EQ(t.rows, (Rows{{"\xE8\xA1\xA8", "\xFF\xFE"}, {"\x81"}}));
    EXPECT_EQ(t.columns, 2u);
}

} // namespace
} // namespace pcorn
