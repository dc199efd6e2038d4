#include "SiteFixture.h"

#include "site/SiteFind.h"
#include "site/SitePage.h"

using namespace pcorn;

namespace {
// Shift-JIS bytes whose second byte equals an ASCII letter or symbol.
const std::string kI = "\x83\x43";   // イ (second byte "C")
const std::string kTsu = "\x83\x63"; // ツ (second byte "c")
const std::string kHyo = "\x95\x5C"; // 表 (second byte "\")
const std::string kPo = "\x83\x7C";  // ポ (second byte "|")
const std::string kSo = "\x83\x5C";  // ソ (second byte "\")
const std::string kJi = "\x8E\xA6";  // 示
} // namespace

// Letters fold only where they are single-byte characters; a match never
// starts or ends inside a double-byte character.
TEST(SjisWordTest, FindsWholeCharactersOnly) {
    struct Case {
        std::string word;
        std::string text;
        std::vector<std::size_t> found;
    } cases[] = {
        {"abc", "xABC aBc abc", {1, 5, 9}},
        {kI, kTsu + kI, {2}}, // イ is not ツ
        {kTsu, kI + "c" + kTsu, {3}},
        {"c", kTsu + "C", {2}},         // the "c" inside ツ is no letter
        {"\\", kHyo + kSo + "\\", {4}}, // nor the "\" of 表 and ソ
        {"|", kPo + "a|", {3}},
        {"C" + kI, "c" + kI + kTsu + kI, {0}}, // the tail of ツ plus イ is no match
        {kHyo + kJi, "<p>" + kHyo + kJi + "</p>", {3}},
        {"aa", "aaaaa", {0, 2}}, // matches do not overlap
        {"x", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SjisWord(c.word).findAll(c.text), c.found) << c.word << " in " << c.text;
}

TEST(FindInPageTest, OneRowPerLineWithEveryMatchMarked) {
    std::string text = "<title>Page</title>\r\n<p>" + kHyo + "page PAGE</p>\r\n\r\n" + kTsu + "\n";
    std::vector<SiteRow> rows = FindInPage("/s/a.htm", text, SjisWord("page"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[0].text, "<title>Page</title>");
    EXPECT_EQ(SjisWord("page").findAll(rows[0].text), (std::vector<std::size_t>{7}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[1].text, "<p>" + kHyo + "page PAGE</p>");
    EXPECT_EQ(SjisWord("page").findAll(rows[1].text), (std::vector<std::size_t>{5, 10}));
    EXPECT_EQ(rows[1].column, 5u);
    EXPECT_EQ(rows[1].target, "page");
}

TEST(FindInPageTest, ALongLineIsCutAroundTheMatchAtCharacterBoundaries) {
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += kHyo;
    line += "word";
    for (int i = 0; i < 300; ++i)
        line += kHyo;
    std::vector<SiteRow> rows = FindInPage("/s/a.htm", line, SjisWord("WORD"));
    ASSERT_EQ(rows.size(), 1u);
    const std::string& shown = rows[0].text;
    const std::string ellipsis = "\x81\x63"; // …
    EXPECT_TRUE(shown.starts_with(ellipsis + kHyo));
    EXPECT_TRUE(shown.ends_with(kHyo + ellipsis));
    std::vector<std::size_t> marks = SjisWord("WORD").findAll(shown);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(shown.substr(marks[0], 4), "word");
    EXPECT_LT(shown.size(), 600u);
}

// A page in JIS, EUC or UTF-8 is searched in its own characters, its lines as they
// stand.
TEST(SitePageTest, PagesInJisAndEucAreSearchedInTheirCharacters) {
    struct Case {
        const char* code;
        std::string bytes;
        int kanjiCode;
    } cases[] = {
        {"SJIS", "a\r\n" + kHyo + kJi + "\r\n", 0},
        {"JIS", "a\r\n\x1B$BI=<(\x1B(B\r\n", 1},
        {"EUC", "a\r\n\xC9\xBD\xBC\xA8\r\n", 2},
        {"UTF-8", "a\r\n\xE8\xA1\xA8\xE7\xA4\xBA\r\n", 3},
    };
    for (const Case& c : cases) {
        SitePage page;
        page.assign(c.bytes);
        EXPECT_EQ(page.code(), c.kanjiCode) << c.code;
        std::vector<SiteRow> rows = FindInPage("/p.htm", page.text(), SjisWord(kHyo + kJi));
        ASSERT_EQ(rows.size(), 1u) << c.code;
        EXPECT_EQ(rows[0].line, 2) << c.code;
        EXPECT_EQ(rows[0].text, kHyo + kJi) << c.code;
    }
}

// The whole job: pages below the top, in their own codes, unreadable ones
// listed, and a cancelled job stops.
TEST(SiteFindTest, SearchesEveryPageOfTheSite) {
    SiteFolder site;
    site.write("a.htm", "<p>" + kHyo + kJi + "</p>\r\n");
    site.write("sub/b.html", "x\r\n\xC9\xBD\xBC\xA8\r\n"); // EUC
    site.write("c.htm", "<p>\x1B$BI=<(\x1B(B</p>\r\n");    // JIS
    site.write("f.htm", "x\r\ny\r\n<b>表示</b>\r\n");      // UTF-8
    site.write("d.htm", kTsu + kHyo + "\r\n");             // no match
    site.write("g.htm", "\xC3\xA9\r\n");                   // UTF-8, no match
    site.write("e.txt", kHyo + kJi);                       // not a page
    site.link(site.path("nowhere.htm"), "gone.htm");

    SiteFind find(kHyo + kJi, 3);
    find.start(site.root(), kDefaultSitePattern);
    find.wait();
    std::vector<SiteRow> rows = find.takeRows();
    std::map<std::string, SiteRow> byPage;
    for (SiteRow& r : rows)
        byPage[r.page] = r;
    ASSERT_EQ(byPage.size(), 5u);
    EXPECT_EQ(byPage[site.path("f.htm")].line, 3);
    EXPECT_EQ(byPage[site.path("a.htm")].line, 1);
    EXPECT_EQ(byPage[site.path("sub/b.html")].line, 2);
    EXPECT_EQ(byPage[site.path("c.htm")].text, "<p>" + kHyo + kJi + "</p>");
    EXPECT_EQ(byPage[site.path("gone.htm")].line, 0);
    EXPECT_TRUE(byPage[site.path("gone.htm")].reason.starts_with("読み込めません: "));
    SiteProgress progress = find.progress();
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(progress.done, 6u);
    EXPECT_EQ(progress.total, 6u);
}

TEST(SiteFindTest, ACancelledFindStopsBeforeReadingEveryPage) {
    SiteFolder site;
    for (int i = 0; i < 200; ++i)
        site.write("p" + std::to_string(i) + ".htm", "word\r\n");
    SiteFind find("word", 1);
    find.cancel();
    find.start(site.root(), kDefaultSitePattern);
    find.wait();
    EXPECT_TRUE(find.progress().finished);
    EXPECT_LT(find.progress().done, 200u);
    EXPECT_LT(find.takeRows().size(), 200u);
}

// Each match of a word that holds a line end is a row of its own line, the
// row's text the line without its end.
TEST(FindInPageTest, AWordWithALineEndGivesARowForEachMatch) {
    std::vector<SiteRow> rows = FindInPage("/s/a.htm", "a\rb\r\n", SjisWord("\r"));
    ASSERT_EQ(rows.size(), 2u);
    using Row = std::tuple<int, std::size_t, std::string>;
    EXPECT_EQ(Row(rows[0].line, rows[0].column, rows[0].text), Row(1, 1, "a"));
    EXPECT_EQ(Row(rows[1].line, rows[1].column, rows[1].text), Row(2, 1, "b"));
}

// A first byte that stands alone at the cut end is not paired with the "…"
// after it (which would make the "c" of "…" a character of its own).
TEST(FindInPageTest, TheCutEndKeepsALoneFirstByteApartFromTheEllipsis) {
    const std::string shown = "word" + std::string(235, 'x') + "\x83 ";
    std::vector<SiteRow> rows =
        FindInPage("/s/a.htm", shown + std::string(20, 'y'), SjisWord("word"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, shown + "\x81\x63");
    EXPECT_TRUE(SjisWord("c").findAll(rows[0].text).empty());
}

// A hit's row is read back from its page; a page that is gone says why.
TEST(SiteHitReaderTest, ReadsTheRowBackFromThePage) {
    SiteFolder site;
    const std::string text = "x\r\n<p>" + kHyo + "word</p>\r\n";
    const std::string path = site.write("a.htm", text);
    std::vector<SiteHit> hits;
    FindHits(text, SjisWord("WORD"), hits);
    ASSERT_EQ(hits.size(), 1u);
    SiteRow row = SiteHitReader(SjisWord("WORD")).row(path, hits[0]);
    using Row = std::tuple<int, std::size_t, std::string, std::string>;
    EXPECT_EQ(Row(row.line, row.column, row.text, row.target),
              Row(2, 5, "<p>" + kHyo + "word</p>", "word"));
    std::filesystem::remove(path);
    row = SiteHitReader(SjisWord("WORD")).row(path, hits[0]);
    EXPECT_EQ(row.line, 2);
    EXPECT_TRUE(row.text.empty());
    EXPECT_TRUE(row.reason.starts_with("読み込めません: ")) << row.reason;
}
