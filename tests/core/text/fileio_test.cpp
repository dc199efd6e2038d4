#include "text/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace pcorn;
namespace fs = std::filesystem;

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
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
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
    for (auto& e : fs::directory_iterator(dir.path)) entries += e.is_regular_file();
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
    struct stat st{};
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
