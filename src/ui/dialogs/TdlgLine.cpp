/*
 * Collects thickness, width, alignment and shading for a horizontal rule. The widgets are built
 * once and keep their contents; Execute resets the alignment and the shading box but not the two
 * edits, then runs the dialog modally. The caller reads the result through fields after OK.
 */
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
    edtSize = dialogs::SizedEdit(this, 80);
    edtWidth = dialogs::SizedEdit(this, 80);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("太さ(&S):"), edtSize, this), 0, 0);
    edits->addWidget(edtSize, 0, 1);
    edits->addWidget(dialogs::BuddyLabel(QStringLiteral("幅(&W):"), edtWidth, this), 1, 0);
    edits->addWidget(edtWidth, 1, 1);
    chkNot3D = new QCheckBox(QStringLiteral("立体感を付けない(&N)"), this);
    edits->addWidget(chkNot3D, 2, 0, 1, 2);
    // The empty row below the check box absorbs spare height, so the edits stay together at the
    // top beside the taller group.
    edits->setRowStretch(3, 1);
    row->addLayout(edits);

    GroupBox1 = dialogs::MakeRadioGroup(
        this, QStringLiteral("配置(&A)"),
        {{&optLeft, "左揃え"}, {&optCenter, "中央"}, {&optRight, "右揃え"}});
    row->addWidget(GroupBox1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgLine::Execute() {
    // Thickness and width are not cleared, so text typed before a Cancel also reappears next time.
    optCenter->setChecked(true);
    chkNot3D->setChecked(false);
    edtSize->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::LineFields TdlgLine::fields() const {
    pcorn::LineFields f;
    // Both sizes are passed on as typed, without a numeric check; an empty edit gives empty text.
    f.size = toSjis(edtSize->text());
    f.width = toSjis(edtWidth->text());
    // Centre is the fallback when neither side is checked, matching the state Execute sets.
    f.align = optLeft->isChecked()    ? pcorn::HAlign::Left
              : optRight->isChecked() ? pcorn::HAlign::Right
                                      : pcorn::HAlign::Center;
    // The label is already worded in the negative, so a checked box means true without inversion.
    f.noShade = chkNot3D->isChecked();
    return f;
}
