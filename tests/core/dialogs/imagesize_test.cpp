#include "dialogs/ImageSize.h"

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
using S = ImageHeader::Status;
using F = ImageFormat;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// "GIF89a", width 0x0158 (344), height 0x0102 (258), then more header.
const std::string kGif("GIF89a\x58\x01\x02\x01\xF7\x00\x00", 13);
// A PNG of 640 x 480: signature, IHDR of length 13.
const std::string kPng = "\x89PNG\r\n\x1A\n" + Bytes({0, 0, 0, 13}) + "IHDR" +
                         Bytes({0, 0, 2, 0x80, 0, 0, 1, 0xE0, 8, 2, 0, 0, 0});
// A JPEG of 640 x 480: SOI, APP0, a DHT (C4 is no frame), fill bytes, and a
// progressive frame (SOF2).
const std::string kJpegStart = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16}) + "JFIF" +
                               std::string(10, '\0') + Bytes({0xFF, 0xC4, 0, 4, 0, 0});
const std::string kJpegFrame = Bytes({0xFF, 0xFF, 0xC2, 0, 17, 8, 1, 0xE0, 2, 0x80, 3});
const std::string kJpeg = kJpegStart + kJpegFrame;
// WebP of 640 x 480 in its three kinds of first chunk.
std::string WebP(const std::string& chunk, const std::string& data) {
    return "RIFF" + Bytes({0x40, 0, 0, 0}) + "WEBP" + chunk + Bytes({10, 0, 0, 0}) + data;
}
const std::string kVp8 =
    WebP("VP8 ", Bytes({0x10, 0x02, 0, 0x9D, 0x01, 0x2A, 0x80, 0xC2, 0xE0, 1}));
const std::string kVp8l = WebP("VP8L", Bytes({0x2F, 0x7F, 0xC2, 0x77, 0x00}));
const std::string kVp8x = WebP("VP8X", Bytes({0x10, 0, 0, 0, 0x7F, 0x02, 0, 0xDF, 0x01, 0}));

TEST(ImageSize, ReadsEachFormatByItsSignature) {
    const struct {
        const char* what;
        std::string bytes;
        S status;
        F format;
        int width, height;
    } cases[] = {
        {"gif", kGif, S::Size, F::Gif, 344, 258},
        {"gif87a of ten bytes", std::string("GIF87a\xFF\xFF\x00\x00", 10), S::Size, F::Gif, 65535,
         0},
        {"png", kPng, S::Size, F::Png, 640, 480},
        {"jpeg", kJpeg, S::Size, F::Jpeg, 640, 480},
        {"webp lossy", kVp8, S::Size, F::WebP, 640, 480},
        {"webp lossless", kVp8l, S::Size, F::WebP, 640, 480},
        {"webp extended", kVp8x, S::Size, F::WebP, 640, 480},
        // Cut short inside the header: no size yet.
        {"gif cut", "GIF89a\x10", S::CutShort, F::Gif, 0, 0},
        {"png cut", kPng.substr(0, 23), S::CutShort, F::Png, 0, 0},
        {"jpeg cut in a segment", kJpeg.substr(0, 12), S::CutShort, F::Jpeg, 0, 0},
        {"jpeg cut in its frame", kJpeg.substr(0, kJpeg.size() - 3), S::CutShort, F::Jpeg, 0, 0},
        {"webp cut", kVp8.substr(0, 29), S::CutShort, F::WebP, 0, 0},
        {"a signature's start", "\x89PN", S::CutShort, F::Gif, 0, 0},
        {"nothing yet", "", S::CutShort, F::Gif, 0, 0},
        // Known signatures whose header gives no size.
        {"png without IHDR first", kPng.substr(0, 12) + "IDAT" + kPng.substr(16), S::Damaged,
         F::Png, 0, 0},
        {"png of width 0", kPng.substr(0, 16) + std::string(4, '\0') + kPng.substr(20), S::Damaged,
         F::Png, 0, 0},
        {"jpeg scan before any frame", kJpegStart + Bytes({0xFF, 0xDA, 0, 8}) + kJpegFrame,
         S::Damaged, F::Jpeg, 0, 0},
        {"jpeg without a marker", kJpegStart + "x" + kJpegFrame, S::Damaged, F::Jpeg, 0, 0},
        {"jpeg length below 2", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 1}) + kJpegFrame, S::Damaged,
         F::Jpeg, 0, 0},
        {"webp lossy without start code", kVp8.substr(0, 23) + "abc" + kVp8.substr(26), S::Damaged,
         F::WebP, 0, 0},
        {"webp unknown chunk", WebP("ALPH", std::string(10, '\0')), S::Damaged, F::WebP, 0, 0},
        // No known signature, whatever the name would say.
        {"damaged gif signature", "XXXXXX" + kGif.substr(6), S::Unknown, F::Gif, 0, 0},
        {"riff of another kind", "RIFF" + Bytes({4, 0, 0, 0}) + "WAVEfmt ", S::Unknown, F::Gif, 0,
         0},
        {"text", "<HTML>\r\n", S::Unknown, F::Gif, 0, 0},
    };
    for (const auto& c : cases) {
        const ImageHeader h = ImageSizeFromBytes(c.bytes);
        EXPECT_EQ(h.status, c.status) << c.what;
        if (c.status != S::Size) continue;
        EXPECT_EQ(h.format, c.format) << c.what;
        EXPECT_EQ(h.width, c.width) << c.what;
        EXPECT_EQ(h.height, c.height) << c.what;
    }
}

