// The icon provider of the file dialogs: the toolkit's icons, with the type
// column in the user's language instead of the toolkit's English names
// ("Folder", "txt File"): "フォルダー" for a folder, and for a file the
// description of its type in the system's MIME database, which comes in the
// language of the default locale. Used by SharedDialogs.
#pragma once

#include <QFileIconProvider>

class FileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};
