#include "settings/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pcorn {

std::string ProgramFolder() {
    std::string folder;
    if (const char* home = std::getenv("PCORN_HOME"); home && *home) {
        folder = home;
    } else {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return {};
        folder = exe.parent_path().string();
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

} // namespace pcorn
