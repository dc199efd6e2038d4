// The tag colouring's rule: which bytes of a line are tag names, attribute
// names and values, comments and references, and the state a line hands on.
#include "editing/TagColouring.h"

#include "text/Codec.h"
#include "text/Sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace pcorn {
namespace {

// One letter a byte: "." plain, "t" tag name, "n" attribute name, "v" value,
// "c" comment, "r" reference.
std::string Paint(std::string_view line, ColourState& state) {
    std::string paint(line.size(), '.');
    for (const ColourSpan& s : ColourLine(line, state)) {
        const char mark = "tnvcr"[static_cast<int>(s.kind)];
        for (std::size_t i = s.start; i < s.start + s.length; ++i)
            paint[i] = mark;
    }
    return paint;
}

TEST(TagColouring, LinesAreColouredAsTheTagLocatorReadsThem) {
    using S = ColourState;
    const struct {
        const char* line;
        S from;
        const char* paint;
        S to;
    } cases[] = {
        {"<A HREF=\"x.htm\">link</A>", S::Text, //
         "tt.nnnn.vvvvvvvt....tttt", S::Text},
        {"<IMG ALT='a b' SRC=x.gif>", S::Text, //
         "tttt.nnn.vvvvv.nnn.vvvvvt", S::Text},
        // A ">" inside quotes does not end the tag.
        {"<IMG ALT=\"a>b\">", S::Text, "tttt.nnn.vvvvvt", S::Text},
        // An unquoted value that ends in "=" is one value; the next
        // attribute stays an attribute.
        {"<A HREF=a.cgi?q= TARGET=_top>", S::Text, //
         "tt.nnnn.vvvvvvvv.nnnnnn.vvvvt", S::Text},
        {"<BR/><HR />", S::Text, "tttttttt.tt", S::Text},
        {"a < b && c", S::Text, "..........", S::Text},
        {"&amp;&#233;&#x3042;&nbsp &;", S::Text, //
         "rrrrrrrrrrrrrrrrrrr........", S::Text},
        {"x<!-- <B> -->y", S::Text, ".cccccccccccc.", S::Text},
        {"<!-->x", S::Text, "ccccc.", S::Text},
        {"<!DOCTYPE html>", S::Text, "ttttttttt.nnnnt", S::Text},
        // States carried over from the line before.
        {"<!-- open", S::Text, "ccccccccc", S::Comment},
        {"still -->", S::Comment, "ccccccccc", S::Text},
        {"<IMG SRC=\"a", S::Text, "tttt.nnn.vv", S::DoubleQuoted},
        {"b.gif\" ALT=x>", S::DoubleQuoted, "vvvvvv.nnn.vt", S::Text},
        {"<TABLE", S::Text, "tttttt", S::Tag},
        {" BORDER=1>", S::Tag, ".nnnnnn.vt", S::Text},
        {"NAME=", S::Tag, "nnnn.", S::BeforeValue},
        {"  v>", S::BeforeValue, "..vt", S::Text},
        // A "<" inside a tag starts the next tag: the first had no ">".
        {"<IMG SRC=\"a.gif\" <B>", S::Text, "tttt.nnn.vvvvvvv.ttt", S::Text},
        {"", S::SingleQuoted, "", S::SingleQuoted},
    };
    for (const auto& c : cases) {
        ColourState state = c.from;
        EXPECT_EQ(Paint(c.line, state), c.paint) << c.line;
        EXPECT_EQ(state, c.to) << c.line;
        EXPECT_EQ(AdvanceColourState(c.line, c.from), c.to) << c.line;
    }
}

// Second bytes of double-byte characters can equal "<", letters, "\" and
// "|" bytes (0x40-0xFC); none of them may start or end a span, and no span
// ends between the two bytes of a character.
TEST(TagColouring, DoubleByteCharactersAreNeverSplit) {
    // ア (83 41), ソ (83 5C), ポ (83 7C), 表 (95 5C), in names and values.
    const std::string line = "\x83\x41<P \x95\x5C=\x83\x7C\x83\x5C>\x83\x41&\x83\x41;";
    ColourState state = ColourState::Text;
    EXPECT_EQ(Paint(line, state), "..tt.nn.vvvvt......");
    EXPECT_EQ(state, ColourState::Text);

    // A random line of Shift-JIS characters and markup: every span starts
    // and ends on a character boundary.
    std::mt19937 random(7);
    const char* pieces[] = {"<",        ">",        "\"",       "'",        "=",
                            " ",        "<!--",     "-->",      "&amp;",    "A",
                            "\x83\x41", "\x83\x5C", "\x83\x7C", "\x88\x3C", "\x81\x40"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::vector<bool> boundary;
        for (int k = 0; k < 30; ++k) {
            const std::string piece = pieces[random() % std::size(pieces)];
            // "\x88\x3C" is no character: its second byte is "<" itself.
            for (std::size_t b = 0; b < piece.size(); ++b)
                boundary.push_back(b == 0 || piece == "\x88\x3C" || piece.size() > 2);
            text += piece;
        }
        boundary.push_back(true);
        ColourState s = static_cast<ColourState>(random() % 7);
        const ColourState begun = s;
        std::size_t last = 0;
        for (const ColourSpan& span : ColourLine(text, s)) {
            ASSERT_GE(span.start, last) << text;
            ASSERT_TRUE(boundary[span.start] && boundary[span.start + span.length]) << text;
            last = span.start + span.length;
        }
        EXPECT_EQ(AdvanceColourState(text, begun), s);

        // The display's UTF-16 text gives the same spans, in its units.
        std::vector<std::size_t> unitAt(text.size() + 1, 0);
        for (std::size_t i = 0, unit = 0; i < text.size();) {
            const std::size_t length = CharLengthAt(text, i);
            unit += codec::Decode(std::string_view(text).substr(i, length)).size();
            for (std::size_t b = 1; b <= length; ++b)
                unitAt[i + b] = unit;
            i += length;
        }
        ColourState bytesState = begun, unitsState = begun;
        std::vector<ColourSpan> mapped;
        for (const ColourSpan& span : ColourLine(text, bytesState))
            mapped.push_back({unitAt[span.start],
                              unitAt[span.start + span.length] - unitAt[span.start], span.kind});
        EXPECT_EQ(ColourLine(codec::Decode(text), unitsState), mapped) << text;
        EXPECT_EQ(unitsState, bytesState);
        EXPECT_EQ(AdvanceColourState(codec::Decode(text), begun), bytesState);
    }
}

double Luminance(std::uint32_t rgb) {
    auto channel = [](unsigned v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every kind reads well (a contrast of at least 4.5 to 1, as body text
// needs) on the backgrounds users choose: white, paper tones, greys and the
// dark themes.
TEST(TagColouring, ColoursReadWellOnLightAndDarkBackgrounds) {
    const std::uint32_t backgrounds[] = {0xFFFFFF, 0xFFFFE0, 0xF0F0F0, 0xC0C0C0, 0xFDF6E3,
                                         0x000000, 0x1E1E1E, 0x002B36, 0x000080, 0x303030};
    for (std::uint32_t back : backgrounds)
        for (std::uint32_t colour : TagColoursFor(back).rgb)
            EXPECT_GE(Contrast(colour, back), 4.5) << std::hex << back << " " << colour;
    EXPECT_NE(TagColoursFor(0xFFFFFF).rgb[0], TagColoursFor(0x000000).rgb[0]);
}

} // namespace
} // namespace pcorn
