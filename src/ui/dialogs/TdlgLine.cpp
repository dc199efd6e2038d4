#include "ui/dialogs/TdlgLine.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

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
    edtSize = new QLineEdit(this);
    edtWidth = new QLineEdit(this);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("太さ(&S):"), edtSize, this), 0, 0);
    edits->addWidget(edtSize, 0, 1);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("幅(&W):"), edtWidth, this), 1, 0);
    edits->addWidget(edtWidth, 1, 1);
    edtSize->setFixedWidth(80);
    edtWidth->setFixedWidth(80);
    chkNot3D = new QCheckBox(QStringLiteral("立体感を付けない(&N)"), this);
    edits->addWidget(chkNot3D, 2, 0, 1, 2);
    edits->setRowStretch(3, 1);
    row->addLayout(edits);

    GroupBox1 = new dialogs::RadioGroupBox(QStringLiteral("配置(&A)"), this);
    auto* aligns = new QVBoxLayout(GroupBox1);
    optLeft = new QRadioButton(QStringLiteral("左揃え"), GroupBox1);
    optCenter = new QRadioButton(QStringLiteral("中央"), GroupBox1);
    optRight = new QRadioButton(QStringLiteral("右揃え"), GroupBox1);
    for (QRadioButton* b : {optLeft, optCenter, optRight})
        aligns->addWidget(b);
    optCenter->setChecked(true);
    row->addWidget(GroupBox1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgLine::Execute() {
    optCenter->setChecked(true);
    chkNot3D->setChecked(false);
    layout()->activate();
    dialogs::CenterOnScreen(this);
    return exec() == QDialog::Accepted;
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

void TdlgLine::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtSize->setFocus(Qt::ActiveWindowFocusReason);
}
