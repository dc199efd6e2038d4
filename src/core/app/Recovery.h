// Recovery copies of unsaved work: where they live, how a running instance
// keeps its own, and how a copy left behind by an instance that ended
// without saving (a crash, a killed process, a power cut) is found.
//
// Every instance that has kept a copy owns these files in the recovery
// folder, named after its id (its process id, followed by "-1", "-2" and so
// on when an earlier instance left files under that number):
//   <id>.lock      locked (flock) for as long as the instance runs;
//   <id>.name      the document's file name in UTF-8, empty when untitled;
//   <id>.document  a full copy of the document's bytes at one moment;
//   <id>.journal   the edits made since that copy, as a swap file keeps
//                  them: each batch of edits (offset, bytes removed, bytes
//                  inserted) is followed by the length and checksum of the
//                  document it leads to, so that a batch cut short by a
//                  kill or a full disk is known and left out;
//   <id>.saving    present while a save of the document runs: the name of
//                  the file being written (the copy then holds the text
//                  being saved);
//   <id>.backup    the old content of that file while it is written in
//                  place, when the file's own folder takes no copy;
//   <id>.stale     present when the last write of the copy failed: the
//                  copy is older than the document was.
// The system drops the lock when the process ends, however it ends, so a
// copy whose lock can be taken belongs to no running instance: two
// instances keep separate copies, and a live instance's copy is never
// offered to another. Taking the lock also claims the copy, so two
// instances started together never offer the same one.
//
// The folder is used only when it is a folder of the user's own that no
// other user may enter; every file in it is created private (0600) and
// never through a symbolic link, and none is read through one, so another
// user can neither read the unsaved text nor make the writer write
// elsewhere.
//
// RecoveryCopy is used by the window's recovery writer on its own thread;
// ClaimLeftCopy by the window at start.
#pragma once

#include "editing/GapBuffer.h"
#include "text/FileIO.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// "<state>/Wendmoor/Pennacorn/", where state is xdgStateHome when it is an
// absolute path, else home + "/.local/state"; "" when neither is usable.
std::string RecoveryFolderFor(const std::string& xdgStateHome, const std::string& home);
// The same from XDG_STATE_HOME and HOME.
std::string RecoveryFolder();

// Reasons for refusing a recovery folder.
inline constexpr const char* kReasonFolderNotOwn = "フォルダの所有者がこのユーザーではありません";
inline constexpr const char* kReasonFolderOpen = "フォルダが他のユーザーにも開かれています";

// The checksum the journal keeps of a document (64 bits, fast).
std::uint64_t DocumentChecksum(std::string_view bytes);

// One edit of the document in bytes: at offset, removed bytes replaced by
// inserted.
struct JournalEdit {
    std::uint64_t offset = 0;
    std::uint64_t removed = 0;
    std::string inserted;
};

// Applies edit to document; false (and document unchanged) when it does
// not fit the document.
bool ApplyEdit(std::string& document, const JournalEdit& edit);
bool ApplyEdit(ByteGapBuffer& document, const JournalEdit& edit);

// The running instance's own copy.
class RecoveryCopy {
public:
    explicit RecoveryCopy(std::string folder);
    // Lets go of the lock and leaves the files: an instance that ends
    // without Finish leaves its copy to be offered at the next start.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes a full copy of the document and its name and starts an empty
    // journal after it (the folder and the lock are made on the first
    // write).
    IoResult WriteFull(const std::string& fileName, std::string_view bytes);
    // Appends edits to the journal, then the length and checksum of after
    // (the document they lead to), and syncs it. Needs a full copy first.
    IoResult Append(const std::vector<JournalEdit>& edits, std::string_view after);
    // Whether a full copy is kept now, and the journal's size in bytes.
    bool hasFull() const { return journalFd_ >= 0; }
    std::uint64_t journalSize() const { return journalSize_; }

    // Notes that a save to target begins (the copy must hold the text being
    // saved), and that it ended.
    IoResult BeginSave(const std::string& target);
    void EndSave();
    // Where a save keeps the old content of a file it writes in place when
    // the file's folder takes no copy; "" before the first write.
    std::string BackupPath() const;
    // Marks the copy as older than the document (a write failed), or not.
    void MarkStale(bool stale);

    // Removes the copy (document, journal, name); the instance stays known.
    void Remove();
    // The normal end: removes the copy and the lock.
    void Finish();

    // The id, "" before the first write.
    const std::string& id() const { return id_; }

private:
    IoResult takeId();
    void closeJournal();

    std::string folder_;
    int dirFd_ = -1;
    std::string id_;
    int lockFd_ = -1;
    int journalFd_ = -1;
    std::uint64_t journalSize_ = 0;
};

// A copy left behind by an instance that no longer runs, held locked until
// it is discarded or this object ends.
class LeftCopy {
public:
    struct Content {
        std::string fileName;
        std::string bytes;    // the full copy with its journal replayed
        std::string savingTo; // the file a save was writing when it ended, or ""
        std::string backup;   // the old content of that file kept in the folder, or ""
        bool stale = false;   // the copy is older than the document was
        std::time_t writtenAt = 0;
    };
    LeftCopy(int dirFd, std::string folder, std::string id, int lockFd, Content content);
    // Lets go of the lock; the files stay for a later start.
    ~LeftCopy();
    LeftCopy(const LeftCopy&) = delete;
    LeftCopy& operator=(const LeftCopy&) = delete;

    const std::string& id() const { return id_; }
    // The process id of the instance that left it.
    long pid() const;
    const std::string& fileName() const { return content_.fileName; }
    const std::string& bytes() const { return content_.bytes; }
    const Content& content() const { return content_; }
    // Deletes the copy's files.
    void Discard();

private:
    int dirFd_;
    std::string folder_;
    std::string id_;
    int lockFd_;
    Content content_;
};

// The copy in folder to offer at start: among the copies of instances that
// no longer run, the one for preferredFileName when there is one, else the
// newest. Null when there is none, or when the folder is not safe to read.
std::unique_ptr<LeftCopy> ClaimLeftCopy(const std::string& folder,
                                        const std::string& preferredFileName);

} // namespace pcorn
