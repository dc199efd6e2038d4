// The image size readers on any bytes: they never read outside the bytes
// given (each reading gets a buffer of exactly its length, so the address
// sanitizer sees an overread), and a size comes only from a complete
// header: once a prefix of the bytes gives a size, every longer prefix gives
// the same one, and a prefix that is no image or a damaged one stays so
// however many bytes follow. A GIF's and a PNG's sizes are checked against
// a plain reading of their headers.
#include "dialogs/ImageSize.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzCheck.h"

namespace {

pcorn::ImageHeader Read(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> copy(new char[size == 0 ? 1 : size]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    return pcorn::ImageSizeFromBytes(std::string_view(copy.get(), size));
}

bool Same(const pcorn::ImageHeader& a, const pcorn::ImageHeader& b) {
    return a.status == b.status && a.format == b.format && a.width == b.width &&
           a.height == b.height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using S = pcorn::ImageHeader::Status;
    const pcorn::ImageHeader whole = Read(data, size);
    if (whole.status == S::Size) FUZZ_CHECK(whole.width >= 0 && whole.height >= 0);

    // Every prefix against the whole.
    for (std::size_t cut = 0; cut < size; ++cut) {
        const pcorn::ImageHeader part = Read(data, cut);
        if (part.status == S::Size || part.status == S::Unknown || part.status == S::Damaged)
            FUZZ_CHECK(Same(part, whole));
    }

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if ((bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) && size >= 10) {
        FUZZ_CHECK(whole.status == S::Size && whole.format == pcorn::ImageFormat::Gif);
        FUZZ_CHECK(whole.width == (data[6] | data[7] << 8) &&
                   whole.height == (data[8] | data[9] << 8));
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n") && whole.status == S::Size) {
        FUZZ_CHECK(size >= 24 && bytes.substr(12, 4) == "IHDR");
        const auto be32 = [&](std::size_t at) {
            return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                   std::uint32_t(data[at + 2]) << 8 | data[at + 3];
        };
        FUZZ_CHECK(std::uint32_t(whole.width) == be32(16) &&
                   std::uint32_t(whole.height) == be32(20));
    }
    return 0;
}
