/*
 * Reaches the X11 connection through the running application's native interface; Qt keeps
 * ownership, so callers must not disconnect it.
 */
#include "platform/X11Connection.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <qguiapplication_platform.h>
#endif

namespace pcorn {

xcb_connection_t* QtXcbConnection() {
#if QT_CONFIG(xcb)
    // Null too for a QCoreApplication without a GUI.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

} // namespace pcorn
