// The title a window shows in the desktop's task bar and window lists (its
// icon name, in X11 terms), which may differ from its caption.
//
// On X11 a window carries it in two properties: WM_ICON_NAME (the ICCCM
// one, read by older task bars and by window managers for iconified
// windows) and _NET_WM_ICON_NAME (read by newer ones). Qt passes a
// widget's icon text to neither reliably, so both are written here through
// Qt's xcb connection. Wayland has no icon name: there the task bar shows
// the window's caption and groups windows by their desktop entry.
//
// Used by the main window for its file name + " - Pennacorn" title.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace pcorn {

// Sets the icon text of window and, on X11, both icon-name properties of
// its native window. Before the native window exists only the icon text is
// kept: call again when it has been made (QEvent::WinIdChange).
void SetTaskBarTitle(QWidget* window, const QString& title);

// The value of WM_ICON_NAME for a title: text that Latin-1 can hold as
// type STRING in Latin-1, any other (kana, kanji) as UTF8_STRING in UTF-8.
// (_NET_WM_ICON_NAME is always UTF8_STRING.)
struct IconNameValue {
    bool utf8 = false;
    QByteArray bytes;
};
IconNameValue IconNameFor(const QString& title);

// Writes WM_ICON_NAME and _NET_WM_ICON_NAME of the X window on
// connection, and flushes. Does nothing without a connection or a window.
void WriteX11IconName(xcb_connection_t* connection, std::uint32_t window, const QString& title);

} // namespace pcorn
