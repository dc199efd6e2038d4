// Reading and writing whole files with a reason on failure, and writing that
// never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcorn {

// Outcome of a file operation; reason is a readable UTF-8 explanation
// (ErrorReason) when ok is false.
struct IoResult {
    bool ok = true;
    std::string reason;
};

// What identifies a file's content on disk as it was seen: device, inode,
// size, modification time and change time. Two stamps differ when the file
// was written or replaced in between, also by a same-size rewrite that put
// the old modification time back (cp -p, touch -r): the change time cannot
// be set back. known is false when the file could not be seen.
struct FileStamp {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// True when path names an existing file that is not a directory.
bool FileExists(const std::string& path);

// Ok when path names a regular file; else the reason (not found, a folder,
// not a regular file such as a named pipe or a device). Reading a named
// pipe would wait for a writer for ever, so files are checked with this
// before they are opened.
IoResult CheckRegularFile(const std::string& path);

// The stamp of the file path names now (following symbolic links).
FileStamp StampOf(const std::string& path);

// Reads the whole of a regular file into bytes; anything else is refused
// without being opened for reading. On failure bytes is left unchanged.
// When stamp is given it receives the stamp of the file that was read.
IoResult ReadFileBytes(const std::string& path, std::string& bytes, FileStamp* stamp = nullptr);

// Writes bytes as the whole new content of path: the data goes to a
// temporary file beside it (a side file, below), is flushed to disk and
// then renamed over the old file, so the old file stays intact when
// anything fails. A new file gets mode 0666 less the umask; an existing
// file keeps its permissions (and its owner and group where the user may
// give them); a symbolic link keeps pointing at its target, which is
// replaced. For the program's own files.
IoResult WriteFileAtomic(const std::string& path, const std::string& bytes);

// Writes a document: as WriteFileAtomic, but a file the user may not write,
// or that carries no write permission at all, is refused and left alone;
// and where replacing the file would cut a hard link, lose its owner, group
// or extended attributes (POSIX ACLs among them), or cannot be done because
// the folder takes no new file, the file is written in place instead. In
// place, its old content is first copied (flushed and synced) beside it, or
// to fallbackBackup when the folder takes no copy; the copy is put back if
// the write fails and removed only once the new content is whole on disk.
IoResult SaveFileBytes(const std::string& path, const std::string& bytes,
                       const std::string& fallbackBackup = {});

// Side files: the temporary files and old-content copies that the writes
// above make beside a file, named ".pcorn-<pid>-<n>.tmp" and
// ".pcorn-<pid>-<n>.bak" after the process that made them. A process that
// is killed while it writes leaves its side files behind; the next start
// finds them by the process id. SideFilePrefix gives ".pcorn-<pid>-";
// SideFilesOf the full paths of pid's side files in folder, sorted.
std::string SideFilePrefix(long pid);
std::vector<std::string> SideFilesOf(const std::string& folder, long pid);

} // namespace pcorn
