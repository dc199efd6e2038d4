/*
 * Checks in which order folders are searched for the program's own files, and which copy of a file
 * wins. ProgramFoldersFor gets the home value and the executable's path as arguments, so its cases
 * need no environment. Other tests go through PCORN_HOME, which belongs to the whole process, so
 * each change sits in a ScopedHome that undoes it before the next case. Folder names end in a
 * slash, so a path is the folder followed by the file name.
 */
#include "settings/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace pcorn;

namespace {
// Sets or clears PCORN_HOME for one test and puts the old value back.
class ScopedHome {
public:
    explicit ScopedHome(const char* value) {
        // The text is copied before any change, since the pointer from getenv may not survive the
        // setenv or unsetenv below.
        if (const char* old = std::getenv("PCORN_HOME")) old_ = old;
        if (value)
            setenv("PCORN_HOME", value, 1);
        else
            unsetenv("PCORN_HOME");
    }
    ~ScopedHome() {
        if (old_)
            setenv("PCORN_HOME", old_->c_str(), 1);
        else
            unsetenv("PCORN_HOME");
    }

private:
    // Without a value the variable was unset, which is not the same as set to an empty string; the
    // destructor restores either state.
    std::optional<std::string> old_;
};
} // namespace

TEST(ProgramFolder, PcornHomeComesFirstWithOneTrailingSlash) {
    for (const char* value : {"/opt/pennacorn", "/opt/pennacorn/"}) {
        ScopedHome home(value);
        ASSERT_FALSE(ProgramFolders().empty());
        EXPECT_EQ(ProgramFolders().front(), "/opt/pennacorn/");
    }
}

TEST(ProgramFolder, StartsAtTheExecutablesFolderWithoutPcornHome) {
    std::string exeFolder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    // Null unsets the variable and "" sets it to nothing; both must count as no home. The cast
    // gives the two list elements one type, which the loop needs to deduce its list.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedHome home(value);
        ASSERT_FALSE(ProgramFolders().empty());
        EXPECT_EQ(ProgramFolders().front(), exeFolder);
    }
}

TEST(ProgramFolder, SearchesHomeThenExecutablesFolderThenShareBesideIt) {
    using Folders = std::vector<std::string>;
    // The third folder is worked out from the second: the bin part of /usr/bin/ gives way to
    // share/pcorn/, so /usr/share/pcorn/ follows.
    EXPECT_EQ(ProgramFoldersFor("/opt/pc", "/usr/bin/pcorn"),
              (Folders{"/opt/pc/", "/usr/bin/", "/usr/share/pcorn/"}));
    EXPECT_EQ(ProgramFoldersFor("", "/home/a/build/bin/pcorn"),
              (Folders{"/home/a/build/bin/", "/home/a/build/share/pcorn/"}));
    EXPECT_EQ(ProgramFoldersFor(nullptr, ""), Folders{});
}

// An installed layout in a temporary folder: home/, usr/bin/ (the program)
// and usr/share/pcorn/.
TEST(ProgramFolder, FindsEachFileInTheFirstFolderThatHasIt) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("pcorn-folders-" + std::to_string(::getpid()));
    fs::create_directories(root / "home");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/pcorn");
    auto touch = [&](const fs::path& p) { std::ofstream(p) << "x"; };
    // PCORN.TPL lies only in the last folder, PCORN.HLP in the last two and PCORN.KEY in the first
    // and last, so each lookup must stop at a different folder.
    touch(root / "usr/share/pcorn/PCORN.TPL");
    touch(root / "usr/share/pcorn/PCORN.HLP");
    touch(root / "usr/bin/PCORN.HLP");
    touch(root / "home/PCORN.KEY");
    touch(root / "usr/share/pcorn/PCORN.KEY");
    fs::create_directories(root / "home/KEY.TXT"); // a folder is not the file

    std::vector<std::string> folders =
        ProgramFoldersFor((root / "home").c_str(), (root / "usr/bin/pcorn").string());
    const std::string r = root.string();
    EXPECT_EQ(FindProgramFile(folders, "PCORN.KEY"), r + "/home/PCORN.KEY");
    EXPECT_EQ(FindProgramFile(folders, "PCORN.HLP"), r + "/usr/bin/PCORN.HLP");
    EXPECT_EQ(FindProgramFile(folders, "PCORN.TPL"), r + "/usr/share/pcorn/PCORN.TPL");
    // Found nowhere: named in the first folder, for messages.
    EXPECT_EQ(FindProgramFile(folders, "KEY.TXT"), r + "/home/KEY.TXT");
    EXPECT_EQ(FindProgramFile({}, "PCORN.TPL"), "PCORN.TPL");
    fs::remove_all(root);
}

TEST(ProgramFolder, IsTheFolderOfTheTemplate) {
    namespace fs = std::filesystem;
    fs::path home = fs::temp_directory_path() / ("pcorn-home-" + std::to_string(::getpid()));
    fs::create_directories(home);
    std::ofstream(home / "PCORN.TPL") << "<HTML>";
    {
        ScopedHome scoped(home.c_str());
        EXPECT_EQ(ProgramFile("PCORN.TPL"), home.string() + "/PCORN.TPL");
        EXPECT_EQ(ProgramFolder(), home.string() + "/");
    }
    fs::remove_all(home);
}
