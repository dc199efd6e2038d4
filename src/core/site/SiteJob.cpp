#include "site/SiteJob.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>

namespace pcorn {

SiteJob::SiteJob(unsigned threads)
    : threads_(threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

SiteJob::~SiteJob() {
    stopAndJoin();
}

void SiteJob::stopAndJoin() {
    cancel_.store(true);
    if (controller_.joinable()) controller_.join();
}

void SiteJob::wait() {
    if (controller_.joinable()) controller_.join();
}

void SiteJob::start(const std::string& top, const std::string& pattern) {
    controller_ = std::thread(&SiteJob::run, this, top, pattern);
}

SiteProgress SiteJob::progress() const {
    SiteProgress p;
    p.walking = walking_.load();
    p.done = done_.load();
    p.total = total_.load();
    p.finished = finished_.load();
    return p;
}

std::vector<SiteBatch> SiteJob::takeBatches() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

std::vector<SiteRow> SiteJob::takeRows() {
    std::vector<SiteBatch> batches = takeBatches();
    // The batches are joined here, on the caller's thread, so that the
    // workers hold the lock only for handing over a batch.
    std::vector<SiteRow> rows;
    std::size_t n = 0;
    for (const SiteBatch& b : batches)
        n += b.rows.size() + b.hits.size();
    rows.reserve(n);
    for (SiteBatch& b : batches) {
        std::move(b.rows.begin(), b.rows.end(), std::back_inserter(rows));
        if (!b.hits.empty()) hitRows(b, rows);
    }
    return rows;
}

void SiteJob::deliver(SiteBatch& batch) {
    if (!batch.empty()) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(batch));
    }
    batch = SiteBatch();
}

std::string UnreadableReason(const std::string& reason) {
    return "読み込めません: " + reason;
}

bool LoadPageOrReport(SitePage& page, const std::string& path, std::vector<SiteRow>& out,
                      const Utf8Screen* screen) {
    IoResult read = page.load(path, screen);
    if (read.ok) return true;
    SiteRow row;
    row.page = path;
    row.reason = UnreadableReason(read.reason);
    out.push_back(std::move(row));
    return false;
}

void SiteJob::run(std::string top, std::string pattern) {
    // The pages found so far; workers take them in order while the walk
    // goes on.
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::vector<std::string> pages;
    std::size_t next = 0;
    bool walked = false;
    // Workers waiting for a page (changed under the lock): the walk wakes
    // them only when some wait, since a wake-up costs a system call.
    std::atomic<unsigned> waiting{0};

    auto worker = [&] {
        SiteBatch batch;
        for (;;) {
            std::size_t index;
            std::string path;
            {
                std::unique_lock lock(queueMutex);
                if (next >= pages.size() && !walked) {
                    ++waiting;
                    queueChanged.wait(lock, [&] { return next < pages.size() || walked; });
                    --waiting;
                }
                if (next >= pages.size() || stopRequested()) break;
                index = next++;
                path = pages[index];
            }
            batch.page = path;
            processPage(index, path, batch);
            deliver(batch);
            done_.fetch_add(1);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads_; ++t)
        pool.emplace_back(worker);

    // The walk hands pages over a few at a time, so that it takes the lock
    // the workers take pages under once for many pages; sooner when workers
    // wait, once there is a page for each (a wake-up for a single page
    // would wake them all for one to take it).
    constexpr std::size_t kHandOver = 64;
    std::vector<std::string> found;
    auto handOver = [&] {
        if (found.empty()) return;
        unsigned wake = 0;
        {
            std::lock_guard lock(queueMutex);
            std::move(found.begin(), found.end(), std::back_inserter(pages));
            wake = waiting.load(std::memory_order_relaxed);
        }
        total_.fetch_add(found.size());
        if (wake == 1 || found.size() == 1)
            queueChanged.notify_one();
        else if (wake > 1)
            queueChanged.notify_all();
        found.clear();
    };
    SiteFiles files = WalkSite(top, FilePattern(pattern), &cancel_, [&](const std::string& page) {
        found.push_back(page);
        const unsigned idle = waiting.load(std::memory_order_relaxed);
        if (found.size() >= kHandOver || (idle > 0 && found.size() >= idle)) handOver();
    });
    handOver();
    {
        std::lock_guard lock(queueMutex);
        walked = true;
    }
    queueChanged.notify_all();
    walking_.store(false);

    SiteBatch problems;
    for (SiteProblem& p : files.problems) {
        SiteRow row;
        row.page = std::move(p.path);
        row.reason = UnreadableReason(p.reason);
        problems.rows.push_back(std::move(row));
    }
    deliver(problems);

    for (std::thread& t : pool)
        t.join();
    if (!stopRequested()) {
        SiteBatch last;
        endPages(pages, last.rows);
        deliver(last);
    }
    finished_.store(true);
}

} // namespace pcorn
