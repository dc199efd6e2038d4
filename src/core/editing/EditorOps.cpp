#include "editing/EditorOps.h"

namespace pcorn {

namespace {
// Windows virtual-key codes of the keys passed on.
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkDelete = 0x2E;
} // namespace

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
    default:
        break;
    }
}

} // namespace pcorn
