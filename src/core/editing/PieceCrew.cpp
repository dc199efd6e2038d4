#include "editing/PieceCrew.h"

#include "editing/Pieces.h"

#include <algorithm>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace pcorn {

namespace {

constexpr std::uint32_t kOpen = 1u << 15;
constexpr std::uint32_t kActive = kOpen - 1;
constexpr int kJobShift = 16;
static_assert(PieceCrew::kMaxThreads < kActive, "the workers in a job fit in its word");

// A worker spins this many times after a job before it sleeps, so that
// jobs close together find it awake.
constexpr int kSpins = 2000;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

PieceCrew& PieceCrew::Shared() {
    static PieceCrew crew(std::min(UsableThreads(), kMaxThreads));
    return crew;
}

PieceCrew::PieceCrew(unsigned threads) {
    workers_.reserve(threads > 1 ? threads - 1 : 0);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // a smaller crew
        }
    }
}

PieceCrew::~PieceCrew() {
    quit_.store(true, std::memory_order_release);
    state_.fetch_add(1u << kJobShift, std::memory_order_release);
    state_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void PieceCrew::run(const std::function<void()>& job) {
    // Taken without a lock, so that a job may start another (from any of
    // its threads), which then runs alone.
    if (workers_.empty() || busy_.exchange(true, std::memory_order_acquire)) {
        job();
        return;
    }
    job_ = &job;
    const std::uint32_t number = (state_.load(std::memory_order_relaxed) >> kJobShift) + 1;
    state_.store(number << kJobShift | kOpen, std::memory_order_release);
    state_.notify_all();
    job();
    // Closed: no worker joins from now on; those in it finish.
    std::uint32_t s = state_.fetch_and(~kOpen, std::memory_order_acq_rel) & ~kOpen;
    while ((s & kActive) != 0) {
        Pause();
        s = state_.load(std::memory_order_acquire);
    }
    job_ = nullptr;
    busy_.store(false, std::memory_order_release);
}

void PieceCrew::WaitFor(const std::atomic<unsigned>& count, unsigned n) {
    for (int i = 0; count.load(std::memory_order_acquire) < n; ++i) {
        if (i < 4000)
            Pause();
        else
            std::this_thread::yield();
    }
}

void PieceCrew::work() {
    std::uint32_t joined = 0; // number of the last job this worker joined
    for (;;) {
        std::uint32_t s = state_.load(std::memory_order_acquire);
        for (int i = 0; i < kSpins && !((s & kOpen) && (s >> kJobShift) != joined); ++i) {
            if (quit_.load(std::memory_order_acquire)) return;
            Pause();
            s = state_.load(std::memory_order_acquire);
        }
        while (!((s & kOpen) && (s >> kJobShift) != joined)) {
            if (quit_.load(std::memory_order_acquire)) return;
            state_.wait(s, std::memory_order_acquire);
            s = state_.load(std::memory_order_acquire);
        }
        // Joins only the open job seen, never one that has closed since.
        if (!state_.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel)) continue;
        joined = s >> kJobShift;
        (*job_)();
        state_.fetch_sub(1, std::memory_order_release);
    }
}

} // namespace pcorn
