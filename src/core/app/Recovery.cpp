#include "app/Recovery.h"

#include "text/ErrorReason.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pcorn {

namespace {

constexpr const char* kLock = ".lock";
constexpr const char* kDocument = ".document";
constexpr const char* kJournal = ".journal";
constexpr const char* kName = ".name";
constexpr const char* kSaving = ".saving";
constexpr const char* kBackup = ".backup";
constexpr const char* kStale = ".stale";

// The journal begins with this mark, the length and the checksum of the
// full copy it follows: a journal left from an older full copy (a kill
// between the two writes) does not match and is not replayed.
constexpr char kJournalMark[4] = {'P', 'C', 'J', '1'};
constexpr char kEditRecord = 'E';
constexpr char kCheckRecord = 'C';

IoResult failure(int error) {
    return {false, ErrorReason(error)};
}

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

// Makes every missing folder of folder, private to the user, then opens it
// (not through a symbolic link) and checks that it is the user's own and
// closed to everyone else. The descriptor, or -1 with the reason.
int openPrivateFolder(const std::string& folder, IoResult& result, bool create) {
    if (folder.empty()) {
        result = failure(ENOENT);
        return -1;
    }
    if (create)
        for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
             slash = folder.find('/', slash + 1)) {
            std::string part = folder.substr(0, slash);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                result = failure(errno);
                return -1;
            }
        }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        result = failure(errno == ELOOP ? ENOTDIR : errno);
        return -1;
    }
    struct stat st {};
    const char* refused = nullptr;
    if (::fstat(fd, &st) != 0)
        refused = "";
    else if (st.st_uid != ::geteuid())
        refused = kReasonFolderNotOwn;
    else if ((st.st_mode & 077) != 0)
        refused = kReasonFolderOpen;
    if (refused) {
        result = *refused ? IoResult{false, refused} : failure(errno);
        ::close(fd);
        return -1;
    }
    result = {};
    return fd;
}

// Opens name in the folder for reading, never through a symbolic link, and
// reads it whole when it is a regular file.
bool readPrivate(int dirFd, const std::string& name, std::string& bytes) {
    int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string data;
    char buffer[1 << 16];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (ok) bytes = std::move(data);
    return ok;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes name in the folder whole, private and synced, through a new file
// renamed over it, so that it is either the old or the new content.
IoResult writePrivate(int dirFd, const std::string& name, std::string_view bytes) {
    std::string temp = name + ".new";
    ::unlinkat(dirFd, temp.c_str(), 0);
    int fd =
        ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failure(errno);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlinkat(dirFd, temp.c_str(), 0);
        return failure(error);
    }
    ::fsync(dirFd);
    return {};
}

