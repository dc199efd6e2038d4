// Paths of chosen files as the document refers to them.
//
// Paths here are this system's: UTF-8 with "/" separators. Neither the
// separator nor any ASCII byte can occur inside a multi-byte UTF-8
// character, so comparing and counting bytes is comparing and counting
// characters.
#pragma once

#include <string>
#include <string_view>

namespace pcorn {

// The path of file relative to the folder of document (the document's
// full path; empty for a document never saved):
//  - a file in the document's folder gives its bare name, one in a
//    subfolder the path from there, and one elsewhere "../" for every
//    folder level climbed before the path down from the common folder;
//  - for a document never saved, the whole path of file.
// File names keep their case: this system's file systems tell "Logo.GIF"
// from "logo.gif", so folders match only when they are spelt alike.
std::string MakeRelativePath(std::string_view document, std::string_view file);

} // namespace pcorn
