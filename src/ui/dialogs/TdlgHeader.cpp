#include "ui/dialogs/TdlgHeader.h"

#include "ui/dialogs/DialogCommon.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgHeader::TdlgHeader(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("見出し"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    top->addLayout(groups);

    gbxSize = new dialogs::RadioGroupBox(QStringLiteral("サイズ(&S)"), this);
    auto* sizes = new QVBoxLayout(gbxSize);
    const char* sizeCaptions[6] = {"1 (最大)", "2", "3", "4", "5", "6 (最小)"};
    for (int i = 0; i < 6; ++i) {
        opt[i] = new QRadioButton(QString::fromUtf8(sizeCaptions[i]), gbxSize);
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i + 1));
        sizes->addWidget(opt[i]);
    }
    opt[2]->setChecked(true);
    groups->addWidget(gbxSize);

    GroupBox1 = new dialogs::RadioGroupBox(QStringLiteral("位置(&P)"), this);
    auto* aligns = new QVBoxLayout(GroupBox1);
    optLeft = new QRadioButton(QStringLiteral("左寄せ"), GroupBox1);
    optCenter = new QRadioButton(QStringLiteral("中央"), GroupBox1);
    optRight = new QRadioButton(QStringLiteral("右寄せ"), GroupBox1);
    for (QRadioButton* b : {optLeft, optCenter, optRight})
        aligns->addWidget(b);
    aligns->addStretch(1);
    optLeft->setChecked(true);
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgHeader::Execute() {
    optLeft->setChecked(true);
    layout()->activate();
    dialogs::CenterOnScreen(this);
    return exec() == QDialog::Accepted;
}

pcorn::HeaderFields TdlgHeader::fields() const {
    pcorn::HeaderFields f;
    f.level = dialogs::CheckedIndex(opt) + 1;
    f.align = optCenter->isChecked()  ? pcorn::HAlign::Center
              : optRight->isChecked() ? pcorn::HAlign::Right
                                      : pcorn::HAlign::Left;
    return f;
}

void TdlgHeader::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first group takes the focus on its checked button, as a radio
    // group is entered.
    opt[dialogs::CheckedIndex(opt)]->setFocus(Qt::ActiveWindowFocusReason);
}
