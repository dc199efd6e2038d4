#include "platform/KeyTranslate.h"

#include "platform/X11Connection.h"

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

// The rules of VirtualKeyFromSymbols, in order (see the header).
struct SymbolCode {
    char32_t symbol;
    int vk;
};
constexpr SymbolCode kSymbolCodes[] = {
    {U'+', 0xBB}, {U',', 0xBC},  {U'-', 0xBD}, {U'.', 0xBE}, {U'/', 0xBF},
    {U';', 0xBA}, {U':', 0xBA},  {U'`', 0xC0}, {U'@', 0xC0}, {U'[', 0xDB},
    {U']', 0xDD}, {U'\'', 0xDE}, {U'^', 0xDE},
};

} // namespace

int VirtualKeyFromSymbols(KeySymbols key) {
    const char32_t both[] = {key.plain, key.shifted};
    auto bears = [&](char32_t c) { return both[0] == c || both[1] == c; };
    for (char32_t c : both)
        if (c >= U'0' && c <= U'9') return static_cast<int>(c);
    for (const SymbolCode& rule : kSymbolCodes)
        if (bears(rule.symbol)) return rule.vk;
    if (key.plain == U'\\' && key.shifted == U'_') return 0xE2;
    if (bears(U'\\') || bears(U'\u00A5')) return 0xDC;
    if (bears(U'<')) return 0xE2;
    return 0;
}

SymbolKeyNames SymbolKeyNamesOf(const std::vector<KeySymbols>& keys) {
    SymbolKeyNames names;
    // The extra key of ISO keyboards ("<" unshifted) gets 0xE2 by the last
    // rule only, so it names that code only where no other key gives it: X
    // lists it in Japanese layouts too, where the ro key is 0xE2.
    for (bool isoKey : {false, true}) {
        for (const KeySymbols& key : keys) {
            if ((key.plain == U'<') != isoKey) continue;
            const int vk = VirtualKeyFromSymbols(key);
            // Letters and digits are named by their codes; a blank is no name.
            if (vk < 0xBA || key.plain <= U' ' || key.plain == 0x7F) continue;
            std::string& name = names[static_cast<std::size_t>(vk)];
            if (name.empty()) name = QString(QChar(key.plain)).toStdString();
        }
    }
    return names;
}

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey,
                        KeySymbols layout) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? 0x60 : 0x30) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    if (int vk = lookUp(kNamedKeys, qtKey)) return vk;
    if (keypad)
        if (int vk = lookUp(kKeypadKeys, qtKey)) return vk;
    if (!keypad)
        if (int vk = VirtualKeyFromSymbols(layout)) return vk;
    if (int vk = lookUp(kSymbolKeys, qtKey)) return vk;
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return vkFromKeysym(nativeVirtualKey);
    return 0;
}

