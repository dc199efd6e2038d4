/*
 * Collects a word, a folder and a file pattern in one modal form. Changes to the word or folder
 * run updateOk, which decides whether OK can be pressed. Execute copies the edits into the public
 * strings after OK, so a cancelled run leaves the strings of the run before.
 */
#include "ui/dialogs/TdlgSiteFind.h"

#include "site/SiteWalk.h"
#include "ui/dialogs/DialogCommon.h"
#include "ui/dialogs/TdlgSiteFolder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgSiteFind::TdlgSiteFind(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("サイト内検索"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    edtWord = new QLineEdit(this);
    edtWord->setObjectName(QStringLiteral("edtWord"));
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("検索する文字列(&W):"), edtWord, this), 0,
                    0);
    grid->addWidget(edtWord, 0, 1, 1, 2);
    auto folder = dialogs::AddFolderRow(grid, this, 1);
    edtFolder = folder.edit;
    btnFolder = folder.button;
    // The pattern takes no part in updateOk, so an emptied field is accepted and handed on as an
    // empty Pattern.
    edtPattern = new QLineEdit(QString::fromUtf8(pcorn::kDefaultSitePattern), this);
    edtPattern->setObjectName(QStringLiteral("edtPattern"));
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("ファイルの種類(&T):"), edtPattern, this), 2,
                    0);
    grid->addWidget(edtPattern, 2, 1, 1, 2);
    top->addLayout(grid);
    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    connect(edtWord, &QLineEdit::textChanged, this, &TdlgSiteFind::updateOk);
    connect(edtFolder, &QLineEdit::textChanged, this, &TdlgSiteFind::updateOk);
}

// The word is tested untrimmed because blanks can be searched for: a single space enables OK as a
// word but not as a folder.
void TdlgSiteFind::updateOk() {
    btnOK->setEnabled(!edtWord->text().isEmpty() && !edtFolder->text().trimmed().isEmpty());
}

bool TdlgSiteFind::Execute(const QString& folder) {
    if (edtFolder->text().isEmpty()) edtFolder->setText(folder);
    updateOk();
    edtWord->selectAll();
    edtWord->setFocus(Qt::ActiveWindowFocusReason);
    if (!dialogs::ExecCentred(this)) return false;
    Word = edtWord->text();
    Folder = edtFolder->text().trimmed();
    Pattern = edtPattern->text();
    return true;
}
