#include "site/SiteJob.h"

#include <algorithm>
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

std::vector<SiteRow> SiteJob::takeRows() {
    std::vector<std::vector<SiteRow>> batches;
    {
        std::lock_guard lock(mutex_);
        batches.swap(pending_);
    }
    // The batches are joined here, on the caller's thread, so that the
    // workers hold the lock only for handing over a batch.
    std::vector<SiteRow> rows;
    if (batches.size() == 1) return std::move(batches.front());
    std::size_t n = 0;
    for (const std::vector<SiteRow>& b : batches)
        n += b.size();
    rows.reserve(n);
    for (std::vector<SiteRow>& b : batches)
        std::move(b.begin(), b.end(), std::back_inserter(rows));
    return rows;
}

void SiteJob::deliver(std::vector<SiteRow>& rows) {
    if (rows.empty()) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(rows));
    rows.clear();
}

std::string UnreadableReason(const std::string& reason) {
    return "読み込めません: " + reason;
}

void SiteJob::run(std::string top, std::string pattern) {
    SiteFiles files = WalkSite(top, FilePattern(pattern), &cancel_);
    std::vector<SiteRow> problems;
    for (SiteProblem& p : files.problems) {
        SiteRow row;
        row.page = std::move(p.path);
        row.reason = UnreadableReason(p.reason);
        problems.push_back(std::move(row));
    }
    deliver(problems);
    total_.store(files.pages.size());
    walking_.store(false);

    beginPages(files.pages);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        std::vector<SiteRow> rows;
        for (;;) {
            if (stopRequested()) break;
            std::size_t i = next.fetch_add(1);
            if (i >= files.pages.size()) break;
            processPage(i, files.pages[i], rows);
            deliver(rows);
            done_.fetch_add(1);
        }
    };
    std::vector<std::thread> pool;
    unsigned count = static_cast<unsigned>(std::min<std::size_t>(threads_, files.pages.size()));
    for (unsigned t = 1; t < count; ++t)
        pool.emplace_back(worker);
    worker(); // this thread is a worker too
    for (std::thread& t : pool)
        t.join();
    if (!stopRequested()) {
        std::vector<SiteRow> rows;
        endPages(rows);
        deliver(rows);
    }
    finished_.store(true);
}

} // namespace pcorn
