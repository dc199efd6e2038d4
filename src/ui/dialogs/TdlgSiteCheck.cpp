/*
 * Runs a one-row modal form that asks for a folder: Execute puts the caller's folder in the edit,
 * and on OK leaves the trimmed text in Folder.
 */
#include "ui/dialogs/TdlgSiteCheck.h"

#include "ui/dialogs/DialogCommon.h"
#include "ui/dialogs/TdlgSiteFolder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgSiteCheck::TdlgSiteCheck(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("サイトのリンク検査"), 0, 0);
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(
        QStringLiteral("フォルダの下のすべての HTML ファイルのリンクを調べます。"), this));
    auto* grid = new QGridLayout;
    auto folder = dialogs::AddFolderRow(grid, this, 0);
    edtFolder = folder.edit;
    btnFolder = folder.button;
    top->addLayout(grid);
    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    connect(edtFolder, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
}

bool TdlgSiteCheck::Execute(const QString& folder) {
    edtFolder->setText(folder);
    // setText emits textChanged only when the text differs, so an unchanged edit would not refresh
    // the button; it is set here directly.
    btnOK->setEnabled(!folder.trimmed().isEmpty());
    edtFolder->selectAll();
    edtFolder->setFocus(Qt::ActiveWindowFocusReason);
    if (!dialogs::ExecCentred(this)) return false;
    // Trimmed, like the text tested for OK. After a cancel, Folder still holds the value of an
    // earlier run.
    Folder = edtFolder->text().trimmed();
    return true;
}
