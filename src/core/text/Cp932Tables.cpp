// The tables are made from glibc iconv's "CP932" converter: iconv gives
// Microsoft's code page 932 exactly, with the NEC and IBM extensions that
// Japanese pages contain. iconv alone cannot serve as the codec, though: it
// stops at the first invalid byte and cannot tell which codes fail to come
// back as themselves. So every single byte and every lead+trail pair is
// decoded once here, each result is encoded back, and codes that do not
// survive the round trip get placeholders. Decoding and encoding are then
// plain table lookups.
#include "text/Cp932Tables.h"

#include "text/Sjis.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace pcorn::cp932 {
namespace {

// One iconv conversion descriptor, closed on destruction.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to + ": Shift-JIS text cannot be read or written");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in[0..n) completely and reversibly; returns the output bytes
    // or nothing when iconv rejects the input or reports a lossy step.
    std::optional<std::string> Convert(const char* in, std::size_t n) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buffer;
        std::size_t inLeft = n;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        if (result != 0 || inLeft != 0) return std::nullopt;
        return std::string(buffer, outPtr);
    }

private:
    iconv_t cd_;
};

// Decodes one code page 932 code to a single UTF-16 unit (0 when iconv
// gives none, or more than one).
char16_t DecodeOne(Converter& decoder, const char* bytes, std::size_t n) {
    const auto out = decoder.Convert(bytes, n);
    if (!out || out->size() != 2) return 0;
    return static_cast<char16_t>(static_cast<unsigned char>((*out)[0]) |
                                 static_cast<unsigned char>((*out)[1]) << 8);
}

// True when iconv encodes c to exactly the given bytes.
bool EncodesTo(Converter& encoder, char16_t c, const char* bytes, std::size_t n) {
    const char unit[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    const auto out = encoder.Convert(unit, 2);
    return out && *out == std::string_view(bytes, n);
}

// Characters the codec itself uses as stand-ins; no real character of the
// code page may take them.
bool IsReserved(char16_t c) {
    return c < 0x80 || (c >= kControlPictureBase && c <= kDeletePicture) ||
           (c >= 0xD800 && c <= 0xDFFF) || (c >= kPairPlaceholderBase && c <= kBytePlaceholderLast);
}

void Assign(Tables& t, char16_t c, std::uint16_t code, std::uint8_t length) {
    t.code[c] = code;
    t.length[c] = length;
}

void BuildSingles(Tables& t, Converter& decoder, Converter& encoder) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t c;
        if (b == '\t') {
            c = u'\t';
        } else if (b == '\r' || b == '\n') {
            c = u'\n'; // line ends are decoded by the codec; CR LF is its own entry
        } else if (b < 0x20) {
            c = static_cast<char16_t>(kControlPictureBase + b);
        } else if (b == 0x7F) {
            c = kDeletePicture;
        } else if (b < 0x7F || (b >= 0xA1 && b <= 0xDF)) {
            // Printable ASCII stays itself (0x5C is the backslash, 0x7E the
            // tilde, as HTML needs), and 0xA1-0xDF are the half-width
            // katakana U+FF61-U+FF9F. iconv is asked and must agree; where it
            // does not, the expected character is used.
            const char16_t expected =
                b < 0x7F ? static_cast<char16_t>(b) : static_cast<char16_t>(0xFF61 + b - 0xA1);
            c = DecodeOne(decoder, &byte, 1);
            if (c != expected || !EncodesTo(encoder, c, &byte, 1)) {
                c = expected;
                ++t.forcedSingles;
            }
        } else {
            c = static_cast<char16_t>(kBytePlaceholderBase + b);
        }
        t.single[b] = c;
        if (c != u'\n') Assign(t, c, static_cast<std::uint16_t>(b), 1);
    }
    // A line break is CR LF in the document. A u'\r' (text from outside the
    // editor, such as a setting written with CR LF) is a line break too.
    Assign(t, u'\n', 0x0D0A, 2);
    Assign(t, u'\r', 0x0D0A, 2);
}

void BuildPairs(Tables& t, Converter& decoder, Converter& encoder) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t c = DecodeOne(decoder, bytes, 2);
            if (c != 0 && EncodesTo(encoder, c, bytes, 2)) {
                if (IsReserved(c))
                    throw std::logic_error("code page 932 character collides with a placeholder");
                t.pair[code] = c;
                Assign(t, c, code, 2);
                continue;
            }
            // No character of its own: a placeholder that encodes back to
            // exactly this pair. The placeholders must end below the
            // one-byte placeholders.
            const std::size_t p = kPairPlaceholderBase + t.pairPlaceholders++;
            if (p >= kBytePlaceholderFirst)
                throw std::logic_error("too many code page 932 pair placeholders");
            t.pair[code] = static_cast<char16_t>(p);
            Assign(t, static_cast<char16_t>(p), code, 2);
        }
    }
}

std::unique_ptr<const Tables> Build() {
    Converter decoder("UTF-16LE", "CP932");
    Converter encoder("CP932", "UTF-16LE");
    auto t = std::make_unique<Tables>();
    BuildSingles(*t, decoder, encoder);
    BuildPairs(*t, decoder, encoder);
    return t;
}

} // namespace

const Tables& Get() {
    static const std::unique_ptr<const Tables> tables = Build();
    return *tables;
}

} // namespace pcorn::cp932
