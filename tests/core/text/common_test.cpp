#include "text/Common.h"

#include <gtest/gtest.h>

using namespace pcorn;

TEST(PosFrom, FindsFromStartPosition) {
    // "abab": "b" at positions 2 and 4.
    EXPECT_EQ(PosFrom("b", "abab", 1), 2u);
    EXPECT_EQ(PosFrom("b", "abab", 3), 4u);
    EXPECT_EQ(PosFrom("b", "abab", 5), 0u);
    EXPECT_EQ(PosFrom("", "abab", 1), 0u);
    EXPECT_EQ(PosFrom("x", "abab", 1), 0u);
}

TEST(ReplaceAll, NeverRescansInsertedText) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a\"\"b", "\"", "", "ab"},
        {"a&b&", "&", "&amp;", "a&amp;b&amp;"},
        {"run %f", "%f", "/x/%f.htm", "run /x/%f.htm"},
        {"same", "", "x", "same"},
        {"aaa", "a", "aa", "aaaaaa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.expected) << c.text;
}

TEST(SwapStrings, ExchangesContents) {
    std::string a = "front", b = "back";
    SwapStrings(a, b);
    EXPECT_EQ(a, "back");
    EXPECT_EQ(b, "front");
}

TEST(ShowMessageBox, GoesThroughInstalledHandler) {
    std::string seen;
    auto previous = SetMessageBoxHandler([&](const std::string& t, const std::string& c, unsigned f) {
        seen = c + ":" + t + ":" + std::to_string(f);
        return int(IDNO);
    });
    EXPECT_EQ(ShowMessageBox("text", "Pennacorn", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen, "Pennacorn:text:36");
    SetMessageBoxHandler(previous);
}
