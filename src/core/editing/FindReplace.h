// Find, replace and revert on the editor control.
//
// Searching ignores the case of the single-byte ASCII letters, runs forward
// from the end of the selection and never wraps. The second byte of a
// double-byte character is never folded: 0x61..0x7A there belong to other
// characters (ツ 0x8363 is not イ 0x8343), and folding them would make
// different characters equal and let a replace-all rewrite characters
// nobody searched for. A match must begin and end on character
// boundaries: a single-byte find text is never matched against the second
// byte of a double-byte character, so replacing can never split one.
#pragma once

#include "editing/EditorControl.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// text with every single-byte "a".."z" turned into "A".."Z"; double-byte
// characters and every other byte stay as they are.
std::string FoldAscii(std::string_view text);

// Offset of the first match of findText in text at or after the byte offset
// from, comparing folded bytes; npos when there is none or findText is empty.
std::size_t FindNext(const std::string& text, std::string_view findText, std::size_t from);

// Every match of findText in text from its start, each searched for after
// the end of the one before (so never inside an earlier match), as FindNext
// finds them one after the other; none for an empty findText. A large text
// is searched on up to threads threads (0: as many as the machine runs at
// once, at most 8).
std::vector<TextRange> FindAllMatches(std::string_view text, std::string_view findText,
                                      unsigned threads = 0);

// Scrolls the editor to its first line, then down by the selection start's
// line minus 10, so that the match shows with ten lines above it (or at its
// own place within the first ten lines).
void ScrollToSelection(EditorControl& editor);

// Searches findText from the end of the selection; on a match selects it
// and scrolls to it. Returns false, changing nothing, when there is none.
bool SearchNext(EditorControl& editor, std::string_view findText);

// The replace button: puts replaceText in place of the selection, whatever
// is selected (not undoable), then searches the next match after it.
// Returns whether a next match was found.
bool ReplaceOnce(EditorControl& editor, std::string_view replaceText, std::string_view findText);

// Caption of the message shown at the end of a replace-all, and its text
// for count replacements ("n 個の置換が完了しました。", 0 included).
inline constexpr const char* kReplaceCaption = "置換";
std::string ReplaceAllDoneMessage(std::size_t count);

// The replace-all button: replaces every match from the start of the text,
// with exactly the result of searching and replacing one match after the
// other (the search going on after each inserted replacement, so never
// inside one), but in one pass and as one change of the control, which its
// undo takes back whole. Afterwards the caret stands after the last
// replacement with nothing selected (at offset 0 when nothing matched).
// Then shows the completion message with the number of replacements
// (caption "置換", no icon, OK). Returns that number.
std::size_t ReplaceAllMatches(EditorControl& editor, std::string_view findText,
                              std::string_view replaceText);

// The revert command: asks whether to go back to savedText; on Yes sets the
// editor's text to it (not undoable; the change event runs) and returns
// true, so that the window can show the caption of a clean document.
bool RevertToSaved(EditorControl& editor, std::string_view savedText);

} // namespace pcorn
