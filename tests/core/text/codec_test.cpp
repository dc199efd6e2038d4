// Shift-JIS codec: lossless round trips over every code, line-end repair,
// placeholders for bytes without a character, and numeric character
// references for what Shift-JIS cannot hold.
#include "text/Codec.h"
#include "text/Sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace pcorn;
using namespace pcorn::codec;

// b with every lone CR and lone LF made CR LF: what a round trip gives.
std::string WithCrLf(std::string_view b) {
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            out += "\r\n";
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        } else {
            out += b[i];
        }
    }
    return out;
}

// Number of characters in b, walked with the byte classes: a lead byte and
// a trail byte make one, CR LF makes one, every other byte one.
std::size_t CharacterCount(std::string_view b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < b.size(); ++n)
        i += b.substr(i, 2) == "\r\n" ? 2 : CharLengthAt(b, i);
    return n;
}

// Number of characters in u: a selector that joins the character before it
// counts with that character.
std::size_t CharacterCount(std::u16string_view u) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < u.size(); ++i)
        if (!(i > 0 && JoinsPrevious(u[i - 1], u[i]))) ++n;
    return n;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(Codec, EverySingleByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string s(1, static_cast<char>(b));
        EXPECT_EQ(Decode(s).size(), 1u) << b;
        EXPECT_EQ(Encode(Decode(s)), WithCrLf(s)) << b;
    }
}

// Every two-byte value, alone, before an ASCII letter and before a lead
// byte, so that a decoder that takes too many or too few bytes shows up
// either in the bytes or in the number of characters.
TEST(Codec, EveryTwoByteValueRoundTripsAndResynchronises) {
    for (int v = 0; v < 0x10000; ++v) {
        const auto hi = static_cast<unsigned char>(v >> 8);
        const auto lo = static_cast<unsigned char>(v & 0xFF);
        const std::string pair = Bytes({hi, lo});
        if (IsLeadByte(hi) && IsTrailByte(lo)) {
            ASSERT_EQ(CharacterCount(Decode(pair)), 1u) << std::hex << v;
        }
        for (const std::string& suffix : {std::string(), std::string("A"), Bytes({0x88})}) {
            const std::string s = pair + suffix;
            const std::u16string u = Decode(s);
            ASSERT_EQ(CharacterCount(u), CharacterCount(s)) << std::hex << v;
            ASSERT_EQ(Encode(u), WithCrLf(s)) << std::hex << v;
        }
    }
}

TEST(Codec, RandomByteStringsRoundTrip) {
    std::mt19937 rng(932);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    for (int n = 0; n < 4000; ++n) {
        std::string s;
        for (int i = length(rng); i > 0; --i)
            s += static_cast<char>(byte(rng));
        s = WithCrLf(s);
        ASSERT_EQ(Encode(Decode(s)), s) << n;
    }
}

// Every character that has a code comes back as itself, or, for the few
// written as another character's code, as that character, which is what
// toEncodable shows at once.
TEST(Codec, EveryEncodableCharacterComesBack) {
    int aliases = 0;
    for (int c = 0; c < 0x10000; ++c) {
        const auto ch = static_cast<char16_t>(c);
        const std::string bytes = Encode(std::u16string(1, ch));
        if (Encodable(ch)) {
            ASSERT_EQ(bytes.size(), static_cast<std::size_t>(EncodedLength(ch))) << c;
            if (ch == u'\r') continue;
            const std::u16string shown = ToEncodable(std::u16string(1, ch));
            ASSERT_EQ(Decode(bytes), shown) << c;
            ASSERT_EQ(Encode(shown), bytes) << c;
            if (shown != std::u16string(1, ch)) ++aliases;
        } else {
            ASSERT_EQ(EncodedLength(ch), 0) << c;
            ASSERT_EQ(bytes, "&#" + std::to_string(c) + ";") << c;
        }
    }
    EXPECT_EQ(aliases, 7);
}

// What Linux programs and input methods give for JIS characters is written
// as those characters' codes and shown as code page 932 reads them.
TEST(Codec, JisCharactersFromOtherSystemsTakeTheirCodes) {
    const std::u16string other = u"\u301C\u2212\u2016\u00A2\u00A3\u00AC\u2014";
    const std::string codes =
        Bytes({0x81, 0x60, 0x81, 0x7C, 0x81, 0x61, 0x81, 0x91, 0x81, 0x92, 0x81, 0xCA, 0x81, 0x5C});
    const std::u16string shown = u"\uFF5E\uFF0D\u2225\uFFE0\uFFE1\uFFE2\u2015";
    EXPECT_EQ(Encode(other), codes);
    EXPECT_EQ(Decode(codes), shown);
    EXPECT_EQ(Encode(shown), codes);
    EXPECT_TRUE(NeedsReferences(other));
    EXPECT_FALSE(NeedsReferences(shown));
    EXPECT_EQ(ToEncodable(u"a" + other + u"\u00E9"), u"a" + shown + u"&#233;");
    for (const char16_t c : other)
        EXPECT_EQ(EncodedLength(c), 2) << static_cast<int>(c);
}

