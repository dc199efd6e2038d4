#include "ui/dialogs/TdlgEditBox.h"

#include "dialogs/FormElements.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgEditBox::TdlgEditBox(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("一行入力枠"), 0, 0);
    auto* grid = new QGridLayout;
    struct Row {
        QLineEdit** edit;
        const char* caption;
        int width;
    };
    const Row rows[] = {
        {&edtName, "データの変数名(&N):", 180},
        {&edtValue, "テキストの初期値(&T):", 180},
        {&edtSize, "入力欄の長さ(&S)", 64},
        {&edtMaxLength, "最大入力文字数(&M)", 64},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.edit = dialogs::SizedEdit(this, row.width);
        grid->addWidget(dialogs::BuddyLabel(QString::fromUtf8(row.caption), *row.edit, this), r, 0);
        grid->addWidget(*row.edit, r, 1, Qt::AlignLeft);
        ++r;
    }
    chkPassword = new QCheckBox(QStringLiteral("パスワード形式で入力(&P)"), this);
    grid->addWidget(chkPassword, r, 0, 1, 2);

    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);
}

bool TdlgEditBox::Execute() {
    return dialogs::ExecCentred(this);
}

pcorn::TagPair TdlgEditBox::Element() const {
    pcorn::EditBoxFields f;
    f.name = toSjis(edtName->text());
    f.value = toSjis(edtValue->text());
    f.size = toSjis(edtSize->text());
    f.maxLength = toSjis(edtMaxLength->text());
    f.password = chkPassword->isChecked();
    return pcorn::BuildEditBoxElement(f);
}

void TdlgEditBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtName->setFocus(Qt::ActiveWindowFocusReason);
}
