/*
 * Lays out two editable combo boxes once and lets Execute reuse them for every link. The browse
 * button writes into the same edit text the user types in, so both ways of naming a target are
 * read back through currentText. URL and Target change only on OK; after a cancel they still hold
 * the values of the last accepted use.
 */
#include "ui/dialogs/TdlgLink.h"

#include "dialogs/LinkElements.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgLink::TdlgLink(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("リンク先の設定"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);

    cmbURL = dialogs::EditableCombo(this, 40);
    cmbURL->setFont(dialogs::FixedFont());
    btnURL = dialogs::AddBrowseButton(this, "btnURL");
    connect(btnURL, &QPushButton::clicked, this, [this] {
        // An empty result leaves the typed address alone; a chosen file replaces the text but
        // joins the list only on OK.
        if (auto chosen = shared_.chooseFileForDocument(QString::fromUtf8(pcorn::kLinkFileFilter)))
            cmbURL->setEditText(chosen->relative);
    });
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("リンク先(&U):"), cmbURL, this), 0, 0, 1, 2);
    grid->addWidget(cmbURL, 1, 0);
    grid->addWidget(btnURL, 1, 1);

    cmbTarget = dialogs::EditableCombo(this, 16);
    cmbTarget->addItems({"_blank", "_self", "_parent", "_top"});
    grid->addWidget(
        dialogs::BuddyLabel(QStringLiteral("ターゲットウィンドウ(&W):"), cmbTarget, this), 2, 0, 1,
        2);
    grid->addWidget(cmbTarget, 3, 0, Qt::AlignLeft);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgLink::Execute() {
    for (QComboBox* combo : {cmbURL, cmbTarget}) {
        // Adding items to an empty combo box makes the first one current, so without this the
        // first use would offer _blank.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    cmbURL->setFocus(Qt::ActiveWindowFocusReason);
    if (!dialogs::ExecCentred(this)) return false;
    URL = cmbURL->currentText();
    Target = cmbTarget->currentText();
    cmbURL->insertItem(0, URL);
    return true;
}
