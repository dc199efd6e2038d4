/*
 * Offers two independent sets of radio buttons and turns the chosen pair into the tags of a table
 * row. Execute first returns both sets to their unspecified choice, so Element, called after it,
 * reflects the latest run alone.
 */
#include "ui/dialogs/TdlgTableLine.h"

#include "dialogs/TableElements.h"
#include "ui/dialogs/DialogCommon.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using pcorn::HorizontalAlign;
using pcorn::VerticalAlign;

TdlgTableLine::TdlgTableLine(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("行の定義"), 0, 0);
    GroupBox1 = dialogs::MakeRadioGroup(this, QStringLiteral("水平方向の位置(&A)"),
                                        {{&optNon, "無指定"},
                                         {&optLeft, "左寄せ"},
                                         {&optCenter, "中央寄せ"},
                                         {&optRight, "右寄せ"}});
    GroupBox2 = dialogs::MakeRadioGroup(this, QStringLiteral("垂直方向の位置(&V)"),
                                        {{&optVNon, "無指定"},
                                         {&optVTop, "上部"},
                                         {&optVCenter, "中央"},
                                         {&optVBottom, "下部"},
                                         {&optVBaseLine, "ベースライン"}});

    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    top->addLayout(groups);
    // Top alignment keeps the box of four choices at its own height beside the taller box of five.
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);
    groups->addWidget(GroupBox2, 0, Qt::AlignTop);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgTableLine::Execute() {
    // Checking the neutral button is what clears the old choice: Qt ignores setChecked(false) on
    // the checked button of an exclusive group.
    optNon->setChecked(true);
    optVNon->setChecked(true);
    return dialogs::ExecCentred(this);
}

// Each axis starts at None and is overwritten by the button that is checked. With optRight and
// optVCenter checked, the row is built from Right and Middle; with both neutral buttons checked,
// None and None go through.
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