void putNumber(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool takeNumber(std::string_view& in, std::uint64_t& value) {
    if (in.size() < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(8);
    return true;
}

std::string journalHeader(std::string_view base) {
    std::string header(kJournalMark, sizeof kJournalMark);
    putNumber(header, base.size());
    putNumber(header, DocumentChecksum(base));
    return header;
}

// The document that base and journal stand for: base with every batch of
// edits applied whose checksum matches; the first batch cut short or not
// matching ends the replay.
std::string replay(std::string base, std::string_view journal) {
    std::string header = journalHeader(base);
    if (journal.substr(0, header.size()) != header) return base;
    journal.remove_prefix(header.size());
    std::string document = base;
    while (!journal.empty()) {
        char kind = journal[0];
        journal.remove_prefix(1);
        if (kind == kEditRecord) {
            JournalEdit edit;
            std::uint64_t length = 0;
            if (!takeNumber(journal, edit.offset) || !takeNumber(journal, edit.removed) ||
                !takeNumber(journal, length) || journal.size() < length)
                break;
            edit.inserted = std::string(journal.substr(0, length));
            journal.remove_prefix(length);
            if (!ApplyEdit(document, edit)) break;
        } else if (kind == kCheckRecord) {
            std::uint64_t length = 0, sum = 0;
            if (!takeNumber(journal, length) || !takeNumber(journal, sum) ||
                length != document.size() || sum != DocumentChecksum(document))
                break;
            base = document;
        } else {
            break;
        }
    }
    return base;
}

// Takes the lock of id in the folder without waiting; the descriptor, or
// -1 when the lock is held (the instance runs) or the lock file was
// replaced or removed while it was taken.
int tryLock(int dirFd, const std::string& id) {
    std::string name = id + kLock;
    int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool existsIn(int dirFd, const std::string& name) {
    struct stat st {};
    return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Removes the copy of id; with withLock also the lock file, last, while it
// is still held, so no other instance takes a lock on a file about to go.
// The old content of a file that a failed save could not put back stays:
// the message of that save named it. A file a kill left half-written under
// its new name (see writePrivate) goes with the rest.
void removeFiles(int dirFd, const std::string& id, bool withLock) {
    for (const char* end : {kJournal, kDocument, kName, kSaving, kStale}) {
        ::unlinkat(dirFd, (id + end).c_str(), 0);
        ::unlinkat(dirFd, (id + end + ".new").c_str(), 0);
    }
    if (withLock) ::unlinkat(dirFd, (id + kLock).c_str(), 0);
}

} // namespace

std::uint64_t DocumentChecksum(std::string_view bytes) {
    // Eight bytes at a time, multiplied and rotated: fast enough for a
    // document of many megabytes once a second, and any changed, moved or
    // missing byte changes it.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

bool ApplyEdit(std::string& document, const JournalEdit& edit) {
    if (edit.offset > document.size() || edit.removed > document.size() - edit.offset) return false;
    document.replace(static_cast<std::size_t>(edit.offset), static_cast<std::size_t>(edit.removed),
                     edit.inserted);
    return true;
}

bool ApplyEdit(ByteGapBuffer& document, const JournalEdit& edit) {
    if (edit.offset > document.size() || edit.removed > document.size() - edit.offset) return false;
    document.replace(static_cast<std::size_t>(edit.offset), static_cast<std::size_t>(edit.removed),
                     edit.inserted);
    return true;
}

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
    closeJournal();
    if (lockFd_ >= 0) ::close(lockFd_);
    if (dirFd_ >= 0) ::close(dirFd_);
}

void RecoveryCopy::closeJournal() {
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
    journalSize_ = 0;
}

IoResult RecoveryCopy::takeId() {
    if (dirFd_ < 0) {
        // Checked anew at every try, so a folder put right is used again.
        IoResult opened;
        dirFd_ = openPrivateFolder(folder_, opened, true);
        if (dirFd_ < 0) return opened;
    }
    std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 1000; ++n) {
        std::string id = n == 0 ? pid : pid + "-" + std::to_string(n);
        std::string name = id + kLock;
        int fd = ::openat(dirFd_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return failure(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            ::unlinkat(dirFd_, name.c_str(), 0);
            ::close(fd);
            return failure(error);
        }
        id_ = id;
        lockFd_ = fd;
        return {};
    }
    return failure(EEXIST);
}

IoResult RecoveryCopy::WriteFull(const std::string& fileName, std::string_view bytes) {
    if (id_.empty())
        if (IoResult taken = takeId(); !taken.ok) {
            if (dirFd_ >= 0 && id_.empty()) {
                ::close(dirFd_);
                dirFd_ = -1;
            }
            return taken;
        }
    closeJournal();
    if (IoResult name = writePrivate(dirFd_, id_ + kName, fileName); !name.ok) return name;
    if (IoResult full = writePrivate(dirFd_, id_ + kDocument, bytes); !full.ok) return full;
    std::string header = journalHeader(bytes);
    if (IoResult journal = writePrivate(dirFd_, id_ + kJournal, header); !journal.ok)
        return journal;
    int fd =
        ::openat(dirFd_, (id_ + kJournal).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failure(errno);
    journalFd_ = fd;
    journalSize_ = header.size();
    return {};
}

IoResult RecoveryCopy::Append(const std::vector<JournalEdit>& edits, std::string_view after) {
    if (journalFd_ < 0) return failure(ENOENT);
    std::string batch;
    for (const JournalEdit& edit : edits) {
        batch.push_back(kEditRecord);
        putNumber(batch, edit.offset);
        putNumber(batch, edit.removed);
        putNumber(batch, edit.inserted.size());
        batch += edit.inserted;
    }
    batch.push_back(kCheckRecord);
    putNumber(batch, after.size());
    putNumber(batch, DocumentChecksum(after));
    if (!writeAll(journalFd_, batch) || ::fdatasync(journalFd_) != 0) {
        int error = errno;
        // What was written of the batch is cut off by the replay; the next
        // batch goes after a new full copy.
        closeJournal();
        return failure(error);
    }
    journalSize_ += batch.size();
    return {};
}

IoResult RecoveryCopy::BeginSave(const std::string& target) {
    if (id_.empty()) return failure(ENOENT);
    return writePrivate(dirFd_, id_ + kSaving, target);
}

void RecoveryCopy::EndSave() {
    if (id_.empty()) return;
    ::unlinkat(dirFd_, (id_ + kSaving).c_str(), 0);
}

std::string RecoveryCopy::BackupPath() const {
    return id_.empty() ? std::string() : folder_ + id_ + kBackup;
}

void RecoveryCopy::MarkStale(bool stale) {
    if (id_.empty()) return;
    std::string name = id_ + kStale;
    if (!stale) {
        ::unlinkat(dirFd_, name.c_str(), 0);
        return;
    }
    int fd = ::openat(dirFd_, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

void RecoveryCopy::Remove() {
    closeJournal();
    if (!id_.empty()) removeFiles(dirFd_, id_, false);
}

void RecoveryCopy::Finish() {
    closeJournal();
    if (id_.empty()) return;
    removeFiles(dirFd_, id_, true);
    ::close(lockFd_);
    lockFd_ = -1;
    id_.clear();
}

LeftCopy::LeftCopy(int dirFd, std::string folder, std::string id, int lockFd, Content content)
    : dirFd_(dirFd), folder_(std::move(folder)), id_(std::move(id)), lockFd_(lockFd),
      content_(std::move(content)) {}

LeftCopy::~LeftCopy() {
    if (lockFd_ >= 0) ::close(lockFd_);
    if (dirFd_ >= 0) ::close(dirFd_);
}

long LeftCopy::pid() const {
    return std::strtol(id_.substr(0, id_.find('-')).c_str(), nullptr, 10);
}

void LeftCopy::Discard() {
    if (lockFd_ < 0) return;
    ::unlinkat(dirFd_, (id_ + kBackup).c_str(), 0);
    removeFiles(dirFd_, id_, true);
    ::close(lockFd_);
    lockFd_ = -1;
}

std::unique_ptr<LeftCopy> ClaimLeftCopy(const std::string& folder,
                                        const std::string& preferredFileName) {
    IoResult opened;
    int dirFd = openPrivateFolder(folder, opened, false);
    if (dirFd < 0) return nullptr;
    std::set<std::string> ids;
    if (DIR* dir = ::fdopendir(::dup(dirFd))) {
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
        int fd = tryLock(dirFd, id);
        if (fd < 0) continue;
        struct stat st {
        }, journal{};
        if (::fstatat(dirFd, (id + kDocument).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // A lock (and perhaps a name) without a document: nothing to offer.
            removeFiles(dirFd, id, true);
            ::close(fd);
            continue;
        }
        if (::fstatat(dirFd, (id + kJournal).c_str(), &journal, AT_SYMLINK_NOFOLLOW) == 0 &&
            (journal.st_mtim.tv_sec > st.st_mtim.tv_sec ||
             (journal.st_mtim.tv_sec == st.st_mtim.tv_sec &&
              journal.st_mtim.tv_nsec > st.st_mtim.tv_nsec)))
            st.st_mtim = journal.st_mtim;
        std::string fileName;
        readPrivate(dirFd, id + kName, fileName);
        candidates.push_back({id, fd, fileName, st.st_mtim});
    }
    if (candidates.empty()) {
        ::close(dirFd);
        return nullptr;
    }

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
        std::string base, journal;
        if (it == chosen && readPrivate(dirFd, it->id + kDocument, base)) {
            LeftCopy::Content content;
            content.fileName = it->fileName;
            readPrivate(dirFd, it->id + kJournal, journal);
            content.bytes = replay(std::move(base), journal);
            readPrivate(dirFd, it->id + kSaving, content.savingTo);
            if (existsIn(dirFd, it->id + kBackup)) content.backup = folder + it->id + kBackup;
            content.stale = existsIn(dirFd, it->id + kStale);
            content.writtenAt = it->modified.tv_sec;
            result = std::make_unique<LeftCopy>(::dup(dirFd), folder, it->id, it->lockFd,
                                                std::move(content));
        } else {
            ::close(it->lockFd);
        }
    }
    ::close(dirFd);
    return result;
}

} // namespace pcorn
