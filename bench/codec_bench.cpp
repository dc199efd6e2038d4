// Decodes and encodes a 20 MB Shift-JIS page of mixed text (HTML markup,
// kanji, half-width katakana, CR LF line ends, a few invalid bytes) and
// prints the throughput of each direction.
#include "text/Codec.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string MixedText(std::size_t size) {
    // "<P>あいう漢字ｱｲｳ" + NEC "①" + IBM duplicate + invalid 0x80 + CR LF
    const std::string line = "<P CLASS=\"x\">\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A\xB1\xB2\xB3"
                             "\x87\x40\xED\x40\x80</P>\r\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    return text;
}

template <typename F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    const std::string sjis = MixedText(20u << 20);
    const double buildSeconds = Seconds([] { pcorn::codec::Decode("build the tables"); });
    std::printf("codec: tables built in %.1f ms\n", buildSeconds * 1000);
    std::u16string text;
    std::string back;
    const double decodeSeconds = Seconds([&] { text = pcorn::codec::Decode(sjis); });
    const double encodeSeconds = Seconds([&] { back = pcorn::codec::Encode(text); });
    const double mb = static_cast<double>(sjis.size()) / (1 << 20);
    std::printf("codec: %.1f MB, decode %.3f s (%.0f MB/s), encode %.3f s (%.0f MB/s)\n", mb,
                decodeSeconds, mb / decodeSeconds, encodeSeconds, mb / encodeSeconds);
    if (back != sjis) {
        std::printf("codec: round trip FAILED\n");
        return 1;
    }
    return 0;
}
