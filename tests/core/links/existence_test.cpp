#include "links/FileExistence.h"
#include "links/LinkPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

// The listings answer as a file test would, list each folder once a round,
// and see a folder's change at the next round.
TEST(FileExistence, AnswersAsFileTestsFromOneListingPerFolder) {
    const fs::path dir = fs::temp_directory_path() / ("pcorn_exist_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "a.htm") << "x";
    std::ofstream(dir / "sub" / "b.gif") << "x";
    fs::create_symlink(dir / "a.htm", dir / "link.htm");
    fs::create_symlink(dir / "gone.htm", dir / "dangling.htm");
    const std::string d = dir.string() + "/";
    // Folders changed a while ago: their listings are kept between rounds.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir, past);
    fs::last_write_time(dir / "sub", past);

    FileExistence files;
    const char* names[] = {"a.htm",        "link.htm",  "dangling.htm", "sub",
                           "sub/",         "sub/b.gif", "sub/x",        "nofolder/a.htm",
                           "sub/../a.htm", "./a.htm",   "A.HTM",        "."};
    for (int round = 0; round < 2; ++round) {
        files.newRound();
        for (const char* name : names)
            EXPECT_EQ(files.exists(d + name), LinkFileExists(d + name)) << name;
        // dir, sub, sub/.., . : read once each, in the first round only.
        EXPECT_EQ(files.listingsRead(), 4u);
    }

    std::ofstream(dir / "sub" / "new.htm") << "x";
    EXPECT_FALSE(files.exists(d + "sub/new.htm")); // same round: the listing stands
    files.newRound();
    EXPECT_TRUE(files.exists(d + "sub/new.htm"));
    // Changed just now: read again at the next round, as a second change
    // in the same tick of the clock would go unseen.
    std::ofstream(dir / "sub" / "newer.htm") << "x";
    files.newRound();
    EXPECT_TRUE(files.exists(d + "sub/newer.htm"));
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Html, "sub/new.htm#top", d, files), kPicHtml);
    fs::remove(dir / "a.htm");
    files.newRound();
    EXPECT_FALSE(files.exists(d + "a.htm"));
    EXPECT_FALSE(files.exists(d + "link.htm"));
    fs::remove_all(dir);
}
