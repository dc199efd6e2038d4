#include "text/FileIO.h"

#include "text/ErrorReason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

namespace {
std::atomic<int> umaskCalls{0};
} // namespace

// Every call of umask in this program comes here, the code under test's
// included: counted, then passed to the system.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "pcorn-io-XXXXXX").string();
        path = ::mkdtemp(templ.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};
} // namespace

TEST(FileIO, WritesAndReadsEveryByte) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    std::string file = (dir.path / "all.bin").string();
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok);
    std::string back;
    ASSERT_TRUE(ReadFileBytes(file, back).ok);
    EXPECT_EQ(back, bytes);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.path.string()));
}

TEST(FileIO, FailedWriteKeepsOldFileAndSaysWhy) {
    TempDir dir;
    std::string file = (dir.path / "keep.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    // A folder in the way.
    fs::create_directory(dir.path / "sub");
    IoResult r = WriteFileAtomic((dir.path / "sub").string(), "new");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    // A missing folder.
    EXPECT_FALSE(WriteFileAtomic((dir.path / "none" / "x.htm").string(), "new").ok);
    std::string back;
    ASSERT_TRUE(ReadFileBytes(file, back).ok);
    EXPECT_EQ(back, "old");
    // No temporary file is left behind.
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST(FileIO, KeepsPermissionsAndFollowsLinks) {
    TempDir dir;
    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "a").ok);
    ::chmod(file.c_str(), 0640);
    fs::create_symlink(file, dir.path / "link.htm");
    ASSERT_TRUE(WriteFileAtomic((dir.path / "link.htm").string(), "b").ok);
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.htm"));
    std::string back;
    ReadFileBytes(file, back);
    EXPECT_EQ(back, "b");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileIO, ReadErrorsNameTheReason) {
    std::string bytes = "unchanged";
    IoResult r = ReadFileBytes("/nonexistent/pcorn/file", bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_FALSE(ReadFileBytes("/tmp", bytes).ok);
}

// ---------------------------------------------------------------------------
// Reasons, files that are not regular, and saving documents
// ---------------------------------------------------------------------------

namespace {

std::string readAll(const fs::path& file) {
    std::string bytes;
    ReadFileBytes(file.string(), bytes);
    return bytes;
}

// Runs check in a child process and returns its exit code (or 100 + the
// signal that ended it): for what changes the whole process, such as the
// user it runs as or its file-size limit.
int inChild(const std::function<int()>& check) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(check());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

constexpr uid_t kNobody = 65534;

} // namespace

TEST(FileIO, ReasonsOfCommonErrorsAreJapanese) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "ファイルまたはフォルダが見つかりません"},
        {EACCES, "アクセスが拒否されました"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EDQUOT, "ディスクの使用量の制限を超えています"},
        {EISDIR, "フォルダです"},
        {ENOTDIR, "パスの途中にフォルダではないものがあります"},
        {EEXIST, "同じ名前のファイルがすでにあります"},
        {ENAMETOOLONG, "ファイル名が長すぎます"},
        {EIO, "入出力エラーが発生しました"},
    };
    for (auto [error, text] : cases)
        EXPECT_EQ(ErrorReason(error), text) << error;
    // Any other error keeps the system's own text.
    EXPECT_EQ(ErrorReason(EXDEV), std::strerror(EXDEV));

    std::string bytes;
    EXPECT_EQ(ReadFileBytes("/nonexistent/pcorn/file", bytes).reason,
              "ファイルまたはフォルダが見つかりません");
    EXPECT_EQ(ReadFileBytes("/tmp", bytes).reason, "フォルダです");
    EXPECT_EQ(WriteFileAtomic(std::string(300, 'n'), "x").reason, "ファイル名が長すぎます");
}

TEST(FileIO, FilesThatAreNotRegularAreRefusedWithoutWaiting) {
    TempDir dir;
    std::string pipe = (dir.path / "pipe.htm").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opening a pipe for reading waits for a writer for ever.
    std::string bytes = "unchanged";
    IoResult read = ReadFileBytes(pipe, bytes);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.reason, kReasonNotRegularFile);
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_EQ(CheckRegularFile(pipe).reason, kReasonNotRegularFile);
    EXPECT_EQ(CheckRegularFile("/dev/null").reason, kReasonNotRegularFile);
    EXPECT_EQ(CheckRegularFile(dir.path.string()).reason, "フォルダです");
    EXPECT_FALSE(CheckRegularFile((dir.path / "none").string()).ok);
    // Saving over it neither waits nor replaces it with a file.
    EXPECT_EQ(SaveFileBytes(pipe, "x").reason, kReasonNotRegularFile);
    EXPECT_TRUE(fs::is_fifo(pipe));

    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "p").ok);
    EXPECT_TRUE(CheckRegularFile(file).ok);
}

