// Reading and writing whole files with a reason on failure, and writing that
// never leaves a half-written file behind.
#pragma once

#include <string>

namespace pcorn {

// Outcome of a file operation; reason is a readable UTF-8 explanation
// (from the system's error text) when ok is false.
struct IoResult {
    bool ok = true;
    std::string reason;
};

// True when path names an existing file that is not a directory.
bool FileExists(const std::string& path);

// Reads the whole file into bytes. On failure bytes is left unchanged.
IoResult ReadFileBytes(const std::string& path, std::string& bytes);

// Writes bytes as the whole new content of path: the data goes to a
// temporary file beside it, is flushed to disk and then renamed over the
// old file, so the old file stays intact when anything fails. An existing
// file keeps its permissions; a symbolic link keeps pointing at its target,
// which is replaced.
IoResult WriteFileAtomic(const std::string& path, const std::string& bytes);

} // namespace pcorn
