/*
 * Composes the caption and the task-bar title through one shared helper, after cutting the path at
 * its last slash where only the name is wanted and lower-casing it.
 */
#include "app/Caption.h"

#include "app/History.h"

namespace pcorn {

namespace {
std::string decorate(const std::string& shown, bool modified) {
    if (modified) return shown + " " + kModifiedMarker + " - " + kProductName;
    if (shown.empty()) return kProductName;
    return shown + " - " + kProductName;
}
} // namespace

std::string MainCaption(const std::string& currentFileName, bool modified) {
    return decorate(LowerCasePath(currentFileName), modified);
}

std::string TaskBarTitle(const std::string& currentFileName, bool modified) {
    return decorate(LowerCasePath(FileNamePart(currentFileName)), modified);
}

std::string FileNamePart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    auto slash = path.rfind('/');
    // Cutting just after the slash makes this part and FileNamePart add up to the whole path:
    // "a/b" gives "a/" and "b".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace pcorn
