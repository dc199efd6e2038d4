// Names of keys as the key assignment dialog and the key list KEY.TXT write
// them ("F1", "Ctrl+A", "Shift+Ctrl+Down"), and the way back from a name to
// a key code.
//
// A symbol key is named by the character it bears unshifted in the keyboard
// layout, as SymbolKeyNames give them for each virtual-key code (the
// platform layer reads them from the active layout, so the names agree with
// the codes its key translation gives). Where no layout is given, the
// Japanese (JIS) keyboard's names stand: 0xBD "-", 0xBF "/", 0xBB ";", ...
// A character that a key bears only shifted ("+", "=", "<", ">" on JIS)
// names no key, so it gives key code 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pcorn {

// The name of each symbol key by virtual-key code: the character the key
// bears unshifted (UTF-8), "" for a code no symbol key of the layout gives.
using SymbolKeyNames = std::array<std::string, 256>;

// The symbol keys of the JIS keyboard, the names used where the layout is
// not known.
const SymbolKeyNames& JisSymbolKeyNames();

// The name of a virtual-key code without modifiers: "BkSp", "Tab", "Enter",
// "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right",
// "Down", "Ins", "Del", the digits (also for the numeric keypad's), the
// letters, "F1" to "F24", the symbol keys' characters; "" for a key without
// a name.
std::string VirtualKeyName(int vk, const SymbolKeyNames& symbols = JisSymbolKeyNames());

// The name of a key code as KEY.TXT writes it: the prefixes "Shift+",
// "Ctrl+", "Alt+" in that order, then the key's name. A key without a name
// gives "", without prefixes either.
std::string KeyCodeName(std::uint16_t keyCode, const SymbolKeyNames& symbols = JisSymbolKeyNames());

// The key code a name stands for. Leading "Shift+", "Ctrl+" or "^" and
// "Alt+" are taken off in any order and number, without regard to letter
// case; the rest is compared, again without regard to case, with the names
// of the virtual-key codes from 0x08 upwards, and the first code whose name
// matches gets the modifier bits. 0 when nothing remains or no key bears
// the name. (So a key named "^" never reads back: the "^" is taken as Ctrl.)
std::uint16_t KeyCodeFromName(std::string_view name,
                              const SymbolKeyNames& symbols = JisSymbolKeyNames());

} // namespace pcorn
