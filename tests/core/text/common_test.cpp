/*
 * Checks text replacement against a table of cases, and message boxes through a handler that
 * records its arguments.
 */
#include "text/Common.h"

#include <gtest/gtest.h>

using namespace pcorn;

// A replacement may contain its own pattern: "aaa" with a turned into aa must stop at six letters.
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

TEST(ShowMessageBox, GoesThroughInstalledHandler) {
    std::string seen;
    auto previous = SetMessageBoxHandler([&](const std::string& t, const std::string& c, unsigned f) {
        seen = c + ":" + t + ":" + std::to_string(f);
        return int(IDNO);
    });
    EXPECT_EQ(ShowMessageBox("text", "Pennacorn", MB_YESNO | MB_ICONQUESTION), IDNO);
    // 36 is MB_YESNO (4) combined with MB_ICONQUESTION (32).
    EXPECT_EQ(seen, "Pennacorn:text:36");
    // The lambda refers to the local seen, so it must not stay installed after this test.
    SetMessageBoxHandler(previous);
}
