/*
 * Checks which names a file pattern accepts and what a walk of a site folder returns. The walk
 * tests build real folders on disk, pass the top folder and a pattern to WalkSite, and compare its
 * two results: the pages found and the problems, each a path with a reason. Links, a pipe and a
 * missing top folder show which entries end up in which list.
 */
#include "SiteFixture.h"

#include "site/SiteWalk.h"

#include <sys/stat.h>

using namespace pcorn;

TEST(FilePatternTest, MatchesNamesWithoutCaseOfLetters) {
    // Patterns are separated by semicolons, blanks around them do not count, and an empty list
    // accepts every name. A question mark takes exactly one character: page1.htm fits page?.htm,
    // page10.htm does not.
    struct Case {
        const char* patterns;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.htm;*.html", "index.htm", true},
        {"*.htm;*.html", "INDEX.HTML", true},
        {"*.htm;*.html", "index.htm.bak", false},
        {"*.htm;*.html", "htm", false},
        {" *.txt ; *.htm ", "a.txt", true},
        {"page?.htm", "page1.htm", true},
        {"page?.htm", "page10.htm", false},
        {"*a*b*", "xaxxbx", true},
        {"", "anything", true},
        {"*.htm", "表.htm", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePattern(c.patterns).matches(c.name), c.matches)
            << c.patterns << " " << c.name;
}

// Pages in name order, folders below included; symbolic links followed only
// inside the site and each folder entered once; what cannot be used listed.
TEST(WalkSiteTest, ListsPagesInsideTheSiteOnly) {
    SiteFolder outside;
    outside.write("secret.htm", "x");
    SiteFolder site;
    site.write("b.html", "x");
    site.write("A.HTM", "x");
    site.write("notes.txt", "x");
    site.write("sub/c.htm", "x");
    site.link(site.root(), "sub/loop");               // back to the top: a loop
    site.link(outside.root(), "away");                // a folder outside the site
    site.link(outside.path("secret.htm"), "out.htm"); // a page outside the site
    site.link(site.path("sub/c.htm"), "alias.htm");   // a page inside: listed
    site.link(site.path("missing.htm"), "gone.htm");  // dangling
    // The pipe's name fits the pattern, but it is no regular file, and opening it for reading
    // could block for want of a writer.
    ASSERT_EQ(::mkfifo(site.path("pipe.htm").c_str(), 0600), 0);

    // The added slash must not show up doubled in the paths returned.
    SiteFiles files = WalkSite(site.root() + "/", FilePattern(kDefaultSitePattern));
    std::vector<std::string> expected = {site.path("A.HTM"), site.path("alias.htm"),
                                         site.path("b.html"), site.path("sub/c.htm")};
    EXPECT_EQ(files.pages, expected);

    std::map<std::string, std::string> problems;
    for (const SiteProblem& p : files.problems)
        problems[p.path] = p.reason;
    // The loop under sub is not among the four: a folder already entered is skipped without a
    // problem.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[site.path("away")], kReasonOutsideSite);
    EXPECT_EQ(problems[site.path("out.htm")], kReasonOutsideSite);
    EXPECT_FALSE(problems[site.path("gone.htm")].empty());
    EXPECT_FALSE(problems[site.path("pipe.htm")].empty());
}

TEST(WalkSiteTest, AMissingTopFolderIsAProblem) {
    SiteFiles files = WalkSite("/nonexistent-pcorn-site", FilePattern(kDefaultSitePattern));
    EXPECT_TRUE(files.pages.empty());
    ASSERT_EQ(files.problems.size(), 1u);
    EXPECT_EQ(files.problems[0].path, "/nonexistent-pcorn-site");
}
