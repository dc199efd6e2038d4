#include "ui/dialogs/TdlgRadio.h"

#include "dialogs/FormElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgRadio::TdlgRadio(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QString(), 0, 0);
    auto* grid = new QGridLayout;
    edtName = dialogs::SizedEdit(this, 180);
    grid->addWidget(
        dialogs::BuddyLabel(QStringLiteral("データを送るときの変数名(&N):"), edtName, this), 0, 0);
    grid->addWidget(edtName, 0, 1);
    edtValue = dialogs::SizedEdit(this, 180);
    grid->addWidget(
        dialogs::BuddyLabel(QStringLiteral("送られる文字列の初期値(&V):"), edtValue, this), 1, 0);
    grid->addWidget(edtValue, 1, 1);
    chkChecked = new QCheckBox(QStringLiteral("ボタンを最初からオンにする(&C):"), this);
    grid->addWidget(chkChecked, 2, 0, 1, 2);

    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);
}

bool TdlgRadio::Execute() {
    return dialogs::ExecCentred(this);
}

pcorn::TagPair TdlgRadio::Element() const {
    pcorn::RadioFields f;
    f.checkBoxMode = CheckBoxMode;
    f.name = toSjis(edtName->text());
    f.value = toSjis(edtValue->text());
    f.checked = chkChecked->isChecked();
    return pcorn::BuildRadioElement(f);
}

void TdlgRadio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtName->setFocus(Qt::ActiveWindowFocusReason);
}
