/*
 * Offers a choice of heading level and alignment through two radio groups built once in the
 * constructor. Execute resets only the alignment, moves the focus to the checked level and runs
 * the dialog modally. The buttons themselves hold the state, so fields can read them after the
 * dialog has closed, and the level carries over to the next use.
 */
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

    gbxSize = dialogs::MakeRadioGroup(this, QStringLiteral("サイズ(&S)"),
                                      {{&opt[0], "1 (最大)"},
                                       {&opt[1], "2"},
                                       {&opt[2], "3"},
                                       {&opt[3], "4"},
                                       {&opt[4], "5"},
                                       {&opt[5], "6 (最小)"}});
    // Object names count from 1 while the array counts from 0: opt[2] is named "opt3" and stands
    // for level 3.
    for (int i = 0; i < 6; ++i)
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i + 1));
    opt[2]->setChecked(true);
    groups->addWidget(gbxSize);

    GroupBox1 = dialogs::MakeRadioGroup(
        this, QStringLiteral("位置(&P)"),
        {{&optLeft, "左寄せ"}, {&optCenter, "中央"}, {&optRight, "右寄せ"}});
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgHeader::Execute() {
    // The size group is left alone here, so a level picked before Cancel also shows at the next
    // use.
    optLeft->setChecked(true);
    // The first group takes the focus on its checked button, as a radio
    // group is entered.
    opt[dialogs::CheckedIndex(opt)]->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::HeaderFields TdlgHeader::fields() const {
    pcorn::HeaderFields f;
    // The array index is one below the level, so opt[0] gives 1 and opt[5] gives 6.
    f.level = dialogs::CheckedIndex(opt) + 1;
    f.align = optCenter->isChecked()  ? pcorn::HAlign::Center
              : optRight->isChecked() ? pcorn::HAlign::Right
                                      : pcorn::HAlign::Left;
    return f;
}
