// Local file paths named by link texts, and the file test that decides a
// link entry's picture.
#pragma once

#include "links/LinkScanner.h"

#include <string>
#include <string_view>

namespace pcorn {

class FileExistence;

// The local path (UTF-8) that the link text sjisLink (Shift-JIS bytes, as
// written in the document) names, relative to the document folder
// folderUtf8. Only the link's file part counts: a fragment or query
// ("#top", "?q=a") is left out. "\" and "/" both separate folders in the
// link; a leading "/" is dropped; up to three leading "../" climb out of the folder (further
// ones stay in the link); climbing above "/" stops at "/". An empty folder
// (a new document) resolves against "/". URLs and absolute paths are not
// treated specially: they give paths that name no file. A link with
// non-ASCII bytes whose decoded path names no file, but whose own bytes do
// (a file named in Shift-JIS), gives that file's path.
std::string ResolveLinkPath(const std::string& folderUtf8, std::string_view sjisLink);

// The folder part of a file path, up to and including its last "/"; empty
// for a path without one (a new document's empty name).
std::string FolderOfFile(const std::string& pathUtf8);

// True when a regular file (or a link to one) exists at pathUtf8.
// Folders, devices and pipes do not count: none of them can be opened as a
// document.
bool LinkFileExists(const std::string& pathUtf8);

// The picture of an entry of category c: URL and mail entries have fixed
// pictures; file entries the category's picture when the file exists
// (".exe" files their own), the missing-file picture otherwise.
int EntryPicture(LinkCategory c, std::string_view sjisEntry, bool fileExists);

// EntryPicture with the file test done on the entry resolved against the
// document folder.
int EntryPictureInFolder(LinkCategory c, std::string_view sjisEntry, const std::string& folderUtf8);
// The same with the file test answered by files.
int EntryPictureInFolder(LinkCategory c, std::string_view sjisEntry, const std::string& folderUtf8,
                         FileExistence& files);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Shift-JIS document bytes to UTF-8 through the document codec.
std::string SjisToUtf8(std::string_view sjis);

} // namespace pcorn
