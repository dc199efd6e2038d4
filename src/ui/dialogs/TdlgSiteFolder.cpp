/*
 * Builds the labelled folder edit with its browse button in a caller's grid and returns both
 * pointers, which the caller keeps as its own members.
 */
#include "ui/dialogs/TdlgSiteFolder.h"

#include "ui/dialogs/DialogCommon.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {

FolderRow AddFolderRow(QGridLayout* grid, QWidget* parent, int row) {
    FolderRow r;
    r.edit = new QLineEdit(parent);
    r.edit->setObjectName(QStringLiteral("edtFolder"));
    r.edit->setMinimumWidth(320);
    r.button = AddBrowseButton(parent, "btnFolder");
    grid->addWidget(BuddyLabel(QStringLiteral("フォルダ(&F):"), r.edit, parent), row, 0);
    grid->addWidget(r.edit, row, 1);
    grid->addWidget(r.button, row, 2);
    // The pointer is copied for the lambda because r is gone by the time the button is clicked.
    QLineEdit* edit = r.edit;
    QObject::connect(r.button, &QPushButton::clicked, parent, [edit, parent] {
        QString chosen = QFileDialog::getExistingDirectory(parent, QStringLiteral("フォルダの選択"),
                                                           edit->text());
        // A cancelled chooser returns an empty string, and the typed folder stays. Otherwise
        // setText emits textChanged, which lets the owning dialog update its OK button.
        if (!chosen.isEmpty()) edit->setText(chosen);
    });
    return r;
}

} // namespace dialogs
