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

std::vector<std::vector<SiteRow>> SiteJob::takeBatches() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

std::vector<SiteRow> SiteJob::takeRows() {
    std::vector<std::vector<SiteRow>> batches = takeBatches();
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

bool LoadPageOrReport(SitePage& page, const std::string& path, std::vector<SiteRow>& out) {
    IoResult read = page.load(path);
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

    auto worker = [&] {
        std::vector<SiteRow> rows;
        for (;;) {
            std::size_t index;
            std::string path;
            {
                std::unique_lock lock(queueMutex);
                queueChanged.wait(lock, [&] { return next < pages.size() || walked; });
                if (next >= pages.size() || stopRequested()) break;
                index = next++;
                path = pages[index];
            }
            processPage(index, path, rows);
            deliver(rows);
            done_.fetch_add(1);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads_; ++t)
        pool.emplace_back(worker);

    SiteFiles files = WalkSite(top, FilePattern(pattern), &cancel_, [&](const std::string& page) {
        {
            std::lock_guard lock(queueMutex);
            pages.push_back(page);
        }
        total_.fetch_add(1);
        queueChanged.notify_one();
    });
    {
        std::lock_guard lock(queueMutex);
        walked = true;
    }
    queueChanged.notify_all();
    walking_.store(false);

    std::vector<SiteRow> problems;
    for (SiteProblem& p : files.problems) {
        SiteRow row;
        row.page = std::move(p.path);
        row.reason = UnreadableReason(p.reason);
        problems.push_back(std::move(row));
    }
    deliver(problems);

    for (std::thread& t : pool)
        t.join();
    if (!stopRequested()) {
        std::vector<SiteRow> rows;
        endPages(pages, rows);
        deliver(rows);
    }
    finished_.store(true);
}

} // namespace pcorn
