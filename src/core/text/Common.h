// Small routines shared by the whole program: byte-string search and
// replacement, and the message box used for every question and message.
//
// Document text is Shift-JIS bytes held in std::string. Captions, messages
// and paths are Unicode held as UTF-8 in std::string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pcorn {

// Message box flags, with the values of the Windows message box API so that
// callers read like the rest of the program.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Button identifiers returned by ShowMessageBox.
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a modal message box (text and caption in UTF-8) and returns the
// button pressed. The platform layer installs the real implementation;
// tests install a scripted one.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
// Replaces the message box implementation; returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// text with every occurrence of pattern replaced, scanning left to right and
// never rescanning an inserted replacement. An empty pattern changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

} // namespace pcorn
