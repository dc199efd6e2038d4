#include "ui/dialogs/TdlgTable.h"

#include "dialogs/TableElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgTable::TdlgTable(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("テーブル領域の定義"), 0, 0);
    auto* grid = new QGridLayout;
    struct Row {
        QLineEdit** edit;
        const char* caption;
        bool percent;
    };
    const Row rows[] = {
        {&edtBorder, "外枠線の幅(&B):", false},
        {&edtCellPadding, "枠線とデータとの間隔(&C):", false},
        {&edtCellSpacing, "各セル間の間隔(&S):", false},
        {&edtWidth, "表全体の幅(&W):", true},
        {&edtHeight, "表全体の高さ(&H):", true},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.edit = dialogs::SizedEdit(this, 64);
        grid->addWidget(dialogs::BuddyLabel(QString::fromUtf8(row.caption), *row.edit, this), r, 0);
        grid->addWidget(*row.edit, r, 1);
        if (row.percent) grid->addWidget(new QLabel(QStringLiteral("％"), this), r, 2);
        ++r;
    }
    chkAlign = new QCheckBox(QStringLiteral("右寄せ(&R)"), this);
    grid->addWidget(chkAlign, r, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);
}

bool TdlgTable::Execute() {
    return dialogs::ExecCentred(this);
}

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

void TdlgTable::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtBorder->setFocus(Qt::ActiveWindowFocusReason);
}
