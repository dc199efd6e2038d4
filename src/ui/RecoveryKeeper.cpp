#include "ui/RecoveryKeeper.h"

#include "app/Recovery.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The keeper of the running window, for the end of the process by a signal
// or by exit(); guarded by liveMutex.
std::mutex liveMutex;
RecoveryKeeper* liveKeeper = nullptr;
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
    // Only what is safe in a signal handler: the watcher thread does the rest.
    unsigned char byte = static_cast<unsigned char>(signal);
    if (signalPipe[1] >= 0) (void)!::write(signalPipe[1], &byte, 1);
}

// At exit() (the toolkit's way out when the display is gone) and at the
// end of main, while the writer thread still runs.
void keepAtExit() {
    std::lock_guard lock(liveMutex);
    if (liveKeeper) liveKeeper->keepNow();
}

// Installed once: SIGTERM and SIGHUP write the copy, then end the process
// as the signal would have, leaving the copy for the next start.
void watchSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe2(signalPipe, O_CLOEXEC) != 0) return;
        std::atexit(keepAtExit);
        std::thread([] {
            unsigned char byte = 0;
            while (::read(signalPipe[0], &byte, 1) < 0 && errno == EINTR) {
            }
            {
                std::lock_guard lock(liveMutex);
                if (liveKeeper) liveKeeper->keepNow();
            }
            ::_exit(128 + byte);
        }).detach();
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    });
}

} // namespace

RecoveryKeeper::RecoveryKeeper(std::string folder, QObject* parent)
    : QObject(parent), folder_(folder), copy_(std::make_unique<pcorn::RecoveryCopy>(folder)) {
    writer_ = std::thread([this] { run(); });
    watchSignals();
    std::lock_guard lock(liveMutex);
    liveKeeper = this;
}

RecoveryKeeper::~RecoveryKeeper() {
    {
        std::lock_guard lock(liveMutex);
        if (liveKeeper == this) liveKeeper = nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        // Ops handed over before still run: they may be the newest edits.
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void RecoveryKeeper::setDelay(int ms) {
    std::lock_guard lock(mutex_);
    delayMs_ = std::clamp(ms, 0, 1000);
}

void RecoveryKeeper::edited(std::size_t offset, std::size_t removed, std::string_view inserted) {
    post({OpKind::Edit, offset, removed, std::string(inserted), {}, {}});
}

void RecoveryKeeper::replaced(std::shared_ptr<const std::string> text) {
    Op op{OpKind::Edit, 0, 0, {}, {}, {}};
    op.whole = std::move(text);
    post(std::move(op));
}

std::size_t RecoveryKeeper::shadowSize() const {
    return sharedShadow_ ? sharedShadow_->size() : shadow_.size();
}

std::string_view RecoveryKeeper::shadow() {
    return sharedShadow_ ? std::string_view(*sharedShadow_) : shadow_.whole();
}

pcorn::ByteGapBuffer& RecoveryKeeper::ownShadow() {
    if (sharedShadow_) {
        shadow_.assign(std::string_view(*sharedShadow_));
        sharedShadow_.reset();
    }
    return shadow_;
}

void RecoveryKeeper::documentModified(const std::string& fileName) {
    if (modified_ && fileName == toldName_) return;
    modified_ = true;
    toldName_ = fileName;
    post({OpKind::Modified, 0, 0, fileName, {}, {}});
}

void RecoveryKeeper::documentClean() {
    if (!modified_) return;
    modified_ = false;
    post({OpKind::Clean, 0, 0, {}, {}, {}});
}

bool RecoveryKeeper::keepNow() {
    return flush();
}

bool RecoveryKeeper::beginSave(const std::string& fileName, const std::string& target) {
    post({OpKind::BeginSave, 0, 0, fileName, target, {}});
    return flush();
}

void RecoveryKeeper::endSave() {
    post({OpKind::EndSave, 0, 0, {}, {}, {}});
    // The copy is not needed for a document that was clean before.
    if (!modified_) post({OpKind::Clean, 0, 0, {}, {}, {}});
}

std::string RecoveryKeeper::backupPath() {
    std::lock_guard lock(mutex_);
    return backupPath_;
}

void RecoveryKeeper::finish() {
    modified_ = false;
    post({OpKind::Finish, 0, 0, {}, {}, {}});
    flush();
}

void RecoveryKeeper::post(Op op) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        if (op.kind == OpKind::Finish) finished_ = true;
        first = ops_.empty();
        ops_.push_back(std::move(op));
    }
    // The writer waits for the first op and then gathers the others for its
    // delay, which only a flush or the end cuts short: waking it for each
    // edit would cost a switch of threads at every key.
    if (first) wake_.notify_all();
}

