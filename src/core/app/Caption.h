// The main window's caption and task-bar title, and the parts of a path
// they show. Document decides which form is shown;
// the marker is only displayed, never read back (a file name may hold it).
#pragma once

#include <string>

namespace pcorn {

inline constexpr const char* kProductName = "Pennacorn";
inline constexpr const char* kModifiedMarker = "(更新)";

// "Pennacorn", path + " - Pennacorn", or path + " (更新) - Pennacorn"
// (which begins with a blank for an untitled document); the path is
// lower-cased for display only.
std::string MainCaption(const std::string& currentFileName, bool modified);

// The same forms with the file-name part of the path only.
std::string TaskBarTitle(const std::string& currentFileName, bool modified);

// The file-name part of a path (after the last "/").
std::string FileNamePart(const std::string& path);
// The folder part of a path, with its trailing "/" ("" when there is none).
std::string FolderPart(const std::string& path);

} // namespace pcorn
