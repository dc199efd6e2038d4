/*
 * Offers two or three columns with two free-text measures and reads them out on request.
 * MakeRadioGroup and AddEditRows set the member pointers through the addresses passed to them, so
 * the controls can be used only after those calls.
 */
#include "ui/dialogs/TdlgMultiCol.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgMultiCol::TdlgMultiCol(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("段組の作成"), 0, 0);
    GroupBox1 = dialogs::MakeRadioGroup(this, QStringLiteral("段組の数(&N)"),
                                        {{&opt2Dan, "２段組"}, {&opt3Dan, "３段組"}}, true);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    grid->addWidget(GroupBox1, 0, 0, 1, 3);
    // The rows start at 1 because the radio group fills row 0.
    dialogs::AddEditRows(grid, this, 1,
                         {
                             {&edtSpace, "段落間のスペース(&S):"},
                             {&edtWidth, "段落全体の幅(&W):", 64, true},
                         });

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgMultiCol::Execute() {
    return dialogs::ExecCentred(this);
}

pcorn::MultiColFields TdlgMultiCol::Fields() const {
    pcorn::MultiColFields f;
    // Only the state of the second button counts, so the result is 2 or 3 and nothing else.
    f.columns = opt3Dan->isChecked() ? 3 : 2;
    f.cellPadding = toSjis(edtSpace->text());
    f.width = toSjis(edtWidth->text());
    return f;
}
