#include "editing/LineLengths.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace pcorn {
namespace {

// Checks prefix sums and the line of every offset against a flat vector.
void expectSame(const LineLengths& index, const std::vector<int>& flat) {
    ASSERT_EQ(index.size(), flat.size());
    long long sum = 0;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        ASSERT_EQ(index.prefix(i), sum) << i;
        ASSERT_EQ(index.find(sum), i) << i;               // the line's first byte
        ASSERT_EQ(index.find(sum + flat[i] - 1), i) << i; // its last byte
        sum += flat[i];
    }
    EXPECT_EQ(index.total(), sum);
    EXPECT_EQ(index.prefix(flat.size()), sum);
    EXPECT_EQ(index.find(sum + 10), flat.size() - 1); // beyond the end: the last line
}

// Splices of every size (within one chunk, across chunks, more than a chunk
// holds, emptying a chunk) keep the index equal to a flat vector.
TEST(LineLengths, SplicesKeepPrefixSumsAndSearchesExact) {
    std::vector<int> flat(3000);
    for (std::size_t i = 0; i < flat.size(); ++i)
        flat[i] = 2 + static_cast<int>(i % 7);
    LineLengths index;
    index.assign(flat);
    expectSame(index, flat);
    std::mt19937 rng(5);
    for (int step = 0; step < 300; ++step) {
        const std::size_t first = rng() % flat.size();
        std::size_t remove = step % 50 == 0 ? 900 : rng() % 4;
        remove = std::min(remove, flat.size() - first);
        if (remove == flat.size()) remove = 0;
        std::vector<int> values(step % 60 == 0 ? 1500 : rng() % 4);
        for (int& v : values)
            v = 2 + static_cast<int>(rng() % 40);
        if (remove == 0 && values.empty()) values.push_back(2);
        flat.erase(flat.begin() + first, flat.begin() + first + remove);
        flat.insert(flat.begin() + first, values.begin(), values.end());
        index.splice(first, remove, values);
        if (step % 30 == 0) expectSame(index, flat);
    }
    expectSame(index, flat);
}

TEST(LineLengths, OneEmptyLine) {
    LineLengths index;
    index.assign({2});
    expectSame(index, {2});
    index.splice(0, 1, {5, 2});
    expectSame(index, {5, 2});
}

} // namespace
} // namespace pcorn