TEST(FileIO, SaveRefusesReadOnlyFileAndKeepsIt) {
    TempDir dir;
    std::string file = (dir.path / "fixed.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    ::chmod(file.c_str(), 0444);
    // Refused for every user, root included: nothing gives it write permission.
    IoResult r = SaveFileBytes(file, "new");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, kReasonReadOnlyFile);
    EXPECT_EQ(readAll(file), "old");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(FileIO, SaveRefusesFileTheUserMayNotWrite) {
    TempDir dir;
    std::string file = (dir.path / "theirs.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    int code = 0;
    if (::geteuid() == 0) {
        // Root may write anything: the other user is played by a child.
        ::chmod(dir.path.c_str(), 0777);
        ::chmod(file.c_str(), 0644);
        code = inChild([&] {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
            IoResult r = SaveFileBytes(file, "new");
            return !r.ok && r.reason == "アクセスが拒否されました" ? 0 : 1;
        });
    } else {
        // Writable by the group only, and the owner is not let in.
        ::chmod(file.c_str(), 0464);
        IoResult r = SaveFileBytes(file, "new");
        code = !r.ok && r.reason == "アクセスが拒否されました" ? 0 : 1;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(file), "old");
}

TEST(FileIO, SaveKeepsHardLinksAndLeavesNoCopyBehind) {
    TempDir dir;
    fs::path file = dir.path / "page.htm";
    fs::path other = dir.path / "same.htm";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old").ok);
    fs::create_hard_link(file, other);
    struct stat before {};
    ::stat(file.c_str(), &before);
    ASSERT_TRUE(SaveFileBytes(file.string(), "new and longer").ok);
    ASSERT_TRUE(SaveFileBytes(file.string(), "short").ok);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(readAll(other), "short");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 2);
}

TEST(FileIO, FailedWriteInPlacePutsTheOldContentBack) {
    TempDir dir;
    fs::path file = dir.path / "page.htm";
    fs::path other = dir.path / "same.htm";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old content").ok);
    fs::create_hard_link(file, other);
    // The file-size limit stops the write half-way, as a full disk would.
    int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            4096, 4096
        };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        IoResult r = SaveFileBytes(file.string(), std::string(100000, 'x'));
        return !r.ok && r.reason == std::strerror(EFBIG) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(other), "old content");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 2);
}

TEST(FileIO, SaveKeepsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    TempDir dir;
    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
    ::chmod(file.c_str(), 0664);
    ASSERT_TRUE(SaveFileBytes(file, "by root").ok);
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(st.st_mode & 0777, 0664u);

    // A user who may write the file but not give a new one its owner: the
    // file is written in place and stays root's.
    ::chmod(dir.path.c_str(), 0777);
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    ::chmod(file.c_str(), 0666);
    ino_t inode = st.st_ino;
    int code = inChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
        return SaveFileBytes(file, "by nobody").ok ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(readAll(file), "by nobody");
}

TEST(FileIO, StampsTellAnotherWriteApart) {
    TempDir dir;
    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "one").ok);
    std::string bytes;
    FileStamp read;
    ASSERT_TRUE(ReadFileBytes(file, bytes, &read).ok);
    EXPECT_TRUE(read.known);
    EXPECT_EQ(read, StampOf(file));
    ASSERT_TRUE(WriteFileAtomic(file, "two").ok);
    EXPECT_NE(read, StampOf(file));
    EXPECT_FALSE(StampOf((dir.path / "none").string()).known);
}

