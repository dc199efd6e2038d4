#include "platform/KeyTranslate.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace pcorn {

namespace {

struct KeyCode {
    int qtKey;
    int vk;
};

// Keys other than letters, digits and function keys.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},  {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E}, {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_CapsLock, 0x14},
};

// Symbols, by the JIS key that bears them (see the table in the header).
constexpr KeyCode kSymbolKeys[] = {
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Equal, 0xBD},      {Qt::Key_AsciiCircum, 0xDE},
    {Qt::Key_AsciiTilde, 0xDE},   {Qt::Key_Backslash, 0xDC},  {Qt::Key_yen, 0xDC},
    {Qt::Key_Bar, 0xDC},          {Qt::Key_At, 0xC0},         {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_Semicolon, 0xBB},
    {Qt::Key_Plus, 0xBB},         {Qt::Key_Colon, 0xBA},      {Qt::Key_Asterisk, 0xBA},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},         {Qt::Key_Period, 0xBE},     {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},   {Qt::Key_Underscore, 0xE2},
    {Qt::Key_Exclam, 0x31},       {Qt::Key_QuoteDbl, 0x32},   {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},       {Qt::Key_Percent, 0x35},    {Qt::Key_Ampersand, 0x36},
    {Qt::Key_Apostrophe, 0x37},   {Qt::Key_ParenLeft, 0x38},  {Qt::Key_ParenRight, 0x39},
};

// Operators of the numeric keypad.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

template <std::size_t N> int lookUp(const KeyCode (&table)[N], int qtKey) {
    for (const KeyCode& key : table)
        if (key.qtKey == qtKey) return key.vk;
    return 0;
}

// Latin letters and digits of a platform keysym (X keysyms equal Latin-1).
int vkFromKeysym(quint32 keysym) {
    if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 'a' + 'A');
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
        return static_cast<int>(keysym);
    return 0;
}

} // namespace

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? 0x60 : 0x30) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    if (int vk = lookUp(kNamedKeys, qtKey)) return vk;
    if (keypad)
        if (int vk = lookUp(kKeypadKeys, qtKey)) return vk;
    if (int vk = lookUp(kSymbolKeys, qtKey)) return vk;
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return vkFromKeysym(nativeVirtualKey);
    return 0;
}

int VirtualKeyFromQt(const QKeyEvent* event) {
    if (event == nullptr) return 0;
    return VirtualKeyFromQtKey(event->key(), event->modifiers(), event->nativeVirtualKey());
}

int ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) flags |= 1;
    if (modifiers.testFlag(Qt::AltModifier)) flags |= 2;
    if (modifiers.testFlag(Qt::ControlModifier)) flags |= 4;
    return flags;
}

} // namespace pcorn

// The Caps Lock state comes from the X server's keyboard extension. libX11
// is already loaded by Qt's xcb platform plugin; its function is looked up
// at run time, so the program needs no link to X11 of its own and runs
// unchanged on platforms without it. The X headers come last: their macros
// (Bool, Status, KeyPress...) would clash with Qt's names.
#if __has_include(<X11/XKBlib.h>) && __has_include(<dlfcn.h>) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <dlfcn.h>
#include <qguiapplication_platform.h>
#define PCORN_CAPS_FROM_X11 1
#endif

namespace pcorn {

bool CapsLockOn() {
#ifdef PCORN_CAPS_FROM_X11
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return false;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return false;

    using GetState = Status (*)(Display*, unsigned int, XkbStatePtr);
    static const GetState getState = []() -> GetState {
        void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) lib = ::dlopen("libX11.so.6", RTLD_LAZY);
        return lib != nullptr ? reinterpret_cast<GetState>(::dlsym(lib, "XkbGetState")) : nullptr;
    }();
    if (getState == nullptr) return false;
    XkbStateRec state{};
    if (getState(display, XkbUseCoreKbd, &state) != Success) return false;
    return (state.locked_mods & LockMask) != 0;
#else
    return false;
#endif
}

} // namespace pcorn
