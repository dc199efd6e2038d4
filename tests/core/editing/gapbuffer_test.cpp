#include "editing/GapBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pcorn {
namespace {

std::u16string contents(const GapBuffer& b) {
    return std::u16string(b.before()) + std::u16string(b.after());
}

// Random edits at random places, some far beyond the first gap's room, keep
// the buffer equal to a plain string edited alike.
TEST(GapBuffer, FollowsAPlainStringThroughRandomEdits) {
    std::u16string plain = u"first line\nsecond\n\u6F22\u5B57";
    GapBuffer b;
    b.assign(std::u16string_view(plain));
    std::mt19937 rng(3);
    for (int step = 0; step < 2000; ++step) {
        const std::size_t pos = rng() % (plain.size() + 1);
        const std::size_t remove = std::min<std::size_t>(rng() % 6, plain.size() - pos);
        const std::u16string add(step % 97 == 0 ? 5000 : rng() % 4, char16_t(u'a' + step % 26));
        plain.replace(pos, remove, add);
        b.replace(pos, remove, add);
        ASSERT_EQ(b.size(), plain.size()) << step;
        const std::size_t from = rng() % (plain.size() + 1);
        const std::size_t n = std::min<std::size_t>(rng() % 50, plain.size() - from);
        ASSERT_EQ(b.substr(from, n), plain.substr(from, n)) << step;
    }
    EXPECT_EQ(contents(b), plain);
}

TEST(GapBuffer, AssignReplacesEverything) {
    GapBuffer b;
    b.assign(std::u16string(u"old"));
    b.replace(1, 1, u"XYZ");
    b.assign(std::u16string_view(u"new"));
    EXPECT_EQ(contents(b), u"new");
    b.assign(std::u16string());
    EXPECT_EQ(b.size(), 0u);
    b.replace(0, 0, u"z");
    EXPECT_EQ(contents(b), u"z");
}

} // namespace
} // namespace pcorn
