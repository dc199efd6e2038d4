// Finding the tag around the caret: the name of the opening tag that
// surrounds it (for the attribute popup) and the whole tag from its "<"
// through its ">" (for the tag-selection command, the double click and the
// rewrite of an attribute).
//
// The tag around the caret begins at the nearest "<" left of the caret and
// ends at the first ">" after it that stands outside a quoted value; a "<"
// met first, or the end of the text, leaves the tag without an end (a "<"
// inside a quoted value cannot be told from the start of a tag when
// searching backwards, so it counts as one: write it as "&lt;"). The
// searches look only at "<", ">", "=", quotes, "/", blanks and line ends,
// none of which can be the second byte of a double-byte character, so
// walking byte by byte never splits a character.
//
// The editor's versions read only the caret's neighbourhood through
// EditorControl::textRange, so their cost follows the size of the tag, not
// the size of the document.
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

// Follows the quoted values of a tag byte by byte, from the first byte of
// its name. A double or single quote
// opens a quoted value only where a value begins (after the "=" that ends an
// attribute's name, and any blanks), so an apostrophe inside an unquoted
// value or in a name is an ordinary byte, and so is a quote after an "="
// inside an unquoted value (q=a= "b" holds the value a= and then a quote);
// the value runs to the same quote again. Used by the locator and by the
// rewrite, so that both split a tag alike, and so that rewriting one
// attribute never changes which bytes of the others are quoted.
class TagQuotes {
public:
    // fromName: the first byte is the tag name's; otherwise the reading
    // starts between attributes.
    constexpr explicit TagQuotes(bool fromName = true)
        : state_(fromName ? State::Value : State::Between) {}

    // Takes the next byte; true when it belongs to a quoted value (its
    // quotes included).
    constexpr bool step(char b) {
        switch (state_) {
        case State::Quoted:
            if (b == quote_) state_ = State::Between;
            return true;
        case State::AfterEquals:
            if (b == '"' || b == '\'') {
                quote_ = b;
                state_ = State::Quoted;
                return true;
            }
            if (!IsTagSpace(b)) state_ = State::Value;
            return false;
        case State::Value:
            if (IsTagSpace(b)) state_ = State::Between;
            return false;
        case State::Between:
            if (b == '=') state_ = State::AfterEquals;
            return false;
        }
        return false;
    }

    // Whether the bytes so far end with a name's "=" (and blanks): the next
    // byte other than a blank begins its value.
    constexpr bool waitsForValue() const { return state_ == State::AfterEquals; }

private:
    // Between: in an attribute's name or the blanks around it; AfterEquals:
    // after a name's "=" and any blanks; Value: in an unquoted value, or in
    // the tag's own name, where the first bytes go (an "=" in it begins no
    // value).
    enum class State { Between, AfterEquals, Value, Quoted };
    State state_;
    char quote_ = 0;
};

// The upper-case name of the opening tag that surrounds offset caret of
// text, or "" (no tag, a closing tag, or a tag without a name). The byte at
// caret itself, the one right of the caret, is never taken as a bracket. A
// tag without its end still gives its name (the popup then says the tag is
// unterminated); the name ends at a blank, ">" or "<", and a name that
// nothing ends is no name.
std::string TagNameAt(std::string_view text, std::size_t caret);

// Where the search for a whole tag ended.
struct TagSearch {
    bool found = false;
    // The tag from its "<" through its ">": start and length in bytes.
    std::size_t start = 0;
    std::size_t length = 0;
    // Whether the caret stands in a tag without an end, and the leftmost
    // "<" of the run of such tags that ends at the caret (when nothing was
    // found).
    bool metOpen = false;
    std::size_t leftmostOpen = 0;
};

// Searches for the tag (opening or closing) that surrounds offset caret.
TagSearch FindTagAt(std::string_view text, std::size_t caret);

// The tag around the editor's caret (its selection start): its name as
// TagNameAt gives it, and where it stands as FindTagAt gives it.
struct CaretTag {
    std::string name;
    TagSearch tag;
};
CaretTag TagAtCaret(const EditorControl& editor);

// TagNameAt for the editor's caret.
std::string TagNameAtCaret(const EditorControl& editor);

// Selects the tag that surrounds the caret, "<" through ">"; true when one
// was found. When none is found the selection stays, except that a caret
// in a tag without an end goes to the leftmost "<" of such tags before it.
bool SelectTagAtCaret(EditorControl& editor);

} // namespace pcorn
