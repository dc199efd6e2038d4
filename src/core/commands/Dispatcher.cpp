/*
 * Key presses and function-key clicks become 16-bit key codes, which index the key map to give a
 * command number; RunCommand then finds that number's handler name and tag in the catalogue and
 * calls the registry. DecideKeyDown runs nothing itself: it reports either an intercepted tag,
 * which RunInterceptedKey turns back into a key code, or a command number.
 */
#include "commands/Dispatcher.h"

#include "commands/Catalogue.h"

namespace pcorn {

namespace {

struct InterceptedKey {
    int tag;
    std::uint16_t keyCode;
};

// The hidden key menu: combinations taken before the editor or the menu bar
// see them, so for example Ctrl+I inserts no tab and Ctrl+C runs only the
// command it is assigned.
constexpr InterceptedKey kInterceptedKeys[] = {
    {1, 0x4049},  // Ctrl+I
    {2, 0x404A},  // Ctrl+J
    {3, 0x4056},  // Ctrl+V
    {4, 0x4043},  // Ctrl+C
    {5, 0x405A},  // Ctrl+Z
    {6, 0x4058},  // Ctrl+X
    {7, 0x4045},  // Ctrl+E
    {10, 0x0079}, // F10
    {11, 0x4079}, // Ctrl+F10
    {12, 0x2079}, // Shift+F10
    {13, 0x6079}, // Shift+Ctrl+F10
};

// Masks out other bits, such as mouse buttons, so Ctrl+C still matches while a button is held;
// Shift+Ctrl+C does not.
constexpr int kModifierMask = kShift | kAlt | kCtrl;

} // namespace

void RunCommand(const HandlerRegistry& handlers, int number) {
    const CommandInfo* info = FindCommand(number);
    // The null test must come first: free numbers have no entry, while command 0 has one with an
    // empty handler name.
    if (info == nullptr || info->handler[0] == '\0') return;
    handlers.run(info->handler, info->tag);
}

std::uint16_t ComposeKeyCode(int vk, int modifiers) {
    // Keeps vk in the low byte, clear of the modifier bits: Ctrl+F10 gives 0x79 | 0x4000 = 0x4079.
    if (vk < 0 || vk > 255) return 0;
    int code = vk;
    if (modifiers & kShift) code |= 0x2000;
    if (modifiers & kCtrl) code |= 0x4000;
    if (modifiers & kAlt) code |= 0x8000;
    return static_cast<std::uint16_t>(code);
}

std::uint16_t FunctionKeyCode(int n, int modifiers) {
    if (n < 1 || n > 24) return 0;
    // F1 is n = 1, hence the -1: F10 gives 0x70 - 1 + 10 = 0x79.
    return ComposeKeyCode(kVkF1 - 1 + n, modifiers);
}

std::uint16_t InterceptedKeyCode(int tag) {
    for (const InterceptedKey& key : kInterceptedKeys)
        if (key.tag == tag) return key.keyCode;
    return 0;
}

int InterceptedTagForKey(int vk, int modifiers) {
    std::uint16_t code = ComposeKeyCode(vk, modifiers);
    if (code == 0) return 0;
    for (const InterceptedKey& key : kInterceptedKeys)
        if (key.keyCode == code) return key.tag;
    return 0;
}

bool IsInterceptedKey(int vk, int modifiers) {
    if (vk == kVkF10) return true;
    if ((modifiers & kModifierMask) != kCtrl) return false;
    switch (vk) {
    case 'C':
    case 'E':
    case 'I':
    case 'J':
    case 'V':
    case 'X':
    case 'Z':
        return true;
    default:
        return false;
    }
}

KeyDownDecision DecideKeyDown(const KeyMap& keyMap, int vk, int modifiers) {
    KeyDownDecision decision;
    decision.relabelModifiers = modifiers;
    decision.interceptedTag = InterceptedTagForKey(vk, modifiers);
    // Tested before the key's own lookup, so an intercepted key leaves command at 0 and cannot run
    // twice.
    if (decision.interceptedTag != 0) {
        decision.consume = true;
        return decision;
    }
    if (IsInterceptedKey(vk, modifiers)) return decision; // Alt+F10: nothing
    decision.keyCode = ComposeKeyCode(vk, modifiers);
    // Code 0 means no valid key, so the map is not consulted and command stays 0.
    if (decision.keyCode != 0) decision.command = keyMap[decision.keyCode];
    return decision;
}

void RunInterceptedKey(const HandlerRegistry& handlers, const KeyMap& keyMap, int tag) {
    std::uint16_t code = InterceptedKeyCode(tag);
    if (code != 0) RunCommand(handlers, keyMap[code]);
}

void RunFunctionKey(const HandlerRegistry& handlers, const KeyMap& keyMap, int n, int modifiers,
                    bool leftButton) {
    if (!leftButton) return;
    std::uint16_t code = FunctionKeyCode(n, modifiers);
    if (code != 0) RunCommand(handlers, keyMap[code]);
}

} // namespace pcorn
