#include "links/LinkScanner.h"

#include <gtest/gtest.h>

using namespace pcorn;

namespace {

using Lists = std::vector<std::vector<std::string>>;

Lists Scan(std::string_view text, const LinkFilter& f = {}) {
    LinkList l = ScanLinks(text, f);
    return Lists(std::begin(l.entries), std::end(l.entries));
}

std::vector<std::string> In(std::string_view text, LinkCategory c, const LinkFilter& f = {}) {
    return ScanLinks(text, f)[c];
}

} // namespace

TEST(ScanLinks, ClassifiesQuotedTextsByPrefixAndExtension) {
    using C = LinkCategory;
    struct Case {
        const char* text;
        C category;
        std::vector<std::string> expected;
    } cases[] = {
        {"<A HREF=page.htm>", C::Html, {}},                 // no quotes
        {"<A HREF=\" b.HTML \r\n\">", C::Html, {"b.HTML"}}, // trimmed, ext case
        {"\"https://x.jp/a.gif\" \"HTTPS:y\"", C::Url, {"https://x.jp/a.gif", "HTTPS:y"}},
        {"\"https://x.jp/a.gif\"", C::Image, {}}, // taken by the URL rule
        {"\"httpx://x.jp/\" \"https//x.jp/\"", C::Url, {}},
        {"\"FTP://x.jp/\" \"news:fj\"", C::Url, {"FTP://x.jp/", "news:fj"}},
        // Fragments and queries: classified by the part before them, listed
        // as written; two fragments of one page are two entries.
        {"\"a.htm#top\" \"a.htm#end\" \"#top\" \"q.HTML?a=b#c\"",
         C::Html,
         {"a.htm#top", "a.htm#end", "q.HTML?a=b#c"}},
        {"\"p.gif?v=2.htm\" \"d/\x83\x41.jpg#x\"", C::Image, {"p.gif?v=2.htm", "d/\x83\x41.jpg#x"}},
        {"\"find.cgi?f=a.htm\" \"?.htm\" \"x#.htm\"", C::Html, {}},
        {"\"get.EXE?dl=1\"", C::Execute, {"get.EXE?dl=1"}},
        {"<P ALIGN=\"center\">", C::Other, {}},
        {"plain \"notes.txt\" text", C::Other, {"notes.txt"}}, // outside a tag
        {"\"dir.htm/x\"", C::Html, {}},                        // "/" stays in the extension
        {"\"a.b\\c.htm\" \"c:x.htm\"", C::Html, {"a.b\\c.htm", "c:x.htm"}},
        {"\"x.htm\\y\"", C::Html, {}}, // "\" after the dot: no extension
        {"\"a.class\"", C::Applet, {"a.class"}},
        {"\"m.mpg\" \"s.MID\"", C::Video, {"m.mpg"}},
        {"\"s.MID\"", C::Sound, {"s.MID"}},
        {"\"a.lzh\" \"b.EXE\"", C::Execute, {"a.lzh", "b.EXE"}},
        {"\"w.wrz\"", C::Other, {"w.wrz"}},
        {"\"MailTo:me@x.com\"", C::Mail, {"me@x.com"}},
        {"\"a.htm\" \"b.htm", C::Html, {"a.htm"}}, // unclosed quote
        {"\"\"", C::Html, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(In(c.text, c.category), c.expected) << c.text;
}

TEST(ScanLinks, StrayQuoteShiftsThePairing) {
    // The quote of 5" pairs with the opening quote of the HREF value.
    EXPECT_EQ(In("5\" <A HREF=\"a.htm\">", LinkCategory::Html), std::vector<std::string>{});
    EXPECT_EQ(In("<A HREF=\"a.htm\">\"b.gif\"", LinkCategory::Image),
              std::vector<std::string>{"b.gif"});
}

TEST(ScanLinks, DuplicatesIgnoreCaseAndKeepFirstAsWritten) {
    EXPECT_EQ(In("\"Top.HTM\" \"top.htm\" \"TOP.htm\" \"b.htm\"", LinkCategory::Html),
              (std::vector<std::string>{"Top.HTM", "b.htm"}));
    // Kana whose second bytes differ only as ASCII letters do (0x41 / 0x61)
    // are different characters.
    EXPECT_EQ(In("\"\x83\x41.htm\" \"\x83\x61.htm\"", LinkCategory::Html),
              (std::vector<std::string>{"\x83\x41.htm", "\x83\x61.htm"}));
}

TEST(ScanLinks, RepeatedHttpImageFallsThroughOnceToImages) {
    Lists l = Scan("\"http://x.jp/a.gif\" \"HTTP://x.jp/A.GIF\" \"http://x.jp/a.gif\"");
    Lists expected(kLinkCategoryCount);
    expected[static_cast<int>(LinkCategory::Url)] = {"http://x.jp/a.gif"};
    expected[static_cast<int>(LinkCategory::Image)] = {"HTTP://x.jp/A.GIF"};
    EXPECT_EQ(l, expected);
}

TEST(ScanLinks, SwitchedOffCategoriesFallThrough) {
    LinkFilter noUrl;
    noUrl.ShowList_URL = false;
    EXPECT_EQ(In("\"http://x.jp/i.htm\"", LinkCategory::Html, noUrl),
              std::vector<std::string>{"http://x.jp/i.htm"});
    EXPECT_TRUE(In("\"http://x.jp/\"", LinkCategory::Url, noUrl).empty());

    LinkFilter noMail;
    noMail.ShowList_Mail = false;
    EXPECT_EQ(Scan("\"mailto:me@x.com\"", noMail), Lists(kLinkCategoryCount));

    // A mail address listed twice is dropped the second time, not passed on.
    LinkFilter all;
    EXPECT_EQ(Scan("\"mailto:a@x.txt\" \"mailto:A@x.txt\"", all)[4],
              std::vector<std::string>{"a@x.txt"});
    EXPECT_TRUE(In("\"mailto:a@x.txt\" \"mailto:A@x.txt\"", LinkCategory::Other).empty());
}

TEST(ScanLinks, RepeatedHttpsPageFallsThroughToItsExtension) {
    Lists l = Scan("\"https://x.jp/a.htm#top\" \"https://x.jp/a.htm#top\"");
    Lists expected(kLinkCategoryCount);
    expected[static_cast<int>(LinkCategory::Url)] = {"https://x.jp/a.htm#top"};
    expected[static_cast<int>(LinkCategory::Html)] = {"https://x.jp/a.htm#top"};
    EXPECT_EQ(l, expected);
}

TEST(LinkFilePart, BeforeFirstFragmentOrQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.htm", "a.htm"},
        {"a.htm#top", "a.htm"},
        {"q.htm?a=b#c", "q.htm"},
        {"q.htm#c?a=b", "q.htm"},
        {"#top", ""},
        {"", ""},
        {"long/folder/name.html#x", "long/folder/name.html"},
        {"\x83\x40\x83\x7E.htm?x", "\x83\x40\x83\x7E.htm"}, // trail bytes 0x40, 0x7E
    };
    for (const auto& [text, part] : cases)
        EXPECT_EQ(LinkFilePart(text), part) << text;
}

TEST(IsUrlLink, UrlPrefixesInAnyCase) {
    for (const char* url :
         {"http://a", "HTTPS://a", "ftp:", "Telnet:x", "gopher:", "wais:", "news:fj"})
        EXPECT_TRUE(IsUrlLink(url)) << url;
    for (const char* other : {"", "http", "https", "httpx:", "mailto:a@b", "file:///a", "a.htm"})
        EXPECT_FALSE(IsUrlLink(other)) << other;
}

TEST(LinkExtension, FromLastDotUnlessBackslashOrColonFollows) {
    EXPECT_EQ(LinkExtension("a.b.GIF"), ".gif");
    EXPECT_EQ(LinkExtension("noext"), "");
    EXPECT_EQ(LinkExtension("a.htm:1"), "");
    EXPECT_EQ(LinkExtension("x.y/z"), ".y/z");
}

TEST(DocumentTitle, TitleBytesOrNone) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"<html><Title> \x8C\x8E\x8A\xD4 </tItLe>", std::string("\x8C\x8E\x8A\xD4")},
        {"<TITLE>a</TITLE><TITLE>b</TITLE>", std::string("a")},
        {"no title here", std::nullopt},
        {"<TITLE>unclosed", std::nullopt},
        {"<TITLE></TITLE>", std::nullopt},
        {"<TITLE> \r\n </TITLE>", std::string()},
        {"</TITLE>x<TITLE>", std::string()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentTitle(c.text), c.expected) << c.text;
}
