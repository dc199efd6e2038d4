// The tables are made from glibc iconv's "CP932" converter: iconv gives
// Microsoft's code page 932 exactly, with the NEC and IBM extensions that
// Japanese pages contain. iconv alone cannot serve as the codec, though: it
// stops at the first invalid byte and cannot tell which codes fail to come
// back as themselves. So every single byte and every lead+trail pair is
// decoded once here and each result is encoded back. A code that does not
// survive the round trip is a duplicate of another code's character (it
// gets a variant: the character and a selector) or has no character at all
// (it gets a placeholder). Decoding and encoding are then plain table
// lookups.
#include "text/Cp932Tables.h"

#include "text/Sjis.h"

#include <iconv.h>

#include <algorithm>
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

// Order of variants by base character, then selector.
bool BaseOrder(const Variant& a, const Variant& b) {
    return a.base != b.base ? a.base < b.base : a.selector < b.selector;
}

void Assign(Tables& t, char16_t c, std::uint16_t code, Form form) {
    t.code[c] = code;
    t.form[c] = form;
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
        if (c != u'\n') Assign(t, c, static_cast<std::uint16_t>(b), kSingle);
    }
    // A line break is CR LF in the document. A u'\r' (text from outside the
    // editor, such as a setting written with CR LF) is a line break too.
    Assign(t, u'\n', 0x0D0A, kPair);
    Assign(t, u'\r', 0x0D0A, kPair);
}

// The selector that names the range of a duplicate code; 0 outside the
// three ranges that hold duplicates.
char16_t SelectorFor(std::uint16_t code) {
    if (code >= 0xED40 && code <= 0xEEFC) return kSelectorNecIbm;
    if (code >= 0x8740 && code <= 0x879C) return kSelectorNec;
    if (code >= 0xFA40 && code <= 0xFC4B) return kSelectorIbm;
    return 0;
}

// Every valid lead+trail pair, in ascending code order.
template <typename F> void ForEachPair(F f) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
            f(static_cast<std::uint16_t>(lead << 8 | trail));
        }
    }
}

void BuildPairs(Tables& t, Converter& decoder, Converter& encoder) {
    // First the codes that are their character's own code.
    std::vector<std::pair<std::uint16_t, char16_t>> others;
    ForEachPair([&](std::uint16_t code) {
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const char16_t c = DecodeOne(decoder, bytes, 2);
        if (c != 0 && EncodesTo(encoder, c, bytes, 2)) {
            if (IsReserved(c))
                throw std::logic_error("code page 932 character collides with a placeholder");
            t.pair[code] = c;
            Assign(t, c, code, kPair);
        } else {
            others.emplace_back(code, c);
        }
    });
    // Then the others: a duplicate of a character that has its own pair
    // code becomes a variant; anything else (no character, or one that
    // cannot be told apart) a placeholder that encodes back to exactly this
    // pair. The placeholders must end below the one-byte placeholders.
    for (const auto& [code, c] : others) {
        const char16_t selector = SelectorFor(code);
        if (c != 0 && selector != 0 && t.form[c] != kNone && t.form[c] != kSingle &&
            t.variantCode(c, selector) == 0) {
            t.pair[code] = static_cast<char16_t>(kVariantMarkBase + t.variants.size());
            t.variants.push_back({c, selector, code});
            t.form[c] = kPairWithVariants;
            // Kept sorted as it grows, for variantCode().
            const Variant v{c, selector, code};
            t.variantsByBase.insert(
                std::upper_bound(t.variantsByBase.begin(), t.variantsByBase.end(), v, BaseOrder),
                v);
            continue;
        }
        const std::size_t p = kPairPlaceholderBase + t.pairPlaceholders++;
        if (p >= kVariantMarkBase)
            throw std::logic_error("too many code page 932 pair placeholders");
        t.pair[code] = static_cast<char16_t>(p);
        Assign(t, static_cast<char16_t>(p), code, kPair);
    }
    if (kVariantMarkBase + t.variants.size() > kVariantMarkEnd)
        throw std::logic_error("too many code page 932 duplicate codes");
}

// Characters that other systems' Japanese converters and input methods
// produce for JIS X 0208 characters which code page 932 reads as another
// character: they are written as that JIS code (and shown, once in the
// document, as the code page 932 character).
constexpr std::pair<char16_t, std::uint16_t> kAliases[] = {
    {0x301C, 0x8160}, // WAVE DASH -> ～
    {0x2016, 0x8161}, // DOUBLE VERTICAL LINE -> ∥
    {0x2212, 0x817C}, // MINUS SIGN -> －
    {0x00A2, 0x8191}, // CENT SIGN -> ￠
    {0x00A3, 0x8192}, // POUND SIGN -> ￡
    {0x00AC, 0x81CA}, // NOT SIGN -> ￢
    {0x2014, 0x815C}, // EM DASH -> ―
};

void BuildAliases(Tables& t) {
    for (const auto& [c, code] : kAliases) {
        const char16_t target = t.pair[code];
        // Only where the code is its character's own and c has no code.
        if (t.form[c] != kNone || t.code[target] != code || IsReserved(target)) continue;
        Assign(t, c, code, kAlias);
    }
}

std::unique_ptr<const Tables> Build() {
    Converter decoder("UTF-16LE", "CP932");
    Converter encoder("CP932", "UTF-16LE");
    auto t = std::make_unique<Tables>();
    BuildSingles(*t, decoder, encoder);
    BuildPairs(*t, decoder, encoder);
    BuildAliases(*t);
    return t;
}

} // namespace

std::uint16_t Tables::variantCode(char16_t base, char16_t selector) const {
    const Variant key{base, selector, 0};
    const auto it = std::lower_bound(variantsByBase.begin(), variantsByBase.end(), key, BaseOrder);
    return it != variantsByBase.end() && it->base == base && it->selector == selector ? it->code
                                                                                      : 0;
}

const Tables& Get() {
    static const std::unique_ptr<const Tables> tables = Build();
    return *tables;
}

} // namespace pcorn::cp932
