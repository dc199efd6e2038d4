// Where the files that come with the program are found: the template
// PCORN.TPL, the help page PCORN.HLP and a key file PCORN.KEY laid beside
// them. These folders are only read: an installed program's folders belong
// to the system, so nothing the program writes goes there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The folders searched for the program's files, in this order, each ending
// in "/": the folder named by the environment variable PCORN_HOME when it
// is set and not empty (for installations that keep these files elsewhere,
// and for tests); the folder of the running executable (a build tree, or a
// copy unpacked anywhere); the folder share/pcorn beside the executable's
// folder (an installation: bin/pcorn finds ../share/pcorn). A folder that
// cannot be named (no executable path) is left out.
std::vector<std::string> ProgramFolders();

// The same folders for a given PCORN_HOME value (nullptr or empty: not set)
// and executable path (empty: unknown).
std::vector<std::string> ProgramFoldersFor(const char* home, const std::string& executable);

// The first of folders that has the file called name, as a path; else the
// path in the first folder; else name alone.
std::string FindProgramFile(const std::vector<std::string>& folders, std::string_view name);

// The path of the program file called name, to be read: in the first folder
// of ProgramFolders() that has it. When none has it, the path in the first
// folder, so that a caller's message names where the file belongs; the name
// alone when there is no folder at all.
std::string ProgramFile(std::string_view name);

// The program's folder, ending in "/": the folder that holds its template
// (see ProgramFile). Empty when no folder can be named, so file names are
// then taken relative to the current folder.
std::string ProgramFolder();

} // namespace pcorn
