// Running commands by number, and the rules that turn key presses and
// function-key clicks into command numbers through the key map.
//
// Modifier flags are bits: Shift 1, Alt 2, Ctrl 4. Other bits (mouse
// buttons, for example) are ignored when a key code is composed.
#pragma once

#include "commands/Handlers.h"
#include "commands/KeyMap.h"

#include <cstdint>

namespace pcorn {

enum ModifierFlags : int { kShift = 1, kAlt = 2, kCtrl = 4 };

inline constexpr int kVkF1 = 0x70;
inline constexpr int kVkF10 = 0x79;

// Runs the command with this number through its registered handler, with
// the catalogue's tag. Numbers without a command (0, free numbers, numbers
// above 402) and commands whose handler is not registered do nothing.
void RunCommand(const HandlerRegistry& handlers, int number);

// Key code of a virtual key with modifiers: vk plus 0x2000 for Shift,
// 0x4000 for Ctrl, 0x8000 for Alt; 0 for a virtual key outside 0..255.
std::uint16_t ComposeKeyCode(int vk, int modifiers);

// Key code of function key F<n> (n = 1..12, the button's tag) with
// modifiers.
std::uint16_t FunctionKeyCode(int n, int modifiers);

// Key code of one of the eleven combinations the main window takes ahead of
// the focused control (the items of its hidden key menu, tags 1..7 and
// 10..13); 0 for any other tag.
std::uint16_t InterceptedKeyCode(int tag);

// The tag of the intercepted combination a key press is, or 0. These keys
// never reach the focused control.
int InterceptedTagForKey(int vk, int modifiers);

// True for the keys the key-down handler leaves alone: F10 with any
// modifiers, and exactly Ctrl with C, E, I, J, V, X or Z. (Those with a tag
// run through the intercept instead; Alt+F10 runs nothing at all.)
bool IsInterceptedKey(int vk, int modifiers);

// What the main window does for a key press, in this order: relabel the
// function-key bar for the held modifiers; then either run the intercepted
// combination's command and swallow the key, or run the key's own command
// and let the key go on to the focused control.
struct KeyDownDecision {
    int relabelModifiers = 0;
    // Nonzero: run the intercepted combination with this tag.
    int interceptedTag = 0;
    // Key code looked up for the key's own command (0 when none is run).
    std::uint16_t keyCode = 0;
    // Command number to run (0: none).
    int command = 0;
    // True when the focused control must not receive the key.
    bool consume = false;
};
KeyDownDecision DecideKeyDown(const KeyMap& keyMap, int vk, int modifiers);

// The intercepted combination with this tag: runs the command the map
// assigns to its key code (nothing for an unknown tag or an entry of 0).
void RunInterceptedKey(const HandlerRegistry& handlers, const KeyMap& keyMap, int tag);

// A click on function-key button n: only the left button counts; runs the
// command of F<n> with the modifiers held at the release.
void RunFunctionKey(const HandlerRegistry& handlers, const KeyMap& keyMap, int n, int modifiers,
                    bool leftButton);

} // namespace pcorn