// A folder of its own for each test, removed afterwards.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "imagesize-XXXXXX").string();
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

TEST_F(ImageFileTest, ReadsAsMuchOfTheFileAsTheHeaderNeeds) {
    // A PNG named ".gif" is a PNG; a JPEG whose frame follows 200 KB of
    // metadata is read that far.
    ImageSizeResult png = ReadImageSize(write("really-a-png.gif", kPng));
    EXPECT_TRUE(png.ok);
    EXPECT_EQ(png.format, F::Png);
    EXPECT_EQ(png.width, 640);
    std::string jpeg = kJpegStart;
    for (int i = 0; i < 4; ++i)
        jpeg += Bytes({0xFF, 0xE1, 0xFF, 0xF0}) + std::string(0xFFF0 - 2, 'm');
    ImageSizeResult far = ReadImageSize(write("big.jpeg", jpeg + kJpegFrame));
    EXPECT_TRUE(far.ok) << far.reason;
    EXPECT_EQ(far.height, 480);
    EXPECT_EQ(far.width, 640);
}

TEST_F(ImageFileTest, AFileThatGivesNoSizeSaysWhy) {
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"short.gif", "GIF89a\x10", "ファイルが画像のヘッダーの途中で終わっています (7 バイト)"},
        {"page.gif", "<HTML>", "GIF、PNG、JPEG、WebP のいずれの画像でもありません"},
        {"empty.png", "", "ファイルが空です"},
        {"bad.png", kPng.substr(0, 12) + "IDAT" + kPng.substr(16), "画像のヘッダーが壊れています"},
    };
    for (const auto& c : cases) {
        ImageSizeResult r = ReadImageSize(write(c.name, c.bytes));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
    }
    EXPECT_FALSE(ReadImageSize((dir / "missing.gif").string()).ok);
    EXPECT_FALSE(ReadImageSize((dir / "missing.gif").string()).reason.empty());
    fs::create_directory(dir / "folder.gif");
    EXPECT_EQ(ReadImageSize((dir / "folder.gif").string()).reason, "フォルダです");

    // A file whose bytes cannot be read: reading /proc/self/mem at offset 0
    // fails with an input-output error, for root too.
    fs::create_symlink("/proc/self/mem", dir / "unreadable.gif");
    ImageSizeResult r = ReadImageSize((dir / "unreadable.gif").string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, ErrorReason(EIO)); // in the language of the messages

    // A named pipe is refused without being opened, which would wait for a
    // writer for ever.
    const std::string pipe = (dir / "pipe.gif").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadImageSize(pipe).reason, kReasonNotRegularFile);
}

} // namespace
} // namespace pcorn
