// Translation of Qt keys into the virtual-key codes of the key map.
#include "platform/KeyTranslate.h"
#include "platform/X11Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace pcorn {
namespace {

TEST(KeyTranslate, KeysGiveTheirVirtualKeyCodes) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int vk;
    } cases[] = {
        {Qt::Key_A, none, 0x41},
        {Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier, 0x5A},
        {Qt::Key_0, none, 0x30},
        {Qt::Key_9, Qt::ControlModifier, 0x39},
        {Qt::Key_0, keypad, 0x60},
        {Qt::Key_9, keypad, 0x69},
        {Qt::Key_F1, none, 0x70},
        {Qt::Key_F12, Qt::AltModifier, 0x7B},
        {Qt::Key_F24, none, 0x87},
        {Qt::Key_Backspace, none, 0x08},
        {Qt::Key_Tab, none, 0x09},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {Qt::Key_Return, none, 0x0D},
        {Qt::Key_Enter, keypad, 0x0D},
        {Qt::Key_Escape, none, 0x1B},
        {Qt::Key_Space, none, 0x20},
        {Qt::Key_PageUp, none, 0x21},
        {Qt::Key_PageDown, none, 0x22},
        {Qt::Key_End, none, 0x23},
        {Qt::Key_Home, keypad, 0x24},
        {Qt::Key_Left, none, 0x25},
        {Qt::Key_Up, none, 0x26},
        {Qt::Key_Right, none, 0x27},
        {Qt::Key_Down, Qt::ControlModifier, 0x28},
        {Qt::Key_Insert, none, 0x2D},
        {Qt::Key_Delete, none, 0x2E},
        {Qt::Key_Shift, Qt::ShiftModifier, 0x10},
        {Qt::Key_Control, Qt::ControlModifier, 0x11},
        {Qt::Key_Alt, Qt::AltModifier, 0x12},
        {Qt::Key_CapsLock, none, 0x14},
        // Symbols: one code per JIS key, shifted or not.
        {Qt::Key_Minus, none, 0xBD},
        {Qt::Key_Equal, Qt::ShiftModifier, 0xBD},
        {Qt::Key_Slash, none, 0xBF},
        {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
        {Qt::Key_Semicolon, none, 0xBB},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
        {Qt::Key_Comma, none, 0xBC},
        {Qt::Key_Less, Qt::ShiftModifier, 0xBC},
        {Qt::Key_Period, none, 0xBE},
        {Qt::Key_Greater, Qt::ShiftModifier, 0xBE},
        {Qt::Key_Colon, none, 0xBA},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 0xBA},
        {Qt::Key_At, none, 0xC0},
        {Qt::Key_BracketLeft, none, 0xDB},
        {Qt::Key_BracketRight, none, 0xDD},
        {Qt::Key_Backslash, none, 0xDC},
        {Qt::Key_Bar, Qt::ShiftModifier, 0xDC},
        {Qt::Key_AsciiCircum, none, 0xDE},
        {Qt::Key_Underscore, Qt::ShiftModifier, 0xE2},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 0x32},
        // Keypad operators differ from the main keyboard's symbols.
        {Qt::Key_Plus, keypad, 0x6B},
        {Qt::Key_Minus, keypad, 0x6D},
        {Qt::Key_Asterisk, keypad, 0x6A},
        {Qt::Key_Slash, keypad, 0x6F},
        {Qt::Key_Period, keypad, 0x6E},
        // Keys without a code.
        {Qt::Key_Meta, Qt::MetaModifier, 0},
        {Qt::Key_VolumeUp, none, 0},
        {Qt::Key_unknown, none, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.modifiers, 0), c.vk) << std::hex << c.qtKey;
}

TEST(KeyTranslate, SymbolKeysTakeTheCodeTheirLayoutGivesThem) {
    const struct {
        const char* layout;
        KeySymbols key;
        int vk;
    } cases[] = {
        {"us", {U'-', U'_'}, 0xBD},   {"us", {U'=', U'+'}, 0xBB},
        {"us", {U';', U':'}, 0xBA},   {"us", {U'\'', U'"'}, 0xDE},
        {"us", {U'`', U'~'}, 0xC0},   {"us", {U'[', U'{'}, 0xDB},
        {"us", {U']', U'}'}, 0xDD},   {"us", {U'\\', U'|'}, 0xDC},
        {"us", {U',', U'<'}, 0xBC},   {"us", {U'.', U'>'}, 0xBE},
        {"us", {U'/', U'?'}, 0xBF},   {"jp", {U'-', U'='}, 0xBD},
        {"jp", {U'^', U'~'}, 0xDE},   {"jp", {U'@', U'`'}, 0xC0},
        {"jp", {U';', U'+'}, 0xBB},   {"jp", {U':', U'*'}, 0xBA},
        {"jp", {U'\\', U'_'}, 0xE2},  {"jp", {U'\u00A5', U'|'}, 0xDC},
        {"jp", {U'\\', U'|'}, 0xDC},  {"jp", {U'/', U'?'}, 0xBF},
        {"de", {U'+', U'*'}, 0xBB},   {"de", {U'<', U'>'}, 0xE2},
        {"de", {U'7', U'/'}, 0x37},   {"fr", {U'&', U'1'}, 0x31},
        {"fr", {U';', U'.'}, 0xBE},   {"fr", {U':', U'/'}, 0xBF},
        {"fr", {U'\u00F9', U'%'}, 0}, {"none", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromSymbols(c.key), c.vk)
            << c.layout << " " << std::hex << unsigned(c.key.plain) << " "
            << unsigned(c.key.shifted);

    // "=" on a US keyboard is the key of "+", on a JIS keyboard the key of
    // "-"; the JIS table stands in where the layout cannot be read.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, Qt::NoModifier, '=', {U'=', U'+'}), 0xBB);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Plus, Qt::ShiftModifier, '+', {U'=', U'+'}), 0xBB);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, Qt::ShiftModifier, '=', {U'-', U'='}), 0xBD);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, Qt::NoModifier, '='), 0xBD);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Semicolon, Qt::NoModifier, ';', {U';', U':'}), 0xBA);
    // Letters, digits and the keypad do not depend on the symbols.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Q, Qt::NoModifier, 'q', {U'a', U'A'}), 0x51);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Plus, Qt::KeypadModifier, '+', {U'+', U'+'}), 0x6B);
    // A key whose symbols fit no rule keeps its table code.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Colon, Qt::NoModifier, ':', {U'\u00F6', U'\u00D6'}),
              0xBA);
}

