// Large texts worked on in pieces, one a thread: how many threads this
// process may run, and where a text splits so that each piece can be
// worked on alone. Used by the editor control (conversions, replace-all)
// and by the search of a whole text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

#include <sched.h>

namespace pcorn {

// Texts of at least this many bytes (or UTF-16 units) are split.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// The number of threads this process may run at once: the processors it is
// allowed to run on, not all those of the machine (a process held to two of
// them gains nothing from eight threads, which then take turns with the
// window's own). Asked for once.
inline unsigned UsableThreads() {
    static const unsigned count = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
            return std::max(1u, static_cast<unsigned>(CPU_COUNT(&allowed)));
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return count;
}

// The text in at most maxPieces pieces of about kPieceBytes or more, every
// one but the last ending just after a lineBreak: no character and no CR LF
// pair spans two pieces there, and a piece begins a character.
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitAfterBreaks(std::basic_string_view<Char> text,
                                                           Char lineBreak, std::size_t maxPieces) {
    const std::size_t count = std::min<std::size_t>(text.size() / kPieceBytes + 1, maxPieces);
    std::vector<std::basic_string_view<Char>> pieces;
    std::size_t start = 0;
    for (std::size_t i = 1; i < count; ++i) {
        std::size_t at = text.find(lineBreak, std::max(start, text.size() * i / count));
        if (at == std::basic_string_view<Char>::npos) break;
        pieces.push_back(text.substr(start, at + 1 - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Runs work(k) for k in 0..count-1, the first on this thread and the others
// on their own; an exception in any of them reaches the caller, once all
// have ended.
template <typename Work> void RunShares(std::size_t count, Work work) {
    std::vector<std::future<void>> others;
    for (std::size_t k = 1; k < count; ++k)
        others.push_back(std::async(std::launch::async, work, k));
    work(std::size_t{0});
    for (std::future<void>& f : others)
        f.get();
}

} // namespace pcorn
