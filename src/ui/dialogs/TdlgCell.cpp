#include "ui/dialogs/TdlgCell.h"

#include "dialogs/TableElements.h"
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

using pcorn::HorizontalAlign;
using pcorn::VerticalAlign;

TdlgCell::TdlgCell(SharedDialogs& shared, QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QString(), 0, 0);
    auto* grid = new QGridLayout;
    struct Row {
        QLineEdit** edit;
        const char* caption;
    };
    const Row rows[] = {
        {&edtRows, "縦方向にまたがるセル数(&R):"},
        {&edtCols, "横方向にまたがるセル数(&C):"},
        {&edtWidth, "セルの幅(&W):"},
        {&edtHeight, "セルの高さ(&H):"},
        {&edtColor, "背景色(&L):"},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.edit = dialogs::SizedEdit(this, 64);
        grid->addWidget(dialogs::BuddyLabel(QString::fromUtf8(row.caption), *row.edit, this), r, 0);
        grid->addWidget(*row.edit, r, 1);
        ++r;
    }
    edtColor->setFont(dialogs::FixedFont());
    btnColor = dialogs::AddColorBrowse(this, edtColor, shared, 0, 0);
    btnColor->setFixedSize(57, 22);
    grid->addWidget(btnColor, r - 1, 2);
    grid->setColumnStretch(3, 1);

    auto horizontal = dialogs::MakeRadioGroup(this, QStringLiteral("水平方向の位置(&A)"),
                                              {"無指定", "左寄せ", "中央寄せ", "右寄せ"});
    GroupBox1 = horizontal.box;
    optNon = horizontal.buttons[0];
    optLeft = horizontal.buttons[1];
    optCenter = horizontal.buttons[2];
    optRight = horizontal.buttons[3];
    auto vertical = dialogs::MakeRadioGroup(this, QStringLiteral("垂直方向の位置(&V)"),
                                            {"無指定", "上部", "中央", "下部"});
    GroupBox2 = vertical.box;
    optVNon = vertical.buttons[0];
    optTop = vertical.buttons[1];
    optMiddle = vertical.buttons[2];
    optBottom = vertical.buttons[3];
    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox1, 1, Qt::AlignTop);
    groups->addWidget(GroupBox2, 1, Qt::AlignTop);

    chkNoWrap = new QCheckBox(QStringLiteral("改行の禁止(&N)"), this);

    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(groups);
    layout->addWidget(chkNoWrap);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);
}

bool TdlgCell::Execute() {
    optNon->setChecked(true);
    optVNon->setChecked(true);
    return dialogs::ExecCentred(this);
}

pcorn::TagPair TdlgCell::Element() const {
    pcorn::CellFields f;
    f.headerCell = HeaderCell;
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

void TdlgCell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtRows->setFocus(Qt::ActiveWindowFocusReason);
}
