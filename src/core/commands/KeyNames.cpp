/*
 * Translates between 16-bit key codes and their names. Both directions rest on one function that
 * names a bare virtual key: writing puts modifier prefixes before its result, and reading strips
 * the prefixes and then tries each code until the produced name matches. The caller's symbol table
 * decides the punctuation keys, so a name should be read back with the table it was written with.
 */
#include "commands/KeyNames.h"

#include "text/Ascii.h"

namespace pcorn {

namespace {

struct NamedKey {
    int vk;
    const char* name;
};

// Keys named by a word.
constexpr NamedKey kWordKeys[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"},
    {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"}, {0x25, "Left"},
    {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
};

// The symbol keys of the JIS keyboard, by the character each bears
// unshifted. The yen key and the ro key both bear the backslash (shown as
// the yen sign in Japanese fonts).
constexpr NamedKey kJisSymbolKeys[] = {
    {0xBA, ":"}, {0xBB, ";"}, {0xBC, ","},  {0xBD, "-"}, {0xBE, "."}, {0xBF, "/"},
    {0xC0, "@"}, {0xDB, "["}, {0xDC, "\\"}, {0xDD, "]"}, {0xDE, "^"}, {0xE2, "\\"},
};

// These bits lie above the low byte, so they can be combined with a virtual-key code by a plain
// OR.
constexpr std::uint16_t kShiftBit = 0x2000;
constexpr std::uint16_t kCtrlBit = 0x4000;
constexpr std::uint16_t kAltBit = 0x8000;

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

// Takes prefix off the front of text when it is there (any letter case).
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // The length is tested first; EqualNoCase then compares only the front part of the text.
    if (text.size() < prefix.size() || !EqualNoCase(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

const SymbolKeyNames& JisSymbolKeyNames() {
    // Built on the first call. Codes not listed keep the empty string, which marks a key without a
    // name.
    static const SymbolKeyNames names = [] {
        SymbolKeyNames table;
        for (const NamedKey& key : kJisSymbolKeys)
            table[static_cast<std::size_t>(key.vk)] = key.name;
        return table;
    }();
    return names;
}

// The fixed names are tried before the symbol table, so a table entry for a code such as 0x0D has
// no effect.
std::string VirtualKeyName(int vk, const SymbolKeyNames& symbols) {
    for (const NamedKey& key : kWordKeys)
        if (key.vk == vk) return key.name;
    if (vk >= 0x30 && vk <= 0x39) return std::string(1, static_cast<char>('0' + vk - 0x30));
    if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>(vk));
    if (vk >= 0x60 && vk <= 0x69) return std::string(1, static_cast<char>('0' + vk - 0x60));
    // 0x70 gives F1 and 0x87 gives F24, as 0x87 - 0x70 + 1 is 24.
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    if (vk >= 0 && vk < static_cast<int>(symbols.size()))
        return symbols[static_cast<std::size_t>(vk)];
    return {};
}

// For 0x6028 the low byte 0x28 gives "Down", and 0x2000 and 0x4000 add their prefixes:
// "Shift+Ctrl+Down".
std::string KeyCodeName(std::uint16_t keyCode, const SymbolKeyNames& symbols) {
    std::string name = VirtualKeyName(keyCode & 0xFF, symbols);
    if (name.empty()) return {};
    std::string prefix;
    if (keyCode & kShiftBit) prefix += "Shift+";
    if (keyCode & kCtrlBit) prefix += "Ctrl+";
    if (keyCode & kAltBit) prefix += "Alt+";
    return prefix + name;
}

std::uint16_t KeyCodeFromName(std::string_view name, const SymbolKeyNames& symbols) {
    std::uint16_t modifiers = 0;
    // Each pass removes one prefix, and the loop ends when none fits. "ctrl+shift+a" leaves "a"
    // with 0x6000 collected, which becomes 0x6041.
    for (bool found = true; found;) {
        found = true;
        if (TakePrefix(name, "Shift+"))
            modifiers |= kShiftBit;
        else if (TakePrefix(name, "Ctrl+") || TakePrefix(name, "^"))
            modifiers |= kCtrlBit;
        else if (TakePrefix(name, "Alt+"))
            modifiers |= kAltBit;
        else
            found = false;
    }
    // Without this test, a lone "Ctrl+" would match the first virtual key that has no name.
    if (name.empty()) return 0;
    // Where keys share a name the lowest code wins: "5" gives 0x35, not the keypad's 0x65, and
    // with the JIS names a backslash gives 0xDC, not 0xE2.
    for (int vk = 0x08; vk <= 0xFF; ++vk)
        if (EqualNoCase(VirtualKeyName(vk, symbols), name))
            return static_cast<std::uint16_t>(vk | modifiers);
    return 0;
}

} // namespace pcorn
