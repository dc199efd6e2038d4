#include "ui/FileTypeNames.h"

#include <QFileInfo>
#include <QMimeDatabase>

QString FileTypeNames::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("フォルダー");
    // Called for each file the dialog lists, on its gathering thread
    // (QMimeDatabase may be used from any thread). The name decides first,
    // so a folder of many files is not read through; only a name that says
    // nothing has its contents looked at.
    const QMimeDatabase mime;
    QMimeType found = mime.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    if (found.isDefault() && info.isFile())
        found = mime.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    const QString comment = found.comment();
    return comment.isEmpty() ? QFileIconProvider::type(info) : comment;
}
