// The key map: which command each key code runs, and its file PCORN.KEY.
//
// A key code is a 16-bit value: the virtual-key code in bits 0-7, Shift
// 0x2000, Ctrl 0x4000, Alt 0x8000. The map is a flat table of 65536 command
// numbers indexed directly by key code, so a key press costs one read.
//
// The key file holds nothing but 4-byte records, each two little-endian
// 16-bit words: key code, then command number.
#pragma once

#include "text/FileIO.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

inline constexpr const char* kKeyFileName = "PCORN.KEY";

class KeyMap {
public:
    static constexpr std::size_t kSize = 65536;

    // A map without any assignment.
    KeyMap() : entries_(kSize, 0) {}

    std::uint16_t command(std::uint16_t keyCode) const { return entries_[keyCode]; }
    std::uint16_t operator[](std::uint16_t keyCode) const { return entries_[keyCode]; }
    void set(std::uint16_t keyCode, std::uint16_t command) { entries_[keyCode] = command; }

    // Clears every entry, then sets the 17 default assignments.
    void SetDefaultKeys();

    // Lays the records of a key file's bytes over the map. Every key code
    // and command number is taken as it stands (command 0 clears the
    // entry; a key code named twice takes the later command). A partial
    // record at the end is ignored.
    void ApplyRecords(std::string_view bytes);
    // The key file's bytes: one record per nonzero entry of key codes
    // 1..65535, and one with command 0 for each default key cleared, in
    // ascending key code.
    std::string Records() const;

    // Lays the key file over the map. A missing file changes nothing and
    // counts as success; on a read error the map is left unchanged.
    IoResult LoadKeyFile(const std::string& path);
    // Writes the map to the key file through a temporary file that is
    // renamed over it, so a failed save leaves the old file intact. The map
    // itself is never changed by saving.
    IoResult SaveKeyFile(const std::string& path) const;

    bool operator==(const KeyMap&) const = default;

private:
    std::vector<std::uint16_t> entries_;
};

} // namespace pcorn
