// Placing and labelling the twelve buttons of the function-key bar.
#pragma once

#include "commands/Catalogue.h"
#include "commands/KeyMap.h"

#include <array>
#include <functional>
#include <string>

namespace pcorn {

// Horizontal place of one function-key button in the bar.
struct FunctionKeyPlace {
    int left = 0;
    int width = 0;
    bool visible = true;
};

// Places F1..F12 in a bar barWidth pixels wide. With keyCount 10 the ten
// buttons share the width with a 4-pixel gap before F6, and F11/F12 are
// hidden; with any other count twelve buttons share it in groups of four
// (4 extra pixels before F5 and F9). F1 starts at 1. A bar too narrow for
// any button gives width 0.
std::array<FunctionKeyPlace, 12> LayoutFunctionKeys(int barWidth, int keyCount);

// Relabels the buttons for a set of held modifiers (Shift 1, Alt 2,
// Ctrl 4). For 0..7 each caption becomes the short label of the command
// that F<n> with those modifiers runs; other values keep the captions.
// Then every button with an empty caption shows "F<n>" and is disabled,
// every other button is enabled. A command number beyond the catalogue
// (possible through a hand-made key file) counts as no command. When
// runnable is given, a button whose command it rejects (one not built yet)
// keeps its label but is disabled.
void RelabelFunctionKeys(const KeyMap& keyMap, const std::array<std::string, kCommandCount>& labels,
                         int modifiers, std::array<std::string, 12>& captions,
                         std::array<bool, 12>& enabled,
                         const std::function<bool(int command)>& runnable = {});

} // namespace pcorn
