// Starting other programs and opening files with the desktop's program for
// them. Programs are always started from an argument list; no shell ever
// sees a command line.
#pragma once

#include <QString>
#include <QStringList>

namespace pcorn {

// Starts program with args, detached: the program runs on without us and
// we do not wait for it. The program is looked up in PATH when it names no
// folder. Returns whether it started; when it did not and reason is given,
// reason says why in words for the user (no program named, no such file,
// not in PATH, a folder, not executable, or the system's own reason).
bool StartProgram(const QString& program, const QStringList& args, QString* reason = nullptr);

// Splits a command line into words the way a POSIX shell splits them, but
// runs no shell and expands nothing ($, `, *, ~ and redirections are plain
// characters):
// - blanks (space, tab, line feed) separate words;
// - 'single quotes' keep everything up to the next single quote as it is;
// - "double quotes" group, and inside them a backslash escapes only $, `,
//   ", \ and a line end; before any other character it stays;
// - outside quotes a backslash makes the next character literal (a
//   backslash before a line end removes both);
// - quotes are removed, and a quoted empty text ("" or '') is an empty word;
// - an unclosed quote runs to the end of the line; a backslash at the very
//   end stays a backslash.
QStringList SplitCommandLine(const QString& commandLine);

// One word written so that SplitCommandLine gives it back whole: as it is
// when it holds no blank, quote or backslash, else in double quotes with
// its double quotes and backslashes escaped ("/opt/My Tools/edit").
QString QuoteCommandWord(const QString& word);

// Opens the file at path with the desktop's default program for it. A
// relative path is taken from the current folder. An empty path does
// nothing and gives false; otherwise the result is whether the desktop took
// the request.
bool OpenWithDefaultApp(const QString& path);

// Opens url (a web address, "mailto:" and an address, ...) with the
// desktop's program for its scheme. A text that is no URL with a scheme
// gives false without asking the desktop; otherwise the result is whether
// the desktop took the request.
bool OpenUrlWithDefaultApp(const QString& url);

} // namespace pcorn
