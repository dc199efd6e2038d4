// Two routines that act on the editor control: its tab stops and a synthetic
// press of an editing key.
#pragma once

#include "editing/EditorControl.h"

namespace pcorn {

// Sets the editor's tab stops every width average characters.
void SetEditorTabStops(EditorControl& editor, int width);

// Performs the editor's own action for a virtual-key code as if the key were
// pressed without Ctrl: Delete (0x2E) deletes the selection or the next character,
// the arrow keys (0x25 to 0x28) move the caret (extending the selection while Shift is
// held). Any other code does nothing.
void SendEditorKey(EditorControl& editor, int virtualKey);

} // namespace pcorn
