/*
 * Stores three names in Qt's static application properties, which can be set before the
 * application object exists.
 */
#include "ui/AppIdentity.h"

#include <QGuiApplication>

namespace pcorn {

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Pennacorn"));
    QCoreApplication::setOrganizationName(QStringLiteral("Wendmoor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pcorn"));
}

} // namespace pcorn
