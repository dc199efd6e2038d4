#include "settings/UserFiles.h"

#include "settings/ProgramFolder.h"
#include "text/ErrorReason.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace pcorn {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME in the environment (a service, a bare session): the account's
    // own home folder.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

} // namespace

std::string UserFileFolder() {
    if (const char* home = std::getenv("PCORN_HOME"); home && *home) return withSlash(home);
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG rules say; the
    // settings file follows the same rule, so both stay side by side.
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        std::string home = homeFolder();
        if (home.empty()) return {};
        config = withSlash(home) + ".config";
    }
    return withSlash(config) + "Wendmoor/";
}

std::string UserFilePath(const std::string& name) {
    return UserFileFolder() + name;
}

std::string UserFileToRead(const std::string& name) {
    std::string own = UserFilePath(name);
    if (FileExists(own)) return own;
    return ProgramFile(name);
}

IoResult WriteUserFile(const std::string& name, const std::string& bytes) {
    std::string folder = UserFileFolder();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return IoResult{false, ErrorReason(error.value())};
    }
    return WriteFileAtomic(folder + name, bytes);
}

} // namespace pcorn
