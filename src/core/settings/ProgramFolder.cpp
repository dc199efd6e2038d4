/*
 * Builds an ordered list of candidate folders and probes them for a file. ProgramFolders takes its
 * inputs from the process, and ProgramFoldersFor turns them into paths without touching the disk.
 * The list is built again at each lookup, and ProgramFolder gets its answer from where the
 * template is found.
 */
#include "settings/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pcorn {

namespace {

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// With the error_code overload a missing or unreachable path gives false instead of an exception,
// so the search goes on to the next folder.
bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::vector<std::string> ProgramFoldersFor(const char* home, const std::string& executable) {
    std::vector<std::string> folders;
    if (home && *home) folders.push_back(WithSlash(home));
    if (!executable.empty()) {
        std::filesystem::path bin = std::filesystem::path(executable).parent_path();
        folders.push_back(WithSlash(bin.string()));
        // An installed /usr/bin/pcorn finds /usr/share/pcorn.
        folders.push_back(WithSlash((bin.parent_path() / "share" / "pcorn").string()));
    }
    return folders;
}

std::vector<std::string> ProgramFolders() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return ProgramFoldersFor(std::getenv("PCORN_HOME"), error ? std::string() : exe.string());
}

std::string FindProgramFile(const std::vector<std::string>& folders, std::string_view name) {
    for (const std::string& folder : folders) {
        std::string path = folder + std::string(name);
        if (IsFile(path)) return path;
    }
    if (folders.empty()) return std::string(name);
    return folders.front() + std::string(name);
}

std::string ProgramFile(std::string_view name) {
    return FindProgramFile(ProgramFolders(), name);
}

std::string ProgramFolder() {
    std::string templ = ProgramFile("PCORN.TPL");
    std::size_t slash = templ.rfind('/');
    // The slash is kept: "/usr/share/pcorn/PCORN.TPL" gives "/usr/share/pcorn/".
    return slash == std::string::npos ? std::string() : templ.substr(0, slash + 1);
}

} // namespace pcorn
