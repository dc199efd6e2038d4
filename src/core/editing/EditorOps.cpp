/*
 * Translates a virtual-key code into the matching EditorKey and hands it to the control; the tab
 * width is passed on unchanged.
 */
#include "editing/EditorOps.h"

namespace pcorn {

void SetEditorTabStops(EditorControl& editor, int width) {
    editor.setTabWidth(width);
}

void SendEditorKey(EditorControl& editor, int virtualKey) {
    switch (virtualKey) {
    case kVkDelete:
        editor.sendKey(EditorKey::Delete);
        break;
    case kVkUp:
        editor.sendKey(EditorKey::Up);
        break;
    case kVkDown:
        editor.sendKey(EditorKey::Down);
        break;
    case kVkLeft:
        editor.sendKey(EditorKey::Left);
        break;
    case kVkRight:
        editor.sendKey(EditorKey::Right);
        break;
    // A code added to the header's constants has no effect until it gets a case above.
    default:
        break;
    }
}

} // namespace pcorn
