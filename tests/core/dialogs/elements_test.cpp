/*
 * Pins the exact HTML that the builders behind the formatting and link dialogs make from their
 * fields. A builder returns a pair, the text to go before the selection and the text to go after
 * it, and either half may be empty. Most tests hold a table of fields with the expected pair and
 * give it to RunTable, which calls the builder on each row and passes the result to ExpectPair.
 * The comparison is on whole strings, so the order of attributes, the quotes and the letter case
 * count as well. The remaining checks cover list items, dialog texts and the filter for font
 * names.
 */
#include "dialogs/FormatElements.h"
#include "dialogs/LinkElements.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

// A plain aggregate, so that a table row can write its expected pair as a nested brace list.
struct Expected {
    const char* front;
    const char* back;
};

// Both halves are checked even when the first one differs. The row number is needed because a
// failure is reported at these shared lines, not at the table entry.
void ExpectPair(const TagPair& got, const Expected& want, int row) {
    EXPECT_EQ(got.first, want.front) << "row " << row;
    EXPECT_EQ(got.second, want.back) << "row " << row;
}

// Fields and N are deduced from the table, so a row can be added without changing a count. Build
// has to accept the table's Fields type and return something ExpectPair takes as a TagPair.
template <class Fields, std::size_t N, class Build>
void RunTable(const std::pair<Fields, Expected> (&cases)[N], Build build) {
    for (std::size_t i = 0; i < N; ++i)
        ExpectPair(build(cases[i].first), cases[i].second, int(i));
}

TEST(FormatElements, Header) {
    using enum HAlign;
    // The last row passes empty braces and so pins the default member values of HeaderFields.
    const std::pair<HeaderFields, Expected> cases[] = {
        {{2, Left}, {"<H2>", "</H2>"}}, // left writes no ALIGN
        {{1, Center}, {"<H1 ALIGN=\"center\">", "</H1>"}},
        {{6, Right}, {"<H6 ALIGN=\"right\">", "</H6>"}},
        {{}, {"<H3>", "</H3>"}}, // the first use: level 3, left
    };
    RunTable(cases, BuildHeader);
}

// The alignment left out here is Center, where BuildHeader leaves out Left. The same Left gives no
// ALIGN on a heading but ALIGN="left" on a rule, so the two cannot share one default.
TEST(FormatElements, HorizontalRule) {
    using enum HAlign;
    const std::pair<LineFields, Expected> cases[] = {
        {{"", "", Center, false}, {"", "<HR>"}}, // after the selection
        {{"3", "50%", Center, false}, {"", "<HR SIZE=\"3\" WIDTH=\"50%\">"}},
        {{"", "300", Left, true}, {"", "<HR WIDTH=\"300\" ALIGN=\"left\" NOSHADE>"}},
        {{"2", "", Right, false}, {"", "<HR SIZE=\"2\" ALIGN=\"right\">"}},
        {{" 1 ", "", Center, true}, {"", "<HR SIZE=\" 1 \" NOSHADE>"}}, // as typed
    };
    RunTable(cases, BuildLine);
}

// The flag in front decides whether the number after it is written: {false, 5} drops the 5. A
// colour gets a "#" only if it has none, so "FF0000" and "#00FF00" both end up with exactly one.
TEST(FormatElements, Font) {
    const std::pair<FontSizeFields, Expected> cases[] = {
        {{false, 5, "", ""}, {"<FONT>", "</FONT>"}}, // a size button without the box: no SIZE
        {{true, 7, "", ""}, {"<FONT SIZE=\"7\">", "</FONT>"}},
        {{true, 1, "FF0000", "ＭＳ 明朝"},
         {"<FONT SIZE=\"1\" COLOR=\"#FF0000\" FACE=\"ＭＳ 明朝\">", "</FONT>"}},
        // A colour typed with its "#" keeps one.
        {{false, 3, "#00FF00", ""}, {"<FONT COLOR=\"#00FF00\">", "</FONT>"}},
        {{false, 3, "", "IPAGothic"}, {"<FONT FACE=\"IPAGothic\">", "</FONT>"}},
    };
    RunTable(cases, BuildFontSize);
}

