// The catalogue of numbered commands: for each command number its label in
// the key assignment dialog, its short label for the function-key bar, and
// the main window handler that runs it (with the tag the handler is called
// with, for handlers shared by several menu items).
//
// Command numbers run from 0 to 402. Number 0 is the "no command" entry: it
// has the dialog label "(なし)" and runs nothing. Numbers not in the
// catalogue are free: they run nothing and have no labels.
#pragma once

#include <array>
#include <span>
#include <string>

namespace pcorn {

inline constexpr int kCommandCount = 403; // numbers 0..402

struct CommandInfo {
    int number;
    // Label in the key assignment dialog; nullptr for a command the dialog
    // does not offer (180, the user tag editor).
    const char* keyLabel;
    // Caption of a function-key button bound to the command ("" for 0).
    const char* shortLabel;
    // Name of the handler in the main window's HandlerRegistry ("" for 0).
    const char* handler;
    // Tag the handler receives (0 for handlers that serve one item).
    int tag;
};

// Every catalogue entry, command 0 first, in ascending number order.
std::span<const CommandInfo> Commands();

// The entry of a command number; nullptr for free numbers and numbers
// outside 0..402.
const CommandInfo* FindCommand(int number);

// The dialog's stored form of a label: three-digit number, colon, label
// ("001:新規作成"). "" for numbers without a dialog label (free ones, 180).
std::string KeyDialogEntry(int number);

// Fills the short labels indexed by command number; free numbers and 0
// get "".
void LoadShortLabels(std::array<std::string, kCommandCount>& CommandShortLabels);

// The command numbers in the order the key assignment dialog lists them
// (140 numbers: 0 first, 180 left out).
std::span<const int> KeyDialogOrder();

} // namespace pcorn
