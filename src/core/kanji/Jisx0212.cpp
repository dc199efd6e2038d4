// The table is made once from iconv: each of the 94 x 94 three-byte EUC
// codes is decoded to Unicode, and the character is then written through the
// document codec, which gives its code page 932 code or its reference.
// EUC-JP-MS is asked first: besides JIS X 0212 it maps the rows that
// Microsoft's EUC uses for the IBM extensions and the user-defined area,
// whose characters code page 932 holds.
#include "kanji/Jisx0212.h"

#include "text/Codec.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace pcorn {
namespace {

constexpr int kRows = 94;
constexpr char kGeta[] = "\x81\xAC"; // 〓, for a code without a character

struct Entry {
    char bytes[8];
    unsigned char length;
};
using Table = std::array<Entry, kRows * kRows>;

struct CloseDecoder {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Decoder = std::unique_ptr<void, CloseDecoder>;

Decoder OpenDecoder() {
    for (const char* from : {"EUC-JP-MS", "EUC-JP"}) {
        iconv_t cd = iconv_open("UTF-16LE", from);
        if (cd != reinterpret_cast<iconv_t>(-1)) return Decoder(cd);
    }
    throw std::runtime_error(
        "iconv cannot convert from EUC-JP: supplementary kanji cannot be converted");
}

// The one UTF-16 unit that the three EUC bytes decode to; 0 for none.
char16_t Decode(iconv_t cd, unsigned char e1, unsigned char e2) {
    char in[3] = {static_cast<char>(0x8F), static_cast<char>(e1), static_cast<char>(e2)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != 0 || inLeft != 0 || outPtr - out != 2)
        return 0;
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 static_cast<unsigned char>(out[1]) << 8);
}

std::unique_ptr<const Table> Build() {
    const Decoder decoder = OpenDecoder();
    const auto cd = static_cast<iconv_t>(decoder.get());
    auto table = std::make_unique<Table>();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kRows; ++c) {
            const char16_t ch = Decode(cd, static_cast<unsigned char>(0xA1 + r),
                                       static_cast<unsigned char>(0xA1 + c));
            const std::string sjis = ch != 0 ? codec::Encode(std::u16string(1, ch)) : kGeta;
            Entry& e = (*table)[r * kRows + c];
            e.length = static_cast<unsigned char>(sjis.copy(e.bytes, sizeof e.bytes));
        }
    }
    return table;
}

} // namespace

std::string_view Jisx0212ToSjis(unsigned char e1, unsigned char e2) {
    static const std::unique_ptr<const Table> table = Build();
    if (e1 < 0xA1 || e1 > 0xFE || e2 < 0xA1 || e2 > 0xFE) return kGeta;
    const Entry& e = (*table)[(e1 - 0xA1) * kRows + (e2 - 0xA1)];
    return std::string_view(e.bytes, e.length);
}

} // namespace pcorn
