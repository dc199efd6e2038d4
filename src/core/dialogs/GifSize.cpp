/*
 * Takes a picture's width and height from the fixed start of a GIF file. ReadGifSize filters by
 * name and existence, then by kind of file, and only then opens it; the bytes it gets go through
 * GifScreenSize, which does no file access. The status turns to Failed once the name and existence
 * tests pass and to Read only at the end, so an early return in between has just the reason to
 * fill in.
 */
#include "dialogs/GifSize.h"

#include "text/ErrorReason.h"
#include "text/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace pcorn {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

constexpr std::size_t kHeaderBytes = 10;

} // namespace

bool HasGifExtension(std::string_view path) {
    // Only the last path component counts: "pics.gif/photo" has no extension here.
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string_view ext = name.substr(dot);
    if (ext.size() != 4) return false;
    static constexpr char kGif[] = ".gif";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = ext[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kGif[i]) return false;
    }
    return true;
}

std::optional<std::pair<int, int>> GifScreenSize(std::string_view header) {
    if (header.size() < kHeaderBytes) return std::nullopt;
    // The low byte comes first: bytes 40 01 (hex) give 0x40 + 0x100 = 320. The unsigned cast keeps
    // bytes from 0x80 up from turning negative where char is signed.
    auto word = [&](std::size_t at) {
        return int(static_cast<unsigned char>(header[at])) |
               int(static_cast<unsigned char>(header[at + 1])) << 8;
    };
    return std::pair{word(6), word(8)};
}

GifSizeResult ReadGifSize(const std::string& path) {
    GifSizeResult result;
    // Only GIFs are opened: another kind of picture leaves the size fields
    // as they are, whether or not it could be read.
    if (!HasGifExtension(path) || !FileExists(path)) return result;
    result.status = GifSizeResult::Status::Failed;
    // A named pipe or a device is not opened: reading one could wait for
    // ever.
    if (IoResult regular = CheckRegularFile(path); !regular.ok) {
        result.reason = regular.reason;
        return result;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.reason = ErrorReason(errno);
        return result;
    }
    char header[kHeaderBytes];
    std::size_t got = std::fread(header, 1, kHeaderBytes, file.get());
    // A short read without a stream error is simply a short file; GifScreenSize turns it down
    // below.
    if (got < kHeaderBytes && std::ferror(file.get())) {
        result.reason = ErrorReason(errno);
        return result;
    }
    auto size = GifScreenSize(std::string_view(header, got));
    if (!size) {
        result.reason = "ファイルが短すぎます (" + std::to_string(got) + " バイト)";
        return result;
    }
    result.status = GifSizeResult::Status::Read;
    result.width = size->first;
    result.height = size->second;
    return result;
}

} // namespace pcorn
