// Keeps the recovery copy of the main window's document while it is
// modified, so that a crash, a killed process or a power cut does not take
// the user's edits with it.
//
// A change starts a short wait; the copy is taken when the typing pauses
// (or, during long typing, a little later at the latest), never on every
// keystroke. The document's bytes and file name are taken on the UI thread;
// a writer thread of the keeper's own writes them (RecoveryCopy, atomically),
// so typing never waits for the disk. Jobs for the writer do not queue up:
// a newer copy or a removal replaces one that has not started yet.
//
// Used by TfrmMain only: it reports every change of the text and every
// moment the document becomes clean, and finishes the keeper at a normal
// exit.
#pragma once

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QElapsedTimer;
class QTimer;

namespace pcorn {
class RecoveryCopy;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    struct Snapshot {
        std::string fileName; // UTF-8, empty for an untitled document
        std::string bytes;    // the document's Shift-JIS bytes
    };

    // folder is where the copies live (RecoveryFolder); modified tells
    // whether the document has unsaved changes, snapshot takes its state.
    RecoveryKeeper(std::string folder, std::function<bool()> modified,
                   std::function<Snapshot()> snapshot, QObject* parent);
    // Stops the writer after the job it has started. A copy already written
    // stays, to be offered at the next start.
    ~RecoveryKeeper() override;

    // The text changed: the copy follows after the wait.
    void documentChanged();
    // The document has no unsaved changes any more: the copy goes.
    void documentClean();
    // Writes the copy at once; returns when it is on disk (true) or could
    // not be written (false).
    bool keepNow();
    // The normal end of the program: removes the copy and stops the writer.
    void finish();

    // The pause after the last change, and the longest wait after the first
    // change not yet kept (milliseconds).
    void setDelays(int quietMs, int longestMs);

private:
    enum class Job { None, Write, Remove, Finish };

    void timeUp();
    void post(Job job, Snapshot snapshot = {});
    void waitIdle();
    void run();

    std::function<bool()> modified_;
    std::function<Snapshot()> snapshot_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<QElapsedTimer> waitingSince_;
    int quietMs_ = 2000;
    int longestMs_ = 10000;
    bool copyKept_ = false; // a write was handed to the writer since the last removal

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Job pending_ = Job::None;
    Snapshot pendingSnapshot_;
    bool busy_ = false;
    bool stop_ = false;
    bool lastWriteOk_ = false;

    // Used on the writer thread only (and after it has ended).
    std::unique_ptr<pcorn::RecoveryCopy> copy_;
    std::thread writer_;
};
