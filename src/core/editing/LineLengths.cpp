/*
 * Stores a sequence of ints in chunks and answers prefix sums and offset lookups without adding up
 * the whole sequence. Two Fenwick trees, treeSum_ and treeCount_, index the chunks by their sums
 * and their numbers of values. A query descends a tree to one chunk and scans only that. A small
 * splice edits one chunk and adjusts the trees, while a change in the number of chunks goes
 * through rebuildIndex.
 */
#include "editing/LineLengths.h"

#include <algorithm>
#include <iterator>

namespace pcorn {

void LineLengths::assign(const std::vector<int>& values) {
    chunks_.clear();
    for (std::size_t i = 0; i < values.size(); i += kChunk) {
        Chunk c;
        c.values.assign(values.begin() + static_cast<std::ptrdiff_t>(i),
                        values.begin() +
                            static_cast<std::ptrdiff_t>(std::min(values.size(), i + kChunk)));
        for (int v : c.values)
            c.sum += v;
        chunks_.push_back(std::move(c));
    }
    rebuildIndex();
}

long long LineLengths::prefix(std::size_t index) const {
    // Also ensures that locate returns an existing chunk below.
    if (index >= count_) return total_;
    std::size_t before = 0;
    long long sum = 0;
    std::size_t c = locate(index, before, sum);
    const std::vector<int>& v = chunks_[c].values;
    for (std::size_t j = 0; j < index - before; ++j)
        sum += v[j];
    return sum;
}

// Finds the value whose span holds offset. For 5, 3, 4, offset 5 gives index 1, as the first span
// covers 0 to 4. Values of zero are passed over, and an offset at or beyond the total gives the
// last index. The descent relies on values not being negative.
std::size_t LineLengths::find(long long offset) const {
    if (count_ == 0) return 0;
    std::size_t pos = 0, before = 0;
    long long sum = 0;
    for (std::size_t step = topBit_; step; step >>= 1) {
        if (pos + step <= chunks_.size() && sum + treeSum_[pos + step] <= offset) {
            pos += step;
            sum += treeSum_[pos];
            before += static_cast<std::size_t>(treeCount_[pos]);
        }
    }
    if (pos == chunks_.size()) return count_ - 1;
    const std::vector<int>& v = chunks_[pos].values;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (sum + v[j] > offset) return before + j;
        sum += v[j];
    }
    return before + v.size() - 1;
}

void LineLengths::splice(std::size_t first, std::size_t removeCount,
                         const std::vector<int>& values) {
    // A large edit costs about as much as a rebuild, and with no chunks there is none to edit.
    if (chunks_.empty() || removeCount + values.size() > 4 * kChunk) {
        spliceFlat(first, removeCount, values);
        return;
    }
    std::size_t before = 0;
    long long sum = 0;
    std::size_t c = locate(first, before, sum);
    // first is at or past the end: an append goes into the last chunk. If first lies beyond
    // count_, the next test sends it to spliceFlat, which clamps it.
    if (c == chunks_.size()) {
        c = chunks_.size() - 1;
        before = count_ - chunks_[c].values.size();
    }
    Chunk& ch = chunks_[c];
    std::size_t local = first - before;
    if (local + removeCount > ch.values.size()) { // spans two chunks: rare
        spliceFlat(first, removeCount, values);
        return;
    }
    auto at = ch.values.begin() + static_cast<std::ptrdiff_t>(local);
    long long delta = 0;
    for (std::size_t j = 0; j < removeCount; ++j)
        delta -= at[static_cast<std::ptrdiff_t>(j)];
    for (int v : values)
        delta += v;
    // The insertion uses the iterator erase returns, as the old one is no longer valid.
    at = ch.values.erase(at, at + static_cast<std::ptrdiff_t>(removeCount));
    ch.values.insert(at, values.begin(), values.end());
    ch.sum += delta;
    total_ += delta;
    long long countDelta =
        static_cast<long long>(values.size()) - static_cast<long long>(removeCount);
    count_ = static_cast<std::size_t>(static_cast<long long>(count_) + countDelta);
    // An emptied chunk is removed, since no pieces replace it; an oversized one is cut up, 2 *
    // kChunk + 1 values giving two full chunks and one of a single value. The pieces are copied
    // out before the erase, after which ch must not be used.
    if (ch.values.empty() || ch.values.size() > 2 * kChunk) {
        std::vector<Chunk> pieces;
        for (std::size_t i = 0; i < ch.values.size(); i += kChunk) {
            Chunk p;
            auto b = ch.values.begin() + static_cast<std::ptrdiff_t>(i);
            p.values.assign(
                b, b + static_cast<std::ptrdiff_t>(std::min(kChunk, ch.values.size() - i)));
            for (int v : p.values)
                p.sum += v;
            pieces.push_back(std::move(p));
        }
        auto pos = chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        chunks_.insert(pos, std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.end()));
        rebuildIndex();
    } else {
        // The number of chunks is unchanged, so only the nodes covering chunk c need the
        // difference. i & (~i + 1) is the lowest set bit of i: with 8 chunks and c = 2, nodes 3, 4
        // and 8 are updated.
        for (std::size_t i = c + 1; i <= chunks_.size(); i += i & (~i + 1)) {
            treeSum_[i] += delta;
            treeCount_[i] += countDelta;
        }
    }
}

