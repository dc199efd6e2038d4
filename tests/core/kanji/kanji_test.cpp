#include "kanji/Kanji.h"

#include "kanji/ConvertPaths.h"
#include "kanji/DetectBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "Cp932.h"

namespace pcorn {
namespace {

using namespace std::string_literals;
using test::Sjis;

const std::string kToKanji = "\x1B$B";
const std::string kToAscii = "\x1B(B";

// DetectKanjiCode, checked against every other pass that this processor
// can run: the portable one always, the AVX2 one where it has AVX2 (the
// byte-order mark is looked at before any pass).
int Detected(std::string_view text) {
    const int code = DetectKanjiCode(text);
    if (!text.starts_with("\xEF\xBB\xBF")) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* e = p + text.size();
        EXPECT_EQ(kanji_detail::DetectPortable(p, e), code) << text;
#if defined(PCORN_KANJI_AVX2)
        if (kanji_detail::HaveAvx2()) {
            EXPECT_EQ(kanji_detail::DetectAvx2(p, e), code) << text;
        }
        if (kanji_detail::HaveAvx512()) {
            EXPECT_EQ(kanji_detail::DetectAvx512(p, e), code) << text;
        }
#endif
    }
    return code;
}

struct Case {
    std::string in;
    std::string out;
};

using kanji_detail::ConvertPath;
constexpr ConvertPath kPaths[] = {ConvertPath::Plain, ConvertPath::Sse2, ConvertPath::Avx2};

// Every path of a converter gives what the plain path gives for text, and
// for text between runs of common text long enough for the vector paths to
// reach it, at every offset of their chunks.
template <class Convert> void ExpectPathsAgree(const std::string& text, Convert by) {
    const std::string plain = by(text, ConvertPath::Plain);
    for (const ConvertPath path : kPaths)
        EXPECT_EQ(by(text, path), plain) << static_cast<int>(path) << " " << text;
    std::string head = "<P>", tail;
    for (int k = 0; k < 24; ++k)
        tail += kToAscii + "<P>" + kToKanji + "\x30\x21\x24\x22\r\n\xB0\xA1";
    for (std::size_t lead = 0; lead < 72; ++lead, head += lead % 5 ? "a" : "\r\n") {
        const std::string padded = head + text + tail;
        const std::string want = by(padded, ConvertPath::Plain);
        for (const ConvertPath path : kPaths)
            ASSERT_EQ(by(padded, path), want)
                << static_cast<int>(path) << " " << lead << " " << text;
    }
}

// JisToSjis and EucToSjis, checked against the plain path on every path.
std::string Jis(const std::string& text) {
    ExpectPathsAgree(text, kanji_detail::JisToSjisBy);
    return JisToSjis(text);
}
std::string Euc(const std::string& text) {
    ExpectPathsAgree(text, kanji_detail::EucToSjisBy);
    return EucToSjis(text);
}

TEST(DetectKanjiCode, ShortTexts) {
    const struct {
        std::string text;
        int code;
    } cases[] = {
        // Pure ASCII reads the same in both codes and is called Shift-JIS.
        {"", kKanjiSjis},
        {"a", kKanjiSjis},
        {"plain ascii\r\n", kKanjiSjis},
        {kToKanji, kKanjiJis},
        {"x" + kToAscii + "y", kKanjiJis},
        // The older kanji set, JIS Roman and half-width katakana.
        {"\x1B$@", kKanjiJis},
        {"\x1B(J", kKanjiJis},
        {"\x1B(I", kKanjiJis},
        {"\x1B$", kKanjiSjis},    // cut-off escape
        {"\x1B(A", kKanjiSjis},   // no escape of JIS
        {"\x82\xE0", kKanjiSjis}, // lead 0x80..0x9F, byte 0xE0..0xFF
        {"\x9F\xFF", kKanjiSjis},
        {"\x80\xE0", kKanjiSjis},
        {Sjis("ゃ") + kToKanji, kKanjiJis}, // escapes win over pairs
        // EUC: two-byte codes, katakana after 0x8E, JIS X 0212 after 0x8F.
        {"\xB0\xA1\xA4\xA2", kKanjiEuc},
        {"a\xA1\xE0z", kKanjiEuc},
        {"\x8E\xB1\x8E\xDF", kKanjiEuc},
        {"\x8F\xB0\xA1", kKanjiEuc},
        // Shift-JIS that has no pair of the second rule but is no EUC.
        {Sjis("あいう"), kKanjiSjis}, // 0x82 is never in EUC
        {Sjis("工房について"), kKanjiSjis},
        {Sjis("<P>ｶﾀｶ</P>"), kKanjiSjis}, // 0xB6 followed by "<"
        {Sjis("ｱｲｳ"), kKanjiSjis},        // lead byte at the end
        {"\x8E\x41", kKanjiSjis},
        {"\x8E\xE0", kKanjiSjis},
        {"\x8F\xB0", kKanjiSjis},
        {"\x8F\xB0\x41", kKanjiSjis},
        {"\xA0\xA1", kKanjiSjis},
        {"\xB0\xA1\xFF", kKanjiSjis},
        // JIS X 0212 in rows 0x60..0x7E: 0x8F 0xEC is no Shift-JIS pair here.
        {"\xBF\xB9\x8F\xEC\xBF\xB3\xB0", kKanjiEuc}, // 森鷗外
        {"\x8F\xFE\xFE", kKanjiEuc},
        {"\x8F\xEC", kKanjiSjis},
        {"\x8F\xEC\x41", kKanjiSjis},
        // UTF-8: a multi-byte sequence and nothing that is no UTF-8.
        {"caf\xC3\xA9", kKanjiUtf8},
        {"\xE3\x81\x82", kKanjiUtf8},
        {"\xF0\x9F\x98\x80", kKanjiUtf8},
        {"\xEF\xBB\xBF", kKanjiUtf8},         // the byte-order mark alone
        {"\xEF\xBB\xBF\x82\xA0", kKanjiUtf8}, // ... says UTF-8 whatever follows
        {"\xEF\xBB\xBF\x1B$B", kKanjiJis},
        {"\xE3\x81", kKanjiSjis}, // cut sequence
        {"\xC1\x81", kKanjiSjis}, // overlong
        {"\xC0\xAF", kKanjiEuc},  // overlong, and an EUC pair
        {"\xE0\x80\xAF", kKanjiSjis},
        {"\xED\xA0\x80", kKanjiSjis},     // surrogate
        {"\xF4\x90\x80\x80", kKanjiSjis}, // above U+10FFFF
        {"\xF0\x8F\xBF\xBF", kKanjiSjis},
        {"\xC3\xA9\xA9", kKanjiSjis}, // one continuation too many
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detected(c.text), c.code) << c.text;
}

// Long texts go through the block scan; put the deciding bytes at every
// offset so that block edges and the tail are all crossed.
TEST(DetectKanjiCode, DecidingBytesAtEveryOffsetOfALongText) {
    const std::size_t n = 300;
    std::string euc;
    while (euc.size() < n)
        euc += "\xB0\xA1";
    ASSERT_EQ(Detected(euc), kKanjiEuc);
    for (std::size_t k = 0; k + 3 <= n; ++k) {
        std::string text = euc;
        text.replace(k, 2, "\x82\xE0");
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;

        // Bytes that are never in EUC (some at the edges of its ranges), in
        // place of a byte of a character, and in place of a character with
        // ASCII after them.
        for (const char stray : {'\x85', '\x80', '\x8D', '\x90', '\xA0', '\xFF'}) {
            text = euc;
            text[k] = stray;
            EXPECT_EQ(Detected(text), kKanjiSjis) << k;
            text = euc;
            text.replace(k - k % 2, 2, {stray, 'a'});
            EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        }

        text = euc;
        text[k] = 'a'; // one byte of a code lost: no longer EUC
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        text[k + 1] = 'b'; // from an even offset, two ASCII bytes in a code's place
        EXPECT_EQ(Detected(text), k % 2 == 0 ? kKanjiEuc : kKanjiSjis) << k;

        text.assign(n, '\xB0');
        text.replace(k, 3, kToAscii);
        EXPECT_EQ(Detected(text), kKanjiJis) << k;

        // A stray ESC is no escape; a Shift-JIS pair after it still counts,
        // and a JIS escape after a Shift-JIS pair still wins.
        text.assign(n, 'a');
        text[k] = '\x1B';
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        text = euc;
        text[k] = '\x1B';
        text[k + 1] = 'a';
        EXPECT_EQ(Detected(text), k % 2 == 0 ? kKanjiEuc : kKanjiSjis) << k;
        text.assign(n, 'a');
        text.replace(0, 2, "\x82\xE0");
        text.replace(std::max<std::size_t>(k, 2), 3, "\x1B(I");
        EXPECT_EQ(Detected(text), kKanjiJis) << k;
        text[0] = '\x85';
        text[1] = 'a';
        EXPECT_EQ(Detected(text), kKanjiJis) << k;
    }
    // UTF-8 sequences and JIS X 0212 characters at every offset, across
    // block edges.
    for (std::size_t k = 0; k + 4 <= n; ++k) {
        std::string text(n, 'a');
        text.replace(k, 3, "\xE9\xB7\x97"); // 鷗
        EXPECT_EQ(Detected(text), kKanjiUtf8) << k;
        text[k + 1] = 'a'; // cut
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        text.assign(n, 'a');
        text.replace(k, 4, "\xF0\x9F\x98\x80");
        EXPECT_EQ(Detected(text), kKanjiUtf8) << k;
        text.assign(n, 'a');
        text.replace(k, 2, "\xED\xA0"); // surrogate
        text[k + 2] = '\x80';
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        text = euc;
        text.replace(k - k % 2, 3, "\x8F\xEC\xBF");
        text[k - k % 2 + 3] = 'a';
        EXPECT_EQ(Detected(text), kKanjiEuc) << k;
        text = euc;
        text.replace(k, 2, "\x8E\xB1");
        EXPECT_EQ(Detected(text), k % 2 == 0 ? kKanjiEuc : kKanjiSjis) << k;
        text = euc;
        text.replace(k, 2, "\x8E\xE0"); // no half-width katakana
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
        text = euc;
        text.replace(k - k % 2, 2, "\x8F\x41"); // no JIS X 0212 pair
        EXPECT_EQ(Detected(text), kKanjiSjis) << k;
    }
    // UTF-8 at the edges of its ranges (after E0, ED, F0 and F4 the second
    // byte has a narrower range), cut sequences and bytes that are never
    // UTF-8, at every offset: the lead in one block and the rest in the
    // next. In ASCII, and between Japanese UTF-8, which no EUC holds.
    const struct {
        const char* bytes;
        int inAscii, inUtf8;
    } edges[] = {
        {"\xE0\xA0\x80", kKanjiUtf8, kKanjiUtf8},
        {"\xE0\x9F\xBF", kKanjiSjis, kKanjiSjis},
        {"\xED\x9F\xBF", kKanjiUtf8, kKanjiUtf8},
        {"\xED\xA0\x80", kKanjiSjis, kKanjiSjis},
        {"\xF0\x90\x80\x80", kKanjiUtf8, kKanjiUtf8},
        {"\xF0\x8F\xBF\xBF", kKanjiSjis, kKanjiSjis},
        {"\xF4\x8F\xBF\xBF", kKanjiUtf8, kKanjiUtf8},
        {"\xF4\x90\x80\x80", kKanjiSjis, kKanjiSjis},
        {"\xC2\x80", kKanjiUtf8, kKanjiUtf8},
        {"\xC1\xBF", kKanjiEuc, kKanjiSjis},
        {"\xF5\x80\x80\x80", kKanjiSjis, kKanjiSjis},
        {"\xE3\x81\x82\x80", kKanjiSjis, kKanjiSjis},
        // Cut, and EUC: what UTF-8 still wants before ASCII.
        {"\xE1\xA1\xA1\xF1\xA1\xA1", kKanjiEuc, kKanjiSjis},
        {"\xE3\x81", kKanjiSjis, kKanjiSjis},
        {"\xC3", kKanjiSjis, kKanjiSjis},
    };
    for (const auto& edge : edges) {
        for (std::size_t k = 0; k + 4 <= n; ++k) {
            std::string text(n, 'a');
            text.replace(k, std::strlen(edge.bytes), edge.bytes);
            EXPECT_EQ(Detected(text), edge.inAscii) << edge.bytes << " at " << k;
            text = "\xE3\x81\x82" + text + "\xE3\x81\x82";
            EXPECT_EQ(Detected(text), edge.inUtf8) << edge.bytes << " at " << k;
        }
    }
    // Escape cut off at the very end of a long text.
    std::string text(200, 'a');
    text += "\x1B$";
    EXPECT_EQ(Detected(text), kKanjiSjis);
}

// True when text reads as EUC from its first byte to its last: ASCII, two
// bytes 0xA1..0xFE, 0x8E and a katakana byte, 0x8F and two bytes 0xA1..0xFE.
bool ReadsAsEuc(const std::string& text) {
    const auto high = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto at = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (b < 0x80) {
            i += 1;
        } else if (high(b) && high(at(1))) {
            i += 2;
        } else if (b == 0x8E && at(1) >= 0xA1 && at(1) <= 0xDF) {
            i += 2;
        } else if (b == 0x8F && high(at(1)) && high(at(2))) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

bool ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when the C library's converter reads text as UTF-8 throughout.
bool ReadsAsUtf8(const std::string& text) {
    try {
        test::IconvConvert(text, "UTF-16LE", "UTF-8");
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Random Shift-JIS texts of every kind of character: none that EUC cannot
// read (a byte 0x80..0x9F other than 0x8E and 0x8F, a lead byte without its
// trail byte) is called EUC, and pure ASCII is Shift-JIS.
TEST(DetectKanjiCode, ShiftJisThatIsNoEucIsNeverCalledEuc) {
    std::mt19937 rng(932);
    const auto pick = [&](int lo, int hi) {
        return static_cast<char>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    int eucLike = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(1, 24)(rng);
        for (int k = 0; k < length; ++k) {
            switch (rng() % 4) {
            case 0:
                text += pick(0x20, 0x7E);
                break;
            case 1:
                text += pick(0xA1, 0xDF); // half-width katakana
                break;
            default: {
                char lead = pick(0x81, 0xFC - 0x40);
                if (static_cast<unsigned char>(lead) > 0x9F) lead = static_cast<char>(lead + 0x40);
                char trail = pick(0x40, 0xFB);
                if (trail == '\x7F') trail = '\x80';
                text += lead;
                text += trail;
            }
            }
        }
        const int code = Detected(text);
        ASSERT_NE(code, kKanjiJis) << text;
        // Short runs of half-width katakana and kanji can be UTF-8 as well
        // ("ﾃア" is C3 83 41, "ÃA"); those are UTF-8 by the rules.
        if (ReadsAsUtf8(text)) {
            ASSERT_EQ(code, ascii(text) ? kKanjiSjis : kKanjiUtf8) << text;
        } else if (!ReadsAsEuc(text)) {
            ASSERT_EQ(code, kKanjiSjis) << text;
        } else if (code == kKanjiEuc) {
            ++eucLike;
        }
        if (ascii(text)) {
            ASSERT_EQ(code, kKanjiSjis) << text;
        }
    }
    // Some of them read as EUC and stay EUC: the rule does not just say
    // Shift-JIS to everything.
    EXPECT_GT(eucLike, 0);
}

// Shift-JIS Japanese prose is never taken for UTF-8, and the same prose in
// UTF-8 always is.
TEST(DetectKanjiCode, JapaneseProseInShiftJisAndInUtf8) {
    std::mt19937 rng(65001);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::string kana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめ"
                             "もやゆよらりるれろわをんがぎぐげござじずぜぞだでどばびぶべぼっゃゅょ";
    const std::string katakana = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミ"
                                 "ムメモヤユヨラリルレロワヲンーッ";
    const std::string kanji =
        "日本語文章森外舞姫高瀬舟漢字東京都大阪府作品時間人生会社学校電話新聞山川海空雨雪春夏秋冬";
    const std::string half = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ";
    const std::string marks[] = {"、", "。",   "「", "」",  "・",   "！",   "？",   "（",
                                 "）", "\r\n", " ",  "<P>", "</P>", "<BR>", "HTML", "2024"};
    const auto pickFrom = [&](const std::string& set, int width) {
        return set.substr(
            static_cast<std::size_t>(below(static_cast<int>(set.size()) / width) * width), width);
    };
    for (int n = 0; n < 20000; ++n) {
        std::string utf8;
        const int length = 8 + below(60);
        for (int k = 0; k < length; ++k) {
            const int kind = below(10);
            if (kind < 4)
                utf8 += pickFrom(kana, 3);
            else if (kind < 6)
                utf8 += pickFrom(kanji, 3);
            else if (kind == 6)
                utf8 += pickFrom(katakana, 3);
            else if (kind == 7)
                utf8 += pickFrom(half, 3);
            else
                utf8 += marks[below(std::size(marks))];
        }
        const std::string sjis = Sjis(utf8);
        ASSERT_EQ(Detected(sjis), kKanjiSjis) << utf8;
        ASSERT_EQ(Detected(utf8), kKanjiUtf8) << utf8;
    }
}

// Pages written by the system's EUC-JP encoder are EUC, however long.
TEST(DetectKanjiCode, EucFromTheSystemEncoder) {
    std::string utf8 = "<P>漢字かなカナｶﾀｶﾅ、ＡＢＣ。</P>\r\n";
    for (int k = 0; k < 6; ++k)
        utf8 += utf8;
    EXPECT_EQ(Detected(test::IconvConvert(utf8, "EUC-JP", "UTF-8")), kKanjiEuc);
    EXPECT_EQ(Detected(test::IconvConvert("丂" + utf8, "EUC-JP", "UTF-8")), kKanjiEuc);
    EXPECT_EQ(Detected(test::IconvConvert("森鷗外" + utf8, "EUC-JP", "UTF-8")), kKanjiEuc);
    EXPECT_EQ(Detected(test::IconvConvert(utf8 + "森鷗外", "EUC-JP", "UTF-8")), kKanjiEuc);
    EXPECT_EQ(Detected(Sjis(utf8)), kKanjiSjis);
}

TEST(KanjiCodeName, NamesTheCodes) {
    EXPECT_STREQ(KanjiCodeName(kKanjiSjis), "SJIS");
    EXPECT_STREQ(KanjiCodeName(kKanjiJis), "JIS");
    EXPECT_STREQ(KanjiCodeName(kKanjiEuc), "EUC");
    EXPECT_STREQ(KanjiCodeName(kKanjiUtf8), "UTF-8");
    EXPECT_STREQ(KanjiCodeName(4), "");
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
        {"\x1B$A\x1B(K\x0E\x0F", "\x1B$A\x1B(K\x0E\x0F"},
        {"a\x1B$", "a\x1B$"},
        {"\xB0\xA1", "\xB0\xA1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Jis(c.in), c.out) << c.in;
}

// The older kanji set, JIS Roman and half-width katakana, as mail programs
// and older tools write them.
TEST(JisToSjis, OlderKanjiSetRomanAndKatakana) {
    const Case cases[] = {
        {"\x1B$@\x30\x21\x1B(Ja\\~", "\x88\x9F"
                                     "a\\~"},
        {"\x1B(I\x31\x32\x33\x21\x5F\x1B(B!", "\xB1\xB2\xB3\xA1\xDF!"},
        // In katakana mode other bytes are copied and line ends repaired.
        {"\x1B(I\x31 \x60\n\x31", "\xB1 \x60\r\n\xB1"},
        {"\x1B(I\x31\x1B$B\x30\x21\x1B(J\x31", "\xB1\x88\x9F\x31"},
        // Python's ISO-2022-JP encoders: "¥100" in JIS Roman, and katakana.
        {"\x1b$B%a!<%kK\\J8$G$9!#\x1b(B\r\n\x1b(J\\\x1b(B100\r\n",
         Sjis("メール本文です。\r\n") + "\\100\r\n"},
        {"\x1b(I6@6E\x1b$B4A;z$G$9\x1b(B\r\n", Sjis("ｶﾀｶﾅ漢字です\r\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Jis(c.in), c.out) << c.in;
    // Mail written with ESC "$@" (the system encoder's text with the older
    // escape put in) reads as the same text.
    const std::string utf8 = "<P>漢字かなカナ、ＡＢＣ。</P>\r\n";
    std::string jis = test::IconvConvert(utf8, "ISO-2022-JP", "UTF-8");
    for (std::size_t at = jis.find("\x1B$B"); at != std::string::npos; at = jis.find("\x1B$B"))
        jis[at + 2] = '@';
    EXPECT_EQ(JisToSjis(jis), Sjis(utf8));
    EXPECT_EQ(JisToSjis(test::IconvConvert("ｱｲｳ漢", "ISO-2022-JP-3", "UTF-8")), Sjis("ｱｲｳ漢"));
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
        EXPECT_EQ(Jis(c.in), c.out) << c.in;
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
        // Bytes that start no code are copied.
        {"\x8E\x41", "\x8E\x41"},
        {"\x8E\xE0", "\x8E\xE0"},
        {"\xB0", "\xB0"},
        {"\x8E", "\x8E"},
        {"\xB0\n", "\xB0\r\n"},
        {"\x80\x9F", "\x80\x9F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Euc(c.in), c.out) << c.in;
}

// A JIS X 0212 character (0x8F and two bytes) is converted whole: to its
// code page 932 code where it has one, else to its reference; the text
// after it is read as before. The bytes are what Python's EUC-JP encoder
// writes for "纊丂ｱ漢".
// Line ends among ASCII and pairs at every offset of the vector chunks: a
// CR LF is kept, and either half alone (or cut off by a chunk's edge) is
// repaired the same way.
TEST(EucToSjis, LineEndsAtEveryOffsetBetweenPairs) {
    const Case ends[] = {{"\r\n", "\r\n"}, {"\r", "\r\n"}, {"\n", "\r\n"}, {"\n\r", "\r\n\r\n"}};
    std::string pairs, sjis;
    for (int k = 0; k < 12; ++k)
        pairs += "\xB0\xA1", sjis += "\x88\x9F";
    for (std::size_t k = 0; k < 40; ++k)
        for (const Case& e : ends) {
            const std::string head = k % 2 ? std::string(k, 'a') : pairs.substr(0, k);
            const std::string want = k % 2 ? head : sjis.substr(0, k);
            EXPECT_EQ(EucToSjis(head + e.in + pairs + e.in + "a"),
                      want + e.out + sjis + e.out + "a")
                << k << " " << e.in.size();
        }
}

TEST(EucToSjis, SupplementaryKanjiAsAWhole) {
    const Case cases[] = {
        {"\x8f\xd4\xe3\x8f\xb0\xa1\x8e\xb1\xb4\xc1", Sjis("纊") + "&#19970;" + Sjis("ｱ漢")},
        {"\x8F\xA2\xC3", Sjis("￤")}, // broken bar: the IBM extension
        {"\x8F\xF3\xF3", Sjis("ⅰ")},  // an IBM extension row of Microsoft's EUC
        {"\x8F\xA1\xA1"
         "a",
         Sjis("〓") + "a"}, // a code without a character
        {"a\x8F\xB0\xA1\n", "a&#19970;\r\n"},
        // Without its two bytes 0x8F is copied as it is.
        {"\x8F\xB0", "\x8F\xB0"},
        {"\x8F\xB0\x41", "\x8F\xB0\x41"},
        {"\x8F", "\x8F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Euc(c.in), c.out) << c.in;
    EXPECT_EQ(EucToSjis(test::IconvConvert("丂と纊と郴", "EUC-JP", "UTF-8")),
              "&#19970;" + Sjis("と纊と") + "&#37108;");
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
        EXPECT_EQ(Euc(c.in), c.out) << c.in;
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
        const std::string euc = filler + "\xB0\xA1\x8E\xB1\n\xB0\xA1\x8F\xB0\xA1\xB0";
        EXPECT_EQ(EucToSjis(euc), filler + "\x88\x9F\xB1\r\n\x88\x9F&#19970;\xB0") << lead;
        // A text of nothing but references grows to eight bytes for three.
        std::string many;
        for (std::size_t k = 0; k < lead / 3; ++k)
            many += "\x8F\xB0\xA1";
        ASSERT_EQ(EucToSjis(many).size(), lead / 3 * 8) << lead;
        // A CR LF across the edge of a piece, and text long enough after
        // it for the vector runs to take it up again at the LF.
        std::string lines;
        for (int k = 0; k < 30; ++k)
            lines += "<P>abc\r\n";
        const std::string text = filler + "\r\n" + lines;
        EXPECT_EQ(JisToSjis(text), text) << lead;
        EXPECT_EQ(EucToSjis(text), text) << lead;
    }
    std::string utf8;
    for (int k = 0; k < 4000; ++k)
        utf8 += "<P>漢字かな。" + std::to_string(k) + "\r\n";
    EXPECT_EQ(JisToSjis(test::IconvConvert(utf8, "ISO-2022-JP", "UTF-8")), Sjis(utf8));
    EXPECT_EQ(EucToSjis(test::IconvConvert(utf8, "EUC-JP", "UTF-8")), Sjis(utf8));
}

// Texts of common runs (kanji pairs, ASCII, CR LF) with every kind of
// unusual unit among them: each path converts them as the plain one does.
TEST(Converters, EveryPathAgreesWithThePlainOneOnMixedUnits) {
    const std::string common[] = {kToKanji, kToAscii,   "\x30\x21\x24\x22", "<P>abc",
                                  "\r\n",   "\xB0\xA1", "\xA4\xA2\xA4\xA4", "\x8E\xB1\x8E\xDF"};
    const std::string rare[] = {"\x1B$@",       "\x1B(J",   "\x1B(I", "\x1B", "\x1B$A",
                                "\x1B(",        "\r",       "\n",     "\x21", "\x7F",
                                "\x80",         "\xA0",     "\xFF",   "\x8E", "\x8F",
                                "\x8F\xB0\xA1", "\x8E\x41", "\xFE",   "\x0E", "\x20"};
    std::mt19937 rng(7);
    for (int t = 0; t < 400; ++t) {
        std::string text;
        const std::size_t units = rng() % 300;
        for (std::size_t k = 0; k < units; ++k)
            text += rng() % 8 ? common[rng() % std::size(common)] : rare[rng() % std::size(rare)];
        const std::string jis = kanji_detail::JisToSjisBy(text, ConvertPath::Plain);
        const std::string euc = kanji_detail::EucToSjisBy(text, ConvertPath::Plain);
        for (const ConvertPath path : kPaths) {
            ASSERT_EQ(kanji_detail::JisToSjisBy(text, path), jis) << static_cast<int>(path) << t;
            ASSERT_EQ(kanji_detail::EucToSjisBy(text, path), euc) << static_cast<int>(path) << t;
        }
    }
}

} // namespace
} // namespace pcorn
