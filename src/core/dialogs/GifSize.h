// The picture size of a GIF file for the image dialog: the logical screen
// width and height of the GIF header (bytes 6 to 9, two little-endian
// 16-bit words). Only files whose name ends in ".gif" (in any case) are
// read; the signature is not examined, so a damaged one still gives its
// size.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pcorn {

struct GifSizeResult {
    enum class Status {
        NotGif, // no such file, or not named ".gif": nothing to fill in
        Read,   // width and height hold the size
        Failed, // a GIF that cannot be read: reason says why (UTF-8)
    };
    Status status = Status::NotGif;
    int width = 0;
    int height = 0;
    std::string reason;
};

// Reads the size of the GIF file at path (UTF-8). Reads the first ten
// bytes only.
GifSizeResult ReadGifSize(const std::string& path);

// The width and height from the first bytes of a GIF file; nothing when
// fewer than ten bytes are given.
std::optional<std::pair<int, int>> GifScreenSize(std::string_view header);

// Whether the file name of path has the extension ".gif", in any case.
bool HasGifExtension(std::string_view path);

} // namespace pcorn
