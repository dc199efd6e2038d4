// Finding the tag around the caret: the name of the opening tag that
// surrounds it (for the attribute popup) and the whole tag from its "<"
// through its ">" (for the tag-selection command, the double click and the
// rewrite of an attribute).
//
// Both searches walk the Shift-JIS bytes backwards from the caret. They
// look only at "<", ">", "/", blanks and line ends, none of which can be
// the second byte of a double-byte character, so walking byte by byte never
// splits a character.
#pragma once

#include "editing/EditorControl.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pcorn {

// The bytes that separate a tag's name from its attributes and one
// attribute from the next: space, tab, CR, LF and form feed. A tag written
// over several lines is an ordinary tag.
constexpr bool IsTagSpace(char b) {
    return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == '\f';
}

// The upper-case name of the opening tag that surrounds offset caret of
// text, or "" (no tag, a closing tag, or a tag without a name). The byte at
// caret itself, the one right of the caret, is never taken as a bracket.
std::string TagNameAt(std::string_view text, std::size_t caret);

// Where the backward search for a whole tag ended.
struct TagSearch {
    bool found = false;
    // The tag from its "<" through its ">": start and length in bytes.
    std::size_t start = 0;
    std::size_t length = 0;
    // Whether a "<" with no ">" anywhere after it was met, and the leftmost
    // such "<" (when nothing was found).
    bool metOpen = false;
    std::size_t leftmostOpen = 0;
};

// Searches for the tag (opening or closing) that surrounds offset caret.
TagSearch FindTagAt(std::string_view text, std::size_t caret);

// TagNameAt for the editor's caret (its selection start).
std::string TagNameAtCaret(const EditorControl& editor);

// Selects the tag that surrounds the caret, "<" through ">"; true when one
// was found. When none is found the selection stays, except that a "<"
// met without any ">" after it leaves the caret on the leftmost such "<".
bool SelectTagAtCaret(EditorControl& editor);

} // namespace pcorn
