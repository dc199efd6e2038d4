#include "editing/GapBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pcorn {
namespace {

template <typename Char> std::basic_string<Char> contents(const BasicGapBuffer<Char>& b) {
    return std::basic_string<Char>(b.before()) + std::basic_string<Char>(b.after());
}

// Random edits at random places, some far beyond the first gap's room, keep
// the buffer equal to a plain string edited alike; now and then the whole
// content is read in one piece, which moves the gap.
template <typename Char> void followPlainString(std::basic_string<Char> plain) {
    BasicGapBuffer<Char> b;
    b.assign(std::basic_string_view<Char>(plain));
    std::mt19937 rng(3);
    for (int step = 0; step < 2000; ++step) {
        const std::size_t pos = rng() % (plain.size() + 1);
        const std::size_t remove = std::min<std::size_t>(rng() % 6, plain.size() - pos);
        const std::basic_string<Char> add(step % 97 == 0 ? 5000 : rng() % 4, Char('a' + step % 26));
        plain.replace(pos, remove, add);
        b.replace(pos, remove, add);
        ASSERT_EQ(b.size(), plain.size()) << step;
        const std::size_t from = rng() % (plain.size() + 1);
        const std::size_t n = std::min<std::size_t>(rng() % 50, plain.size() - from);
        ASSERT_EQ(b.substr(from, n), plain.substr(from, n)) << step;
        if (step % 101 == 0) {
            ASSERT_EQ(b.whole(), plain) << step;
        }
    }
    EXPECT_EQ(contents(b), plain);
}

TEST(GapBuffer, FollowsAPlainStringThroughRandomEdits) {
    followPlainString<char16_t>(u"first line\nsecond\n\u6F22\u5B57");
    followPlainString<char>("first line\r\nsecond\r\n\x8A\xBF\x8E\x9A");
}

TEST(GapBuffer, AssignReplacesEverything) {
    GapBuffer b;
    b.assign(std::u16string(u"old"));
    b.replace(1, 1, u"XYZ");
    b.assign(std::u16string_view(u"new"));
    EXPECT_EQ(contents(b), u"new");
    b.assign(std::u16string());
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.whole(), u"");
    b.replace(0, 0, u"z");
    EXPECT_EQ(contents(b), u"z");
}

} // namespace
} // namespace pcorn
