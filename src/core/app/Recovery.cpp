#include "app/Recovery.h"

#include "text/ErrorReason.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pcorn {

namespace {

constexpr const char* kLock = ".lock";
constexpr const char* kDocument = ".document";
constexpr const char* kName = ".name";

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// An id this program gives: digits, optionally "-" and digits. Nothing else
// in the folder is ever touched.
bool isId(const std::string& id) {
    std::string::size_type dash = id.find('-');
    auto digits = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos) return digits(id);
    return digits(id.substr(0, dash)) && digits(id.substr(dash + 1));
}

// Makes folder and every missing folder above it, private to the user.
IoResult makeFolder(const std::string& folder) {
    for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return {false, ErrorReason(errno)};
    }
    return {};
}

// Takes the lock of id in folder without waiting; the descriptor, or -1
// when the lock is held (the instance runs) or the lock file was replaced
// or removed while it was taken.
int tryLock(const std::string& folder, const std::string& id) {
    std::string path = folder + id + kLock;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes every file of id; the lock file last, while it is still held, so
// no other instance takes a lock on a file about to go.
void removeFiles(const std::string& folder, const std::string& id, bool withLock) {
    ::unlink((folder + id + kDocument).c_str());
    ::unlink((folder + id + kName).c_str());
    if (withLock) ::unlink((folder + id + kLock).c_str());
}

} // namespace

std::string RecoveryFolderFor(const std::string& xdgStateHome, const std::string& home) {
    std::string state;
    // Relative paths in the XDG variables are to be ignored.
    if (!xdgStateHome.empty() && xdgStateHome.front() == '/')
        state = xdgStateHome;
    else if (!home.empty() && home.front() == '/')
        state = home + "/.local/state";
    else
        return {};
    if (state.back() != '/') state += '/';
    return state + "Wendmoor/Pennacorn/";
}

std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    return RecoveryFolderFor(state ? state : "", home ? home : "");
}

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder)) {}

RecoveryCopy::~RecoveryCopy() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

IoResult RecoveryCopy::takeId() {
    if (folder_.empty()) return {false, ErrorReason(ENOENT)};
    if (IoResult made = makeFolder(folder_); !made.ok) return made;
    std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 1000; ++n) {
        std::string id = n == 0 ? pid : pid + "-" + std::to_string(n);
        std::string path = folder_ + id + kLock;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {false, ErrorReason(errno)};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            ::unlink(path.c_str());
            ::close(fd);
            return {false, ErrorReason(error)};
        }
        id_ = id;
        lockFd_ = fd;
        return {};
    }
    return {false, ErrorReason(EEXIST)};
}

IoResult RecoveryCopy::Write(const std::string& fileName, const std::string& bytes) {
    if (id_.empty())
        if (IoResult taken = takeId(); !taken.ok) return taken;
    if (IoResult name = WriteFileAtomic(folder_ + id_ + kName, fileName); !name.ok) return name;
    return WriteFileAtomic(folder_ + id_ + kDocument, bytes);
}

void RecoveryCopy::Remove() {
    if (!id_.empty()) removeFiles(folder_, id_, false);
}

void RecoveryCopy::Finish() {
    if (id_.empty()) return;
    removeFiles(folder_, id_, true);
    ::close(lockFd_);
    lockFd_ = -1;
    id_.clear();
}

LeftCopy::LeftCopy(std::string folder, std::string id, int lockFd, std::string fileName,
                   std::string bytes)
    : folder_(std::move(folder)), id_(std::move(id)), lockFd_(lockFd),
      fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}

LeftCopy::~LeftCopy() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

void LeftCopy::Discard() {
    if (lockFd_ < 0) return;
    removeFiles(folder_, id_, true);
    ::close(lockFd_);
    lockFd_ = -1;
}

std::unique_ptr<LeftCopy> ClaimLeftCopy(const std::string& folder,
                                        const std::string& preferredFileName) {
    if (folder.empty()) return nullptr;
    std::set<std::string> ids;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            for (const char* end : {kDocument, kLock})
                if (endsWith(name, end) &&
                    isId(name.substr(0, name.size() - std::string(end).size())))
                    ids.insert(name.substr(0, name.size() - std::string(end).size()));
        }
        ::closedir(dir);
    }

    struct Candidate {
        std::string id;
        int lockFd;
        std::string fileName;
        struct timespec modified;
    };
    std::vector<Candidate> candidates;
    for (const std::string& id : ids) {
        int fd = tryLock(folder, id);
        if (fd < 0) continue;
        struct stat st {};
        if (::stat((folder + id + kDocument).c_str(), &st) != 0) {
            // A lock (and perhaps a name) without a document: nothing to offer.
            removeFiles(folder, id, true);
            ::close(fd);
            continue;
        }
        std::string fileName;
        ReadFileBytes(folder + id + kName, fileName);
        candidates.push_back({id, fd, fileName, st.st_mtim});
    }
    if (candidates.empty()) return nullptr;

    auto newer = [](const Candidate& a, const Candidate& b) {
        if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
        return a.modified.tv_nsec > b.modified.tv_nsec;
    };
    std::sort(candidates.begin(), candidates.end(), newer);
    auto chosen = candidates.begin();
    if (!preferredFileName.empty()) {
        auto same = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
            return c.fileName == preferredFileName;
        });
        if (same != candidates.end()) chosen = same;
    }

    std::unique_ptr<LeftCopy> result;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        std::string bytes;
        if (it == chosen && ReadFileBytes(folder + it->id + kDocument, bytes).ok)
            result = std::make_unique<LeftCopy>(folder, it->id, it->lockFd, it->fileName,
                                                std::move(bytes));
        else
            ::close(it->lockFd);
    }
    return result;
}

} // namespace pcorn
