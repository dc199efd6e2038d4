// Where the files that lie beside the program are found: the template
// PCORN.TPL, the key file PCORN.KEY, the help page PCORN.HLP and the key
// list KEY.TXT.
#pragma once

#include <string>

namespace pcorn {

// The program's folder, ending in "/": the folder named by the environment
// variable PCORN_HOME when it is set and not empty (for installations that
// keep these files elsewhere, and for tests), else the folder of the running
// executable. When neither can be found the result is empty, so the file
// names are taken relative to the current folder.
std::string ProgramFolder();

} // namespace pcorn
