// The per-user settings store on disk: an INI file in the user's
// configuration folder, one group per section.
#pragma once

#include "settings/SettingsBackend.h"

#include <QString>

namespace pcorn {

// Keeps the settings of one product in
// $XDG_CONFIG_HOME/Wendmoor/<product>.ini (~/.config when XDG_CONFIG_HOME
// is unset, empty or not absolute), read anew at every call so the file
// follows the environment of the moment.
//
// Every read and write opens the file, works and closes it again; nothing
// stays open between calls. A write rereads the file and changes only its
// own value, so of two running programs the last writer wins value by
// value. Qt writes the new file beside the old one and renames it over it,
// so a crash never leaves half a file. Values are stored as readable UTF-8.
// A file that is missing, unreadable or corrupt reads as holding nothing,
// so every setting takes its default; so does a name that is not a regular
// file (a named pipe would block the start), which is never opened.
//
// Every write is checked by reading the value back; a write that did not
// reach the file (no access, a full disk, a folder in its place) is said
// once in a message naming the file and the reason, and again only after a
// write has succeeded in between.
class IniSettingsBackend : public SettingsBackend {
public:
    explicit IniSettingsBackend(std::string productKey = kProductKey);

    // The file this store uses at the moment of the call.
    QString filePath() const;

    std::optional<std::string> read(const std::string& section, const std::string& name) override;
    void write(const std::string& section, const std::string& name,
               const std::string& value) override;

private:
    bool reported_ = false; // a failed write was said and none succeeded since
};

} // namespace pcorn
