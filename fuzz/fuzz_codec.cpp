// The codec on any bytes and any UTF-16 text: no crash, no read outside the
// input, and the mapping lossless where it promises to be.
//  - Bytes with CR LF line ends come back unchanged: encode(decode(b)) == b,
//    and every decoded character is encodable with the length it claims
//    (a duplicate code's selector joining the character before it).
//  - Any UTF-16 text encodes as its encodable form does, and needsReferences
//    says exactly whether toEncodable changes it.
#include "text/Codec.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace codec = pcorn::codec;

namespace {

// The bytes with every lone CR and lone LF turned into CR LF (neither byte
// can be the second byte of a double-byte character).
std::string WithCrLf(std::string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' || in[i] == '\n') {
            out += "\r\n";
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            out += in[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);

    const std::string bytes = WithCrLf(in);
    const std::u16string text = codec::Decode(bytes);
    FUZZ_CHECK(codec::Encode(text) == bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A selector only ever follows the character it makes a duplicate
        // code of, and adds no bytes of its own.
        if (codec::IsVariantSelector(c)) {
            FUZZ_CHECK(i > 0 && codec::JoinsPrevious(text[i - 1], c));
            continue;
        }
        FUZZ_CHECK(codec::Encodable(c));
        length += static_cast<std::size_t>(codec::EncodedLength(c));
    }
    FUZZ_CHECK(length == bytes.size());
    FUZZ_CHECK(!codec::NeedsReferences(text));
    FUZZ_CHECK(codec::ToEncodable(text) == text);

    // The same input read as UTF-16 (little-endian pairs): anything at all,
    // lone surrogates included.
    std::u16string wide(size / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::u16string encodable = codec::ToEncodable(wide);
    FUZZ_CHECK(codec::NeedsReferences(wide) == (encodable != wide));
    FUZZ_CHECK(!codec::NeedsReferences(encodable));
    FUZZ_CHECK(codec::Encode(wide) == codec::Encode(encodable));
    return 0;
}
