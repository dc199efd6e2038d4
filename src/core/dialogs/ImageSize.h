// The picture size of an image file for the image dialog: the width and
// height that the file's header gives, for GIF (logical screen), PNG (IHDR),
// JPEG (the first start-of-frame marker) and WebP (VP8, VP8L or VP8X). The
// format is told by the file's signature, never by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pcorn {

enum class ImageFormat { Gif, Png, Jpeg, WebP };

// What the first bytes of a file say about its size.
struct ImageHeader {
    enum class Status {
        Size,     // width and height hold the size
        Unknown,  // no known signature
        Damaged,  // a known signature, but the header cannot give a size
        CutShort, // a known signature, but the bytes end inside the header
    };
    Status status = Status::Unknown;
    ImageFormat format = ImageFormat::Gif;
    int width = 0;
    int height = 0;
};

// The size from the first bytes of an image file. Reads only inside bytes;
// a size comes only from a complete header. CutShort when more bytes of the
// file could give one.
ImageHeader ImageSizeFromBytes(std::string_view bytes);

struct ImageSizeResult {
    bool ok = false;
    ImageFormat format = ImageFormat::Gif;
    int width = 0;
    int height = 0;
    std::string reason; // when not ok: why, UTF-8, for the message
};

// Reads the size of the image file at path (UTF-8): as many bytes as its
// header needs (a JPEG's markers can stand far in), no more than kMaxHeader.
ImageSizeResult ReadImageSize(const std::string& path);

// The most bytes read to find a size.
inline constexpr std::size_t kMaxImageHeader = 16u << 20;

} // namespace pcorn
