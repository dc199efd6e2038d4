/*
 * Compares the tags for tables, rows, cells, form fields and frames with exact expected text. The
 * builders take typed values and return a TagPair, whose first half goes before the selection and
 * whose second goes after it. Elements without an end tag leave one half empty: the edit box fills
 * the second, while radio buttons, check boxes and frames fill the first. Empty fields and None
 * alignments leave their attribute out, and the order of attributes is part of what is checked.
 * FrameSizeEntry prepares single sizes in the form that BuildFrameSetElement joins into a list.
 */
#include "dialogs/FormElements.h"
#include "dialogs/TableElements.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

using H = HorizontalAlign;
using V = VerticalAlign;

// WIDTH and HEIGHT get a percent sign after whatever was typed, so "80" becomes "80%". The cell
// builder differs: there "100" stays a plain 100 and a percentage has to be typed. The closing
// boolean of the fields adds the right alignment.
TEST(TableElements, Table) {
    const struct {
        TableFields fields;
        const char* front;
    } cases[] = {
        {{}, "<TABLE>\r\n"},
        {{"1", "2", "3", "80", "50", true},
         "<TABLE BORDER=\"1\" CELLPADDING=\"2\" CELLSPACING=\"3\" WIDTH=\"80%\" HEIGHT=\"50%\" "
         "ALIGN=\"right\">\r\n"},
        {{"", "", "", "80", "", false}, "<TABLE WIDTH=\"80%\">\r\n"},
        {{"", "", "4", "", "100", false}, "<TABLE CELLSPACING=\"4\" HEIGHT=\"100%\">\r\n"},
        // Values are taken as typed: blanks and a typed "%" stay.
        {{" 2 ", "", "", "50%", "", false}, "<TABLE BORDER=\" 2 \" WIDTH=\"50%%\">\r\n"},
    };
    for (const auto& c : cases) {
        const TagPair pair = BuildTableElement(c.fields);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, "</TABLE>");
    }
}

// The two alignments work independently, ALIGN before VALIGN: Right with Middle writes both, None
// with Bottom just VALIGN. Unlike the table tag, the row tag is not followed by a line end.
TEST(TableElements, Row) {
    const struct {
        H horizontal;
        V vertical;
        const char* front;
    } cases[] = {
        {H::None, V::None, "<TR>"},
        {H::Left, V::None, "<TR ALIGN=\"left\">"},
        {H::Center, V::Top, "<TR ALIGN=\"center\" VALIGN=\"top\">"},
        {H::Right, V::Middle, "<TR ALIGN=\"right\" VALIGN=\"middle\">"},
        {H::None, V::Bottom, "<TR VALIGN=\"bottom\">"},
        {H::None, V::BaseLine, "<TR VALIGN=\"baseline\">"},
    };
    for (const auto& c : cases) {
        const TagPair pair = BuildTableRowElement(c.horizontal, c.vertical);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, "</TR>");
    }
}

// headerCell switches the start and end tag together, which is why the end tag is part of the row
// here and a constant in the other table tests. A colour gains a "#" but keeps its typed case, as
// "00ff00" shows.
TEST(TableElements, Cell) {
    const struct {
        // The row that starts with a plain true fills the members by position, so moving or
        // inserting a member in CellFields shifts its values. Rows that name members must follow
        // the declaration order to compile.
        CellFields fields;
        const char* front;
        const char* back;
    } cases[] = {
        {{}, "<TD>", "</TD>"},
        {{.headerCell = true}, "<TH>", "</TH>"},
        // The attributes come in the order ALIGN, VALIGN, NOWRAP, spans, sizes, colour.
        {{.horizontal = H::Center, .vertical = V::Bottom, .noWrap = true, .cols = "2"},
         "<TD ALIGN=\"center\" VALIGN=\"bottom\" NOWRAP COLSPAN=\"2\">",
         "</TD>"},
        {{true, H::Left, V::Top, false, "3", "2", "100", "20", "FF0000"},
         "<TH ALIGN=\"left\" VALIGN=\"top\" ROWSPAN=\"3\" COLSPAN=\"2\" WIDTH=\"100\" "
         "HEIGHT=\"20\" BGCOLOR=\"#FF0000\">",
         "</TH>"},
        {{.vertical = V::Middle, .color = "00ff00"},
         "<TD VALIGN=\"middle\" BGCOLOR=\"#00ff00\">",
         "</TD>"},
        {{.horizontal = H::Right, .width = "50%"}, "<TD ALIGN=\"right\" WIDTH=\"50%\">", "</TD>"},
    };
    for (const auto& c : cases) {
        const TagPair pair = BuildCellElement(c.fields);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, c.back);
    }
}

