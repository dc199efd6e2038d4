#include "ui/RecoveryKeeper.h"

#include "app/Recovery.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

RecoveryKeeper::RecoveryKeeper(std::string folder, std::function<bool()> modified,
                               std::function<Snapshot()> snapshot, QObject* parent)
    : QObject(parent), modified_(std::move(modified)), snapshot_(std::move(snapshot)),
      waitingSince_(std::make_unique<QElapsedTimer>()),
      copy_(std::make_unique<pcorn::RecoveryCopy>(std::move(folder))) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &RecoveryKeeper::timeUp);
    writer_ = std::thread([this] { run(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    {
        std::lock_guard lock(mutex_);
        // A job handed over before still runs: it may be the newest copy.
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void RecoveryKeeper::setDelays(int quietMs, int longestMs) {
    quietMs_ = quietMs;
    longestMs_ = std::max(quietMs, longestMs);
}

void RecoveryKeeper::documentChanged() {
    if (!timer_->isActive()) waitingSince_->start();
    qint64 left = longestMs_ - waitingSince_->elapsed();
    timer_->start(static_cast<int>(std::clamp<qint64>(left, 0, quietMs_)));
}

void RecoveryKeeper::documentClean() {
    timer_->stop();
    if (!copyKept_) return;
    copyKept_ = false;
    post(Job::Remove);
}

bool RecoveryKeeper::keepNow() {
    timer_->stop();
    copyKept_ = true;
    {
        std::lock_guard lock(mutex_);
        lastWriteOk_ = false;
    }
    post(Job::Write, snapshot_());
    waitIdle();
    std::lock_guard lock(mutex_);
    return lastWriteOk_;
}

void RecoveryKeeper::finish() {
    timer_->stop();
    copyKept_ = false;
    post(Job::Finish);
    waitIdle();
}

void RecoveryKeeper::timeUp() {
    if (modified_()) {
        copyKept_ = true;
        post(Job::Write, snapshot_());
    } else {
        documentClean();
    }
}

void RecoveryKeeper::post(Job job, Snapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        if (stop_ || pending_ == Job::Finish) return;
        pending_ = job;
        pendingSnapshot_ = std::move(snapshot);
    }
    wake_.notify_all();
}

void RecoveryKeeper::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (pending_ == Job::None && !busy_) || !writer_.joinable(); });
}

void RecoveryKeeper::run() {
    std::unique_lock lock(mutex_);
    bool written = false;
    while (true) {
        wake_.wait(lock, [this] { return pending_ != Job::None || stop_; });
        if (pending_ == Job::None) break; // stopped with nothing to do
        Job job = pending_;
        Snapshot snapshot = std::move(pendingSnapshot_);
        pending_ = Job::None;
        busy_ = true;
        lock.unlock();
        switch (job) {
        case Job::Write:
            // A copy that cannot be written now is written again after the
            // next change; the document itself is not affected.
            written = copy_->Write(snapshot.fileName, snapshot.bytes).ok;
            break;
        case Job::Remove:
            copy_->Remove();
            break;
        case Job::Finish:
            copy_->Finish();
            break;
        case Job::None:
            break;
        }
        lock.lock();
        if (job == Job::Write) lastWriteOk_ = written;
        busy_ = false;
        idle_.notify_all();
        if (job == Job::Finish) {
            stop_ = true;
            break;
        }
    }
    idle_.notify_all();
}
