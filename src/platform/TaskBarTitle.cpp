/*
 * Gives a title to Qt and, where Qt runs on X11, also writes it to the window's own properties.
 * The setter passes Qt's connection to the writer, which looks up the atoms, picks an encoding and
 * queues both changes before one flush. No atom is cached, so each write asks the server again.
 */
#include "platform/TaskBarTitle.h"

#include "platform/X11Connection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace pcorn {

namespace {

// Blocks for the server's reply, which xcb allocates and the caller must free. A failed request
// gives XCB_ATOM_NONE, which makes Write skip that property.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void Write(xcb_connection_t* connection, std::uint32_t window, xcb_atom_t property, xcb_atom_t type,
           const QByteArray& bytes) {
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.constData());
}

} // namespace

IconNameValue IconNameFor(const QString& title) {
    // One character above U+00FF switches the whole title: "é" alone is the single byte E9, but
    // "éか" becomes five bytes of UTF-8.
    for (QChar c : title)
        if (c.unicode() > 0xFF) return {true, title.toUtf8()};
    return {false, title.toLatin1()};
}

void WriteX11IconName(xcb_connection_t* connection, std::uint32_t window, const QString& title) {
    if (!connection || window == 0) return;
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const IconNameValue icon = IconNameFor(title);
    Write(connection, window, XCB_ATOM_WM_ICON_NAME, icon.utf8 ? utf8 : xcb_atom_t(XCB_ATOM_STRING),
          icon.bytes);
    Write(connection, window, Atom(connection, "_NET_WM_ICON_NAME"), utf8, title.toUtf8());
    // Property changes are only queued until the flush sends them.
    xcb_flush(connection);
}

void SetTaskBarTitle(QWidget* window, const QString& title) {
    window->setWindowIconText(title);
    // internalWinId is 0 until the native window exists; asking for winId
    // would make it early.
    if (xcb_connection_t* connection = QtXcbConnection())
        WriteX11IconName(connection, static_cast<std::uint32_t>(window->internalWinId()), title);
}

} // namespace pcorn