bool RecoveryKeeper::flush() {
    std::unique_lock lock(mutex_);
    if (!running_) return false;
    unsigned long long ticket = ++posted_;
    urgent_ = true;
    wake_.notify_all();
    done_.wait(lock, [&] { return handled_ >= ticket; });
    return lastOk_;
}

// Writes what the document needs: a full copy when there is none yet, when
// the name changed or when the journal has outgrown the document; else the
// batch of edits. force writes a copy also for a clean document (before a
// save). True when the copy on disk now stands for the document.
bool RecoveryKeeper::writeCopy(bool force) {
    if (!dirty_ && !force) return true;
    if (!needFull_ && batch_.empty() && copy_->hasFull()) return true;
    pcorn::IoResult result;
    if (needFull_ || !copy_->hasFull() || writtenName_ != fileName_ ||
        copy_->journalSize() > shadowSize()) {
        result = copy_->WriteFull(fileName_, shadow());
        if (result.ok) writtenName_ = fileName_;
    } else {
        std::vector<pcorn::JournalEdit> edits;
        edits.reserve(batch_.size());
        for (Op& op : batch_)
            edits.push_back({op.offset, op.removed, std::move(op.bytes)});
        result = copy_->Append(edits, shadow());
    }
    batch_.clear();
    needFull_ = !result.ok;
    if (result.ok) {
        if (reported_) copy_->MarkStale(false);
        reported_ = false;
        std::lock_guard lock(mutex_);
        backupPath_ = copy_->BackupPath();
        return true;
    }
    copy_->MarkStale(true);
    if (!reported_) {
        reported_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, folder = QString::fromStdString(folder_),
             reason = QString::fromStdString(result.reason)] { emit writeFailed(folder, reason); },
            Qt::QueuedConnection);
    }
    return false;
}

void RecoveryKeeper::run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    bool lastOk = true;
    while (true) {
        // Wait for work; edits are gathered for the delay, a flush or the
        // end goes at once. After a failure the write is tried again each
        // second.
        bool retry = !lastOk && dirty_;
        if (retry)
            wake_.wait_for(lock, std::chrono::seconds(1),
                           [this] { return !ops_.empty() || urgent_ || stop_; });
        else
            wake_.wait(lock, [this] { return !ops_.empty() || urgent_ || stop_; });
        if (!urgent_ && !stop_ && !ops_.empty()) {
            auto until = Clock::now() + std::chrono::milliseconds(delayMs_);
            wake_.wait_until(lock, until, [this] { return urgent_ || stop_; });
        }
        std::vector<Op> ops = std::move(ops_);
        ops_.clear();
        unsigned long long ticket = posted_;
        bool stopping = stop_;
        urgent_ = false;
        lock.unlock();

        bool force = false, finish = false, noted = true;
        for (Op& op : ops) {
            switch (op.kind) {
            case OpKind::Edit:
                if (op.whole) {
                    // A whole new text, shared: the journal starts again
                    // from it, and it is copied only at the first edit.
                    sharedShadow_ = std::move(op.whole);
                    shadow_.assign(std::string());
                    batch_.clear();
                    needFull_ = true;
                } else if (op.offset == 0 && op.removed == shadowSize()) {
                    // A whole new text: the journal starts again from it.
                    sharedShadow_.reset();
                    shadow_.assign(std::move(op.bytes));
                    batch_.clear();
                    needFull_ = true;
                } else if (pcorn::ApplyEdit(ownShadow(), {op.offset, op.removed, op.bytes})) {
                    if (dirty_) batch_.push_back(std::move(op));
                } else {
                    needFull_ = true; // should never be: the next copy is whole
                }
                break;
            case OpKind::Modified:
                if (!dirty_) needFull_ = true;
                dirty_ = true;
                fileName_ = std::move(op.bytes);
                break;
            case OpKind::Clean:
                dirty_ = false;
                batch_.clear();
                needFull_ = true;
                copy_->Remove();
                break;
            case OpKind::BeginSave:
                fileName_ = std::move(op.bytes);
                force = true;
                noted = writeCopy(true) && copy_->BeginSave(op.target).ok;
                break;
            case OpKind::EndSave:
                copy_->EndSave();
                break;
            case OpKind::Finish:
                finish = true;
                break;
            }
        }
        if (finish) {
            copy_->Finish();
            lastOk = true;
        } else {
            lastOk = writeCopy(force) && noted;
        }

        lock.lock();
        lastOk_ = lastOk;
        handled_ = ticket;
        done_.notify_all();
        if (finish || (stopping && ops_.empty())) break;
    }
    running_ = false;
    handled_ = posted_;
    done_.notify_all();
}
