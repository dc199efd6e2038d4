#include "SiteFixture.h"

#include "links/LinkPath.h"
#include "site/PageMarkers.h"
#include "site/SiteLinkCheck.h"

#include <set>

using namespace pcorn;

namespace {
const std::string kHyo = "\x95\x5C"; // 表 (second byte "\")
const std::string kPo = "\x83\x7C";  // ポ (second byte "|")
} // namespace

TEST(PageMarkersTest, NamesOfATagsAndIdsOfAnyTag) {
    std::string text = "<A NAME=\"top2\"><a href=\"#x\" name='q" + kPo +
                       "'><div ID=plain class=\"id\"><p title=\"id=no\">"
                       "<!-- <a name=\"hidden\"> --><img name=\"notA\"><h2 id=\"" +
                       kHyo + "\">";
    std::vector<std::string> expected = {"plain", "q" + kPo, "top2", kHyo};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PageMarkers(text), expected);
}

TEST(PageMarkersTest, FragmentsAsBrowsersMatchThem) {
    std::vector<std::string> markers = {"Sec", "a b"}; // sorted, as PageMarkers gives them
    EXPECT_TRUE(FragmentFound(markers, "Sec"));
    EXPECT_FALSE(FragmentFound(markers, "sec")); // marker names keep their case
    EXPECT_TRUE(FragmentFound(markers, "a%20b"));
    EXPECT_TRUE(FragmentFound(markers, ""));
    EXPECT_TRUE(FragmentFound(markers, "TOP"));
    EXPECT_FALSE(FragmentFound(markers, "other"));
}

// The link check on a small site: missing files, missing markers within a
// page and in another page, every occurrence listed with its line; pages in
// JIS, EUC and UTF-8 read in their own code; paths with the second byte 0x5C and
// 0x7C resolved by characters.
TEST(SiteLinkCheckTest, ListsEveryBrokenLocalLinkAndMarker) {
    SiteFolder site;
    site.write("表.htm", "<a name=\"here\">"); // file names are UTF-8
    site.write("img/ポ.gif", "GIF");
    site.write("index.htm",
               // A colour value is no link to a marker.
               "<html><body bgcolor=\"#FFFFFF\" text = \"#000000\">\r\n"
               "<a href=\"" +
                   kHyo + ".htm#here\">ok</a> <img src=\"img/" + kPo +
                   ".gif\">\r\n"
                   "<a href=\"missing.htm\">1</a><a href=\"MISSING.HTM\">2</a>\r\n"
                   "<a href=\"#nowhere\">3</a><a href=\"#sec\" id=\"sec\">4</a>\r\n"
                   "<a href=\"" +
                   kHyo +
                   ".htm#gone\">5</a>\r\n"
                   "<a href=\"http://example.com/x.gif\">6</a><a href=\"mailto:a@b.c\">7</a>\r\n");
    // EUC: a missing picture named in kanji (表示.gif) on line 2.
    site.write("sub/euc.html", "<p>\xC9\xBD</p>\r\n<img src=\"\xC9\xBD\xBC\xA8.gif\">\r\n");
    // JIS: the link back to the top folder exists, the marker does not.
    site.write("sub/jis.htm", "\x1B$BI=\x1B(B\r\n<a href=\"../index.htm#top\">"
                              "<a href=\"../index.htm#none\">\r\n");

    // UTF-8: a missing page named in kanji.
    site.write("sub/utf.htm", "<p>表</p>\r\n<a href=\"無い.htm\">\r\n");

    SiteLinkCheck check(2);
    check.start(site.root(), kDefaultSitePattern);
    check.wait();
    std::set<std::tuple<std::string, int, std::string, std::string>> got;
    for (const SiteRow& r : check.takeRows())
        got.insert({r.page.substr(site.root().size() + 1), r.line, SjisToUtf8(r.text), r.reason});
    std::set<std::tuple<std::string, int, std::string, std::string>> expected = {
        {"index.htm", 3, "missing.htm", kReasonMissingFile},
        {"index.htm", 3, "MISSING.HTM", kReasonMissingFile},
        {"index.htm", 4, "#nowhere", kReasonMissingMarker},
        {"index.htm", 5, "表.htm#gone", kReasonMissingMarker},
        {"sub/euc.html", 2, "表示.gif", kReasonMissingFile},
        {"sub/jis.htm", 2, "../index.htm#none", kReasonMissingMarker},
        {"sub/utf.htm", 2, "無い.htm", kReasonMissingFile},
    };
    EXPECT_EQ(got, expected);
}

TEST(SiteLinkCheckTest, ARowSaysWhereToSelectTheLink) {
    PageLinkReport report =
        CheckPageLinks("/nonexistent-pcorn-site/a.htm", "<p>\r\n" + kHyo + "<a href=\" x.htm \">");
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].line, 2);
    EXPECT_EQ(report.rows[0].target, "x.htm");
    EXPECT_EQ(report.rows[0].column, 12u); // after 表, <a href=" and the blank
}
