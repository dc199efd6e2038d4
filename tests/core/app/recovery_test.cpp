#include "app/Recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

namespace {

struct StateFolder {
    fs::path root;
    std::string folder;
    StateFolder() {
        std::string templ = (fs::temp_directory_path() / "pcorn-rec-XXXXXX").string();
        root = ::mkdtemp(templ.data());
        folder = RecoveryFolderFor(root.string(), "");
    }
    ~StateFolder() { fs::remove_all(root); }
    std::set<std::string> files() const {
        std::set<std::string> names;
        if (fs::exists(folder))
            for (auto& e : fs::directory_iterator(folder))
                names.insert(e.path().filename());
        return names;
    }
};

std::string read(const std::string& file) {
    std::string bytes;
    ReadFileBytes(file, bytes);
    return bytes;
}

} // namespace

TEST(Recovery, FolderFollowsTheStateHome) {
    EXPECT_EQ(RecoveryFolderFor("/s", "/home/u"), "/s/Wendmoor/Pennacorn/");
    EXPECT_EQ(RecoveryFolderFor("/s/", "/home/u"), "/s/Wendmoor/Pennacorn/");
    EXPECT_EQ(RecoveryFolderFor("", "/home/u"), "/home/u/.local/state/Wendmoor/Pennacorn/");
    // A relative state home is ignored.
    EXPECT_EQ(RecoveryFolderFor("state", "/home/u"), "/home/u/.local/state/Wendmoor/Pennacorn/");
    EXPECT_EQ(RecoveryFolderFor("", ""), "");
}

TEST(Recovery, CopyOfARunningInstanceIsNeverOffered) {
    StateFolder state;
    RecoveryCopy mine(state.folder);
    std::string bytes = "\x93\xfa\x96\x7b\r\n<B>";
    ASSERT_TRUE(mine.Write("/site/index.htm", bytes).ok);
    std::string id = std::to_string(::getpid());
    EXPECT_EQ(mine.id(), id);
    EXPECT_EQ(read(state.folder + id + ".document"), bytes);
    EXPECT_EQ(read(state.folder + id + ".name"), "/site/index.htm");
    EXPECT_EQ(fs::status(state.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // The lock is held, by this very process too.
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);

    // A second instance gets an id of its own.
    RecoveryCopy other(state.folder);
    ASSERT_TRUE(other.Write("", "x").ok);
    EXPECT_EQ(other.id(), id + "-1");

    // Removing keeps the instance's lock; finishing removes everything.
    mine.Remove();
    EXPECT_EQ(state.files(), (std::set<std::string>{id + ".lock", id + "-1.lock",
                                                    id + "-1.document", id + "-1.name"}));
    mine.Finish();
    other.Finish();
    EXPECT_TRUE(state.files().empty());
}

TEST(Recovery, CopyLeftBehindIsClaimedOnceAndDiscarded) {
    StateFolder state;
    {
        RecoveryCopy gone(state.folder);
        ASSERT_TRUE(gone.Write("", "untitled text").ok);
    } // ends without Finish, as a killed process does
    std::unique_ptr<LeftCopy> left = ClaimLeftCopy(state.folder, "");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->fileName(), "");
    EXPECT_EQ(left->bytes(), "untitled text");
    // While it is held no other instance is offered it.
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
    left.reset();
    // Let go without a decision, it stays for the next start.
    left = ClaimLeftCopy(state.folder, "");
    ASSERT_NE(left, nullptr);
    left->Discard();
    EXPECT_TRUE(state.files().empty());
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
}

TEST(Recovery, PrefersTheCopyOfTheNamedFileElseTheNewest) {
    StateFolder state;
    {
        RecoveryCopy a(state.folder), b(state.folder), c(state.folder);
        ASSERT_TRUE(a.Write("/w/a.htm", "A").ok);
        ASSERT_TRUE(b.Write("/w/b.htm", "B").ok);
        ASSERT_TRUE(c.Write("/w/c.htm", "C").ok);
        // b is the newest.
        fs::last_write_time(state.folder + a.id() + ".document",
                            fs::file_time_type::clock::now() - std::chrono::hours(2));
        fs::last_write_time(state.folder + c.id() + ".document",
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        // A stray lock of an instance that kept no copy is cleared away.
        RecoveryCopy stray(state.folder);
        ASSERT_TRUE(stray.Write("", "").ok);
        stray.Remove();
    }
    EXPECT_EQ(ClaimLeftCopy(state.folder, "/w/a.htm")->bytes(), "A");
    EXPECT_EQ(ClaimLeftCopy(state.folder, "/w/other.htm")->bytes(), "B");
    EXPECT_EQ(state.files().size(), 9u);
}
