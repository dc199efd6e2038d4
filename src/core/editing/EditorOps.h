// Two routines that act on the editor control: its tab stops and a synthetic
// press of an editing key.
#pragma once

#include "editing/EditorControl.h"

namespace pcorn {

// The virtual-key codes SendEditorKey acts on.
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;
inline constexpr int kVkDelete = 0x2E;

// Sets the editor's tab stops every width average characters.
void SetEditorTabStops(EditorControl& editor, int width);

// Performs the editor's own action for a virtual-key code as if the key were
// pressed without Ctrl: Delete deletes the selection or the next character,
// the arrow keys move the caret (extending the selection while Shift is
// held). Any other code does nothing.
void SendEditorKey(EditorControl& editor, int virtualKey);

} // namespace pcorn
