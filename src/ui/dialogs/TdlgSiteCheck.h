// The site link check's dialog "サイトのリンク検査": asks for the site's top
// folder. The check command reads Folder after OK.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TdlgSiteCheck : public QDialog {
    Q_OBJECT

public:
    explicit TdlgSiteCheck(QWidget* parent = nullptr);

    // Shows the dialog with folder in its edit; on OK stores Folder and
    // returns true. OK is offered only while a folder is named.
    bool Execute(const QString& folder);

    QString Folder;

    QLineEdit* edtFolder;
    QPushButton* btnFolder;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
