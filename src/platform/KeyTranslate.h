// Translation of Qt key events into Windows virtual-key codes, the codes
// the key map and the key file PCORN.KEY are written in.
//
// Letters and digits give their ASCII codes whatever the event's text
// (Shift, Ctrl or Caps Lock do not change them). Symbol keys take the codes
// a Japanese (JIS) keyboard gives them on Windows, one code per physical
// key, so a shifted symbol has the code of the key that bears it:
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

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace pcorn {

// The virtual-key code of a key event (0 when the key has none).
int VirtualKeyFromQt(const QKeyEvent* event);

// The same from the event's parts. nativeVirtualKey is the platform's own
// key value (the X keysym on xcb and Wayland); it is consulted only when Qt
// does not know the key, to find a Latin letter or digit.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey);

// The modifier flags of the key map's rules: Shift 1, Alt 2, Ctrl 4.
int ModifiersFromQt(Qt::KeyboardModifiers modifiers);

// True when Caps Lock is toggled on. Read from the X server on xcb; false
// where the platform cannot tell (offscreen, Wayland).
bool CapsLockOn();

} // namespace pcorn
