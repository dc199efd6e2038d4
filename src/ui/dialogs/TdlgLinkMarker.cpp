#include "ui/dialogs/TdlgLinkMarker.h"

#include "ui/dialogs/DialogCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TdlgLinkMarker::TdlgLinkMarker(std::function<QStringList()> markerNames, QWidget* parent)
    : QDialog(parent), markerNames_(std::move(markerNames)) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("マーカーにリンク"), 0, 0);
    auto* top = new QVBoxLayout(this);
    cmbMarker = new pcorn::SimpleComboBox(this);
    cmbMarker->setFixedSize(260, 160);
    // Every row is one line of the same font: the list need not measure
    // each of thousands of names (or one of 300 KB) before it is shown.
    cmbMarker->list->setUniformItemSizes(true);
    top->addWidget(
        dialogs::BuddyLabel(QStringLiteral("リンク先のマーカー名(&M):"), cmbMarker->edit, this));
    top->addWidget(cmbMarker);
    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

void TdlgLinkMarker::fillList() {
    cmbMarker->setItems(markerNames_ ? markerNames_() : QStringList());
}

bool TdlgLinkMarker::Execute() {
    fillList();
    cmbMarker->edit->setFocus(Qt::ActiveWindowFocusReason);
    if (!dialogs::ExecCentred(this)) return false;
    MarkerName = cmbMarker->text();
    return true;
}
