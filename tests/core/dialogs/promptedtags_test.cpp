/*
 * Pins the exact text that the prompted commands produce, the table that describes those commands,
 * and the escaping of special characters. A command and up to three typed values go through
 * BuildPromptedElement, which gives back a front and a back string; the back is empty for elements
 * with no end tag. Table entry, lookup and prompts are then checked against one another, so that a
 * command, its number of fields and its prompts cannot drift apart.
 */
#include "dialogs/PromptedTags.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

using enum PromptedCommand;

// Three values are passed whatever the command reads, so that a row can also show surplus ones
// being ignored. What an empty value does depends on the command: TextBox drops the attribute,
// while ResetButton still writes an empty VALUE.
struct ElementCase {
    PromptedCommand command;
    const char* v1;
    const char* v2;
    const char* v3;
    const char* front;
    const char* back;
};

TEST(PromptedTags, BuildsEachElement) {
    const ElementCase cases[] = {
        {Mail, "a@b.jp", "", "", "<A HREF=\"mailto:a@b.jp\">", "</A>"},
        {Mail, "", "", "", "<A HREF=\"mailto:\">", "</A>"},
        {Marker, "top", "", "", "<A NAME=\"top\">", "</A>"},
        {Form, "/cgi/x", "", "", "<FORM ACTION=\"/cgi/x\" METHOD=\"post\">\r\n", "</FORM>"},
        {SendButton, "送", "", "", "<INPUT TYPE=\"submit\" VALUE=\"送\">", ""},
        {ResetButton, "", "", "", "<INPUT TYPE=\"reset\" VALUE=\"\">", ""},
        {TextBox, "t", "40", "5", "<TEXTAREA NAME=\"t\" COLS=\"40\" ROWS=\"5\">", "</TEXTAREA>"},
        {TextBox, "", "", "", "<TEXTAREA>", "</TEXTAREA>"},
        {TextBox, "", "", "5", "<TEXTAREA ROWS=\"5\">", "</TEXTAREA>"},
        {HiddenInput, "", "v", "", "<INPUT TYPE=\"hidden\" VALUE=\"v\">", ""},
        {HiddenInput, "n", "v", "", "<INPUT TYPE=\"hidden\" NAME=\"n\" VALUE=\"v\">", ""},
        {ImageMap, "m", "a.gif", "", "<INPUT TYPE=\"image\" NAME=\"m\" SRC=\"a.gif\">", ""},
        {ListBox, "l", "3", "", "<SELECT NAME=\"l\" SIZE=\"3\">\r\n", "</SELECT>"},
        {ListBoxItem, "1", "", "", "<OPTION VALUE=\"1\">", ""},
        {TargetFrame, "main", "", "", "<BASE TARGET=\"main\">", ""},
        {JavaParam, "p", "", "", "<PARAM NAME=\"p\">\r\n", ""},
        // Values are used as typed, blanks included; a double quote, which
        // would end the value, is written as its reference.
        {Marker, " a\"b ", "", "", "<A NAME=\" a&quot;b \">", "</A>"},
        {HiddenInput, "n", "\"q\"", "",
         "<INPUT TYPE=\"hidden\" NAME=\"n\" VALUE=\"&quot;q&quot;\">", ""},
        // Values beyond the command's field count are not part of the result.
        {ListBoxItem, "", "left over", "left over", "<OPTION>", ""},
        {Mail, "x", "left over", "", "<A HREF=\"mailto:x\">", "</A>"},
    };
    for (const ElementCase& c : cases) {
        auto [front, back] = BuildPromptedElement(c.command, c.v1, c.v2, c.v3);
        EXPECT_EQ(front, c.front) << PromptedTagFor(c.command).menuItem;
        EXPECT_EQ(back, c.back) << PromptedTagFor(c.command).menuItem;
    }
}

TEST(PromptedTags, TableCoversTwelveCommandsWithTheirPrompts) {
    ASSERT_EQ(PromptedTags().size(), 12u);
    for (const PromptedTagSpec& entry : PromptedTags()) {
        // Addresses are compared, not contents: the lookup must return the very entry in the
        // table. This also rules out two entries for one command, since a single result cannot
        // have both addresses.
        EXPECT_EQ(&PromptedTagFor(entry.command), &entry);
        PromptRequest r = PromptFor(entry.command);
        // Prompts are filled from the front without gaps: with a fieldCount of 2, prompts 0 and 1
        // hold text and prompt 2 is empty.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.prompts[i].empty(), i >= r.fieldCount) << entry.menuItem << " " << i;
    }
    PromptRequest java = PromptFor(JavaParam);
    EXPECT_EQ(java.caption, "Java パラメータ");
    EXPECT_EQ(java.fieldCount, 2);
    EXPECT_EQ(java.prompts[1], "パラメータ値(&V):");
    PromptRequest text = PromptFor(TextBox);
    EXPECT_EQ(text.caption, "複数行入力枠");
    EXPECT_EQ(text.prompts[2], "入力枠の行数:");
}

// When characters are replaced one kind after another, the ampersand must go first, or the "&lt;"
// made from a "<" would itself turn into "&amp;lt;". Text that is already escaped gets escaped
// again, so a second pass changes the result.
TEST(SpecialChars, EscapesAmpersandFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<b&\"c\">", "a&lt;b&amp;&quot;c&quot;&gt;"},
        {"&amp;", "&amp;amp;"},
        {"", ""},
        {"\x8A\x61 plain", "\x8A\x61 plain"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(EscapeSpecialChars(in), out) << in;
    PromptRequest r = SpecialCharsPrompt();
    EXPECT_EQ(r.caption, "特殊文字の入力");
    // In label text a single & marks the shortcut letter, as in (&V) above, so the doubled one
    // stands for one visible ampersand.
    EXPECT_EQ(r.prompts[0], "特殊文字 \" && < > を含む語を入力してください:");
    EXPECT_EQ(r.fieldCount, 1);
}

} // namespace
} // namespace pcorn
