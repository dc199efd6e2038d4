// The work of a site tool on a pool of worker threads: the walk over the
// site's folders on the job's own thread, and every page it finds read and
// looked at on a worker as soon as it is found, the rows found handed over
// in batches to whoever polls.
//
// The window of a tool owns one job, polls takeRows() and progress() on a
// timer, and cancels the job (or just destroys it) when the user stops.
// Nothing here is ever written to disk.
#pragma once

#include "site/SitePage.h"
#include "site/SiteWalk.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pcorn {

// One row of a tool's result list.
struct SiteRow {
    std::string page; // full path of the page (UTF-8)
    int line = 0;     // 1-based line; 0 for a file that could not be read
    // What is listed, as the page holds it (Shift-JIS bytes): the link as
    // written, or the line's text. Converted only where it is shown, so
    // that a find with a million rows costs no conversion of rows nobody
    // looks at.
    std::string text;
    std::string reason; // why the row is listed (UTF-8)
    // Where the window puts the selection when it opens the page: the
    // Shift-JIS bytes at byte column `column` of the line.
    std::string target;
    std::size_t column = 0;
};

// One line of a page that the site find matched, as the find keeps it:
// where it is, not what it says. The line's text is read back from the page
// when it is shown (SiteHitReader), so that a find matching nearly every
// line of a large site holds a few bytes a line, not the site's text.
struct SiteHit {
    std::size_t lineStart = 0; // byte offset of the line in the page's Shift-JIS text
    std::uint32_t line = 0;    // 1-based
    std::uint32_t column = 0;  // byte column of the line's first match
};

// What a job hands over at once: the rows of one page (or of the walk).
struct SiteBatch {
    std::string page;          // the page the hits are in (UTF-8 full path)
    std::vector<SiteHit> hits; // in line order
    std::vector<SiteRow> rows; // rows that carry their own text
    bool empty() const { return hits.empty() && rows.empty(); }
};

// How far a job has come: total counts the pages found so far, final once
// walking is false.
struct SiteProgress {
    bool walking = true;
    std::size_t done = 0;
    std::size_t total = 0;
    bool finished = false;
};

class SiteJob {
public:
    // threads: workers to read pages on; 0 takes one per processor.
    explicit SiteJob(unsigned threads = 0);
    // Cancels the work and waits for the threads to end.
    virtual ~SiteJob();
    SiteJob(const SiteJob&) = delete;
    SiteJob& operator=(const SiteJob&) = delete;

    // Starts walking top for pattern and working on every page found.
    void start(const std::string& top, const std::string& pattern);
    // Asks the threads to stop; the rows found so far stay to be taken.
    void cancel() { cancel_.store(true); }
    bool cancelled() const { return cancel_.load(); }
    // Waits for the work to end (for callers without an event loop).
    void wait();

    SiteProgress progress() const;
    // The rows found since the last call, in the order they were found,
    // hits made full rows (their text read back from the pages).
    std::vector<SiteRow> takeRows();
    // The same rows in the batches they were handed over in (one for each
    // page with rows), hits as they are, for callers that keep them compact.
    std::vector<SiteBatch> takeBatches();
    // The full rows of a batch's hits (none for a job that finds no hits).
    virtual void hitRows(const SiteBatch& /*batch*/, std::vector<SiteRow>& /*out*/) const {}

protected:
    // Looks at one page (on a worker thread; index is its place in the
    // walk's page list) and adds its rows or hits to out, whose page is
    // path.
    virtual void processPage(std::size_t index, const std::string& path, SiteBatch& out) = 0;
    // Called once after every page was looked at (not after a cancel), with
    // the pages in the order of their indices.
    virtual void endPages(const std::vector<std::string>& /*pages*/,
                          std::vector<SiteRow>& /*out*/) {}
    bool stopRequested() const { return cancel_.load(std::memory_order_relaxed); }
    // Must be called first thing in the destructor of a derived job, so
    // that no thread runs a virtual of a half-destroyed object.
    void stopAndJoin();

private:
    void run(std::string top, std::string pattern);
    void deliver(SiteBatch& batch);

    unsigned threads_;
    std::thread controller_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> walking_{true};
    std::atomic<bool> finished_{false};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> total_{0};
    mutable std::mutex mutex_;
    std::vector<SiteBatch> pending_; // batches not taken yet
};

// Reason of a row for a file that could not be read (the system's reason
// follows).
std::string UnreadableReason(const std::string& reason);

// Reads the page at path into page (screening a UTF-8 page with screen,
// when given); when it cannot be read, adds to out the row that says so and
// gives false.
bool LoadPageOrReport(SitePage& page, const std::string& path, std::vector<SiteRow>& out,
                      const Utf8Screen* screen = nullptr);

} // namespace pcorn
