/*
 * Computes the bar's button positions, and derives captions and enabled states from the key map,
 * using the dispatcher's key codes so that a label matches what a click runs.
 */
#include "commands/FunctionKeys.h"

#include "commands/Dispatcher.h"

#include <algorithm>

namespace pcorn {

std::array<FunctionKeyPlace, 12> LayoutFunctionKeys(int barWidth, int keyCount) {
    std::array<FunctionKeyPlace, 12> places{};
    const bool tenKeys = keyCount == 10;
    // 1 pixel margin on each side plus the 4-pixel group gaps.
    const int width = std::max(0, tenKeys ? (barWidth - 2 - 4) / 10 : (barWidth - 2 - 4 - 4) / 12);
    // Twelve buttons in 610 pixels are (610 - 10) / 12 = 50 wide: F1 starts at 1, F5 at 205, F12
    // at 559. Pixels lost in the division stay free at the right.
    int left = 1;
    for (int i = 0; i < 12; ++i) {
        const int n = i + 1;
        if (tenKeys ? n == 6 : (n == 5 || n == 9)) left += 4;
        places[i] = {left, width, !tenKeys || n <= 10};
        left += width;
    }
    return places;
}

void RelabelFunctionKeys(const KeyMap& keyMap, const std::array<std::string, kCommandCount>& labels,
                         int modifiers, std::array<std::string, 12>& captions,
                         std::array<bool, 12>& enabled,
                         const std::function<bool(int command)>& runnable) {
    const bool relabel = modifiers >= 0 && modifiers <= 7;
    std::array<int, 12> commands{};
    if (relabel) {
        for (int i = 0; i < 12; ++i) {
            const std::uint16_t command = keyMap[FunctionKeyCode(i + 1, modifiers)];
            // Bounds the index into labels; an out-of-range number falls back to command 0, whose
            // label is empty.
            commands[i] = command < kCommandCount ? command : 0;
            captions[i] = labels[commands[i]];
        }
    }
    for (int i = 0; i < 12; ++i) {
        // Must be read before the "F<n>" fallback fills the caption. Without a relabel, commands
        // holds only zeros, so runnable is not asked.
        enabled[i] = !captions[i].empty();
        if (!enabled[i])
            captions[i] = "F" + std::to_string(i + 1);
        else if (relabel && runnable && !runnable(commands[i]))
            enabled[i] = false;
    }
}

} // namespace pcorn
