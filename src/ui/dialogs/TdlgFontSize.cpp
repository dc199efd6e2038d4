/*
 * Lets the user pick a font size, colour and face and returns them as document text. The
 * constructor does the one-time work, including the face list and the link that enables the size
 * buttons with their check box. Execute runs the dialog without resetting anything, and fields()
 * then reads the widgets.
 */
#include "ui/dialogs/TdlgFontSize.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

TdlgFontSize::TdlgFontSize(SharedDialogs& shared, QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("フォントのサイズと色"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);

    chkFontSize = new QCheckBox(QStringLiteral("サイズの指定(&S):"), this);
    grid->addWidget(chkFontSize, 0, 0, 1, 3);
    gbxFontSize = dialogs::MakeRadioGroup(this, QString(),
                                          {{&opt[0], "1 (最小)"},
                                           {&opt[1], "2"},
                                           {&opt[2], "3"},
                                           {&opt[3], "4"},
                                           {&opt[4], "5"},
                                           {&opt[5], "6"},
                                           {&opt[6], "7 (最大)"}},
                                          true);
    // The array counts from 0 and the sizes from 1, so opt[0] is named opt1 and opt[6] is named
    // opt7.
    for (int i = 0; i < 7; ++i)
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i + 1));
    // Index 2 is size 3. It is set once here and not in Execute, so a later choice is kept.
    opt[2]->setChecked(true);
    // The check box starts unchecked and toggled is sent on a change, so the matching first state
    // has to be set by hand.
    gbxFontSize->setEnabled(false);
    connect(chkFontSize, &QCheckBox::toggled, gbxFontSize, &QWidget::setEnabled);
    grid->addWidget(gbxFontSize, 1, 0, 1, 3);

    edtFontColor = new QLineEdit(this);
    edtFontColor->setFont(dialogs::FixedFont());
    btnFontColor = dialogs::AddColorBrowse(this, edtFontColor, shared, 0, 0);
    btnFontColor->setObjectName(QStringLiteral("btnFontColor"));
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("色の指定(&C):"), edtFontColor, this), 2, 0);
    grid->addWidget(edtFontColor, 2, 1);
    grid->addWidget(btnFontColor, 2, 2);

    cmbFontName = dialogs::EditableCombo(this, 24);
    // ListedFontNames works on std::string, so the family names go in as UTF-8 and the names it
    // returns are converted back for the list.
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(toUtf8(family));
    for (const std::string& name : pcorn::ListedFontNames(families))
        cmbFontName->addItem(QString::fromStdString(name));
    // Adding the first item to an empty combo box makes it the current one. Clearing the index
    // leaves the face empty until the user picks or types one.
    cmbFontName->setCurrentIndex(-1);
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("フォント名(&N):"), cmbFontName, this), 3,
                    0);
    grid->addWidget(cmbFontName, 3, 1, 1, 2);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgFontSize::Execute() {
    edtFontColor->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::FontSizeFields TdlgFontSize::fields() const {
    pcorn::FontSizeFields f;
    f.sizeGiven = chkFontSize->isChecked();
    // The size is filled in even when the box is unchecked, because a disabled group keeps its
    // checked button. Callers must look at sizeGiven first. With opt[2] checked the result is 2 +
    // 1 = 3.
    f.size = dialogs::CheckedIndex(opt) + 1;
    f.color = toSjis(edtFontColor->text());
    f.face = toSjis(cmbFontName->currentText());
    return f;
}
