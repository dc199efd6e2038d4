// A crew of worker threads kept parked between jobs, for parallel work too
// short to pay for starting threads each time (starting and ending seven
// threads can cost a millisecond, as much as scanning a few megabytes of
// text). A job runs on the caller's thread; each worker that is free when
// it starts, or wakes while it runs, joins it. A parked thread may take
// milliseconds to wake on a busy machine, so no job waits for a worker:
// the job shares its work out itself, in small items that whoever runs
// the job claims (PieceCrew::Phase), and the caller alone finishes it when
// no worker comes. One job runs at a time; a caller that finds the crew
// busy runs its job alone. The crew is not to be destroyed while a job
// runs. Used by the link scanner.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace pcorn {

class PieceCrew {
public:
    static constexpr unsigned kMaxThreads = 8;

    // The process's crew: min(UsableThreads(), kMaxThreads) threads in all,
    // the caller included, started on first use. Fewer when the system
    // refuses a thread.
    static PieceCrew& Shared();

    explicit PieceCrew(unsigned threads);
    ~PieceCrew();
    PieceCrew(const PieceCrew&) = delete;
    PieceCrew& operator=(const PieceCrew&) = delete;

    // Runs job() on this thread, and once on each worker that joins, and
    // returns when every call has returned. The calls must not throw. When
    // another job holds the crew, only this thread runs it.
    void run(const std::function<void()>& job);

    // One step of a job: items 0 .. items - 1, each run once by whichever
    // thread of the job claims it. Every thread of the job calls run() of
    // each phase in the same order; run() returns when all items of the
    // phase are done, so what they wrote is then seen by all.
    class Phase {
    public:
        explicit Phase(unsigned items) : items_(items) {}
        template <typename F> void run(F&& item) {
            for (unsigned i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < items_;) {
                item(i);
                done_.fetch_add(1, std::memory_order_release);
            }
            WaitFor(done_, items_);
        }

    private:
        const unsigned items_;
        std::atomic<unsigned> next_{0};
        std::atomic<unsigned> done_{0};
    };

private:
    // Waits until count reaches n (an item being finished elsewhere).
    static void WaitFor(const std::atomic<unsigned>& count, unsigned n);
    void work();

    std::atomic<bool> busy_{false};
    const std::function<void()>* job_ = nullptr;
    // The job's number (high 16 bits), whether it is open to workers (bit
    // 15) and how many workers are in it (low bits). Workers wait on it.
    std::atomic<std::uint32_t> state_{0};
    std::atomic<bool> quit_{false};
    std::vector<std::thread> workers_;
};

} // namespace pcorn
