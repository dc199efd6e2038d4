// The site find's dialog "サイト内検索": the word, the site's top folder and
// the file pattern. The entries stay from one use to the next; the find
// command reads Word, Folder and Pattern after OK.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TdlgSiteFind : public QDialog {
    Q_OBJECT

public:
    explicit TdlgSiteFind(QWidget* parent = nullptr);

    // Shows the dialog; the folder edit gets folder when it is empty. On OK
    // stores the entries and returns true. OK is offered only while a word
    // and a folder are given.
    bool Execute(const QString& folder);

    QString Word;
    QString Folder;
    QString Pattern;

    QLineEdit* edtWord;
    QLineEdit* edtFolder;
    QPushButton* btnFolder;
    QLineEdit* edtPattern;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void updateOk();
};
