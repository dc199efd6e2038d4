/*
 * Collects the attributes of a table cell and turns them into the tag text around the selection.
 * The caller sets HeaderCell, runs Execute and, on true, calls Element(), which copies the widgets
 * into a CellFields and lets BuildCellElement write the tags. Nothing is cached between these
 * steps, so Element() reflects whatever the widgets hold when it is called.
 */
#include "ui/dialogs/TdlgCell.h"

#include "dialogs/TableElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using pcorn::HorizontalAlign;
using pcorn::VerticalAlign;

TdlgCell::TdlgCell(SharedDialogs& shared, QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QString(), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // r is the row at which the colour row goes on, so an edit added to this list moves the colour
    // down without further changes.
    const int r = dialogs::AddEditRows(grid, this, 0,
                                       {
                                           {&edtRows, "縦方向にまたがるセル数(&R):"},
                                           {&edtCols, "横方向にまたがるセル数(&C):"},
                                           {&edtWidth, "セルの幅(&W):"},
                                           {&edtHeight, "セルの高さ(&H):"},
                                       });
    dialogs::AddColorRows(grid, this, shared, r, {{&edtColor, &btnColor, "背景色(&L):"}});
    grid->setColumnStretch(3, 1);

    GroupBox1 = dialogs::MakeRadioGroup(this, QStringLiteral("水平方向の位置(&A)"),
                                        {{&optNon, "無指定"},
                                         {&optLeft, "左寄せ"},
                                         {&optCenter, "中央寄せ"},
                                         {&optRight, "右寄せ"}});
    GroupBox2 = dialogs::MakeRadioGroup(
        this, QStringLiteral("垂直方向の位置(&V)"),
        {{&optVNon, "無指定"}, {&optTop, "上部"}, {&optMiddle, "中央"}, {&optBottom, "下部"}});
    auto* groups = new QHBoxLayout;
    top->addLayout(groups);
    // Equal stretch factors share the width evenly between the two groups, and the top alignment
    // keeps each at its own height.
    groups->addWidget(GroupBox1, 1, Qt::AlignTop);
    groups->addWidget(GroupBox2, 1, Qt::AlignTop);

    chkNoWrap = new QCheckBox(QStringLiteral("改行の禁止(&N)"), this);
    top->addWidget(chkNoWrap);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgCell::Execute() {
    // Checking one button of a group unchecks its siblings, so this is enough to drop the position
    // of the last use.
    optNon->setChecked(true);
    optVNon->setChecked(true);
    return dialogs::ExecCentred(this);
}

pcorn::TagPair TdlgCell::Element() const {
    pcorn::CellFields f;
    f.headerCell = HeaderCell;
    // The "無指定" buttons have no test here: with them checked, the field keeps the value CellFields
    // starts with. With optCenter and optVNon checked, horizontal becomes Center and vertical is
    // left alone. At most one button in a group is checked, so the order of the tests does not
    // matter.
    if (optLeft->isChecked()) f.horizontal = HorizontalAlign::Left;
    if (optCenter->isChecked()) f.horizontal = HorizontalAlign::Center;
    if (optRight->isChecked()) f.horizontal = HorizontalAlign::Right;
    if (optTop->isChecked()) f.vertical = VerticalAlign::Top;
    if (optMiddle->isChecked()) f.vertical = VerticalAlign::Middle;
    if (optBottom->isChecked()) f.vertical = VerticalAlign::Bottom;
    f.noWrap = chkNoWrap->isChecked();
    f.rows = toSjis(edtRows->text());
    f.cols = toSjis(edtCols->text());
    f.width = toSjis(edtWidth->text());
    f.height = toSjis(edtHeight->text());
    f.color = toSjis(edtColor->text());
    return pcorn::BuildCellElement(f);
}

// The dialog object is reused and would otherwise reopen with the focus where it was left, for
// instance on OK.
void TdlgCell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtRows->setFocus(Qt::ActiveWindowFocusReason);
}
