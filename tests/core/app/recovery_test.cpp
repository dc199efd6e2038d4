/*
 * Puts the crash-recovery files through what a running, a killed and a restarted program do with
 * them. A RecoveryCopy writes one set of files (.lock, .name, .document, .journal) under an id
 * built from the process id, and WriteFull, Append and BeginSave fill it. Leaving the scope
 * without Finish stands in for a killed process: the files stay but the lock is free.
 * ClaimLeftCopy then takes that lock, rebuilds the text from the full copy and its journal, and
 * hands out a LeftCopy that holds the lock until it is destroyed or discarded. Each test that
 * touches the disk works in a temporary state home of its own.
 */
#include "app/Recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

namespace {

struct StateFolder {
    fs::path root;
    std::string folder;
    StateFolder() {
        // mkdtemp overwrites the X's in place, so it needs the writable buffer of a std::string
        // and not a literal.
        std::string templ = (fs::temp_directory_path() / "pcorn-rec-XXXXXX").string();
        root = ::mkdtemp(templ.data());
        // Only the path is worked out here; the folder itself appears with the first WriteFull. It
        // ends in a slash, so the tests append file names to it directly.
        folder = RecoveryFolderFor(root.string(), "");
    }
    ~StateFolder() { fs::remove_all(root); }
    // Bare file names without the folder; a folder that was never made counts as empty instead of
    // throwing.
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
    // With neither a state home nor a home folder there is no place for copies, and the empty
    // string says so.
    EXPECT_EQ(RecoveryFolderFor("", ""), "");
}

TEST(Recovery, CopyOfARunningInstanceIsNeverOffered) {
    StateFolder state;
    RecoveryCopy mine(state.folder);
    // Double-byte text and a CR LF: the copy must hold the document's raw bytes, with no
    // conversion of characters or line ends.
    std::string bytes = "\x93\xfa\x96\x7b\r\n<B>";
    ASSERT_TRUE(mine.WriteFull("/site/index.htm", bytes).ok);
    std::string id = std::to_string(::getpid());
    EXPECT_EQ(mine.id(), id);
    EXPECT_EQ(read(state.folder + id + ".document"), bytes);
    EXPECT_EQ(read(state.folder + id + ".name"), "/site/index.htm");
    EXPECT_EQ(fs::status(state.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // The lock is held, by this very process too.
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);

    // A second instance gets an id of its own.
    RecoveryCopy other(state.folder);
    ASSERT_TRUE(other.WriteFull("", "x").ok);
    // Both instances live in one process, so the plain process id is already locked by the first
    // and the second gets the suffix "-1".
    EXPECT_EQ(other.id(), id + "-1");

    // Removing keeps the instance's lock; finishing removes everything.
    mine.Remove();
    // Of the first instance only the lock is left. The second shows the full set of four files:
    // WriteFull makes a journal even before any Append, and a name file even for an untitled
    // document.
    EXPECT_EQ(state.files(),
              (std::set<std::string>{id + ".lock", id + "-1.lock", id + "-1.document",
                                     id + "-1.journal", id + "-1.name"}));
    mine.Finish();
    other.Finish();
    EXPECT_TRUE(state.files().empty());
}

TEST(Recovery, CopyLeftBehindIsClaimedOnceAndDiscarded) {
    StateFolder state;
    {
        RecoveryCopy gone(state.folder);
        ASSERT_TRUE(gone.WriteFull("", "untitled text").ok);
        // A later write failed: the copy is older than the document was.
        gone.MarkStale(true);
        // Killed while it rewrote its journal: the new one was never named.
        std::ofstream(state.folder + gone.id() + ".journal.new") << "half";
    } // ends without Finish, as a killed process does
    std::unique_ptr<LeftCopy> left = ClaimLeftCopy(state.folder, "");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->fileName(), "");
    EXPECT_EQ(left->bytes(), "untitled text");
    // The mark was set in the instance that is gone, so it must have reached the disk to be seen
    // here.
    EXPECT_TRUE(left->content().stale);
    EXPECT_TRUE(left->content().savingTo.empty());
    // While it is held no other instance is offered it.
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
    // Destroying the LeftCopy frees its lock but deletes nothing, unlike Discard below.
    left.reset();
    // Let go without a decision, it stays for the next start.
    left = ClaimLeftCopy(state.folder, "");
    ASSERT_NE(left, nullptr);
    left->Discard();
    // Discard also takes the half-written .journal.new, not just the four regular files.
    EXPECT_TRUE(state.files().empty());
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
}

TEST(Recovery, PrefersTheCopyOfTheNamedFileElseTheNewest) {
    StateFolder state;
    {
        RecoveryCopy a(state.folder), b(state.folder), c(state.folder);
        ASSERT_TRUE(a.WriteFull("/w/a.htm", "A").ok);
        ASSERT_TRUE(b.WriteFull("/w/b.htm", "B").ok);
        ASSERT_TRUE(c.WriteFull("/w/c.htm", "C").ok);
        // b is the newest.
        for (const char* end : {".document", ".journal"}) {
            // Document and journal are both set back, so neither file can make a or c look recent:
            // a is two hours old, c one hour, b just written.
            fs::last_write_time(state.folder + a.id() + end,
                                fs::file_time_type::clock::now() - std::chrono::hours(2));
            fs::last_write_time(state.folder + c.id() + end,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        // A stray lock of an instance that kept no copy is cleared away.
        RecoveryCopy stray(state.folder);
        // WriteFull gives the stray instance its id and lock; Remove then deletes the rest,
        // leaving a lock with no copy beside it.
        ASSERT_TRUE(stray.WriteFull("", "").ok);
        stray.Remove();
    }
    // The LeftCopy is a temporary that dies at the end of the statement and frees its lock, so the
    // next claim chooses among all three copies again.
    EXPECT_EQ(ClaimLeftCopy(state.folder, "/w/a.htm")->bytes(), "A");
    EXPECT_EQ(ClaimLeftCopy(state.folder, "/w/other.htm")->bytes(), "B");
    // Three copies of four files each make 12; the stray lock would be a thirteenth.
    EXPECT_EQ(state.files().size(), 12u);
}

TEST(Recovery, JournalIsReplayedUpToTheLastWholeBatch) {
    const std::string base = "<P>\x93\xfa\x96\x7b</P>\r\n"; // <P>日本</P>
    // An edit is offset, number of bytes replaced, new text. Each offset counts in the text left
    // by the edits before it: "<B>" goes in at 3, which moves the four kanji bytes from 3 to 6,
    // where the second edit replaces them with two bytes.
    const std::vector<JournalEdit> first = {{3, 0, "<B>"}, {6, 4, "\x8c\xea"}};
    const std::string afterFirst = "<P><B>\x8c\xea</P>\r\n";
    const std::vector<JournalEdit> second = {{0, 3, ""}};
    const std::string afterSecond = "<B>\x8c\xea</P>\r\n";
    // What is done to the journal after the two batches, and the text then
    // offered.
    const std::vector<std::tuple<const char*, std::function<void(const std::string&)>, std::string>>
        cases = {
            {"whole", [](const std::string&) {}, afterSecond},
            {"last batch cut short",
             [](const std::string& journal) {
                 // Three bytes less leave the second batch incomplete, so it is dropped as a whole
                 // while the first still counts.
                 fs::resize_file(journal, fs::file_size(journal) - 3);
             },
             afterFirst},
            {"last checksum wrong",
             [](const std::string& journal) {
                 // Opening for both input and output keeps the contents; output alone would empty
                 // the journal.
                 std::fstream f(journal, std::ios::in | std::ios::out | std::ios::binary);
                 f.seekp(-1, std::ios::end);
                 f.put('\x55');
             },
             afterFirst},
            {"journal of an older full copy",
             [](const std::string& journal) {
                 std::fstream f(journal, std::ios::in | std::ios::out | std::ios::binary);
                 // One changed byte near the start makes the whole journal not belong to the full
                 // copy, so neither batch is replayed, though both are intact.
                 f.seekp(5);
                 f.put('\x7f');
             },
             base},
        };
    for (const auto& [label, spoil, offered] : cases) {
        SCOPED_TRACE(label);
        StateFolder state;
        std::string id;
        {
            RecoveryCopy copy(state.folder);
            ASSERT_TRUE(copy.WriteFull("/w/a.htm", base).ok);
            ASSERT_TRUE(copy.Append(first, afterFirst).ok);
            ASSERT_TRUE(copy.Append(second, afterSecond).ok);
            id = copy.id();
        }
        // Done only after the writer is gone, so nothing it does on closing can touch the altered
        // journal.
        spoil(state.folder + id + ".journal");
        std::unique_ptr<LeftCopy> left = ClaimLeftCopy(state.folder, "");
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->bytes(), offered);
        EXPECT_EQ(left->fileName(), "/w/a.htm");
    }
}

TEST(Recovery, FolderOfAnotherUserOrOpenToOthersIsRefused) {
    // One mode opens the folder to the group, one to all others; the third is private but has a
    // foreign owner.
    for (auto [mode, owner, reason] : {std::tuple{0770, ::geteuid(), kReasonFolderOpen},
                                       std::tuple{0705, ::geteuid(), kReasonFolderOpen},
                                       std::tuple{0700, ::geteuid() + 1234, kReasonFolderNotOwn}}) {
        // The trace prints the mode in decimal: 504 is 0770, 453 is 0705 and 448 is 0700.
        SCOPED_TRACE(mode);
        StateFolder state;
        {
            // A valid copy is left while the folder is still private, so the null claim below
            // comes from the refused folder and not from an empty one.
            RecoveryCopy left(state.folder);
            ASSERT_TRUE(left.WriteFull("", "unsaved").ok);
        }
        ::chmod(state.folder.c_str(), mode);
        if (owner != ::geteuid() && ::chown(state.folder.c_str(), owner, -1) != 0)
            continue; // only root can give a folder away
        RecoveryCopy copy(state.folder);
        IoResult written = copy.WriteFull("", "text");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, reason);
        EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
    }
}

TEST(Recovery, FilesArePrivateAndNeverWrittenOrReadThroughLinks) {
    StateFolder state;
    fs::create_directories(state.folder);
    // create_directories leaves the mode to the umask, and a folder open to others would be
    // refused before any link is met.
    fs::permissions(state.folder, fs::perms::owner_all);
    std::string victim = (state.root / "victim").string();
    std::string secret = (state.root / "secret").string();
    std::ofstream(victim) << "victim";
    std::ofstream(secret) << "secret";
    std::string id = std::to_string(::getpid());
    // Links planted where the writer makes its files.
    for (const char* end : {".name", ".name.new", ".document", ".document.new", ".journal"})
        fs::create_symlink(victim, state.folder + id + "-1" + end);
    // The link occupies the first id's lock name, so the writer must move on to "-1", where the
    // other links wait.
    fs::create_symlink(victim, state.folder + id + ".lock");
    {
        RecoveryCopy copy(state.folder);
        ASSERT_TRUE(copy.WriteFull("/w/a.htm", "unsaved").ok);
        ASSERT_TRUE(copy.Append({{0, 0, "more "}}, "more unsaved").ok);
        ASSERT_TRUE(copy.BeginSave("/w/a.htm").ok);
        EXPECT_EQ(copy.id(), id + "-1");
        for (const std::string& name : state.files()) {
            struct stat st {};
            ::lstat((state.folder + name).c_str(), &st);
            // Planted links the writer did not replace are still there, the first lock among them;
            // only real files have a mode to check.
            if (S_ISLNK(st.st_mode)) continue;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        }
    }
    EXPECT_EQ(read(victim), "victim");
    std::unique_ptr<LeftCopy> left = ClaimLeftCopy(state.folder, "");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->bytes(), "more unsaved");
    // BeginSave wrote the target down, so a save cut off midway can be recognised after a restart.
    EXPECT_EQ(left->content().savingTo, "/w/a.htm");
    // Clears the first copy away, so the last claim can only meet the one made below.
    left->Discard();

    // A copy whose document is a link to another file is not read.
    {
        RecoveryCopy copy(state.folder);
        ASSERT_TRUE(copy.WriteFull("", "x").ok);
        // Lock, name and journal stay intact; the link in place of the document is the only reason
        // to refuse this copy.
        fs::remove(state.folder + copy.id() + ".document");
        fs::create_symlink(secret, state.folder + copy.id() + ".document");
    }
    EXPECT_EQ(ClaimLeftCopy(state.folder, ""), nullptr);
}