// Behaviour, direction and alignment are indexes into the dialog's lists, and index 0 writes no
// attribute.
TEST(FormatElements, ScrollingText) {
    // Sets only the three indexes. The text fields keep their defaults, so the short rows also
    // show that an unfilled field writes nothing.
    auto marquee = [](int b, int d, int a) {
        MarqueeFields f;
        f.behavior = b;
        f.direction = d;
        f.align = a;
        return f;
    };
    // Fills every optional field once to pin the full attribute order. The numbers are text and go
    // through as typed, "-1" for LOOP included.
    MarqueeFields all = marquee(3, 2, 3);
    all.backColor = "000080";
    all.width = "200";
    all.height = "20";
    all.vSpace = "1";
    all.hSpace = "2";
    all.loop = "-1";
    all.amount = "6";
    all.delay = "85";
    const std::pair<MarqueeFields, Expected> cases[] = {
        {marquee(0, 0, 0), {"<MARQUEE>", "</MARQUEE>"}},
        {marquee(1, 1, 1),
         {"<MARQUEE BEHAVIOR=\"scroll\" DIRECTION=\"left\" ALIGN=\"top\">", "</MARQUEE>"}},
        {marquee(2, 0, 2), {"<MARQUEE BEHAVIOR=\"slide\" ALIGN=\"middle\">", "</MARQUEE>"}},
        {all,
         {"<MARQUEE BEHAVIOR=\"alternate\" DIRECTION=\"right\" ALIGN=\"bottom\" "
          "BGCOLOR=\"#000080\" WIDTH=\"200\" HEIGHT=\"20\" VSPACE=\"1\" HSPACE=\"2\" LOOP=\"-1\" "
          "SCROLLAMOUNT=\"6\" SCROLLDELAY=\"85\">",
          "</MARQUEE>"}},
        {marquee(-1, 9, 4), {"<MARQUEE>", "</MARQUEE>"}}, // no such item: nothing
    };
    RunTable(cases, BuildMarquee);
    // The item texts must stay in step with the indexes used above. Direction 1 reads "from right
    // to left" and writes DIRECTION="left"; alignment 3 reads "bottom" and writes ALIGN="bottom".
    // Four behaviours make 3 the last valid index.
    EXPECT_EQ(MarqueeBehaviorItems().size(), 4u);
    EXPECT_STREQ(MarqueeDirectionItems()[1], "右から左へ");
    EXPECT_STREQ(MarqueeAlignItems()[3], "下部");
}

TEST(FormatElements, PageBody) {
    BodyFields colours;
    colours.backColor = "FFFFFF";
    colours.textColor = "000000";
    colours.linkColor = "0000FF";
    colours.vLinkColor = "800080";
    colours.aLinkColor = "FF0000";
    BodyFields fixedOnly;
    fixedOnly.noScroll = true;
    // Copied after the five colours are set, so this row expects them all behind BACKGROUND and
    // BGPROPERTIES.
    BodyFields both = colours;
    both.image = "img/背景.gif";
    both.noScroll = true;
    const std::pair<BodyFields, Expected> cases[] = {
        {{}, {"<BODY>", "</BODY>"}},
        {fixedOnly, {"<BODY BGPROPERTIES=\"fixed\">", "</BODY>"}}, // also without an image
        {colours,
         {"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\" "
          "ALINK=\"#FF0000\">",
          "</BODY>"}},
        {both,
         {"<BODY BACKGROUND=\"img/背景.gif\" BGPROPERTIES=\"fixed\" BGCOLOR=\"#FFFFFF\" "
          "TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\" ALINK=\"#FF0000\">",
          "</BODY>"}},
    };
    RunTable(cases, BuildBody);
}

// Only the first character decides: a leading "@", "$", "%" or "&" removes the name, while "A@b"
// stays. Empty names go too, and the rest keep their order.
TEST(FormatElements, FontListLeavesOutSpecialNames) {
    const std::vector<std::string> families = {"IPAGothic", "@IPAGothic", "$Sys",      "%x",
                                               "&amp",      "",           "Noto Sans", "A@b"};
    EXPECT_EQ(ListedFontNames(families),
              (std::vector<std::string>{"IPAGothic", "Noto Sans", "A@b"}));
}

