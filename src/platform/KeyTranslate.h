// Translation of Qt key events into Windows virtual-key codes, the codes
// the key map and the key file PCORN.KEY are written in.
//
// Letters and digits give their ASCII codes whatever the event's text
// (Shift, Ctrl or Caps Lock do not change them). A symbol key takes the
// code that the active keyboard layout gives the physical key, one code per
// key, so a shifted symbol has the code of the key that bears it: the
// symbols the layout puts on the key decide (see VirtualKeyFromSymbols),
// read from the X server on xcb. Where the layout cannot be read
// (offscreen, Wayland) or gives no code, the symbol takes the code of the
// Japanese (JIS) key that bears it:
//
//   key (unshifted / shifted)   code   Windows name
//   -  =                        0xBD   VK_OEM_MINUS
//   ^  ~                        0xDE   VK_OEM_7
//   \  |  (yen key)             0xDC   VK_OEM_5
//   @  `                        0xC0   VK_OEM_3
//   [  {                        0xDB   VK_OEM_4
//   ;  +                        0xBB   VK_OEM_PLUS
//   :  *                        0xBA   VK_OEM_1
//   ]  }                        0xDD   VK_OEM_6
//   ,  <                        0xBC   VK_OEM_COMMA
//   .  >                        0xBE   VK_OEM_PERIOD
//   /  ?                        0xBF   VK_OEM_2
//   _  (ro key, shifted)        0xE2   VK_OEM_102
//   1..9 shifted: ! " # $ % & ' ( )   0x31..0x39
//
// On the numeric keypad (Qt::KeypadModifier) the digits give 0x60..0x69
// and * + - . / give 0x6A, 0x6B, 0x6D, 0x6E, 0x6F. Keys without a code
// give 0.
#pragma once

#include "commands/KeyNames.h"

#include <Qt>
#include <QtGlobal>

#include <vector>

class QKeyEvent;

namespace pcorn {

// The symbols a physical key bears at its first two shift levels in a
// keyboard layout, as Latin-1 code points (0: none, or a symbol outside
// Latin-1).
struct KeySymbols {
    char32_t plain = 0;
    char32_t shifted = 0;
};

// The virtual-key code of the symbol key that bears these symbols, after
// the way the Windows layouts name their keys; the first rule that fits
// decides, looking at both symbols:
//   a digit                       its code 0x30..0x39 (digit row of a
//                                 layout with symbols unshifted there)
//   + , - .                       0xBB 0xBC 0xBD 0xBE, the key with that
//                                 symbol in every layout
//   /                             0xBF
//   ; or :                        0xBA
//   ` or @                        0xC0
//   [  ]                          0xDB  0xDD
//   ' or ^                        0xDE
//   \ with _ shifted (JIS ro key) 0xE2
//   \ or yen                      0xDC
//   <                             0xE2 (the extra key of ISO keyboards)
// So "=" is 0xBB on a US layout ("=" and "+" on one key) and 0xBD on a JIS
// layout ("-" and "="). 0 when no rule fits.
int VirtualKeyFromSymbols(KeySymbols key);

// The symbols the active layout puts on the key with this platform scan
// code (the X key code on xcb), in the layout group that nativeModifiers
// (the X event state) selects, or the first group when that one gives no
// code (a kana group, for instance). Both 0 where the layout cannot be
// read.
KeySymbols LayoutSymbols(quint32 nativeScanCode, quint32 nativeModifiers);

// The names of the symbol keys (virtual-key codes 0xBA and above) for the
// symbols of a layout's keys: each code is named by the character that the
// first key giving it (VirtualKeyFromSymbols) bears unshifted. A code no key
// gives, or whose key bears nothing unshifted, has no name.
SymbolKeyNames SymbolKeyNamesOf(const std::vector<KeySymbols>& keys);

// The names of the symbol keys in the active layout (in its layout group in
// use, as LayoutSymbols reads a key), so that a name stands for the code the
// key's press gives. The JIS names where the layout cannot be read.
SymbolKeyNames LayoutSymbolKeyNames();

// The virtual-key code of a key event (0 when the key has none).
int VirtualKeyFromQt(const QKeyEvent* event);

// The same from the event's parts. nativeVirtualKey is the platform's own
// key value (the X keysym on xcb and Wayland); it is consulted only when Qt
// does not know the key, to find a Latin letter or digit. layout holds the
// symbols of the key in the active layout (LayoutSymbols); for any key that
// is not a letter, digit, function, named or keypad key, the code they give
// wins over the JIS table.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey,
                        KeySymbols layout = {});

// The modifier flags of the key map's rules: Shift 1, Alt 2, Ctrl 4.
int ModifiersFromQt(Qt::KeyboardModifiers modifiers);

// True when Caps Lock is toggled on. Read from the X server on xcb; false
// where the platform cannot tell (offscreen, Wayland).
bool CapsLockOn();

} // namespace pcorn
