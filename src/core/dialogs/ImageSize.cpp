#include "dialogs/ImageSize.h"

#include "text/ErrorReason.h"
#include "text/FileIO.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace pcorn {

namespace {

using Status = ImageHeader::Status;

// Unsigned reads; the caller has checked that the bytes are there.
std::uint32_t Byte(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]);
}
std::uint32_t Le16(std::string_view b, std::size_t at) {
    return Byte(b, at) | Byte(b, at + 1) << 8;
}
std::uint32_t Le24(std::string_view b, std::size_t at) {
    return Le16(b, at) | Byte(b, at + 2) << 16;
}
std::uint32_t Be16(std::string_view b, std::size_t at) {
    return Byte(b, at) << 8 | Byte(b, at + 1);
}
std::uint32_t Be32(std::string_view b, std::size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

ImageHeader Header(ImageFormat format, Status status, std::uint32_t width = 0,
                   std::uint32_t height = 0) {
    ImageHeader h;
    h.format = format;
    h.status = status;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return h;
}

// GIF: "GIF87a" or "GIF89a", then the logical screen's width and height.
ImageHeader Gif(std::string_view b) {
    if (b.size() < 10) return Header(ImageFormat::Gif, Status::CutShort);
    return Header(ImageFormat::Gif, Status::Size, Le16(b, 6), Le16(b, 8));
}

// PNG: the signature, then the IHDR chunk (length 13) with the width and
// height as big-endian words, each 1 to 2^31 - 1.
ImageHeader Png(std::string_view b) {
    if (b.size() < 24) return Header(ImageFormat::Png, Status::CutShort);
    if (Be32(b, 8) != 13 || b.substr(12, 4) != "IHDR")
        return Header(ImageFormat::Png, Status::Damaged);
    const std::uint32_t width = Be32(b, 16), height = Be32(b, 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return Header(ImageFormat::Png, Status::Damaged);
    return Header(ImageFormat::Png, Status::Size, width, height);
}

// The start-of-frame markers: C0 to CF but DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: after SOI (FF D8) the markers follow one another, each but the
// standalone ones with a length; the first start of frame gives the
// height and width. Start of scan or end of image before it: no size.
ImageHeader Jpeg(std::string_view b) {
    const auto cut = Header(ImageFormat::Jpeg, Status::CutShort);
    const auto damaged = Header(ImageFormat::Jpeg, Status::Damaged);
    std::size_t pos = 2;
    for (;;) {
        if (pos >= b.size()) return cut;
        if (Byte(b, pos) != 0xFF) return damaged;
        // Any number of FF fill bytes stand before the marker's code.
        while (pos < b.size() && Byte(b, pos) == 0xFF)
            ++pos;
        if (pos >= b.size()) return cut;
        const std::uint32_t marker = Byte(b, pos++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return damaged;
        if (pos + 2 > b.size()) return cut;
        const std::uint32_t length = Be16(b, pos);
        if (length < 2) return damaged;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 8) return damaged;
            if (pos + 7 > b.size()) return cut;
            const std::uint32_t height = Be16(b, pos + 3), width = Be16(b, pos + 5);
            // A height of 0 is given later in the scan: not in the header.
            if (width == 0 || height == 0) return damaged;
            return Header(ImageFormat::Jpeg, Status::Size, width, height);
        }
        pos += length;
    }
}

// WebP: "RIFF", the size, "WEBP", then the first chunk: VP8 (lossy) with
// its key frame's start code and 14-bit sizes, VP8L (lossless) with its
// signature byte and the sizes less one in 14 bits each, or VP8X (extended)
// with the canvas size less one in 24 bits each.
ImageHeader WebP(std::string_view b) {
    const auto cut = Header(ImageFormat::WebP, Status::CutShort);
    const auto damaged = Header(ImageFormat::WebP, Status::Damaged);
    if (b.size() < 20) return cut;
    const std::string_view chunk = b.substr(12, 4);
    if (chunk == "VP8 ") {
        if (b.size() < 30) return cut;
        if (Byte(b, 23) != 0x9D || Byte(b, 24) != 0x01 || Byte(b, 25) != 0x2A) return damaged;
        const std::uint32_t width = Le16(b, 26) & 0x3FFF, height = Le16(b, 28) & 0x3FFF;
        if (width == 0 || height == 0) return damaged;
        return Header(ImageFormat::WebP, Status::Size, width, height);
    }
    if (chunk == "VP8L") {
        if (b.size() < 25) return cut;
        if (Byte(b, 20) != 0x2F) return damaged;
        const std::uint32_t bits = Le16(b, 21) | Le16(b, 23) << 16;
        return Header(ImageFormat::WebP, Status::Size, (bits & 0x3FFF) + 1,
                      ((bits >> 14) & 0x3FFF) + 1);
    }
    if (chunk == "VP8X") {
        if (b.size() < 30) return cut;
        return Header(ImageFormat::WebP, Status::Size, Le24(b, 24) + 1, Le24(b, 27) + 1);
    }
    return damaged;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

ImageHeader ImageSizeFromBytes(std::string_view b) {
    if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return Gif(b);
    if (b.starts_with("\x89PNG\r\n\x1A\n")) return Png(b);
    if (b.starts_with("\xFF\xD8")) return Jpeg(b);
    if (b.size() >= 12 && b.starts_with("RIFF") && b.substr(8, 4) == "WEBP") return WebP(b);
    // The first bytes of a signature, and nothing after them: the file may
    // still be one of these.
    for (std::string_view signature : {std::string_view("GIF87a"), std::string_view("GIF89a"),
                                       std::string_view("\x89PNG\r\n\x1A\n"),
                                       std::string_view("\xFF\xD8"), std::string_view("RIFF")})
        if (b.size() < signature.size() && signature.starts_with(b)) {
            ImageHeader h;
            h.status = Status::CutShort;
            return h;
        }
    if (b.size() < 12 && b.starts_with("RIFF")) {
        ImageHeader h;
        h.status = Status::CutShort;
        return h;
    }
    return ImageHeader{};
}

ImageSizeResult ReadImageSize(const std::string& path) {
    ImageSizeResult result;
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
    // Most headers lie in the first bytes; a JPEG's frame marker may follow
    // long metadata, so the read grows while the header needs more.
    std::string bytes;
    std::size_t want = 4096;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(want);
        const std::size_t got = std::fread(bytes.data() + had, 1, want - had, file.get());
        bytes.resize(had + got);
        if (got < want - had && std::ferror(file.get())) {
            result.reason = ErrorReason(errno);
            return result;
        }
        const ImageHeader header = ImageSizeFromBytes(bytes);
        switch (header.status) {
        case Status::Size:
            result.ok = true;
            result.format = header.format;
            result.width = header.width;
            result.height = header.height;
            return result;
        case Status::Unknown:
            result.reason = "GIF、PNG、JPEG、WebP のいずれの画像でもありません";
            return result;
        case Status::Damaged:
            result.reason = "画像のヘッダーが壊れています";
            return result;
        case Status::CutShort:
            break;
        }
        if (bytes.empty()) {
            result.reason = "ファイルが空です";
            return result;
        }
        if (bytes.size() < want || want >= kMaxImageHeader) {
            result.reason = bytes.size() < want
                                ? "ファイルが画像のヘッダーの途中で終わっています (" +
                                      std::to_string(bytes.size()) + " バイト)"
                                : "画像のヘッダーが長すぎます";
            return result;
        }
        want = std::min(want * 4, kMaxImageHeader);
    }
}

} // namespace pcorn
