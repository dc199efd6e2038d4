// The per-user folder for the key file and the key list, and reading a file
// from there before the program's folder.
#include "settings/ProgramFolder.h"
#include "settings/UserFiles.h"
#include "text/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pcorn {
namespace {

// Sets the environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void set(const char* name, const char* value) {
        // Only the first call for a name saves its value; otherwise a second set in one test would
        // record the test's own value as the old one.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    // An entry without a value marks a variable that was unset, so the destructor unsets it again
    // instead of leaving it empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserFiles, FolderFollowsPcornHomeThenXdgThenHome) {
    struct Case {
        const char* pcornHome;
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // PCORN_HOME is used as it stands, while the other two get a subfolder. An empty PCORN_HOME or
    // XDG_CONFIG_HOME counts as unset, and a relative XDG_CONFIG_HOME is passed over: with
    // relative/config the folder lies under /home/u/.config/. A trailing slash is not doubled.
    const Case cases[] = {
        {"/opt/pcorn", "/x/config", "/home/u", "/opt/pcorn/"},
        {"/opt/pcorn/", nullptr, "/home/u", "/opt/pcorn/"},
        {"", "/x/config", "/home/u", "/x/config/Wendmoor/"},
        {nullptr, "/x/config/", "/home/u", "/x/config/Wendmoor/"},
        {nullptr, "relative/config", "/home/u", "/home/u/.config/Wendmoor/"},
        {nullptr, "", "/home/u/", "/home/u/.config/Wendmoor/"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/Wendmoor/"},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.set("PCORN_HOME", c.pcornHome);
        env.set("XDG_CONFIG_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(UserFileFolder(), c.folder) << (c.xdg ? c.xdg : "-");
        EXPECT_EQ(UserFilePath("KEY.TXT"), std::string(c.folder) + "KEY.TXT");
    }
}

// Gives each test a new temporary folder and points XDG_CONFIG_HOME inside it, which keeps the
// writes out of the real user's settings. The variables are restored when env_ is destroyed, after
// TearDown has removed the folder.
class UserFilesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X letters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/pcorn-userfiles-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        env_.set("PCORN_HOME", nullptr);
        // The config folder is only named here, not created, so each test decides what stands at
        // that path.
        env_.set("XDG_CONFIG_HOME", (root_ + "/config").c_str());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string root_;
    ScopedEnv env_;
};

TEST_F(UserFilesOnDisk, ReadsTheUsersCopyFirstThenTheProgramsFolder) {
    // Nothing written yet: the program's own copy is the one to read.
    EXPECT_EQ(UserFileToRead("PCORN.KEY"), ProgramFolder() + "PCORN.KEY");

    ASSERT_TRUE(WriteUserFile("PCORN.KEY", "abcd").ok); // creates the folder
    std::string own = root_ + "/config/Wendmoor/PCORN.KEY";
    EXPECT_EQ(UserFileToRead("PCORN.KEY"), own);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(own, bytes).ok);
    EXPECT_EQ(bytes, "abcd");
}

TEST_F(UserFilesOnDisk, AFolderThatCannotBeMadeIsReported) {
    // A file stands where the folder should be.
    ASSERT_TRUE(WriteFileAtomic(root_ + "/config", "not a folder").ok);
    // No folder can be made below a plain file, so the write must fail with a reason and leave
    // that file as it was, which the last read confirms.
    IoResult result = WriteUserFile("KEY.TXT", "list");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "パスの途中にフォルダではないものがあります");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(root_ + "/config", bytes).ok);
    EXPECT_EQ(bytes, "not a folder");
}

} // namespace
} // namespace pcorn
