// The two insertion primitives through which all generated text enters the
// document, and the memory of the last tag pair for the repeat command.
//
// Both replace the selection directly as one undoable action of the editor
// control; the user's clipboard is never touched.
#pragma once

#include "editing/EditorControl.h"

#include <string>
#include <string_view>

namespace pcorn {

// The pair most recently inserted by InsertTagPair (or captured from a
// selection); lives for the run only.
struct TagMemory {
    std::string LastFrontTag;
    std::string LastBackTag;
};

// Wraps the selection in front and back and remembers the pair. Afterwards
// the caret stands after back and nothing is selected.
void InsertTagPair(EditorControl& editor, TagMemory& memory, std::string_view front,
                   std::string_view back);

// Replaces the selection by text; the caret stands after it, nothing
// selected. The remembered pair is not touched.
void InsertText(EditorControl& editor, std::string_view text);

// The repeat-tag command: inserts the remembered pair around the selection.
void RepeatTag(EditorControl& editor, TagMemory& memory);

} // namespace pcorn
