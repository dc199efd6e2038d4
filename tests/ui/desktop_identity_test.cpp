// What the desktop sees of the program: its names, the captions of its
// windows and the main window's task-bar title. The X11 cases run where an
// X server is at hand (the ones that read Qt's own windows only with
// QT_QPA_PLATFORM=xcb) and are skipped elsewhere.
#include "MainWindowFixture.h"

#include "platform/TaskBarTitle.h"
#include "ui/AppIdentity.h"

#include <QDialog>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace pcorn;

namespace {

// Puts the application's names back after a test changed them.
struct SavedNames {
    // The initialisers copy the names when the object is made, so it must be declared before
    // SetApplicationIdentity(), or the test would save and restore the changed names.
    QString name = QCoreApplication::applicationName();
    QString organisation = QCoreApplication::organizationName();
    QString desktop = QGuiApplication::desktopFileName();
    // Runs on leaving the test body, also when a failed ASSERT returns early, so the names don't
    // leak into later tests of the same process.
    ~SavedNames() {
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setOrganizationName(organisation);
        QGuiApplication::setDesktopFileName(desktop);
    }
};

// Waits for the server's answer. The 0 makes the server create a name it doesn't know, so
// XCB_ATOM_NONE comes back only when the request fails. The reply is the caller's to free, and
// free() accepts null.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A text property of an X window: its type's atom and its bytes.
struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
};
// The length 4096 counts 32-bit units, so a value is cut after 16384 bytes. A window without the
// property answers with type None and no bytes, which gives the same Property as a failed request.
// QByteArray copies the bytes before the reply is freed.
Property Read(xcb_connection_t* c, std::uint32_t window, xcb_atom_t property) {
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    Property p;
    if (reply) {
        p.type = reply->type;
        p.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                             xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return p;
}

// Gives null when Qt runs on a platform plugin other than X11. The connection belongs to Qt and
// must not be disconnected by the caller.
xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

TEST(ApplicationIdentity, NamesTheProgramWithoutADisplayName) {
    SavedNames saved;
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pennacorn"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Wendmoor"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("pcorn"));
    // A display name of its own would be appended to every caption; without
    // one, the display name follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
}

TEST(TaskBarTitle, LatinOneTextAsStringOtherTextAsUtf8) {
    IconNameValue plain = IconNameFor(QStringLiteral("index.htm - Pennacorn"));
    EXPECT_FALSE(plain.utf8);
    EXPECT_EQ(plain.bytes, QByteArray("index.htm - Pennacorn"));
    IconNameValue latin = IconNameFor(QStringLiteral("caf\u00e9.htm - Pennacorn"));
    EXPECT_FALSE(latin.utf8);
    // U+00E9 becomes the single byte E9, where UTF-8 would need C3 A9. The dot ends the hex escape
    // in the literal.
    EXPECT_EQ(latin.bytes, QByteArray("caf\xe9.htm - Pennacorn"));
    const QString japanese = QStringLiteral("ﾃｽﾄ.htm (更新) - Pennacorn");
    IconNameValue wide = IconNameFor(japanese);
    EXPECT_TRUE(wide.utf8);
    EXPECT_EQ(wide.bytes, japanese.toUtf8());
}

TEST(TaskBarTitle, WritesBothIconNamesOfAnXWindow) {
    // xcb_connect() never returns null: failure shows in the error state, and even a failed
    // connection must be disconnected to free it.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        GTEST_SKIP() << "no X server";
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING"), netIconName = Atom(c, "_NET_WM_ICON_NAME");

    const QString japanese = QStringLiteral("ﾃｽﾄ.htm (更新) - Pennacorn");
    WriteX11IconName(c, window, japanese);
    // The server handles the requests of one connection in order, so these reads see the write
    // above without an explicit sync.
    Property icccm = Read(c, window, XCB_ATOM_WM_ICON_NAME), net = Read(c, window, netIconName);
    EXPECT_EQ(icccm.type, utf8);
    EXPECT_EQ(icccm.bytes, japanese.toUtf8());
    EXPECT_EQ(net.type, utf8);
    EXPECT_EQ(net.bytes, japanese.toUtf8());

    // The second title must replace the first, not be appended to it, and the type of WM_ICON_NAME
    // goes from UTF8_STRING to STRING because this text fits Latin-1.
    WriteX11IconName(c, window, QStringLiteral("a.htm - Pennacorn"));
    icccm = Read(c, window, XCB_ATOM_WM_ICON_NAME);
    EXPECT_EQ(icccm.type, XCB_ATOM_STRING);
    EXPECT_EQ(icccm.bytes, QByteArray("a.htm - Pennacorn"));
    EXPECT_EQ(Read(c, window, netIconName).bytes, QByteArray("a.htm - Pennacorn"));

    xcb_destroy_window(c, window);
    xcb_disconnect(c);
}

TEST_F(MainWindowTest, OnX11TheDesktopSeesTheCaptionsAndTheTaskBarTitleExactly) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs QT_QPA_PLATFORM=xcb";
    SavedNames saved;
    SetApplicationIdentity();
    const std::string file = path("Index.htm");
    WriteFileAtomic(file, "<HTML>\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    QApplication::processEvents();
    // Reading over Qt's own connection puts the reads behind the requests Qt has already queued
    // there.
    xcb_connection_t* c = QtConnection();
    ASSERT_NE(c, nullptr);
    const auto id = static_cast<std::uint32_t>(w.winId());
    const QByteArray title = "index.htm - Pennacorn";
    EXPECT_EQ(Read(c, id, XCB_ATOM_WM_ICON_NAME).bytes, title);
    EXPECT_EQ(Read(c, id, Atom(c, "_NET_WM_ICON_NAME")).bytes, title);
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    EXPECT_EQ(Read(c, id, netName).bytes, w.windowTitle().toUtf8());

    // A dialog's caption is its own, with nothing appended.
    QDialog dialog(&w);
    dialog.setWindowTitle(QStringLiteral("マーカーの設定"));
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(QString::fromUtf8(Read(c, static_cast<std::uint32_t>(dialog.winId()), netName).bytes),
              QStringLiteral("マーカーの設定"));
}
