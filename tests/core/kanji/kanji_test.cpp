#include "kanji/Kanji.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Cp932.h"

namespace pcorn {
namespace {

using namespace std::string_literals;
using test::Sjis;

const std::string kToKanji = "\x1B$B";
const std::string kToAscii = "\x1B(B";

struct Case {
    std::string in;
    std::string out;
};

TEST(DetectKanjiCode, ShortTexts) {
    const struct {
        std::string text;
        int code;
    } cases[] = {
        {"", KANJI_EUC},
        {"a", KANJI_EUC},
        {"plain ascii\r\n", KANJI_EUC},
        {kToKanji, KANJI_JIS},
        {"x" + kToAscii + "y", KANJI_JIS},
        {"\x1B$@\x1B(J", KANJI_EUC}, // other escapes mean nothing
        {"\x1B$", KANJI_EUC},        // cut-off escape
        {"\x82\xE0", KANJI_SJIS},    // lead 0x80..0x9F, byte 0xE0..0xFF
        {"\x9F\xFF", KANJI_SJIS},
        {"\x80\xE0", KANJI_SJIS},
        {"\xA0\xE0\x7F\xE0\x9F\xDF", KANJI_EUC}, // just outside both ranges
        {Sjis("あいう"), KANJI_EUC},             // Shift-JIS without such a pair
        {Sjis("ゃ") + kToKanji, KANJI_JIS},      // escapes win over pairs
        {"\xB0\xA1\xA4\xA2", KANJI_EUC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectKanjiCode(c.text), c.code) << c.text;
}

// Long texts go through the block scan; put the deciding bytes at every
// offset so that block edges and the tail are all crossed.
TEST(DetectKanjiCode, DecidingBytesAtEveryOffsetOfALongText) {
    const std::size_t n = 300;
    for (std::size_t k = 0; k + 3 <= n; ++k) {
        std::string text(n, 'a');
        text.replace(k, 2, "\x82\xE0");
        EXPECT_EQ(DetectKanjiCode(text), KANJI_SJIS) << k;

        text.assign(n, '\xB0');
        text.replace(k, 3, kToAscii);
        EXPECT_EQ(DetectKanjiCode(text), KANJI_JIS) << k;

        // A stray ESC is no escape; a Shift-JIS pair after it still counts,
        // and a JIS escape after a Shift-JIS pair still wins.
        text.assign(n, 'a');
        text[k] = '\x1B';
        EXPECT_EQ(DetectKanjiCode(text), KANJI_EUC) << k;
        text.replace(n - 2, 2, "\x9F\xE0");
        EXPECT_EQ(DetectKanjiCode(text), KANJI_SJIS) << k;
        text.assign(n, 'a');
        text.replace(0, 2, "\x82\xE0");
        text.replace(std::max<std::size_t>(k, 2), 3, kToKanji);
        EXPECT_EQ(DetectKanjiCode(text), KANJI_JIS) << k;
    }
    // Escape cut off at the very end of a long text.
    std::string text(200, 'a');
    text += "\x1B$";
    EXPECT_EQ(DetectKanjiCode(text), KANJI_EUC);
}

TEST(KanjiCodeName, NamesTheThreeCodes) {
    EXPECT_STREQ(KanjiCodeName(KANJI_SJIS), "SJIS");
    EXPECT_STREQ(KanjiCodeName(KANJI_JIS), "JIS");
    EXPECT_STREQ(KanjiCodeName(KANJI_EUC), "EUC");
    EXPECT_STREQ(KanjiCodeName(3), "");
    EXPECT_STREQ(KanjiCodeName(-1), "");
}

TEST(JisCodeToSjis, KnownCodesAndRowEdges) {
    const struct {
        unsigned j1, j2, s1, s2;
    } cases[] = {
        {0x30, 0x21, 0x88, 0x9F}, {0x21, 0x21, 0x81, 0x40}, {0x7E, 0x7E, 0xEF, 0xFC},
        {0x21, 0x5F, 0x81, 0x7E}, {0x21, 0x60, 0x81, 0x80}, // 0x7F is skipped
        {0x5E, 0x7E, 0x9F, 0xFC}, {0x5F, 0x21, 0xE0, 0x40}, // jump past 0xA0..0xDF
        {0x24, 0x22, 0x82, 0xA0},                           // あ
    };
    for (const auto& c : cases) {
        const auto [s1, s2] =
            JisCodeToSjis(static_cast<unsigned char>(c.j1), static_cast<unsigned char>(c.j2));
        EXPECT_EQ(s1, c.s1) << std::hex << c.j1 << ' ' << c.j2;
        EXPECT_EQ(s2, c.s2) << std::hex << c.j1 << ' ' << c.j2;
    }
}

// Every JIS X 0208 code maps to its own well-formed double-byte character.
TEST(JisCodeToSjis, MapsTheWholeSetOneToOneOntoDoubleByteCharacters) {
    std::set<std::pair<unsigned, unsigned>> seen;
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            const auto [s1, s2] =
                JisCodeToSjis(static_cast<unsigned char>(j1), static_cast<unsigned char>(j2));
            ASSERT_TRUE((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF)) << j1;
            ASSERT_TRUE(s2 >= 0x40 && s2 <= 0xFC && s2 != 0x7F) << j1 << ' ' << j2;
            seen.insert({s1, s2});
        }
    }
    EXPECT_EQ(seen.size(), 94u * 94u);
}

TEST(JisToSjis, ConvertsAndRepairsLineEnds) {
    const Case cases[] = {
        {"", ""},
        {kToKanji + "\x30\x21" + kToAscii, "\x88\x9F"},
        {kToKanji + "\x21\x21\x7E\x7E" + kToAscii + "ok", "\x81\x40\xEF\xFC"
                                                          "ok"},
        {kToKanji + "\x24\x22\x24\x24" + kToAscii + "\r\n", Sjis("あい\r\n")},
        {kToKanji + kToAscii + "a", "a"},
        // No way back to ASCII: kanji mode runs to the end.
        {kToKanji + "\x30\x21"
                    "ab",
         "\x88\x9F\xE1\x82"},
        {"abc\ndef", "abc\r\ndef"},
        {"abc\r\ndef", "abc\r\ndef"},
        {"a\rb", "a\r\nb"},
        {"\n", "\r\n"},
        {"\r", "\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        // Other escapes, shift-out and shift-in are ordinary bytes.
        {"\x1B$@\x1B(J\x0E\x0F", "\x1B$@\x1B(J\x0E\x0F"},
        {"a\x1B$", "a\x1B$"},
        {"\xB0\xA1", "\xB0\xA1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JisToSjis(c.in), c.out) << c.in;
}

// In kanji mode only two bytes in 0x21..0x7E make a code; every other byte
// is written unchanged and reading goes on with the next byte, so no byte
// is swallowed or made up.
TEST(JisToSjis, KeepsBytesThatAreNoKanjiCode) {
    const Case cases[] = {
        {kToKanji + "\x30\x21\x30", "\x88\x9F\x30"},                 // truncated text
        {kToKanji + "\x30\x21\r\n\x30\x21", "\x88\x9F\r\n\x88\x9F"}, // line end kept
        {kToKanji + "\n", "\n"},                                     // not repaired
        {kToKanji + "\x30\r\n\x30\x21", "\x30\r\n\x88\x9F"},
        {kToKanji + "\x30" + kToAscii + "a", "\x30"
                                             "a"},
        {kToKanji + "\x20\x30\x21", "\x20\x88\x9F"},
        {kToKanji + "\x30\x7F\xB0\xA1", "\x30\x7F\xB0\xA1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JisToSjis(c.in), c.out) << c.in;
}

TEST(EucToSjis, ConvertsAndRepairsLineEnds) {
    const Case cases[] = {
        {"", ""},
        {"\xB0\xA1", "\x88\x9F"},
        {"\x8E\xB1", "\xB1"},
        {"\x8E\xA0\x8E\xDF", "\xA0\xDF"},
        {"\xA4\xA2\xA4\xA4 ok\r\n", Sjis("あい ok\r\n")},
        {"abc\ndef", "abc\r\ndef"},
        {"abc\r\ndef\r", "abc\r\ndef\r\n"},
        {"\xB0\xA1\n", "\x88\x9F\r\n"},
        // The supplementary prefix is not recognised.
        {"\x8F\xB0\xA1", "\x8F\x88\x9F"},
        // Bytes that start no code are copied.
        {"\x8E\x41", "\x8E\x41"},
        {"\x8E\xE0", "\x8E\xE0"},
        {"\xB0", "\xB0"},
        {"\x8E", "\x8E"},
        {"\xB0\n", "\xB0\r\n"},
        {"\x80\x9F", "\x80\x9F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EucToSjis(c.in), c.out) << c.in;
}

// 0xA0 and 0xFF belong to no EUC code. Converting them as one would give
// bytes outside Shift-JIS that change how the following text is read; they
// are copied instead and the code after them still converts.
TEST(EucToSjis, CopiesTheBytesA0AndFFThatStartNoCode) {
    const Case cases[] = {
        {"\xA0\xB0\xA1", "\xA0\x88\x9F"},
        {"\xB0\xA1\xFF", "\x88\x9F\xFF"},
        {"\xFF\xFF", "\xFF\xFF"},
        {"\xA1\xA0\xB0\xA1", "\xA1\xA0\x88\x9F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EucToSjis(c.in), c.out) << c.in;
}

// A text of every kind of character, made in EUC and JIS from the same
// Shift-JIS by the tools of the C library, converts back to it.
TEST(Converters, AgreeWithTheSystemConverterOnMixedText) {
    const std::string utf8 = "<P>漢字かなカナ、ＡＢＣ。abc 123\r\n表示―ソ\r\n\r\n終わり";
    const std::string sjis = Sjis(utf8);
    EXPECT_EQ(JisToSjis(test::IconvConvert(utf8, "ISO-2022-JP", "UTF-8")), sjis);
    EXPECT_EQ(EucToSjis(test::IconvConvert(utf8, "EUC-JP", "UTF-8")), sjis);
    EXPECT_EQ(EucToSjis(test::IconvConvert("ｶﾀｶﾅ漢字", "EUC-JP", "UTF-8")), Sjis("ｶﾀｶﾅ漢字"));
}

// Long texts are converted a piece at a time; every kind of unit must come
// through whole wherever it falls in the text.
TEST(Converters, UnitsAcrossTheWholeOfALongText) {
    for (std::size_t lead = 65536 - 6; lead <= 65536 + 2; ++lead) {
        const std::string filler(lead, 'a');
        const std::string jis =
            filler + kToKanji + "\x30\x21\x30\x21" + kToAscii + "\n\r\n" + kToKanji + "\x30";
        EXPECT_EQ(JisToSjis(jis), filler + "\x88\x9F\x88\x9F\r\n\r\n\x30") << lead;
        const std::string euc = filler + "\xB0\xA1\x8E\xB1\n\xB0\xA1\xB0";
        EXPECT_EQ(EucToSjis(euc), filler + "\x88\x9F\xB1\r\n\x88\x9F\xB0") << lead;
    }
    std::string utf8;
    for (int k = 0; k < 4000; ++k)
        utf8 += "<P>漢字かな。" + std::to_string(k) + "\r\n";
    EXPECT_EQ(JisToSjis(test::IconvConvert(utf8, "ISO-2022-JP", "UTF-8")), Sjis(utf8));
    EXPECT_EQ(EucToSjis(test::IconvConvert(utf8, "EUC-JP", "UTF-8")), Sjis(utf8));
}

} // namespace
} // namespace pcorn
