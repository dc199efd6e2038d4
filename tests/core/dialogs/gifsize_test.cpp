#include "dialogs/GifSize.h"

#include "text/ErrorReason.h"
#include "text/FileIO.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace pcorn {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class GifSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gifsize-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::string p = (dir / name).string();
        EXPECT_TRUE(WriteFileAtomic(p, bytes).ok);
        return p;
    }

    fs::path dir;
};

// "GIF89a", width 0x0158 (344), height 0x0102 (258), then more header.
const std::string kGif("GIF89a\x58\x01\x02\x01\xF7\x00\x00", 13);

TEST_F(GifSizeTest, ReadsTheLogicalScreenSizeOfGifsOnly) {
    using S = GifSizeResult::Status;
    const struct {
        const char* name;
        std::string bytes;
        S status;
        int width, height;
    } cases[] = {
        {"a.gif", kGif, S::Read, 344, 258},
        {"B.GIF", kGif, S::Read, 344, 258},                                        // any case
        {"bad sig.Gif", "XXXXXX" + kGif.substr(6), S::Read, 344, 258},             // not examined
        {"ten.gif", std::string("GIF87a\xFF\xFF\x00\x00", 10), S::Read, 65535, 0}, // exactly ten
        {"photo.jpg", kGif, S::NotGif, 0, 0},
        {"gif", kGif, S::NotGif, 0, 0},
        {"a.gif.bak", kGif, S::NotGif, 0, 0},
    };
    for (const auto& c : cases) {
        GifSizeResult r = ReadGifSize(write(c.name, c.bytes));
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.width, c.width) << c.name;
        EXPECT_EQ(r.height, c.height) << c.name;
    }
    EXPECT_EQ(ReadGifSize((dir / "missing.gif").string()).status, S::NotGif);
    fs::create_directory(dir / "folder.gif");
    EXPECT_EQ(ReadGifSize((dir / "folder.gif").string()).status, S::NotGif);
}

TEST_F(GifSizeTest, ShortOrUnreadableGifFailsWithAReason) {
    GifSizeResult shortOne = ReadGifSize(write("short.gif", "GIF89a\x10"));
    EXPECT_EQ(shortOne.status, GifSizeResult::Status::Failed);
    EXPECT_NE(shortOne.reason.find("7"), std::string::npos) << shortOne.reason;
    EXPECT_EQ(ReadGifSize(write("empty.gif", "")).status, GifSizeResult::Status::Failed);

    // A GIF whose bytes cannot be read: reading /proc/self/mem at offset 0
    // fails with an input-output error, for root too.
    fs::create_symlink("/proc/self/mem", dir / "unreadable.gif");
    GifSizeResult r = ReadGifSize((dir / "unreadable.gif").string());
    EXPECT_EQ(r.status, GifSizeResult::Status::Failed);
    EXPECT_EQ(r.reason, ErrorReason(EIO)); // in the language of the messages

    // A named pipe is refused without being opened, which would wait for a
    // writer for ever.
    const std::string pipe = (dir / "pipe.gif").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    GifSizeResult fifo = ReadGifSize(pipe);
    EXPECT_EQ(fifo.status, GifSizeResult::Status::Failed);
    EXPECT_EQ(fifo.reason, kReasonNotRegularFile);
}

} // namespace
} // namespace pcorn
