// Where the program keeps the files it writes for the user: the key file
// PCORN.KEY and the key list KEY.TXT.
//
// The program's folder of an installed program is not writable, so these
// files live in a per-user folder beside the settings file. A file the user
// has not written yet is read from the program's folder instead, so a
// shipped default still works. The main window and the key assignment
// dialog use these routines; nothing else writes into the per-user folder.
#pragma once

#include "text/FileIO.h"

#include <string>

namespace pcorn {

// The per-user folder, ending in "/": the folder named by PCORN_HOME when it
// is set and not empty; otherwise "Wendmoor/" in $XDG_CONFIG_HOME (taken
// only when it is an absolute path), else in ~/.config. Empty only when no
// home folder can be found at all.
std::string UserFileFolder();

// The path the named file is read from: the per-user copy when it exists,
// else the program's own copy (ProgramFile), whether or not that exists.
std::string UserFileToRead(const std::string& name);

// The path the named file is written to: the per-user folder and the name.
std::string UserFilePath(const std::string& name);

// Writes bytes as the whole new content of the named file in the per-user
// folder, creating the folder when missing. The write is atomic: on failure
// the old file stays as it was and the reason says why. The file written
// is UserFilePath(name).
IoResult WriteUserFile(const std::string& name, const std::string& bytes);

} // namespace pcorn
