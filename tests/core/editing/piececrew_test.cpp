#include "editing/PieceCrew.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

using namespace pcorn;

namespace {

// A job of two phases on a crew: the second reads what the first wrote
// across items, so any item run twice, skipped or run before the first
// phase ended shows.
void RunTwoPhases(PieceCrew& crew, std::vector<int>& out) {
    constexpr unsigned kItems = 64;
    std::vector<int> first(kItems, 0);
    std::vector<std::atomic<int>> runs(2 * kItems);
    out.assign(kItems, 0);
    PieceCrew::Phase one(kItems), two(kItems);
    crew.run([&] {
        one.run([&](unsigned i) {
            ++runs[i];
            first[i] = static_cast<int>(i) * 3;
        });
        two.run([&](unsigned i) {
            ++runs[kItems + i];
            out[i] = first[(i + 1) % kItems] + 1;
        });
    });
    for (auto& r : runs)
        EXPECT_EQ(r.load(), 1);
}

} // namespace

TEST(PieceCrew, EveryItemRunsOnceAndPhasesFollowEachOther) {
    for (unsigned threads : {1u, 2u, 4u}) {
        PieceCrew crew(threads);
        for (int round = 0; round < 20; ++round) {
            std::vector<int> out;
            RunTwoPhases(crew, out);
            for (unsigned i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], static_cast<int>((i + 1) % out.size()) * 3 + 1) << threads;
        }
    }
}

// A job started from inside a job finds the crew busy and runs on its own
// thread alone, to the end.
TEST(PieceCrew, AJobInsideAJobRunsAlone) {
    PieceCrew crew(3);
    std::vector<int> inner;
    std::atomic<int> outerCalls{0};
    crew.run([&] {
        if (outerCalls++ == 0) RunTwoPhases(crew, inner);
    });
    ASSERT_EQ(inner.size(), 64u);
    EXPECT_EQ(inner[63], 1);
}