namespace {

// The regular files of a folder, by name.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileIO, NewFilesTakeTheUmaskWithoutChangingIt) {
    TempDir dir;
    mode_t before = ::umask(027);
    const int calls = umaskCalls;
    // A umask changed for a moment, even only to read it, would be seen by
    // every other thread creating a file in that moment.
    std::string made = (dir.path / "made.htm").string();
    std::string saved = (dir.path / "saved.htm").string();
    ASSERT_TRUE(WriteFileAtomic(made, "x").ok);
    ASSERT_TRUE(SaveFileBytes(saved, "x").ok);
    ASSERT_TRUE(SaveFileBytes(saved, "y").ok);
    EXPECT_EQ(umaskCalls, calls);
    for (const std::string& file : {made, saved}) {
        struct stat st {};
        ::stat(file.c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << file;
    }
    ::umask(before);
}

TEST(FileIO, SavesNamesAtTheLengthLimit) {
    TempDir dir;
    // 85 three-byte characters: 255 bytes, the longest name a folder takes.
    std::string name;
    for (int i = 0; i < 85; ++i)
        name += "日";
    std::string file = (dir.path / name).string();
    ASSERT_TRUE(SaveFileBytes(file, "new").ok);
    ASSERT_TRUE(SaveFileBytes(file, "again").ok);
    EXPECT_EQ(readAll(file), "again");
    EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{name});
}

TEST(FileIO, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    TempDir dir;
    fs::path folder = dir.path / "fixed";
    fs::path spare = dir.path / "spare";
    fs::create_directory(folder);
    fs::create_directory(spare);
    std::string file = (folder / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    ::chmod(file.c_str(), 0666);
    ::chmod(folder.c_str(), 0755);
    ::chmod(spare.c_str(), 0777);
    ::chmod(dir.path.c_str(), 0755);
    std::string fallback = (spare / "copy").string();
    // The folder is root's and closed to the child; the file is open to it.
    int code = inChild([&] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 2;
        if (::access(folder.c_str(), W_OK) == 0) return 3;
        IoResult without = SaveFileBytes(file, "no copy");
        if (without.ok || without.reason != "アクセスが拒否されました") return 4;
        return SaveFileBytes(file, "new", fallback).ok ? 0 : 1;
    });
    if (code == 3) GTEST_SKIP() << "the folder cannot be closed to this user";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(file), "new");
    EXPECT_FALSE(fs::exists(fallback));
}

TEST(FileIO, SaveKeepsExtendedAttributesAndAccessLists) {
    TempDir dir;
    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok);
    ::chmod(file.c_str(), 0640);
    if (::setxattr(file.c_str(), "user.origin", "site", 4, 0) != 0)
        GTEST_SKIP() << "no extended attributes here";
    // An access list giving user 1234 read and write: owner rw, user 1234
    // rw, group r, mask rw, others none.
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    const Entry entries[] = {
        {0x01, 6, ~0u}, {0x02, 6, 1234}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
    std::string acl(reinterpret_cast<const char*>(&version), 4);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    bool withAcl =
        ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;

    ASSERT_TRUE(SaveFileBytes(file, "new").ok);
    EXPECT_EQ(readAll(file), "new");
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "site");
    if (withAcl) {
        std::string back(acl.size(), '\0');
        EXPECT_EQ(::getxattr(file.c_str(), "system.posix_acl_access", back.data(), back.size()),
                  static_cast<ssize_t>(acl.size()));
        EXPECT_EQ(back, acl);
    }
    EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"page.htm"});
}

TEST(FileIO, SameSizeRewriteWithTheOldTimeIsAChange) {
    TempDir dir;
    std::string file = (dir.path / "page.htm").string();
    ASSERT_TRUE(WriteFileAtomic(file, "one").ok);
    FileStamp before = StampOf(file);
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Past the clock's tick, so the change time can move.
    ::usleep(20000);
    // As cp -p does: the same inode and size, the old modification time.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "two";
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    FileStamp after = StampOf(file);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modifiedNanoseconds, before.modifiedNanoseconds);
    EXPECT_NE(after, before);
}

TEST(FileIO, WriteKilledHalfWayLeavesTheOldContentBesideTheFile) {
    TempDir dir;
    fs::path file = dir.path / "page.htm";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old content").ok);
    fs::create_hard_link(file, dir.path / "same.htm");
    // The file-size limit kills the child in the middle of writing the
    // file: its default action ends the process on the spot.
    pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {
            1 << 16, 1 << 16
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveFileBytes(file.string(), std::string(1 << 20, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readAll(file).substr(0, 4), "nnnn");
    std::vector<std::string> sides = SideFilesOf(dir.path.string(), child);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_TRUE(sides[0].ends_with(".bak"));
    EXPECT_EQ(readAll(sides[0]), "old content");
    struct stat st {};
    ::stat(sides[0].c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(SideFilesOf(dir.path.string(), child + 1).empty());
}
