/*
 * Covers two routes to an HTML table: a wizard working on a grid of cells, and the conversion of
 * tab or comma separated text. On the first, DecideGridCount judges a typed row or column count,
 * FitsWizardGrid judges the size of a loaded grid, and BuildWizardTable turns options and cells
 * into text. On the second, DelimitedKindForTag supplies separator and title, HasDelimitedText
 * tells whether there is something to convert, and DelimitedTextToTable does the work. The
 * wizard's table ends with a line end, while converted text has one there just when the selection
 * did.
 */
#include "dialogs/TabToTable.h"
#include "dialogs/TableWiz.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The outer vector holds the rows. Cells are present but empty, so the builder still writes a TD
// pair for each of them.
Rows EmptyCells(std::size_t rows, std::size_t cols) {
    return Rows(rows, std::vector<std::string>(cols));
}

// The grid's size comes from the cell vectors alone; the default options contribute just the
// BORDER attribute.
TEST(TableWizard, UntouchedGridGivesFiveRowsOfFiveEmptyCells) {
    std::string expected = "<TABLE BORDER>\r\n";
    for (int i = 0; i < 5; ++i)
        expected += "<TR><TD></TD><TD></TD><TD></TD><TD></TD><TD></TD></TR>\r\n";
    expected += "</TABLE>\r\n";
    EXPECT_EQ(BuildWizardTable({}, EmptyCells(5, 5)), expected);
}