TEST(KeyTranslate, EventsIgnoreTheirText) {
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(VirtualKeyFromQt(&ctrlA), 0x41);
    QKeyEvent shiftF3(QEvent::KeyPress, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(VirtualKeyFromQt(&shiftF3), 0x72);
    QKeyEvent keypad5(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(VirtualKeyFromQt(&keypad5), 0x65);
    // A key Qt does not know falls back on a Latin keysym only.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_unknown, Qt::NoModifier, 'q'), 0x51);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_unknown, Qt::NoModifier, 0x4C1), 0);
    EXPECT_EQ(VirtualKeyFromQt(nullptr), 0);
}

TEST(KeyTranslate, ModifierFlags) {
    EXPECT_EQ(ModifiersFromQt(Qt::NoModifier), 0);
    EXPECT_EQ(ModifiersFromQt(Qt::ShiftModifier), 1);
    EXPECT_EQ(ModifiersFromQt(Qt::AltModifier), 2);
    EXPECT_EQ(ModifiersFromQt(Qt::ControlModifier), 4);
    EXPECT_EQ(ModifiersFromQt(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                              Qt::KeypadModifier | Qt::MetaModifier),
              7);
}

TEST(KeyTranslate, CapsLockAndLayoutUnknownOffscreen) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs offscreen";
    EXPECT_FALSE(CapsLockOn());
    KeySymbols none = LayoutSymbols(21, 0);
    EXPECT_EQ(none.plain, 0u);
    EXPECT_EQ(none.shifted, 0u);
}

// The symbols one key code has in the X server's keyboard map, and a way to
// give it others; the old ones are put back at the end of the test.
class X11KeyCode {
public:
    X11KeyCode(xcb_connection_t* c, xcb_keycode_t code) : c_(c), code_(code) {
        xcb_get_keyboard_mapping_reply_t* reply =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
        if (reply == nullptr) return;
        perKey_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        old_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
    }
    ~X11KeyCode() {
        if (!old_.empty()) set(old_);
    }
    bool valid() const { return perKey_ >= 2; }
    void set(std::vector<xcb_keysym_t> syms) {
        syms.resize(perKey_, 0);
        xcb_change_keyboard_mapping(c_, 1, code_, perKey_, syms.data());
        xcb_flush(c_);
    }

private:
    xcb_connection_t* c_;
    xcb_keycode_t code_;
    std::uint8_t perKey_ = 0;
    std::vector<xcb_keysym_t> old_;
};

// Processes the window system's events until the key code has the symbols
// asked for, or two seconds have passed.
KeySymbols WaitForSymbols(quint32 code, char32_t plain) {
    QElapsedTimer clock;
    clock.start();
    KeySymbols now = LayoutSymbols(code, 0);
    while (now.plain != plain && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        now = LayoutSymbols(code, 0);
    }
    return now;
}

// Under X the symbol keys take their code from the server's keyboard map,
// and a changed map (another layout loaded) is read again: the same key
// code is "=" "+" on a US keyboard and "^" "~" on a JIS keyboard.
TEST(KeyTranslate, OnX11SymbolKeysFollowTheServersKeyboardMap) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs QT_QPA_PLATFORM=xcb";
    xcb_connection_t* c = QtXcbConnection();
    ASSERT_NE(c, nullptr);
    constexpr xcb_keycode_t kCode = 21; // the key right of "0" on a PC keyboard
    X11KeyCode key(c, kCode);
    ASSERT_TRUE(key.valid());

    key.set({'=', '+'});
    KeySymbols us = WaitForSymbols(kCode, U'=');
    EXPECT_EQ(us.plain, U'=');
    EXPECT_EQ(us.shifted, U'+');
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, Qt::NoModifier, '=', us), 0xBB);

    key.set({'^', '~'});
    KeySymbols jp = WaitForSymbols(kCode, U'^');
    EXPECT_EQ(jp.plain, U'^');
    EXPECT_EQ(jp.shifted, U'~');
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_AsciiCircum, Qt::NoModifier, '^', jp), 0xDE);
    EXPECT_FALSE(CapsLockOn());
}

} // namespace
} // namespace pcorn
