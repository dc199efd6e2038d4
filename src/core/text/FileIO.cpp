#include "text/FileIO.h"

#include "text/ErrorReason.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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
    s.changedSeconds = st.st_ctim.tv_sec;
    s.changedNanoseconds = st.st_ctim.tv_nsec;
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

constexpr const char* kSidePrefix = ".pcorn-";

// A new, empty file beside target for its replacement (kind "tmp") or the
// copy of its old content (kind "bak"), named ".pcorn-<pid>-<n>.<kind>":
// short, so that a target name at the name limit still gets one, and
// telling which process made it. Created with mode, from which the kernel
// takes the umask away; never through a symbolic link.
int createSideFile(const std::string& target, const char* kind, mode_t mode, std::string& side) {
    std::string folder = folderOf(target);
    if (folder.back() != '/') folder += '/';
    std::string prefix = SideFilePrefix(static_cast<long>(::getpid()));
    for (int n = 0; n < 10000; ++n) {
        side = folder + prefix + std::to_string(n) + "." + kind;
        int fd = ::open(side.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a rename in folder durable; a failure here loses nothing that the
// rename has not already done, so it is not reported.
void syncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Copies every extended attribute of from (POSIX ACLs among them) to to.
// False when one exists that cannot be copied: the replacement would lose
// it.
bool copyAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    if (size == 0) return true;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0) return false;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) return false;
        value.resize(static_cast<std::size_t>(length));
        length = ::fgetxattr(from, name, value.data(), value.size());
        if (length < 0 ||
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(length), 0) != 0)
            return false;
    }
    return true;
}

enum class RenameOutcome { Done, Failed, InPlace };

// Writes bytes to a temporary file and renames it over target. old is the
// target's status when it exists. With keepAll, a replacement that cannot
// be made in the folder, or that would lose the old file's owner, group or
// extended attributes, is abandoned (InPlace) before anything changed.
RenameOutcome writeByRename(const std::string& target, const std::string& bytes,
                            const struct stat* old, bool keepAll, IoResult& result) {
    std::string temp;
    // A new file gets the usual mode less the umask; a replacement starts
    // private and takes the old file's mode below.
    FileDescriptor fd(createSideFile(target, "tmp", old ? 0600 : 0666, temp));
    if (fd.get() < 0) {
        int error = errno;
        if (keepAll && old && (error == EACCES || error == EPERM)) return RenameOutcome::InPlace;
        result = failure(error);
        return RenameOutcome::Failed;
    }
    auto abandon = [&](int error) {
        ::unlink(temp.c_str());
        result = failure(error);
        return RenameOutcome::Failed;
    };
    auto inPlace = [&] {
        ::unlink(temp.c_str());
        return RenameOutcome::InPlace;
    };
    if (old) {
        struct stat mine {};
        if (::fstat(fd.get(), &mine) != 0) return abandon(errno);
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(fd.get(), old->st_uid, old->st_gid) != 0 && keepAll)
            return inPlace();
        // After fchown, which may clear the set-user and set-group bits;
        // before the attributes, so that an access list keeps its own mask.
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0) return abandon(errno);
        FileDescriptor from(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if ((from.get() < 0 || !copyAttributes(from.get(), fd.get())) && keepAll) return inPlace();
    }
    if (!writeAllAt(fd.get(), bytes, 0)) return abandon(errno);
    if (::fsync(fd.get()) != 0) return abandon(errno);
    if (::close(fd.release()) != 0) return abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);
    syncFolder(folderOf(target));
    result = {};
    return RenameOutcome::Done;
}

// Makes a file at path holding data, flushed to disk, for the copy of a
// file's old content: exclusive beside the target, or (fallback) the
// caller's private file, replaced. The descriptor is closed; false with
// errno set.
bool writeBackup(int fd, const std::string& data) {
    FileDescriptor copy(fd);
    if (copy.get() < 0) return false;
    return replaceContent(copy.get(), data) && ::close(copy.release()) == 0;
}

// Overwrites target in place, so its inode, links, owner, group and
// attributes stay. The old content is first copied, flushed and synced
// beside it (or, when its folder takes no new file, to fallback); it stays
// there until the new content is whole on disk, so a process killed
// half-way leaves the old content to put back. When the write fails the old
// content is put back and the copy removed; should even that fail, the
// copy stays and the reason names it.
IoResult writeInPlace(const std::string& target, const std::string& bytes,
                      const std::string& fallback) {
    std::string old;
    if (IoResult read = ReadFileBytes(target, old); !read.ok) return read;

    // The copy is written under a temporary name and takes its own name
    // only once it is whole on disk: a copy under its own name can always
    // be put back.
    std::string writing;
    std::string backup;
    int fd = createSideFile(target, "tmp", 0600, writing);
    if (fd >= 0) {
        backup = writing.substr(0, writing.size() - 3) + "bak";
    } else if ((errno == EACCES || errno == EPERM) && !fallback.empty()) {
        backup = fallback;
        writing = fallback + ".new";
        ::unlink(writing.c_str());
        fd = ::open(writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (!writeBackup(fd, old) || ::rename(writing.c_str(), backup.c_str()) != 0) {
        int error = errno;
        if (fd >= 0) ::unlink(writing.c_str());
        return failure(error);
    }
    syncFolder(folderOf(backup));

    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        int error = errno;
        ::unlink(backup.c_str());
        return failure(error);
    }
    if (replaceContent(file.get(), bytes) && ::close(file.release()) == 0) {
        ::unlink(backup.c_str());
        return {};
    }
    int error = errno;
    if (file.get() >= 0 && replaceContent(file.get(), old)) {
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

IoResult SaveFileBytes(const std::string& path, const std::string& bytes,
                       const std::string& fallbackBackup) {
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

    if (st.st_nlink > 1) return writeInPlace(target, bytes, fallbackBackup);
    IoResult result;
    if (writeByRename(target, bytes, &st, true, result) == RenameOutcome::InPlace)
        return writeInPlace(target, bytes, fallbackBackup);
    return result;
}

std::string SideFilePrefix(long pid) {
    return kSidePrefix + std::to_string(pid) + "-";
}

std::vector<std::string> SideFilesOf(const std::string& folder, long pid) {
    std::vector<std::string> found;
    std::string prefix = SideFilePrefix(pid);
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            std::string::size_type dot = name.rfind('.');
            if (name.compare(0, prefix.size(), prefix) != 0 || dot == std::string::npos ||
                dot <= prefix.size())
                continue;
            std::string n = name.substr(prefix.size(), dot - prefix.size());
            std::string kind = name.substr(dot + 1);
            if (std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                (kind == "tmp" || kind == "bak"))
                found.push_back(base + name);
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace pcorn