TEST(Codec, LineEndsBecomeCrLf) {
    const struct {
        std::string in;
        std::u16string decoded;
        std::string out;
    } cases[] = {
        {"a\r\nb", u"a\nb", "a\r\nb"},         {"a\rb", u"a\nb", "a\r\nb"},
        {"a\nb", u"a\nb", "a\r\nb"},           {"a\n\rb", u"a\n\nb", "a\r\n\r\nb"},
        {"\r\r\n", u"\n\n", "\r\n\r\n"},       {"\r", u"\n", "\r\n"},
        {"\x88\r\n", u"\xF788\n", "\x88\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.in), c.decoded) << c.in;
        EXPECT_EQ(Encode(Decode(c.in)), c.out) << c.in;
    }
}

TEST(Codec, CarriageReturnsFromOutsideAreLineBreaks) {
    EXPECT_EQ(Encode(u"a\r\nb\rc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_FALSE(NeedsReferences(u"a\r\nb"));
}

TEST(Codec, DecodesOrdinaryText) {
    const std::string sjis =
        Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x8A, 0xBF, 0x8E, 0x9A, 0xB1, 0xB2, 0xB3}) +
        "<HTML>\\~\t";
    EXPECT_EQ(Decode(sjis), u"あいう漢字ｱｲｳ<HTML>\\~\t");
    EXPECT_EQ(Encode(u"あいう漢字ｱｲｳ<HTML>\\~\t"), sjis);
    // NEC special characters, IBM extensions and the user-defined area.
    EXPECT_EQ(Decode(Bytes({0x87, 0x40, 0xFA, 0x5C, 0xF0, 0x40, 0xF9, 0xFC})),
              u"\u2460\u7E8A\uE000\uE757");
}

// Codes whose character belongs to another code decode to the character
// and a selector for their range, and come back as themselves; the
// character alone goes to its own code.
TEST(Codec, DuplicateCodesShowTheirCharacterAndKeepTheirBytes) {
    const struct {
        std::string duplicate;
        std::string canonical;
        char16_t character;
        char16_t selector;
    } cases[] = {
        {Bytes({0xED, 0x40}), Bytes({0xFA, 0x5C}), u'\u7E8A', 0xFE00}, // 纊, NEC-selected IBM
        {Bytes({0xEE, 0xE0}), Bytes({0xFB, 0xFC}), u'\u9AD9', 0xFE00}, // 髙
        {Bytes({0xED, 0x95}), Bytes({0xFA, 0xB1}), u'\uFA11', 0xFE00}, // 﨑
        {Bytes({0x87, 0x90}), Bytes({0x81, 0xE0}), u'\u2252', 0xFE01}, // ≒, NEC row 13
        {Bytes({0x87, 0x9A}), Bytes({0x81, 0xE6}), u'\u2235', 0xFE01}, // ∵
        {Bytes({0xFA, 0x5B}), Bytes({0x81, 0xE6}), u'\u2235', 0xFE02}, // ∵, IBM
        {Bytes({0xFA, 0x4A}), Bytes({0x87, 0x54}), u'\u2160', 0xFE02}, // Ⅰ
        {Bytes({0xEE, 0xF9}), Bytes({0x81, 0xCA}), u'\uFFE2', 0xFE00}, // ￢
        {Bytes({0xFA, 0x54}), Bytes({0x81, 0xCA}), u'\uFFE2', 0xFE02},
    };
    for (const auto& c : cases) {
        const std::u16string pair{c.character, c.selector};
        EXPECT_EQ(Decode(c.duplicate), pair) << c.duplicate;
        EXPECT_EQ(Encode(pair), c.duplicate) << c.duplicate;
        EXPECT_TRUE(JoinsPrevious(c.character, c.selector));
        EXPECT_FALSE(NeedsReferences(pair));
        EXPECT_EQ(ToEncodable(pair), pair);
        EXPECT_EQ(Decode(c.canonical), std::u16string(1, c.character));
        EXPECT_EQ(Encode(std::u16string(1, c.character)), c.canonical);
    }
    // 398 duplicates in all, none a placeholder; the unmapped codes keep
    // their placeholders.
    int duplicates = 0, placeholders = 0;
    for (int v = 0; v < 0x10000; ++v) {
        const std::string code = Bytes({v >> 8, v & 0xFF});
        if (!IsLeadByte(static_cast<unsigned char>(v >> 8)) ||
            !IsTrailByte(static_cast<unsigned char>(v & 0xFF)))
            continue;
        const std::u16string u = Decode(code);
        if (u.size() == 2) ++duplicates;
        if (u.size() == 1 && IsPlaceholder(u[0])) ++placeholders;
    }
    EXPECT_EQ(duplicates, 398);
    EXPECT_EQ(placeholders, 1676);
}

// A selector that joins nothing is no character of the code page: it is
// written as a reference, and the character before it keeps its own code.
TEST(Codec, SelectorThatJoinsNothingIsAReference) {
    EXPECT_EQ(Encode(u"\uFE00"), "&#65024;");
    EXPECT_EQ(Encode(u"a\uFE00"), "a&#65024;");
    EXPECT_EQ(Encode(u"\u7E8A\uFE01"),
              Bytes({0xFA, 0x5C}) + "&#65025;"); // 纊 has no NEC row 13 code
    EXPECT_EQ(Encode(u"\u7E8A\uFE00\uFE00"), Bytes({0xED, 0x40}) + "&#65024;");
    EXPECT_EQ(ToEncodable(u"\uFE00\u7E8A\uFE00"), u"&#65024;\u7E8A\uFE00");
    EXPECT_TRUE(NeedsReferences(u"\uFE00"));
    EXPECT_FALSE(JoinsPrevious(u'a', 0xFE00));
    EXPECT_EQ(EncodedLength(0xFE00), 0);
}

TEST(Codec, BytesWithoutCharacterBecomePlaceholders) {
    const struct {
        std::string in;
        std::u16string out;
    } cases[] = {
        {Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}), u"\xF780\xF7A0\xF7FD\xF7FE\xF7FF"},
        {Bytes({0x88}), u"\xF788"},                                // lead byte at the end
        {Bytes({0x88, 0x20, 0xFC, 0x7F}), u"\xF788 \xF7FC\x2421"}, // lead, no trail
        {Bytes({0x00, 0x1B, 0x1F, 0x7F}), u"\x2400\x241B\x241F\x2421"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.in), c.out);
        EXPECT_EQ(Encode(c.out), c.in);
    }
    EXPECT_TRUE(IsPlaceholder(u'\xF788'));
    EXPECT_FALSE(IsPlaceholder(u'\x2400'));
    EXPECT_FALSE(IsPlaceholder(u'\uE000')); // user-defined character
    EXPECT_TRUE(IsControlPicture(u'\x241B'));
    EXPECT_FALSE(IsControlPicture(u'\x2409')); // TAB decodes to itself
    EXPECT_EQ(Encode(u"\x2409"), "&#9225;");
}