// HREF is written in every case, TARGET only when it has text. BuildLink takes two strings instead
// of one fields value, so the rows are run by a loop here and not by RunTable.
TEST(LinkElements, Link) {
    const struct {
        const char* url;
        const char* target;
        Expected want;
    } cases[] = {
        {"http://example.jp/", "", {"<A HREF=\"http://example.jp/\">", "</A>"}},
        {"b.htm", "_blank", {"<A HREF=\"b.htm\" TARGET=\"_blank\">", "</A>"}},
        {"", "", {"<A HREF=\"\">", "</A>"}}, // an empty URL keeps its attribute
        {"", "main", {"<A HREF=\"\" TARGET=\"main\">", "</A>"}},
        // A typed double quote cannot end the value; "&" and "<" stay as typed.
        {"a\"b", "x\"", {"<A HREF=\"a&quot;b\" TARGET=\"x&quot;\">", "</A>"}},
        {"a.cgi?x=1&y=<", "", {"<A HREF=\"a.cgi?x=1&y=<\">", "</A>"}},
    };
    for (int i = 0; const auto& c : cases)
        ExpectPair(BuildLink(c.url, c.target), c.want, i++);
}

// The "#" is added by the builder, so the marker name is passed without it. An empty name still
// gives a link, to "#" alone.
TEST(LinkElements, MarkerLink) {
    ExpectPair(BuildMarkerLink("top"), {"<A HREF=\"#top\">", "</A>"}, 0);
    ExpectPair(BuildMarkerLink(""), {"<A HREF=\"#\">", "</A>"}, 1);
}

TEST(LinkElements, Image) {
    using enum ImageAlign;
    // Leaves the other fields at their defaults, so the rows built from it alone expect just SRC
    // and, unless the alignment is None, ALIGN.
    auto image = [](const char* src, ImageAlign align) {
        ImageFields f;
        f.src = src;
        f.align = align;
        return f;
    };
    ImageFields all = image("pics/Logo.GIF", Left);
    all.alt = "ロゴ";
    // "0" is text and not an empty field, so BORDER="0" has to appear in the tag.
    all.border = "0";
    all.width = "88";
    all.height = "31";
    all.vSpace = "4";
    all.hSpace = "5";
    const std::pair<ImageFields, Expected> cases[] = {
        {image("a.gif", None), {"", "<IMG SRC=\"a.gif\">"}}, // after the selection
        // The file name keeps its case.
        {image("Img/Logo.GIF", Top), {"", "<IMG SRC=\"Img/Logo.GIF\" ALIGN=\"top\">"}},
        {image("a.gif", Middle), {"", "<IMG SRC=\"a.gif\" ALIGN=\"middle\">"}},
        {image("a.gif", Bottom), {"", "<IMG SRC=\"a.gif\" ALIGN=\"bottom\">"}},
        {image("a.gif", Right), {"", "<IMG SRC=\"a.gif\" ALIGN=\"right\">"}},
        {all,
         {"", "<IMG SRC=\"pics/Logo.GIF\" ALT=\"ロゴ\" BORDER=\"0\" ALIGN=\"left\" WIDTH=\"88\" "
              "HEIGHT=\"31\" VSPACE=\"4\" HSPACE=\"5\">"}},
    };
    RunTable(cases, BuildImage);
}

// The flag in front selects the element. An applet names its file in CODE and encloses the
// selection, with a CR LF after the opening tag; a plug-in names it in SRC and has no closing tag.
// An empty file name drops the attribute, unlike the empty HREF of BuildLink.
TEST(LinkElements, AppletAndPlugin) {
    const std::pair<ObjectFields, Expected> cases[] = {
        {{false, "Clock.class", "100", "50"},
         {"<APPLET CODE=\"Clock.class\" WIDTH=\"100\" HEIGHT=\"50\">\r\n", "</APPLET>"}},
        {{false, "", "", ""}, {"<APPLET>\r\n", "</APPLET>"}},
        // A plug-in goes before the selected text, with nothing behind it.
        {{true, "movie.mov", "", "240"}, {"<EMBED SRC=\"movie.mov\" HEIGHT=\"240\">", ""}},
        {{true, "", "", ""}, {"<EMBED>", ""}},
    };
    RunTable(cases, BuildJavaApp);
    // The same flag picks the dialog's texts, so false must mean the applet here as it does in the
    // table.
    EXPECT_STREQ(JavaAppTexts(false).caption, "Java アプレット");
    EXPECT_STREQ(JavaAppTexts(true).fileLabel, "Plug-in データファイル名(&N):");
}

} // namespace
} // namespace pcorn
