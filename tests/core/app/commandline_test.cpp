/*
 * Checks the way from raw program arguments to a file name: telling a request for help or version
 * from one to edit, joining the arguments into one name, making that name absolute and finding the
 * current folder. The first three tests run over tables of values. The last builds a real folder
 * tree with a symbolic link, because climbing with ".." depends on what is on disk.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

TEST(CommandLine, HelpAndVersionOnlyAloneAndWithoutSuchFile) {
    using R = CommandLineRequest;
    struct Case {
        std::vector<std::string> arguments;
        bool fileExists;
        R request;
    } cases[] = {
        {{"--help"}, false, R::Help},
        {{"--version"}, false, R::Version},
        {{"--help"}, true, R::Edit},
        {{"--version"}, true, R::Edit},
        {{"--help", "page.htm"}, false, R::Edit},
        {{"my", "--help"}, false, R::Edit},
        {{"-h"}, false, R::Edit},
        {{"page.htm"}, false, R::Edit},
        {{}, false, R::Edit},
    };
    // The existence check is passed in as a function, here one that gives the same answer for
    // whatever name it gets, so this table needs no files on disk.
    for (const auto& c : cases)
        EXPECT_EQ(
            ClassifyCommandLine(c.arguments, [&](const std::string&) { return c.fileExists; }),
            c.request)
            << (c.arguments.empty() ? "" : c.arguments.front());

    EXPECT_NE(UsageText().find("--help"), std::string::npos);
    EXPECT_NE(UsageText().find("--version"), std::string::npos);
    EXPECT_EQ(VersionText("1.0"), "Pennacorn 1.0\n");
}

TEST(CommandLine, JoinsArgumentsAndDropsOnlyAnEnclosingPairOfQuotes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* name;
    } cases[] = {
        {{}, ""},
        {{""}, ""},
        {{"/tmp/my", "page.htm"}, "/tmp/my page.htm"},
        {{"/tmp/my page.htm"}, "/tmp/my page.htm"},
        {{"\"/tmp/my page.htm\""}, "/tmp/my page.htm"},
        {{"\"/tmp/my", "page.htm\""}, "/tmp/my page.htm"},
        {{"/tmp/say \"hi\".htm"}, "/tmp/say \"hi\".htm"},
        {{"\"/tmp/\"q\".htm\""}, "/tmp/\"q\".htm"},
        {{"\"a.htm"}, "\"a.htm"},
        {{"\""}, "\""},
    };
    // Quotes go only when they are the first and last character of the joined text: "\"/tmp/my"
    // and "page.htm\"" lose theirs although they arrive in different arguments. A lone quote is
    // first and last at once, yet it stays.
    for (const auto& c : cases)
        EXPECT_EQ(JoinCommandLine(c.arguments), c.name);
}

TEST(CommandLine, NamesAreMadeAbsolute) {
    struct Case {
        const char* name;
        const char* folder;
        const char* absolute;
    } cases[] = {
        {"index.html", "/home/u/site", "/home/u/site/index.html"},
        {"sub/page.htm", "/home/u/site/", "/home/u/site/sub/page.htm"},
        {"./sub//./page.htm", "/w", "/w/sub/page.htm"},
        {"my page.htm", "/w", "/w/my page.htm"},
        {"/abs/./Page.HTM", "/w", "/abs/Page.HTM"},
        {"//abs//sub/./a.htm", "", "/abs/sub/a.htm"},
        {"", "/w", ""},
        // A folder that does not exist cannot be resolved: only joined.
        {"../x.htm", "/nonexistent/pcorn", "/nonexistent/pcorn/../x.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeAbsolutePath(c.name, c.folder), c.absolute) << c.name;
}

TEST(CommandLine, ClimbingGoesFromTheRealFolder) {
    // mkdtemp writes the final name over the X characters in place, so the template must be a
    // writable string. The result is made canonical because the temporary folder may itself be
    // reached through a link, and the expected paths below are real ones.
    std::string templ = (fs::temp_directory_path() / "pcorn-cl-XXXXXX").string();
    fs::path root = fs::canonical(::mkdtemp(templ.data()));
    fs::create_directories(root / "real" / "site");
    fs::create_directories(root / "real" / "other");
    fs::create_directory_symlink(root / "real" / "site", root / "site");
    // "site" is a link to real/site: ".." from it is real, as the system climbs.
    EXPECT_EQ(MakeAbsolutePath("../other/x.htm", (root / "site").string()),
              (root / "real" / "other" / "x.htm").string());
    // An absolute name that climbs is resolved the same way.
    EXPECT_EQ(MakeAbsolutePath((root / "real/site/../site/index.htm").string(), ""),
              (root / "real" / "site" / "index.htm").string());

    // The current folder keeps the name the shell gives it (PWD).
    fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is changed only after the old one is
    // kept in before.
    fs::current_path(root / "site");
    ::setenv("PWD", (root / "site").c_str(), 1);
    EXPECT_EQ(CurrentFolder(), (root / "site").string());
    ::setenv("PWD", "/nonexistent", 1);
    // PWD names no existing folder now, so the real path comes back instead of the link's.
    EXPECT_EQ(CurrentFolder(), (root / "real" / "site").string());
    // Step out of the tree before it is deleted.
    fs::current_path(before);
    fs::remove_all(root);
}
