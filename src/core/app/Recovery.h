// Recovery copies of unsaved work: where they live, how a running instance
// keeps its own, and how a copy left behind by an instance that ended
// without saving (a crash, a killed process, a power cut) is found.
//
// Every instance that has kept a copy owns three files in the recovery
// folder, named after its id (its process id, followed by "-1", "-2" and so
// on when an earlier instance left files under that number):
//   <id>.lock      locked (flock) for as long as the instance runs;
//   <id>.document  the document's bytes, exactly as in the editor;
//   <id>.name      the document's file name in UTF-8, empty when untitled.
// The system drops the lock when the process ends, however it ends, so a
// copy whose lock can be taken belongs to no running instance: two
// instances keep separate copies, and a live instance's copy is never
// offered to another. Taking the lock also claims the copy, so two
// instances started together never offer the same one.
//
// RecoveryCopy is used by the window's recovery writer on its own thread;
// ClaimLeftCopy by the window at start.
#pragma once

#include "text/FileIO.h"

#include <memory>
#include <string>

namespace pcorn {

// "<state>/Wendmoor/Pennacorn/", where state is xdgStateHome when it is an
// absolute path, else home + "/.local/state"; "" when neither is usable.
std::string RecoveryFolderFor(const std::string& xdgStateHome, const std::string& home);
// The same from XDG_STATE_HOME and HOME.
std::string RecoveryFolder();

// The running instance's own copy.
class RecoveryCopy {
public:
    explicit RecoveryCopy(std::string folder);
    // Lets go of the lock and leaves the files: an instance that ends
    // without Finish leaves its copy to be offered at the next start.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Replaces the copy, each file atomically (the folder and the lock are
    // made on the first write).
    IoResult Write(const std::string& fileName, const std::string& bytes);
    // Removes the document and its name; the instance stays known.
    void Remove();
    // The normal end: removes the copy and the lock.
    void Finish();

    // The id, "" before the first write.
    const std::string& id() const { return id_; }

private:
    IoResult takeId();

    std::string folder_;
    std::string id_;
    int lockFd_ = -1;
};

// A copy left behind by an instance that no longer runs, held locked until
// it is discarded or this object ends.
class LeftCopy {
public:
    LeftCopy(std::string folder, std::string id, int lockFd, std::string fileName,
             std::string bytes);
    // Lets go of the lock; the files stay for a later start.
    ~LeftCopy();
    LeftCopy(const LeftCopy&) = delete;
    LeftCopy& operator=(const LeftCopy&) = delete;

    const std::string& id() const { return id_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& bytes() const { return bytes_; }
    // Deletes the copy's files.
    void Discard();

private:
    std::string folder_;
    std::string id_;
    int lockFd_;
    std::string fileName_;
    std::string bytes_;
};

// The copy in folder to offer at start: among the copies of instances that
// no longer run, the one for preferredFileName when there is one, else the
// newest. Null when there is none.
std::unique_ptr<LeftCopy> ClaimLeftCopy(const std::string& folder,
                                        const std::string& preferredFileName);

} // namespace pcorn
