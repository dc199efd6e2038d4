/*
 * Gathers the attributes of a one-line form field and has BuildEditBoxElement write the tag.
 * Execute runs the dialog, and after a true result Element() reads the widgets as they stand.
 */
#include "ui/dialogs/TdlgEditBox.h"

#include "dialogs/FormElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgEditBox::TdlgEditBox(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("一行入力枠"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const int r = dialogs::AddEditRows(grid, this, 0,
                                       {
                                           {&edtName, "データの変数名(&N):", 180},
                                           {&edtValue, "テキストの初期値(&T):", 180},
                                           {&edtSize, "入力欄の長さ(&S)"},
                                           {&edtMaxLength, "最大入力文字数(&M)"},
                                       });
    chkPassword = new QCheckBox(QStringLiteral("パスワード形式で入力(&P)"), this);
    // r is the row after the last edit; the box spans the label and edit columns.
    grid->addWidget(chkPassword, r, 0, 1, 2);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

// Nothing is reset here, so entries from a cancelled run are also still there next time.
bool TdlgEditBox::Execute() {
    return dialogs::ExecCentred(this);
}

// Size and maximum length are passed on as typed text; no number check is made here.
pcorn::TagPair TdlgEditBox::Element() const {
    pcorn::EditBoxFields f;
    f.name = toSjis(edtName->text());
    f.value = toSjis(edtValue->text());
    f.size = toSjis(edtSize->text());
    f.maxLength = toSjis(edtMaxLength->text());
    f.password = chkPassword->isChecked();
    return pcorn::BuildEditBoxElement(f);
}

// Sets the focus at each showing, since the reused dialog remembers the last focused control.
void TdlgEditBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtName->setFocus(Qt::ActiveWindowFocusReason);
}
