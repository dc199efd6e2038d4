/*
 * Checks how anchor names are read from Shift-JIS page text: a line yields the first quoted name
 * after its marker start, a whole text yields one name per matching line in order, and a search by
 * name gives a byte offset.
 */
#include "links/Markers.h"

#include <gtest/gtest.h>

using namespace pcorn;

TEST(ExtractMarkerName, FirstQuotedNameAfterMarkerStart) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"<a name=\"top\">", "top"},
        {"<A NAME=\"one\"><A NAME=\"two\">", "one"},
        {"<A  NAME=\"x\">", ""},
        {"<A HREF=\"#x\" NAME=\"x\">", ""},
        {"<A NAME=x>", ""},
        {"<A NAME=x HREF=\"a.htm\">", "a.htm"},
        {"<A NAME=\"open to the end", "open to the end"},
        {"<A NAME=\"\x83\x41\x83\x61\">", "\x83\x41\x83\x61"},
        {"no marker", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractMarkerName(c.line), c.expected) << c.line;
}

TEST(MarkerNames, OnePerLineAtEveryKindOfLineEnd) {
    // The anchor broken after <A is not listed, as neither of its lines holds the whole marker
    // start. The second "a" stays as a duplicate, and the last name counts without a closing > or
    // line end.
    std::string text = "<A NAME=\"a\">\r\n<A NAME=\"b\">\r<A\r\nNAME=\"c\">\n"
                       "<A NAME=\"a\">\n\n<A NAME=\"d\"";
    EXPECT_EQ(MarkerNames(text), (std::vector<std::string>{"a", "b", "a", "d"}));
}

TEST(FindMarker, CaseInsensitiveFirstOccurrence) {
    std::string text = "x\r\n<a name=\"Top\">\r\n<A NAME=\"top\">";
    // Offset 3 is the < after x, CR and LF, so the result points at the tag and not at the name.
    EXPECT_EQ(FindMarker(text, "TOP"), 3u);
    EXPECT_EQ(FindMarker(text, "top"), 3u);
    // The whole name must match: "to" is only a prefix of "top".
    EXPECT_EQ(FindMarker(text, "to"), std::string::npos);
    // Second bytes are not folded: ア (83 41) is not ャ (83 61).
    EXPECT_EQ(FindMarker("<A NAME=\"\x83\x61\">", "\x83\x41"), std::string::npos);
    EXPECT_EQ(FindMarker("<A NAME=\"\x83\x41\">", "\x83\x41"), 0u);
}
