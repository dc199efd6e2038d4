/*
 * Supplies the choices of the key assignment dialog and turns a finished key map into readable
 * text. The command list is built once from the catalogue and then shared, so an index found by
 * number stays valid for the whole run and can be used to fetch the label.
 */
#include "commands/KeyAssignment.h"

#include "commands/Catalogue.h"
#include "commands/KeyNames.h"

namespace pcorn {

const std::vector<KeyDialogCommand>& KeyDialogCommands() {
    static const std::vector<KeyDialogCommand> commands = [] {
        std::vector<KeyDialogCommand> lines;
        for (int number : KeyDialogOrder()) {
            // The stored form is "NNN:label"; the line shows what follows
            // the colon.
            std::string entry = KeyDialogEntry(number);
            // Four characters are the number and its colon, so an entry with nothing after them
            // gets no line. Indexes can therefore differ from positions in KeyDialogOrder().
            if (entry.size() > 4) lines.push_back({number, entry.substr(4)});
        }
        return lines;
    }();
    return commands;
}

int CommandLineOf(int number) {
    const auto& commands = KeyDialogCommands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].number == number) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> KeyDialogKeyNames(bool shift, bool ctrl, bool alt) {
    static const char* const kModifiedKeys[] = {
        "A", "B", "C", "D", "E", "F", "G",    "H",     "I",   "J",  "K",    "L",     "M",
        "N", "O", "P", "Q", "R", "S", "T",    "U",     "V",   "W",  "X",    "Y",     "Z",
        "-", "/", "+", "=", "<", ">", "Bksp", "Enter", "Del", "Up", "Down", "Right", "Left",
    };
    std::string prefix;
    if (alt) prefix += "Alt+";
    if (shift) prefix += "Shift+";
    if (ctrl) prefix += "Ctrl+";
    std::vector<std::string> names;
    for (int n = 1; n <= 12; ++n)
        names.push_back(prefix + "F" + std::to_string(n));
    // These names follow the dialog's order, Alt before Shift, while KeyCodeName puts Alt last.
    // KeyCodeFromName accepts either.
    if (!prefix.empty())
        for (const char* key : kModifiedKeys)
            names.push_back(prefix + key);
    return names;
}

std::string KeyListText(const KeyMap& keyMap, const SymbolKeyNames& symbols) {
    const auto& commands = KeyDialogCommands();
    std::string text;
    // The counter is wider than 16 bits because a 16-bit one would wrap after 65535 and never end
    // the loop.
    for (std::size_t code = 1; code < KeyMap::kSize; ++code) {
        std::uint16_t command = keyMap[static_cast<std::uint16_t>(code)];
        // Command 0 has a line in the list, so without this test every unassigned code would be
        // written.
        if (command == 0) continue;
        int line = CommandLineOf(command);
        if (line < 0) continue; // a command the list does not offer
        text += KeyCodeName(static_cast<std::uint16_t>(code), symbols);
        text += " = ";
        text += commands[static_cast<std::size_t>(line)].label;
        text += '\n';
    }
    return text;
}

} // namespace pcorn
