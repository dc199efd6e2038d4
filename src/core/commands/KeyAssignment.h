// The rules of the key assignment dialog: its key list for the ticked
// modifier boxes, its command list, and the key list file KEY.TXT that it
// writes on request.
//
// The dialog (src/ui/dialogs/TdlgKey) shows these lists and edits the key
// map through them; the texts are UTF-8.
#pragma once

#include "commands/KeyMap.h"
#include "commands/KeyNames.h"

#include <string>
#include <vector>

namespace pcorn {

inline constexpr const char* kKeyListFileName = "KEY.TXT";

// One line of the command list: the command's number and its label.
struct KeyDialogCommand {
    int number;
    std::string label;
};

// The 140 lines of the command list in the dialog's order, "(なし)" (0)
// first; the user-tag editor (180) has no line.
const std::vector<KeyDialogCommand>& KeyDialogCommands();

// The index of the first command line for a command number; -1 when the
// list offers no line for it (a free number, or 180).
int CommandLineOf(int number);

// The key list for the ticked boxes: the prefix "Alt+", "Shift+", "Ctrl+"
// (in that order, for the boxes ticked) before "F1" to "F12"; with any box
// ticked also before "A" to "Z", "-", "/", "+", "=", "<", ">", "Bksp",
// "Enter", "Del", "Up", "Down", "Right", "Left" (51 lines in all).
// Without a modifier only the function keys can be assigned.
std::vector<std::string> KeyDialogKeyNames(bool shift, bool ctrl, bool alt);

// The text of KEY.TXT for a key map: for each key code from 1 to 65535 in
// ascending order whose command has a line in the command list, the key's
// name (KeyCodeName with the symbol key names given), " = " and that line's
// label. UTF-8 with a line feed after every line, the form the text tools
// of this system read.
std::string KeyListText(const KeyMap& keyMap, const SymbolKeyNames& symbols = JisSymbolKeyNames());

} // namespace pcorn
