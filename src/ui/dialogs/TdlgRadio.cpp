/*
 * Collects the name, value and initial state of a radio button or check box and has
 * BuildRadioElement make the element from them. Nothing in the dialog changes or shows
 * CheckBoxMode; it takes effect only when Element() is called.
 */
#include "ui/dialogs/TdlgRadio.h"

#include "dialogs/FormElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgRadio::TdlgRadio(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QString(), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const int r = dialogs::AddEditRows(grid, this, 0,
                                       {
                                           {&edtName, "データを送るときの変数名(&N):", 180},
                                           {&edtValue, "送られる文字列の初期値(&V):", 180},
                                       });
    chkChecked = new QCheckBox(QStringLiteral("ボタンを最初からオンにする(&C):"), this);
    // The check box goes to the row AddEditRows returned, not to a fixed number.
    grid->addWidget(chkChecked, r, 0, 1, 2);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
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

// The dialog object is reused and would otherwise come up with the focus where it was left. Each
// showing puts it back on the name.
void TdlgRadio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtName->setFocus(Qt::ActiveWindowFocusReason);
}