int VirtualKeyFromQt(const QKeyEvent* event) {
    if (event == nullptr) return 0;
    const int key = event->key();
    // Only keys that reach the symbol rules ask the layout (a round trip to
    // the X server).
    const bool plainKey = (key >= Qt::Key_0 && key <= Qt::Key_9) ||
                          (key >= Qt::Key_A && key <= Qt::Key_Z) ||
                          (key >= Qt::Key_F1 && key <= Qt::Key_F24) || lookUp(kNamedKeys, key) != 0;
    KeySymbols layout;
    if (!plainKey && !event->modifiers().testFlag(Qt::KeypadModifier))
        layout = LayoutSymbols(event->nativeScanCode(), event->nativeModifiers());
    return VirtualKeyFromQtKey(key, event->modifiers(), event->nativeVirtualKey(), layout);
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
#if QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#endif

namespace pcorn {

namespace {

#ifdef PCORN_CAPS_FROM_X11
// The state of the X server's keyboard extension (locked modifiers, layout
// group). False where it cannot be read.
bool keyboardState(XkbStateRec& state) {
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
    return getState != nullptr && getState(display, XkbUseCoreKbd, &state) == Success;
}
#endif

// The layout group in use (0 to 3); the first where it cannot be read.
[[maybe_unused]] int currentLayoutGroup() {
#ifdef PCORN_CAPS_FROM_X11
    XkbStateRec state{};
    return keyboardState(state) ? state.group & 3 : 0;
#else
    return 0;
#endif
}

} // namespace

bool CapsLockOn() {
#ifdef PCORN_CAPS_FROM_X11
    XkbStateRec state{};
    return keyboardState(state) && (state.locked_mods & LockMask) != 0;
#else
    return false;
#endif
}

#if QT_CONFIG(xcb)
namespace {

// The X server's keyboard map (the keysyms of every key code), read once and
// again only after the server reports that it changed: reading a key's
// symbols at each press would be a round trip to the server on every
// keystroke of a symbol. The layout group in use comes with each event, so
// switching groups needs no new map; loading another layout sends a
// mapping notification (a core one, or the keyboard extension's map or
// new-keyboard notification, which clients of that extension get instead).
class KeyboardMap : public QAbstractNativeEventFilter {
public:
    // The map for the application's connection; nullptr where there is no
    // X connection or the map cannot be read.
    const KeyboardMap* current() {
        xcb_connection_t* connection = QtXcbConnection();
        if (connection == nullptr) return nullptr;
        if (connection != connection_) {
            // A new application (or the first): watch its events.
            connection_ = connection;
            valid_ = false;
            xkbEvent_ = xkbFirstEvent(connection);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        if (!valid_) valid_ = read(connection);
        return valid_ ? this : nullptr;
    }

    // The keysyms of one key code and their count; nullptr outside the map.
    const xcb_keysym_t* key(int code, int& count) const {
        count = perKey_;
        if (code < first_ || perKey_ <= 0) return nullptr;
        const std::size_t at = static_cast<std::size_t>(code - first_) * perKey_;
        return at + perKey_ <= syms_.size() ? syms_.data() + at : nullptr;
    }
    int firstCode() const { return first_; }
    int keyCount() const { return perKey_ > 0 ? static_cast<int>(syms_.size()) / perKey_ : 0; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = e->response_type & 0x7F;
        // The keyboard extension's events carry their own type in the
        // second byte: 0 new keyboard, 1 map changed.
        if (kind == XCB_MAPPING_NOTIFY || (xkbEvent_ != 0 && kind == xkbEvent_ && e->pad0 <= 1))
            valid_ = false;
        return false;
    }

private:
    static std::uint8_t xkbFirstEvent(xcb_connection_t* connection) {
        static constexpr char kName[] = "XKEYBOARD";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
        const std::uint8_t first = reply && reply->present ? reply->first_event : 0;
        std::free(reply);
        return first;
    }

    bool read(xcb_connection_t* connection) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int first = setup->min_keycode;
        const int keys = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(first),
                                     static_cast<std::uint8_t>(keys)),
            nullptr);
        if (reply == nullptr) return false;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int count = xcb_get_keyboard_mapping_keysyms_length(reply);
        syms_.assign(syms, syms + std::max(count, 0));
        perKey_ = reply->keysyms_per_keycode;
        first_ = first;
        std::free(reply);
        return true;
    }

    xcb_connection_t* connection_ = nullptr;
    std::uint8_t xkbEvent_ = 0;
    bool valid_ = false;
    int first_ = 0;
    int perKey_ = 0;
    std::vector<xcb_keysym_t> syms_;
};

KeyboardMap& keyboardMap() {
    static KeyboardMap map;
    return map;
}

// The symbols of one key in a core keyboard map (its count keysyms): level
// 1 and 2 of group 1, then of group 2 (the X server keeps the map in step
// with the active layout). group is the XKB group of the event (0 to 3);
// group 1 stands in where the group asked for gives no code.
KeySymbols symbolsOfKey(const xcb_keysym_t* syms, int count, int group) {
    auto latin1 = [&](int i) -> char32_t {
        // Latin-1 keysyms are their code points.
        if (i >= count) return 0;
        xcb_keysym_t k = syms[i];
        return (k >= 0x20 && k <= 0x7E) || (k >= 0xA0 && k <= 0xFF) ? char32_t(k) : 0;
    };
    KeySymbols symbols;
    if (group == 1) symbols = {latin1(2), latin1(3)};
    if (group != 1 || VirtualKeyFromSymbols(symbols) == 0) symbols = {latin1(0), latin1(1)};
    return symbols;
}

} // namespace
#endif

KeySymbols LayoutSymbols(quint32 nativeScanCode, quint32 nativeModifiers) {
#if QT_CONFIG(xcb)
    const KeyboardMap* map = keyboardMap().current();
    int count = 0;
    const xcb_keysym_t* syms =
        map && nativeScanCode <= 255 ? map->key(static_cast<int>(nativeScanCode), count) : nullptr;
    if (syms == nullptr) return {};
    // Bits 13 and 14 of the event state are the XKB group.
    return symbolsOfKey(syms, count, (nativeModifiers >> 13) & 3);
#else
    (void)nativeScanCode;
    (void)nativeModifiers;
    return {};
#endif
}

SymbolKeyNames LayoutSymbolKeyNames() {
#if QT_CONFIG(xcb)
    const KeyboardMap* map = keyboardMap().current();
    if (map == nullptr) return JisSymbolKeyNames();
    const int group = currentLayoutGroup();
    std::vector<KeySymbols> layout;
    for (int k = 0; k < map->keyCount(); ++k) {
        int count = 0;
        const xcb_keysym_t* syms = map->key(map->firstCode() + k, count);
        layout.push_back(symbolsOfKey(syms, count, group));
    }
    return SymbolKeyNamesOf(layout);
#else
    return JisSymbolKeyNames();
#endif
}

} // namespace pcorn
