#include "ui/dialogs/TdlgLine.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgLine::TdlgLine(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("さまざまな水平線"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    top->addLayout(row);

    auto* edits = new QGridLayout;
    edtSize = dialogs::SizedEdit(this, 80);
    edtWidth = dialogs::SizedEdit(this, 80);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("太さ(&S):"), edtSize, this), 0, 0);
    edits->addWidget(edtSize, 0, 1);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("幅(&W):"), edtWidth, this), 1, 0);
    edits->addWidget(edtWidth, 1, 1);
    chkNot3D = new QCheckBox(QStringLiteral("立体感を付けない(&N)"), this);
    edits->addWidget(chkNot3D, 2, 0, 1, 2);
    edits->setRowStretch(3, 1);
    row->addLayout(edits);

    auto align =
        dialogs::MakeRadioGroup(this, QStringLiteral("配置(&A)"), {"左揃え", "中央", "右揃え"});
    GroupBox1 = align.box;
    optLeft = align.buttons[0];
    optCenter = align.buttons[1];
    optRight = align.buttons[2];
    row->addWidget(GroupBox1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgLine::Execute() {
    optCenter->setChecked(true);
    chkNot3D->setChecked(false);
    edtSize->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::LineFields TdlgLine::fields() const {
    pcorn::LineFields f;
    f.size = toSjis(edtSize->text());
    f.width = toSjis(edtWidth->text());
    f.align = optLeft->isChecked()    ? pcorn::HAlign::Left
              : optRight->isChecked() ? pcorn::HAlign::Right
                                      : pcorn::HAlign::Center;
    f.noShade = chkNot3D->isChecked();
    return f;
}
