#include "commands/KeyMap.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace pcorn {

namespace {

struct DefaultKey {
    std::uint16_t keyCode;
    std::uint16_t command;
};

// The assignments of a fresh installation, in ascending key code.
constexpr DefaultKey kDefaultKeys[] = {
    {0x0070, 60},  // F1: help
    {0x0074, 40},  // F5: start the browser
    {0x0079, 45},  // F10: link browser
    {0x4028, 73},  // Ctrl+Down: select the tag at the caret
    {0x4041, 32},  // Ctrl+A: select all
    {0x4043, 22},  // Ctrl+C: copy
    {0x4044, 201}, // Ctrl+D: remove the tags of the selection
    {0x4046, 24},  // Ctrl+F: paste a file
    {0x4049, 245}, // Ctrl+I: attribute popup
    {0x404F, 2},   // Ctrl+O: open
    {0x4051, 6},   // Ctrl+Q: exit
    {0x4053, 4},   // Ctrl+S: save
    {0x4054, 42},  // Ctrl+T: insert the date
    {0x4056, 23},  // Ctrl+V: paste
    {0x4058, 21},  // Ctrl+X: cut
    {0x4059, 61},  // Ctrl+Y: delete the line
    {0x405A, 20},  // Ctrl+Z: undo
};

// Whether keyCode has a command in a fresh installation.
bool isDefaultKey(std::size_t keyCode) {
    for (const DefaultKey& key : kDefaultKeys)
        if (key.keyCode == keyCode) return true;
    return false;
}

std::uint16_t wordAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void appendWord(std::string& out, std::uint16_t word) {
    out.push_back(static_cast<char>(word & 0xFF));
    out.push_back(static_cast<char>(word >> 8));
}

} // namespace

void KeyMap::SetDefaultKeys() {
    std::fill(entries_.begin(), entries_.end(), 0);
    for (const DefaultKey& key : kDefaultKeys)
        entries_[key.keyCode] = key.command;
}

void KeyMap::ApplyRecords(std::string_view bytes) {
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
        entries_[wordAt(bytes, at)] = wordAt(bytes, at + 2);
}

std::string KeyMap::Records() const {
    std::string out;
    for (std::size_t code = 1; code < kSize; ++code) {
        // A default key the user cleared is written with command 0: the
        // file is laid over the defaults when it is read, so leaving the
        // key out would give it its default command back.
        if (entries_[code] == 0 && !isDefaultKey(code)) continue;
        appendWord(out, static_cast<std::uint16_t>(code));
        appendWord(out, entries_[code]);
    }
    return out;
}

IoResult KeyMap::LoadKeyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string bytes;
    IoResult result = ReadFileBytes(path, bytes);
    if (result.ok) ApplyRecords(bytes);
    return result;
}

IoResult KeyMap::SaveKeyFile(const std::string& path) const {
    return WriteFileAtomic(path, Records());
}

} // namespace pcorn
