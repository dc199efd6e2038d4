/*
 * Pins down how TemplateLineEnds pairs line-end bytes: "\n\r" is one break just like "\r\n", while
 * "\r\r" is two and "\r\n\r" is a pair plus a single.
 */
#include "app/Template.h"

#include <gtest/gtest.h>

using namespace pcorn;

TEST(TemplateLineEnds, EveryFormBecomesOneCrLf) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb", "a\r\nb"},       {"a\nb", "a\r\nb"},       {"a\rb", "a\r\nb"},
        {"a\n\rb", "a\r\nb"},       {"a\r\rb", "a\r\n\r\nb"}, {"a\n\nb", "a\r\n\r\nb"},
        {"a\r\n\rb", "a\r\n\r\nb"}, {"end\n", "end\r\n"},     {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateLineEnds(c.in), c.out) << c.in;
}
