// Names of keys as the key assignment dialog and the key list KEY.TXT write
// them ("F1", "Ctrl+A", "Shift+Ctrl+Down"), and the way back from a name to
// a key code.
//
// Symbol keys are named by the character their key bears unshifted on the
// Japanese (JIS) keyboard, the layout whose virtual-key codes the key
// translation of the platform layer produces (0xBD "-", 0xBF "/", 0xBB ";",
// ...). A shifted character ("+", "=", "<", ">") names no key, so it gives
// key code 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pcorn {

// The name of a virtual-key code without modifiers: "BkSp", "Tab", "Enter",
// "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right",
// "Down", "Ins", "Del", the digits (also for the numeric keypad's), the
// letters, "F1" to "F24", the symbol keys' characters; "" for a key without
// a name.
std::string VirtualKeyName(int vk);

// The name of a key code as KEY.TXT writes it: the prefixes "Shift+",
// "Ctrl+", "Alt+" in that order, then the key's name. A key without a name
// gives "", without prefixes either.
std::string KeyCodeName(std::uint16_t keyCode);

// The key code a name stands for. Leading "Shift+", "Ctrl+" or "^" and
// "Alt+" are taken off in any order and number, without regard to letter
// case; the rest is compared, again without regard to case, with the names
// of the virtual-key codes from 0x08 upwards, and the first code whose name
// matches gets the modifier bits. 0 when nothing remains or no key bears
// the name.
std::uint16_t KeyCodeFromName(std::string_view name);

} // namespace pcorn
