#include "ui/dialogs/TdlgTableLine.h"

#include "dialogs/TableElements.h"
#include "ui/dialogs/DialogLayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using pcorn::HorizontalAlign;
using pcorn::VerticalAlign;

TdlgTableLine::TdlgTableLine(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("行の定義"), 0, 0);
    auto horizontal = dialogs::MakeRadioGroup(this, QStringLiteral("水平方向の位置(&A)"),
                                              {"無指定", "左寄せ", "中央寄せ", "右寄せ"});
    GroupBox1 = horizontal.box;
    optNon = horizontal.buttons[0];
    optLeft = horizontal.buttons[1];
    optCenter = horizontal.buttons[2];
    optRight = horizontal.buttons[3];
    auto vertical = dialogs::MakeRadioGroup(this, QStringLiteral("垂直方向の位置(&V)"),
                                            {"無指定", "上部", "中央", "下部", "ベースライン"});
    GroupBox2 = vertical.box;
    optVNon = vertical.buttons[0];
    optVTop = vertical.buttons[1];
    optVCenter = vertical.buttons[2];
    optVBottom = vertical.buttons[3];
    optVBaseLine = vertical.buttons[4];

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);
    groups->addWidget(GroupBox2, 0, Qt::AlignTop);
    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(groups);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);
}

bool TdlgTableLine::Execute() {
    optNon->setChecked(true);
    optVNon->setChecked(true);
    return dialogs::ExecCentred(this);
}

pcorn::TagPair TdlgTableLine::Element() const {
    HorizontalAlign h = HorizontalAlign::None;
    if (optLeft->isChecked()) h = HorizontalAlign::Left;
    if (optCenter->isChecked()) h = HorizontalAlign::Center;
    if (optRight->isChecked()) h = HorizontalAlign::Right;
    VerticalAlign v = VerticalAlign::None;
    if (optVTop->isChecked()) v = VerticalAlign::Top;
    if (optVCenter->isChecked()) v = VerticalAlign::Middle;
    if (optVBottom->isChecked()) v = VerticalAlign::Bottom;
    if (optVBaseLine->isChecked()) v = VerticalAlign::BaseLine;
    return pcorn::BuildTableRowElement(h, v);
}