// Header colours go to the TH cells and data colours to the TD cells. A background is an attribute
// of the cell and so also appears on an empty one, whereas a text colour needs a FONT tag around
// some text.
TEST(TableWizard, OptionsAndCells) {
    const Rows cells = {{"a", ""}, {"", "b"}, {"c", "d"}};
    const struct {
        WizardOptions options;
        const char* table;
    } cases[] = {
        {{},
         "<TABLE BORDER>\r\n<TR><TD>a</TD><TD></TD></TR>\r\n<TR><TD></TD><TD>b</TD></TR>\r\n"
         "<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>\r\n"},
        // Only data row 1 becomes header cells; the data background goes to every TD.
        {{.rowHead = true, .headColor = "FF0000", .dataColor = "00FF00"},
         "<TABLE BORDER>\r\n<TR><TH BGCOLOR=\"#FF0000\">a</TH><TH "
         "BGCOLOR=\"#FF0000\"></TH></TR>\r\n"
         "<TR><TD BGCOLOR=\"#00FF00\"></TD><TD BGCOLOR=\"#00FF00\">b</TD></TR>\r\n"
         "<TR><TD BGCOLOR=\"#00FF00\">c</TD><TD BGCOLOR=\"#00FF00\">d</TD></TR>\r\n</TABLE>\r\n"},
        // Font tags surround texts only; an empty cell stays empty.
        {{"題", true, "80", "0000FF", "FFFFFF", "", ""},
         "<TABLE BORDER WIDTH=\"80%\">\r\n<CAPTION>題</CAPTION>\r\n"
         "<TR><TH><FONT COLOR=\"#0000FF\">a</FONT></TH><TH></TH></TR>\r\n"
         "<TR><TD></TD><TD><FONT COLOR=\"#FFFFFF\">b</FONT></TD></TR>\r\n"
         "<TR><TD><FONT COLOR=\"#FFFFFF\">c</FONT></TD><TD><FONT COLOR=\"#FFFFFF\">d</FONT></TD>"
         "</TR>\r\n</TABLE>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildWizardTable(c.options, cells), c.table);
    // With no rows the table tags remain, each on its own line, and no TR is written.
    EXPECT_EQ(BuildWizardTable({}, {}), "<TABLE BORDER>\r\n</TABLE>\r\n");
}

// A count is an optional sign and digits, with no blanks. Empty text and zero, even "-0", ask for
// nothing; other negative numbers, and digits too long to convert, are NotANumber rather than
// TooLarge. The typed count times the other one may reach 1,000,000: 200000 x 5 just fits, and
// 166667 x 6 = 1,000,002 does not. An other count of 0 is treated as 1, so 1000001 is still
// refused. Above the limit, a count below the current one is accepted.
TEST(TableWizard, CountFields) {
    using A = GridCountAction;
    const struct {
        const char* text;
        // other is the count in the other direction, which multiplies the typed one; current is
        // the count this field stands for now.
        int other, current;
        A action;
        // Carries the new count for Resize and is 0 for the other actions.
        int count;
    } cases[] = {
        {"", 5, 5, A::None, 0},
        {"0", 5, 5, A::None, 0},
        {"-0", 5, 5, A::None, 0},
        {"7", 5, 5, A::Resize, 7},
        {"+3", 5, 5, A::Resize, 3},
        {"007", 5, 5, A::Resize, 7},
        {"abc", 5, 5, A::NotANumber, 0},
        {"1a", 5, 5, A::NotANumber, 0},
        {"2.5", 5, 5, A::NotANumber, 0},
        {" 5", 5, 5, A::NotANumber, 0},
        {"-3", 5, 5, A::NotANumber, 0},
        {"--3", 5, 5, A::NotANumber, 0},
        {"+", 5, 5, A::NotANumber, 0},
        {"\x82\x54", 5, 5, A::NotANumber, 0}, // full-width "５"
        {"99999999999999999999999", 5, 5, A::NotANumber, 0},
        {"200000", 5, 5, A::Resize, 200000},
        {"200001", 5, 5, A::TooLarge, 0},
        {"200000", 0, 5, A::Resize, 200000},
        {"1000001", 0, 5, A::TooLarge, 0},
        {"166666", 6, 5, A::Resize, 166666},
        {"166667", 6, 5, A::TooLarge, 0},
        // A grid loaded larger than the limit may still shrink.
        {"300000", 10, 400000, A::Resize, 300000},
    };
    for (const auto& c : cases) {
        const GridCountChange change = DecideGridCount(c.text, c.other, c.current);
        EXPECT_EQ(change.action, c.action) << c.text;
        EXPECT_EQ(change.count, c.count) << c.text;
    }
}

// The limit is inclusive and concerns the product, whichever side is long: 500,000 x 2 fits,
// 500,001 x 2 = 1,000,002 does not. Zero columns give a product of 0, which fits.
TEST(TableWizard, LoadedGridsKeepToTheCellLimit) {
    const struct {
        std::size_t rows, columns;
        bool fits;
    } cases[] = {
        {1'000'000, 1, true},  {1'000'001, 1, false}, {500'000, 2, true},    {500'001, 2, false},
        {2'000'000, 1, false}, {7, 0, true},          {1, 1'000'001, false}, {1, 1'000'000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsWizardGrid(c.rows, c.columns), c.fits) << c.rows << " x " << c.columns;
}

// A CR LF ends a row and does not open another, so "a", CR LF, CR LF makes two rows, the second
// blank. The header flag turns the first row into TH cells and leaves later rows as TD. Short rows
// are not padded: in "a,b" followed by "c", the second row has one cell.
TEST(DelimitedToTable, RowsAndCells) {
    const struct {
        const char* selection;
        char separator;
        bool header;
        const char* table;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", '\t', false,
         "<TABLE BORDER>\r\n<TR><TD>a</TD><TD>b</TD></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>\r\n"
         "</TABLE>\r\n"},
        {"a\tb\r\nc\td\r\n", '\t', true,
         "<TABLE BORDER>\r\n<TR><TH>a</TH><TH>b</TH></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>\r\n"
         "</TABLE>\r\n"},
        // No line end at the end: none after "</TABLE>".
        {"a,b\r\nc", ',', false,
         "<TABLE BORDER>\r\n<TR><TD>a</TD><TD>b</TD></TR>\r\n<TR><TD>c</TD></TR>\r\n</TABLE>"},
        // A separator as the last byte stays in the last cell.
        {"a,", ',', false, "<TABLE BORDER>\r\n<TR><TD>a,</TD></TR>\r\n</TABLE>"},
        {"a\t", ',', true, "<TABLE BORDER>\r\n<TR><TH>a\t</TH></TR>\r\n</TABLE>"},
        // So does a CR cut off from its LF.
        {"a\r", ',', false, "<TABLE BORDER>\r\n<TR><TD>a\r</TD></TR>\r\n</TABLE>"},
        // The other separator is text.
        {"a,b\tc", '\t', false, "<TABLE BORDER>\r\n<TR><TD>a,b</TD><TD>c</TD></TR>\r\n</TABLE>"},
        {"x", '\t', false, "<TABLE BORDER>\r\n<TR><TD>x</TD></TR>\r\n</TABLE>"},
        // Blank lines are rows of one empty cell, also the last one.
        {"a\r\n\r\nb", ',', false,
         "<TABLE BORDER>\r\n<TR><TD>a</TD></TR>\r\n<TR><TD></TD></TR>\r\n<TR><TD>b</TD></TR>\r\n"
         "</TABLE>"},
        {"a\r\n\r\n", ',', false,
         "<TABLE BORDER>\r\n<TR><TD>a</TD></TR>\r\n<TR><TD></TD></TR>\r\n</TABLE>\r\n"},
        {"a\r\n\r\n", ',', true,
         "<TABLE BORDER>\r\n<TR><TH>a</TH></TR>\r\n<TR><TD></TD></TR>\r\n</TABLE>\r\n"},
        // Double-byte characters pass whole ("ポ" has the second byte 7C).
        {"\x83\x7C,\x95\x5C", ',', false,
         "<TABLE BORDER>\r\n<TR><TD>\x83\x7C</TD><TD>\x95\x5C</TD></TR>\r\n</TABLE>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedTextToTable(c.selection, c.separator, c.header), c.table) << c.selection;
}

TEST(DelimitedToTable, KindsAndNothingToDo) {
    // The null checks on both kinds must end the test on failure, because the lines after them
    // dereference the pointer.
    ASSERT_NE(DelimitedKindForTag(1), nullptr);
    EXPECT_EQ(DelimitedKindForTag(1)->separator, '\t');
    EXPECT_STREQ(DelimitedKindForTag(1)->title, "タブ区切り -> テーブル");
    ASSERT_NE(DelimitedKindForTag(2), nullptr);
    EXPECT_EQ(DelimitedKindForTag(2)->separator, ',');
    EXPECT_STREQ(DelimitedKindForTag(2)->title, "カンマ区切り -> テーブル");
    // A tag with no kind yields null, so a caller has to test the result before using it.
    EXPECT_EQ(DelimitedKindForTag(0), nullptr);

    // A single line end counts as nothing to convert, but two of them already make blank rows. A
    // lone separator counts as text too.
    EXPECT_FALSE(HasDelimitedText(""));
    EXPECT_FALSE(HasDelimitedText("\r\n"));
    EXPECT_TRUE(HasDelimitedText("\r\n\r\n"));
    EXPECT_TRUE(HasDelimitedText(","));
}

} // namespace
} // namespace pcorn
