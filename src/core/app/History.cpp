/*
 * Keeps the recent-file list in order and makes the menu texts from it, lower-casing copies only,
 * so that stored paths keep their case.
 */
#include "app/History.h"
#include "text/Ascii.h"

#include <algorithm>

namespace pcorn {

bool AddFileHistory(FileHistory& entries, const std::string& name) {
    if (name.empty()) return true;
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return false;
    // Moving from the back reads each entry before its place is overwritten.
    std::move_backward(entries.begin(), entries.end() - 1, entries.end());
    entries.front() = name;
    return true;
}

std::string LowerCasePath(const std::string& path) {
    std::string lower = path;
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

std::string HistoryCaption(int i, const std::string& entry) {
    if (entry.empty() || i < 1 || i > kFileHistorySize) return {};
    // Item 10 takes index 9, so its key is "0".
    static constexpr char kDigits[] = "1234567890";
    return std::string("&") + kDigits[i - 1] + " " + LowerCasePath(entry);
}

} // namespace pcorn
