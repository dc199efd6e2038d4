#include "ui/dialogs/TdlgHeader.h"

#include "ui/dialogs/DialogLayout.h"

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

    auto size = dialogs::MakeRadioGroup(this, QStringLiteral("サイズ(&S)"),
                                        {"1 (最大)", "2", "3", "4", "5", "6 (最小)"});
    gbxSize = size.box;
    for (int i = 0; i < 6; ++i) {
        opt[i] = size.buttons[i];
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i + 1));
    }
    opt[2]->setChecked(true);
    groups->addWidget(gbxSize);

    auto align =
        dialogs::MakeRadioGroup(this, QStringLiteral("位置(&P)"), {"左寄せ", "中央", "右寄せ"});
    GroupBox1 = align.box;
    optLeft = align.buttons[0];
    optCenter = align.buttons[1];
    optRight = align.buttons[2];
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgHeader::Execute() {
    optLeft->setChecked(true);
    // The first group takes the focus on its checked button, as a radio
    // group is entered.
    opt[dialogs::CheckedIndex(opt)]->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::HeaderFields TdlgHeader::fields() const {
    pcorn::HeaderFields f;
    f.level = dialogs::CheckedIndex(opt) + 1;
    f.align = optCenter->isChecked()  ? pcorn::HAlign::Center
              : optRight->isChecked() ? pcorn::HAlign::Right
                                      : pcorn::HAlign::Left;
    return f;
}
