// Keeps the recovery copy of the main window's document while it is
// modified, so that a crash, a killed process or a power cut does not take
// the user's edits with it.
//
// The copy is a journal (RecoveryCopy): a full copy once when the document
// becomes modified, then the edits themselves, appended and synced in
// batches within a moment of the typing; a new full copy only when the
// journal has grown past the document's size. The window thread only hands
// over each edit as the editor reports it (offset, bytes removed, bytes
// inserted): it never encodes or copies the whole text. A writer thread of
// the keeper's own follows the document in a shadow copy of its bytes and
// writes, so typing never waits for the disk.
//
// SIGTERM and SIGHUP, and the end of the process through exit() (which is
// how the toolkit ends when the display goes away), write what is pending
// before the process ends, and leave the copy to be offered at the next
// start. A copy that cannot be written (a folder that is not safe, not
// writable, a full disk) is reported once through writeFailed, naming the
// folder and the reason, and is tried again; the copy on disk is then
// marked as older than the document.
//
// Used by TfrmMain only: it hands over every edit of the text, every moment
// the document becomes modified or clean, the start and end of each save,
// and finishes the keeper at a normal exit.
#pragma once

#include "editing/GapBuffer.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pcorn {
class RecoveryCopy;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // folder is where the copies live (RecoveryFolder).
    RecoveryKeeper(std::string folder, QObject* parent);
    // Stops the writer after what it has started. A copy already written
    // stays, to be offered at the next start.
    ~RecoveryKeeper() override;

    // The editor's text changed: at offset, removed bytes were replaced by
    // inserted (a new text comes whole at offset 0).
    void edited(std::size_t offset, std::size_t removed, std::string_view inserted);
    // The same for a whole new text that the caller keeps too (a file just
    // read): shared, not copied, until the first edit after it.
    void replaced(std::shared_ptr<const std::string> text);
    // The document has unsaved changes; fileName (UTF-8, "" when untitled)
    // is its name.
    void documentModified(const std::string& fileName);
    // The document has no unsaved changes any more: the copy goes.
    void documentClean();
    // Writes everything pending at once; returns when it is on disk (true)
    // or could not be written (false).
    bool keepNow();
    // Before a save of the document (named fileName) to target: the copy is
    // written at once, whether or not the document is modified, with the
    // note that the save runs. False when that could not be written.
    bool beginSave(const std::string& fileName, const std::string& target);
    // After that save, whatever its outcome.
    void endSave();
    // Where a save may keep the old content of a file it writes in place
    // when the file's folder takes no copy; "" when there is no copy.
    std::string backupPath();
    // The normal end of the program: removes the copy and stops the writer.
    void finish();

    // How long the writer gathers edits before it writes them
    // (milliseconds; at most a second).
    void setDelay(int ms);

signals:
    // A write of the copy failed: said once until a write succeeds again.
    void writeFailed(const QString& folder, const QString& reason);

private:
    enum class OpKind { Edit, Modified, Clean, BeginSave, EndSave, Finish };
    struct Op {
        OpKind kind;
        std::size_t offset = 0;
        std::size_t removed = 0;
        std::string bytes; // inserted bytes, or the file name
        std::string target;
        std::shared_ptr<const std::string> whole; // a whole new text, shared
    };

    void post(Op op);
    // Waits until the writer has done everything handed over so far; false
    // when the last write failed.
    bool flush();
    void run();
    bool writeCopy(bool force);

    std::string folder_;
    // As last told, on the window thread.
    bool modified_ = false;
    std::string toldName_;

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Op> ops_;
    bool urgent_ = false;
    unsigned long long posted_ = 0;  // flush tickets handed over
    unsigned long long handled_ = 0; // flush tickets done
    bool lastOk_ = true;
    bool stop_ = false;
    bool finished_ = false; // Finish was handed over
    bool running_ = true;   // the writer has not ended
    int delayMs_ = 500;
    std::string backupPath_;

    // Used on the writer thread only (and after it has ended).
    std::unique_ptr<pcorn::RecoveryCopy> copy_;
    // The document's bytes as the edits make them: shadow_, or the text
    // shared with the window until the first edit after it. shadow_ is a
    // gap buffer, as typing in the middle of a large page would otherwise
    // move half of it at every edit.
    pcorn::ByteGapBuffer shadow_;
    std::shared_ptr<const std::string> sharedShadow_;
    std::size_t shadowSize() const;
    // The bytes in one piece (the gap moved behind them).
    std::string_view shadow();
    pcorn::ByteGapBuffer& ownShadow();
    std::string fileName_; // the name as last told
    std::string writtenName_;
    bool dirty_ = false;    // the document is modified
    bool needFull_ = true;  // the next write is a full copy
    bool reported_ = false; // a failure was reported and no write succeeded since
    std::vector<Op> batch_; // edits not yet in the journal
    std::thread writer_;
};
