// Text conversion commands that work on the selection without a dialog:
// copy with the caret moved past the copied text, line breaks to "<BR>" or
// "<P>", upper and lower case for Shift-JIS text, and the rebuilding of a
// file's lines with CR LF ends.
#pragma once

#include "editing/EditorControl.h"

#include <string>
#include <string_view>

namespace pcorn {

// The Copy command: copies the selection to the clipboard (the control's
// own copy), then cancels the selection and puts the caret at its former
// end. With nothing selected the caret stays where it is.
void CopySelection(EditorControl& editor);

// selected split into lines (CR LF, a lone CR or a lone LF ends a line; a
// final line end starts no extra line), mark appended to every line, empty
// ones included, and CR LF after every line, the last one included. Empty
// input gives an empty result.
std::string LineBreaksTo(std::string_view selected, std::string_view mark);

// Upper / lower case of Shift-JIS text: only the single-byte ASCII letters
// change. A double-byte character is one unit whose trail byte is never
// mapped on its own; half-width katakana and every other byte stay.
std::string ToUpperSjis(std::string_view text);
std::string ToLowerSjis(std::string_view text);

// bytes read as lines (CR LF, a lone CR or a lone LF ends a line) and
// written back with CR LF after every line, the last one included. Empty
// input stays empty. One pass; used when a file's text enters the document.
std::string RebuildLines(std::string_view bytes);

} // namespace pcorn