// TYPE is written even when all fields are empty: "text" by default, "password" when that flag is
// set. The value is copied byte for byte, with its blanks and in its Shift-JIS form.
TEST(FormElements, EditBoxGoesAfterTheSelection) {
    const struct {
        EditBoxFields fields;
        const char* back;
    } cases[] = {
        {{}, "<INPUT TYPE=\"text\">"},
        // Shift-JIS "初期値" as the window hands it over.
        {{"n", "\x8F\x89\x8A\xFA\x92\x6C", "20", "40", false},
         "<INPUT TYPE=\"text\" NAME=\"n\" VALUE=\"\x8F\x89\x8A\xFA\x92\x6C\" SIZE=\"20\" "
         "MAXLENGTH=\"40\">"},
        {{.maxLength = "8", .password = true}, "<INPUT TYPE=\"password\" MAXLENGTH=\"8\">"},
        {{.value = " a ", .size = "5"}, "<INPUT TYPE=\"text\" VALUE=\" a \" SIZE=\"5\">"},
    };
    for (const auto& c : cases) {
        const TagPair pair = BuildEditBoxElement(c.fields);
        EXPECT_EQ(pair.first, "");
        EXPECT_EQ(pair.second, c.back);
    }
}

// The first boolean chooses a check box over a radio button and the last one adds CHECKED; both
// work without a name or value.
TEST(FormElements, RadioAndCheckBoxGoBeforeTheSelection) {
    const struct {
        RadioFields fields;
        const char* front;
    } cases[] = {
        {{}, "<INPUT TYPE=\"radio\">"},
        {{true, "", "", false}, "<INPUT TYPE=\"checkbox\">"},
        {{false, "q", "yes", true}, "<INPUT TYPE=\"radio\" NAME=\"q\" VALUE=\"yes\" CHECKED>"},
        {{true, "", "v", true}, "<INPUT TYPE=\"checkbox\" VALUE=\"v\" CHECKED>"},
    };
    for (const auto& c : cases) {
        const TagPair pair = BuildRadioElement(c.fields);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, "");
    }
}

// A size gets a percent sign unless it is a lone "*" or already ends in "%". So "30" becomes "30%"
// and "2*" becomes "2*%", while "25%" stays. A blank counts as typed text; an empty string adds no
// entry.
TEST(FormElements, FrameSizes) {
    const struct {
        const char* typed;
        const char* entry; // nullptr: nothing is added
    } cases[] = {
        {"", nullptr},  {"30", "30%"}, {"*", "*"},  {"2*", "2*%"},
        {"25%", "25%"}, {"%", "%"},    {" ", " %"}, {"**", "**%"},
    };
    for (const auto& c : cases) {
        const auto entry = FrameSizeEntry(c.typed);
        // This has to stop the test on a mismatch: past it, a returned entry implies a non-null
        // expected string, and comparing a std::string with a null pointer would be undefined.
        ASSERT_EQ(entry.has_value(), c.entry != nullptr) << c.typed;
        if (entry) {
            EXPECT_EQ(*entry, c.entry) << c.typed;
        }
    }

    // The sizes are joined with commas exactly as given, with no percent sign added at this stage.
    // An empty list still writes the attribute, with an empty value.
    const struct {
        FrameDivision division;
        std::vector<std::string> sizes;
        const char* front;
    } sets[] = {
        {FrameDivision::Cols, {"30%", "*", "2*%"}, "<FRAMESET COLS=\"30%,*,2*%\">\r\n"},
        {FrameDivision::Rows, {"50%"}, "<FRAMESET ROWS=\"50%\">\r\n"},
        {FrameDivision::Rows, {}, "<FRAMESET ROWS=\"\">\r\n"},
        {FrameDivision::Cols, {}, "<FRAMESET COLS=\"\">\r\n"},
    };
    for (const auto& c : sets) {
        const TagPair pair = BuildFrameSetElement(c.division, c.sizes);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, "</FRAMESET>");
    }
}

// A margin typed as "0" counts as filled in and is written; an empty one is left out.
TEST(FormElements, Frame) {
    const struct {
        FrameFields fields;
        const char* front;
    } cases[] = {
        {{.url = "a.htm"}, "<FRAME SRC=\"a.htm\">"},
        {{"menu/b.html", "left", "4", "6", true},
         "<FRAME SRC=\"menu/b.html\" NAME=\"left\" MARGINWIDTH=\"4\" MARGINHEIGHT=\"6\" "
         "NORESIZE>"},
        {{.url = "c.htm", .marginHeight = "0"}, "<FRAME SRC=\"c.htm\" MARGINHEIGHT=\"0\">"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(FrameHasUrl(c.fields));
        const TagPair pair = BuildFrameElement(c.fields);
        EXPECT_EQ(pair.first, c.front);
        EXPECT_EQ(pair.second, "");
    }
    // The url alone decides: a frame with a name but no url does not pass.
    EXPECT_FALSE(FrameHasUrl({.name = "x"}));
}

} // namespace
} // namespace pcorn