void LineLengths::spliceFlat(std::size_t first, std::size_t removeCount,
                             const std::vector<int>& values) {
    std::vector<int> all;
    all.reserve(count_ + values.size());
    for (const Chunk& c : chunks_)
        all.insert(all.end(), c.values.begin(), c.values.end());
    first = std::min(first, all.size());
    removeCount = std::min(removeCount, all.size() - first);
    auto at = all.begin() + static_cast<std::ptrdiff_t>(first);
    at = all.erase(at, at + static_cast<std::ptrdiff_t>(removeCount));
    all.insert(at, values.begin(), values.end());
    assign(all);
}

// Returns the chunk holding index, with the count and sum of the values before it. An index on a
// boundary belongs to the later chunk: with two chunks of 4 values, index 4 gives chunk 1 and
// before = 4. An index at or past count_ gives chunks_.size().
std::size_t LineLengths::locate(std::size_t index, std::size_t& before,
                                long long& sumBefore) const {
    std::size_t pos = 0;
    before = 0;
    sumBefore = 0;
    for (std::size_t step = topBit_; step; step >>= 1) {
        if (pos + step <= chunks_.size() &&
            before + static_cast<std::size_t>(treeCount_[pos + step]) <= index) {
            pos += step;
            before += static_cast<std::size_t>(treeCount_[pos]);
            sumBefore += treeSum_[pos];
        }
    }
    return pos;
}

void LineLengths::rebuildIndex() {
    std::size_t n = chunks_.size();
    treeSum_.assign(n + 1, 0);
    treeCount_.assign(n + 1, 0);
    count_ = 0;
    total_ = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        treeSum_[i] += chunks_[i - 1].sum;
        treeCount_[i] += static_cast<long long>(chunks_[i - 1].values.size());
        count_ += chunks_[i - 1].values.size();
        total_ += chunks_[i - 1].sum;
        // Node i is complete by now, as its contributors have lower numbers, so passing it on to
        // its parent builds the trees in one linear pass.
        std::size_t j = i + (i & (~i + 1));
        if (j <= n) {
            treeSum_[j] += treeSum_[i];
            treeCount_[j] += treeCount_[i];
        }
    }
    // The largest power of two not above n, the first step of a descent: 4 for 5 chunks. Zero for
    // no chunks makes the descent loops end at once.
    topBit_ = 1;
    while (topBit_ * 2 <= n)
        topBit_ *= 2;
    if (n == 0) topBit_ = 0;
}
} // namespace pcorn
