/*
 * Builds a frame set from a split direction and a list of sizes. Sizes go from the edit through
 * FrameSizeEntry into the list, and Element() later reads them back from the list, which is their
 * only store. Execute empties that list before showing the dialog, so Element() must be called
 * before the next Execute.
 */
#include "ui/dialogs/TdlgFrameArea.h"

#include "dialogs/FormElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgFrameArea::TdlgFrameArea(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("フレーム領域の定義"), 0, 0);
    // Created before the other controls so that it comes first in the tab order, which by default
    // follows creation.
    GroupBox1 = dialogs::MakeRadioGroup(this, QStringLiteral("分割方向(&D)"),
                                        {{&optRow, "縦"}, {&optCol, "横"}}, true);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    grid->addWidget(GroupBox1, 0, 0, 1, 3);
    dialogs::AddEditRows(grid, this, 1, {{&edtWidth, "分割幅(&W):", 90}});
    btnAdd = new QPushButton(QStringLiteral("追加(&A)"), this);
    lstWidth = new QListWidget(this);
    lstWidth->setFixedSize(90, 100);
    btnDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    // Lets Enter press this button while it has the focus, in place of the default button.
    btnDelete->setAutoDefault(true);
    for (QPushButton* button : {btnAdd, btnDelete})
        button->setFixedSize(73, 25);
    grid->addWidget(btnAdd, 1, 2);
    grid->addWidget(lstWidth, 2, 1);
    grid->addWidget(btnDelete, 2, 2, Qt::AlignTop);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    // Enter adds a size; OK takes Enter only while it has the focus.
    btnAdd->setDefault(true);

    connect(btnAdd, &QPushButton::clicked, this, &TdlgFrameArea::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TdlgFrameArea::btnDeleteClick);
}

bool TdlgFrameArea::Execute() {
    // The direction and the list start afresh, but text left in the size edit is kept.
    optRow->setChecked(true);
    lstWidth->clear();
    return dialogs::ExecCentred(this);
}

void TdlgFrameArea::btnAddClick() {
    // When FrameSizeEntry gives no entry, nothing is added and the text stays in the edit to be
    // corrected. An accepted size is added even if the list already holds the same one.
    if (auto entry = pcorn::FrameSizeEntry(toSjis(edtWidth->text()))) {
        lstWidth->addItem(fromSjis(*entry));
        edtWidth->clear();
    }
    // Ready for the next size, also after a click on the button.
    edtWidth->setFocus(Qt::OtherFocusReason);
}

void TdlgFrameArea::btnDeleteClick() {
    QListWidgetItem* item = lstWidth->currentItem();
    // The current item is null in an empty list and may also be current without being selected;
    // both cases delete nothing. Deleting a QListWidgetItem also takes it out of its list.
    if (item && item->isSelected()) delete item;
}

pcorn::TagPair TdlgFrameArea::Element() const {
    // The sizes keep the order of the list from top to bottom. Entries 100 and 200 with optCol
    // checked give Cols and {100, 200}; an empty list gives an empty vector.
    std::vector<std::string> sizes;
    for (int i = 0; i < lstWidth->count(); ++i)
        sizes.push_back(toSjis(lstWidth->item(i)->text()));
    return pcorn::BuildFrameSetElement(
        optCol->isChecked() ? pcorn::FrameDivision::Cols : pcorn::FrameDivision::Rows, sizes);
}

void TdlgFrameArea::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtWidth->setFocus(Qt::ActiveWindowFocusReason);
}
