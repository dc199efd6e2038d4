/*
 * Shows five text fields and a check box, then turns their contents into the tag pair of a table.
 * Execute only runs the dialog, and Element reads the widgets afterwards. No step resets them, so
 * values last as long as the dialog object.
 */
#include "ui/dialogs/TdlgTable.h"

#include "dialogs/TableElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgTable::TdlgTable(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("テーブル領域の定義"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // Each edit is stored through the address of its member, and the returned row places the check
    // box.
    const int r = dialogs::AddEditRows(grid, this, 0,
                                       {
                                           {&edtBorder, "外枠線の幅(&B):"},
                                           {&edtCellPadding, "枠線とデータとの間隔(&C):"},
                                           {&edtCellSpacing, "各セル間の間隔(&S):"},
                                           {&edtWidth, "表全体の幅(&W):", 64, true},
                                           {&edtHeight, "表全体の高さ(&H):", 64, true},
                                       });
    chkAlign = new QCheckBox(QStringLiteral("右寄せ(&R)"), this);
    grid->addWidget(chkAlign, r, 0, 1, 3);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgTable::Execute() {
    return dialogs::ExecCentred(this);
}

// The texts are converted to the document's encoding but not checked here; empty or non-numeric
// entries reach BuildTableElement as typed.
pcorn::TagPair TdlgTable::Element() const {
    pcorn::TableFields f;
    f.border = toSjis(edtBorder->text());
    f.cellPadding = toSjis(edtCellPadding->text());
    f.cellSpacing = toSjis(edtCellSpacing->text());
    f.width = toSjis(edtWidth->text());
    f.height = toSjis(edtHeight->text());
    f.alignRight = chkAlign->isChecked();
    return pcorn::BuildTableElement(f);
}

// The dialog object is reused, so the focus is put back on the first field at each showing.
void TdlgTable::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtBorder->setFocus(Qt::ActiveWindowFocusReason);
}
