#include "links/LinkCandidates.h"
#include "links/LinkScanner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace pcorn;

namespace {

using Lists = std::vector<std::vector<std::string>>;

Lists Texts(std::string_view text, const LinkList& l) {
    Lists out;
    for (const auto& entries : l.entries) {
        out.emplace_back();
        for (LinkPlace p : entries)
            out.back().emplace_back(p.in(text));
    }
    return out;
}

// The lists of text by the rule read plainly; the scanner gives the same
// with either candidate search, in one pass and in pieces.
Lists Scan(std::string_view text, const LinkFilter& f = {}) {
    const Lists byRules = Texts(text, ScanLinksByRules(text, f));
    for (unsigned pieces : {1u, 2u, 5u})
        for (CandidateSearch search : {CandidateSearch::Fast, CandidateSearch::Plain})
            EXPECT_EQ(Texts(text, ScanLinks(text, f, search, pieces)), byRules)
                << pieces << " pieces: " << text;
    return byRules;
}

// The places of every list (not only the texts): a scan in pieces must list
// the first occurrence, where it stands.
bool SamePlaces(const LinkList& a, const LinkList& b) {
    for (int c = 0; c < kLinkCategoryCount; ++c)
        if (a.entries[c] != b.entries[c]) return false;
    return true;
}

std::vector<std::string> In(std::string_view text, LinkCategory c, const LinkFilter& f = {}) {
    return Scan(text, f)[static_cast<int>(c)];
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
        {"\"mailto:\" \"MAILTO:\" \"mailto:e\"", C::Mail, {"", "e"}}, // an empty address once
        {"\"a.htm\" \"b.htm", C::Html, {"a.htm"}},                    // unclosed quote
        {"\"\"", C::Html, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(In(c.text, c.category), c.expected) << c.text;
}

TEST(ScanLinks, TodaysFileKindsJoinTheirCategories) {
    using C = LinkCategory;
    const std::pair<C, std::vector<std::string>> cases[] = {
        {C::Image, {"a.png", "b.WebP", "c.svg", "d.avif", "favicon.ICO", "e.bmp"}},
        {C::Video, {"a.mp4", "b.webm", "c.OGV", "d.m4v"}},
        {C::Sound, {"a.mp3", "b.ogg", "c.oga", "d.M4A", "e.opus", "f.flac"}},
        {C::Execute, {"a.tar.gz", "b.tgz", "c.7Z", "d.tar"}},
        {C::Other, {"s.css", "j.JS", "p.pdf#page=2", "x.xml", "d.json"}},
    };
    for (const auto& [category, entries] : cases) {
        std::string text;
        for (const std::string& e : entries)
            text += "<A HREF=\"" + e + "\">";
        EXPECT_EQ(In(text, category), entries) << text;
    }
    // Digits compare exactly: a control byte that differs from a digit only
    // in bit 0x20 is no digit.
    EXPECT_EQ(Scan("\"a.m\x14"
                   "a\" \"b.\x17z\" \"c.mp\x14\""),
              Lists(kLinkCategoryCount));
    // A switched-off category still lets its new extensions fall through.
    LinkFilter noImages;
    noImages.ShowList_Image = false;
    EXPECT_TRUE(In("\"a.png\"", C::Image, noImages).empty());
}

// The vector search reads 64 bytes at a time: quotes and marks on both
// sides of the block edges give the same candidates as the plain search.
TEST(ScanLinks, CandidateSearchesAgreeAcrossBlocks) {
    std::string text;
    for (int i = 0; text.size() < 2000; ++i) {
        text += std::string(static_cast<std::size_t>(i % 67), i % 2 ? 'x' : '\x82');
        text += "\"p" + std::to_string(i) + (i % 3 ? ".htm" : ".gif") + (i % 5 ? "#m" : "?q") +
                "\" \"" + std::string(static_cast<std::size_t>(i % 13), ' ') + "d" +
                std::to_string(i % 7) + ".TXT\"";
    }
    auto all = [&](auto candidates) {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        LinkCandidate c;
        while (candidates.next(c))
            out.emplace_back(c.begin - text.data(), c.fileEnd - c.begin);
        return out;
    };
    const auto plain = all(PlainCandidates(text));
    EXPECT_GT(plain.size(), 60u);
    EXPECT_EQ(all(FastCandidates(text)), plain);
    EXPECT_EQ(QuotedTexts(text).size(), plain.size());
    const Lists lists = Scan(text);
    EXPECT_EQ(lists[static_cast<int>(LinkCategory::Other)].size(), 7u);
}

// A page cut into pieces anywhere: after line feeds, inside quoted texts
// that span lines, after a stray quote that shifts the pairing, inside a
// long line with no line feed, between a link and its repeat in another
// case. Every cut gives the lists of one pass, places included.
TEST(ScanLinks, PiecesGiveTheListsOfOnePassWhereverTheyCut) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i % 40);
        text +=
            "<A HREF=\"p" + n + ".htm\"> \"MAILTO:U" + n + "@X.JP\" \"http://a/" + n + ".gif\"\r\n";
        if (i % 37 == 0) text += "<P TITLE=\"two\nlines.htm\">\n";
        if (i == 150) text += "a stray \" quote\n";
        if (i % 50 == 0)
            text += std::string(3000, i % 100 ? 'x' : '\x82') + "\"long" + n + ".txt\"";
        text += "\x83\x41\"P" + n + ".HTM\" \"mailto:u" + n + "@x.jp\"\n";
    }
    LinkFilter noUrl;
    noUrl.ShowList_URL = false;
    for (const LinkFilter& f : {LinkFilter{}, noUrl}) {
        const LinkList byRules = ScanLinksByRules(text, f);
        EXPECT_GT(byRules[LinkCategory::Html].size(), 40u);
        for (unsigned pieces : {2u, 3u, 7u, 16u, 64u})
            for (CandidateSearch search : {CandidateSearch::Fast, CandidateSearch::Plain})
                EXPECT_TRUE(SamePlaces(ScanLinks(text, f, search, pieces), byRules)) << pieces;
    }
}

// A short page with more distinct links than the index first holds: the
// index grows during the scan, and the lists keep document order.
TEST(ScanLinks, ManyLinksOnAShortPageKeepTheirOrder) {
    std::string text;
    std::vector<std::string> pages, images;
    for (int i = 0; i < 400; ++i) {
        pages.push_back("p" + std::to_string(i) + ".htm");
        images.push_back("i" + std::to_string(i) + ".GIF");
        text +=
            "\"" + pages.back() + "\"\"" + images.back() + "\"\"P" + std::to_string(i) + ".HTM\"";
    }
    const Lists lists = Scan(text);
    EXPECT_EQ(lists[static_cast<int>(LinkCategory::Html)], pages);
    EXPECT_EQ(lists[static_cast<int>(LinkCategory::Image)], images);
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
    // So are "@" and "`", which also differ in bit 0x20 alone; long texts
    // are compared in every word, and a held entry ends where its blanks
    // before the closing quote begin.
    EXPECT_EQ(In("\"@.htm\" \"`.htm\" \"photos/2024/img_0001_large.htm\" "
                 "\"PHOTOS/2024/IMG_0001_LARGE.htm\" \"photos/2024/img_0002_large.htm\" "
                 "\"a.htm \r\n\" \"A.htm\" \"a.htm a.htm\"",
                 LinkCategory::Html),
              (std::vector<std::string>{"@.htm", "`.htm", "photos/2024/img_0001_large.htm",
                                        "photos/2024/img_0002_large.htm", "a.htm", "a.htm a.htm"}));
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
