#include "text/FileIO.h"

#include "text/ErrorReason.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pcorn {

namespace {

IoResult failure(int error) {
    return IoResult{false, ErrorReason(error)};
}

IoResult failure(const char* reason) {
    return IoResult{false, reason};
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Writes all of data at offset, retrying short writes; false with errno set.
bool writeAllAt(int fd, const std::string& data, off_t offset) {
    const char* p = data.data();
    std::size_t size = data.size();
    while (size > 0) {
        ssize_t n = ::pwrite(fd, p, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        offset += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes fd's content exactly data and flushes it to disk.
bool replaceContent(int fd, const std::string& data) {
    return writeAllAt(fd, data, 0) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
           ::fsync(fd) == 0;
}

FileStamp stampFrom(const struct stat& st) {
    FileStamp s;
    s.known = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedSeconds = st.st_mtim.tv_sec;
    s.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return s;
}

// The file a write to path lands in: a symbolic link is followed to its
// target, so the link itself stays.
std::string writeTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}

std::string folderOf(const std::string& file) {
    std::string::size_type slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash + 1);
}

// A new, empty, private file beside target for its replacement or its
// backup copy: a hidden name that no listing of the folder shows.
int createTempBeside(const std::string& target, std::string& temp) {
    std::string folder = folderOf(target);
    std::string::size_type slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    temp = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    return ::mkstemp(temp.data());
}

// Makes a rename in folder durable; a failure here loses nothing that the
// rename has not already done, so it is not reported.
void syncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

enum class RenameOutcome { Done, Failed, WouldLoseOwner };

// Writes bytes to a temporary file and renames it over target. old is the
// target's status when it exists. With keepOwner, a replacement whose owner
// or group cannot be made the old file's is abandoned (WouldLoseOwner)
// before anything changed.
RenameOutcome writeByRename(const std::string& target, const std::string& bytes,
                            const struct stat* old, bool keepOwner, IoResult& result) {
    std::string temp;
    FileDescriptor fd(createTempBeside(target, temp));
    if (fd.get() < 0) {
        result = failure(errno);
        return RenameOutcome::Failed;
    }
    auto abandon = [&](int error) {
        ::unlink(temp.c_str());
        result = failure(error);
        return RenameOutcome::Failed;
    };
    if (old) {
        struct stat mine {};
        if (::fstat(fd.get(), &mine) != 0) return abandon(errno);
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(fd.get(), old->st_uid, old->st_gid) != 0 && keepOwner) {
            ::unlink(temp.c_str());
            return RenameOutcome::WouldLoseOwner;
        }
    }
    // After fchown, which may clear the set-user and set-group bits.
    if (::fchmod(fd.get(), old ? (old->st_mode & 07777) : newFileMode()) != 0)
        return abandon(errno);
    if (!writeAllAt(fd.get(), bytes, 0)) return abandon(errno);
    if (::fsync(fd.get()) != 0) return abandon(errno);
    if (::close(fd.release()) != 0) return abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);
    syncFolder(folderOf(target));
    result = {};
    return RenameOutcome::Done;
}

// Overwrites target in place, so its inode, links, owner and group stay.
// The old content is first copied to a file beside it; when the write
// fails the old content is put back and the copy removed. Should even that
// fail, the copy stays and the reason names it.
IoResult writeInPlace(const std::string& target, const std::string& bytes) {
    std::string old;
    if (IoResult read = ReadFileBytes(target, old); !read.ok) return read;

    std::string backup;
    {
        FileDescriptor copy(createTempBeside(target, backup));
        if (copy.get() < 0) return failure(errno);
        if (!replaceContent(copy.get(), old) || ::close(copy.release()) != 0) {
            int error = errno;
            ::unlink(backup.c_str());
            return failure(error);
        }
    }

    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        int error = errno;
        ::unlink(backup.c_str());
        return failure(error);
    }
    if (replaceContent(fd.get(), bytes) && ::close(fd.release()) == 0) {
        ::unlink(backup.c_str());
        return {};
    }
    int error = errno;
    if (fd.get() >= 0 && replaceContent(fd.get(), old)) {
        ::unlink(backup.c_str());
        return failure(error);
    }
    IoResult result = failure(error);
    result.reason += "（元の内容は " + backup + " に残してあります）";
    return result;
}

} // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

IoResult CheckRegularFile(const std::string& path) {
    struct stat st {};
    if (path.empty()) return failure(ENOENT);
    if (::stat(path.c_str(), &st) != 0) return failure(errno);
    if (S_ISDIR(st.st_mode)) return failure(EISDIR);
    if (!S_ISREG(st.st_mode)) return failure(kReasonNotRegularFile);
    return {};
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return stampFrom(st);
}

IoResult ReadFileBytes(const std::string& path, std::string& bytes, FileStamp* stamp) {
    // Checked before opening, since opening a device or a pipe can already
    // wait or act; opened without waiting, in case the name was replaced
    // by a pipe in between, and checked again on what was opened.
    if (IoResult regular = CheckRegularFile(path); !regular.ok) return regular;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return failure(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failure(errno);
    if (S_ISDIR(st.st_mode)) return failure(EISDIR);
    if (!S_ISREG(st.st_mode)) return failure(kReasonNotRegularFile);
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    while (true) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(errno);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    bytes = std::move(data);
    if (stamp) *stamp = stampFrom(st);
    return {};
}

IoResult WriteFileAtomic(const std::string& path, const std::string& bytes) {
    if (path.empty()) return failure(ENOENT);
    std::string target = writeTarget(path);
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failure(EISDIR);
    IoResult result;
    writeByRename(target, bytes, exists ? &st : nullptr, false, result);
    return result;
}

IoResult SaveFileBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) return failure(ENOENT);
    std::string target = writeTarget(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return failure(errno);
        IoResult result;
        writeByRename(target, bytes, nullptr, true, result);
        return result;
    }
    if (S_ISDIR(st.st_mode)) return failure(EISDIR);
    if (!S_ISREG(st.st_mode)) return failure(kReasonNotRegularFile);
    // A file without any write permission is read-only by its owner's word,
    // also for a user whom the system would let write it anyway.
    if ((st.st_mode & 0222) == 0) return failure(kReasonReadOnlyFile);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return failure(errno);

    if (st.st_nlink > 1) return writeInPlace(target, bytes);
    IoResult result;
    if (writeByRename(target, bytes, &st, true, result) == RenameOutcome::WouldLoseOwner)
        return writeInPlace(target, bytes);
    return result;
}

} // namespace pcorn