TEST(Codec, UnencodableCharactersBecomeReferences) {
    EXPECT_EQ(Encode(u"caf\u00E9"), "caf&#233;");
    EXPECT_EQ(Encode(u"\U0001F600!"), "&#128512;!");
    EXPECT_EQ(Encode(u"\u00A5"), "&#165;"); // no best fit to the backslash
    EXPECT_EQ(Encode(std::u16string{0xD83D, u'a'}), "&#55357;a");
    EXPECT_EQ(Encode(std::u16string{u'a', 0xDE00}), "a&#56832;");
    EXPECT_EQ(ToEncodable(u"a\u00E9\U0001F600\u3042"), u"a&#233;&#128512;\u3042");
    EXPECT_EQ(ToEncodable(u"\u3042\n\xF788"), u"\u3042\n\xF788");
    EXPECT_TRUE(NeedsReferences(u"a\u00E9"));
    EXPECT_TRUE(NeedsReferences(u"\U0001F600"));
    EXPECT_FALSE(NeedsReferences(u"あｱ\n\xF788"));
}

TEST(Codec, EncodedLength) {
    const struct {
        char16_t c;
        int length;
    } cases[] = {{u'a', 1},   {u'あ', 2},     {u'ｱ', 1},      {u'\n', 2}, {u'\u00E9', 0},
                 {0xD83D, 0}, {u'\uF788', 1}, {u'\uE800', 2}, {u'\t', 1}, {u'\u2400', 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(EncodedLength(c.c), c.length) << static_cast<int>(c.c);
        EXPECT_EQ(Encodable(c.c), c.length != 0) << static_cast<int>(c.c);
    }
}

TEST(Sjis, ByteClassesAndCharacterLength) {
    for (int b = 0; b < 256; ++b) {
        const auto u = static_cast<unsigned char>(b);
        EXPECT_EQ(IsLeadByte(u), (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) << b;
        EXPECT_EQ(IsTrailByte(u), (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) << b;
    }
    const struct {
        std::string text;
        std::size_t pos;
        std::size_t length;
    } cases[] = {
        {"\x88\x9F", 0, 2},  {"\x88\x5C", 0, 2},  {"\x88", 0, 1},     {"\x88\r", 0, 1},
        {"A\x88\x9F", 0, 1}, {"A\x88\x9F", 1, 2}, {"\xA1\x40", 0, 1}, {"\xFD\x40", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharLengthAt(c.text, c.pos), c.length) << c.text;
}

} // namespace
