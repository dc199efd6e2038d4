#include "ui/dialogs/TdlgMultiCol.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgMultiCol::TdlgMultiCol(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("段組の作成"), 0, 0);
    auto count =
        dialogs::MakeRadioGroup(this, QStringLiteral("段組の数(&N)"), {"２段組", "３段組"}, true);
    GroupBox1 = count.box;
    opt2Dan = count.buttons[0];
    opt3Dan = count.buttons[1];
    edtSpace = dialogs::SizedEdit(this, 64);
    edtWidth = dialogs::SizedEdit(this, 64);

    auto* grid = new QGridLayout;
    grid->addWidget(GroupBox1, 0, 0, 1, 3);
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("段落間のスペース(&S):"), edtSpace, this), 1,
                    0);
    grid->addWidget(edtSpace, 1, 1);
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("段落全体の幅(&W):"), edtWidth, this), 2, 0);
    grid->addWidget(edtWidth, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("％"), this), 2, 2);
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

bool TdlgMultiCol::Execute() {
    return dialogs::ExecCentred(this);
}

pcorn::MultiColFields TdlgMultiCol::Fields() const {
    pcorn::MultiColFields f;
    f.columns = opt3Dan->isChecked() ? 3 : 2;
    f.cellPadding = toSjis(edtSpace->text());
    f.width = toSjis(edtWidth->text());
    return f;
}
