// The file history of the File menu: ten entries, the most recent first,
// "" meaning no entry.
//
// The menu shows each entry lower-cased, but a history item must open the
// entry as stored: on a case-sensitive file system the lower-cased path is
// another file. So the main window keeps the entries and, for history item
// i (tag 1..10), opens entries[i - 1], never the text of the caption.
#pragma once

#include "settings/Settings.h"

#include <array>
#include <string>

namespace pcorn {

using FileHistory = std::array<std::string, kFileHistorySize>;

// Records name as the most recent file. A name already in the history
// (compared byte for byte, so case matters) changes nothing and gives
// false: the caller then neither refreshes the menu nor writes the history.
// Otherwise the entries move down one place (the tenth drops out), name
// becomes the first, and the result is true. An empty name changes nothing
// but still gives true, so the caller refreshes and writes.
bool AddFileHistory(FileHistory& entries, const std::string& name);

// The path with its ASCII letters lower-cased; other characters (Japanese
// ones have no case) stay as they are.
std::string LowerCasePath(const std::string& path);

// Caption of history item i (1..10): "&", the i-th digit of "1234567890",
// a blank and the lower-cased entry. "" for an empty entry or an i outside
// 1..10 (the item is hidden).
std::string HistoryCaption(int i, const std::string& entry);

} // namespace pcorn
