// What the command line asks of the program: the usage or version text
// for a terminal, or a document, whose name is made absolute before the
// window, the link pane or the file history see it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pcorn {

enum class CommandLineRequest { Edit, Help, Version };

// "--help" or "--version" as the only argument asks for that text, unless a
// file of that name exists: then, as every other command line, it names
// the document (JoinCommandLine).
CommandLineRequest ClassifyCommandLine(const std::vector<std::string>& arguments,
                                       const std::function<bool(const std::string&)>& fileExists);

// The texts printed for --help and --version, each ending in a line end.
std::string UsageText();
std::string VersionText(const std::string& version);

// The name the command line asks for: the arguments (without the program
// name) joined with blanks; when the whole name stands in double quotes,
// that one pair is removed. An argument list that is empty or starts with
// an empty argument gives "".
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// name as a canonical absolute path: a relative name is taken in
// currentFolder; "." and empty parts are left out. A name that climbs with
// ".." gets the real path of its folder, since the system climbs from the
// real folder and not from the one the shell shows.
std::string MakeAbsolutePath(const std::string& name, const std::string& currentFolder);

// The current folder as the user's shell names it (its PWD, when that still
// is the current folder), else as the system names it; "" when unknown.
std::string CurrentFolder();

} // namespace pcorn
