// The encoded length of every line of the editor control's document, line
// break included, by line number, with prefix sums: the index that turns a
// byte offset into a line and a line into its first byte without encoding
// the text again. Used by MemoEdit, one entry per block of its document.
//
// Lines are kept in chunks of a few hundred; a Fenwick tree over the chunks
// gives prefix sums and searches in O(log n + chunk size), and inserting or
// removing a line touches one chunk only.
#pragma once

#include <cstddef>
#include <vector>

namespace pcorn {

class LineLengths {
public:
    // Takes the lengths of all lines.
    void assign(const std::vector<int>& values);

    std::size_t size() const { return count_; }
    long long total() const { return total_; }

    // Sum of the lengths of lines 0 .. index-1.
    long long prefix(std::size_t index) const;

    // The line that holds byte offset (the last line for offsets at or
    // beyond the end).
    std::size_t find(long long offset) const;

    // Replaces removeCount lines from first by values.
    void splice(std::size_t first, std::size_t removeCount, const std::vector<int>& values);

private:
    static constexpr std::size_t kChunk = 512;
    struct Chunk {
        std::vector<int> values;
        long long sum = 0;
    };

    void spliceFlat(std::size_t first, std::size_t removeCount, const std::vector<int>& values);

    // The chunk that holds block index (chunks_.size() when index is the
    // end); before and sumBefore receive the blocks ahead of it.
    std::size_t locate(std::size_t index, std::size_t& before, long long& sumBefore) const;

    void rebuildIndex();

    std::vector<Chunk> chunks_;
    std::vector<long long> treeSum_, treeCount_;
    std::size_t count_ = 0;
    long long total_ = 0;
    std::size_t topBit_ = 0;
};

} // namespace pcorn
