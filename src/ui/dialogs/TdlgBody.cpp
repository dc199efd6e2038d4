/*
 * Asks for a page background and five colours and hands the entries back as document text. The
 * constructor stacks an image row, a check box and a colour grid. A caller runs Execute and, when
 * it returns true, reads fields(), which takes the values straight from the widgets. The widgets
 * are the single store, so what was typed stays there for the next use.
 */
#include "ui/dialogs/TdlgBody.h"

#include "dialogs/LinkElements.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgBody::TdlgBody(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("背景と文字色"), 0, 0);
    auto* top = new QVBoxLayout(this);

    edtImage = new QLineEdit(this);
    edtImage->setMinimumWidth(260);
    btnImage = dialogs::AddBrowseButton(this, "btnImage");
    // The handler runs later, through shared_, so the SharedDialogs object must outlive this
    // dialog. When no file comes back, the edit keeps its text.
    connect(btnImage, &QPushButton::clicked, this, [this] {
        if (auto chosen =
                shared_.chooseFileForDocument(QString::fromUtf8(pcorn::kBackgroundFileFilter)))
            edtImage->setText(chosen->relative);
    });
    top->addWidget(dialogs::BuddyLabel(QStringLiteral("背景のイメージ(&G):"), edtImage, this));
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(edtImage);
    imageRow->addWidget(btnImage);
    top->addLayout(imageRow);
    chkNoScroll = new QCheckBox(QStringLiteral("背景の非スクロール(&N)"), this);
    top->addWidget(chkNoScroll);

    // The colour labels stand right-aligned in a column left of their edits.
    auto* colours = new QGridLayout;
    top->addLayout(colours);
    // Each row holds the addresses of two members, so the loop below can create the widgets and
    // store them in the members. The order of the rows is also the order in the grid.
    const struct {
        const char* label;
        QLineEdit** edit;
        QPushButton** button;
        const char* buttonName;
    } rows[] = {
        {"背景(&B)", &edtBackColor, &btnBackColor, "btnBackColor"},
        {"テキスト(&T)", &edtTextColor, &btnTextColor, "btnTextColor"},
        {"未参照リンク(&L)", &edtLinkColor, &btnLinkColor, "btnLinkColor"},
        {"参照済みリンク(&V)", &edtVLinkColor, &btnVLinkColor, "btnVLinkColor"},
        {"読込み途中リンク(&A)", &edtALinkColor, &btnALinkColor, "btnALinkColor"},
    };
    // i is the grid row. For the third entry i is 2, so its label goes to cell (2, 0), its edit to
    // (2, 1) and its button to (2, 2).
    for (int i = 0; const auto& row : rows) {
        // The edit is made first because both the browse button and the label are tied to it.
        QLineEdit* edit = *row.edit = dialogs::SizedEdit(this, 80);
        edit->setFont(dialogs::FixedFont());
        *row.button = dialogs::AddColorBrowse(this, edit, shared, 0, 0);
        (*row.button)->setObjectName(QString::fromLatin1(row.buttonName));
        QLabel* label = dialogs::BuddyLabel(QString::fromUtf8(row.label), edit, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colours->addWidget(label, i, 0);
        colours->addWidget(edit, i, 1);
        colours->addWidget(*row.button, i, 2);
        ++i;
    }
    // Column 3 holds no widget. It takes up the spare width, so that labels, edits and buttons
    // stay close together.
    colours->setColumnStretch(3, 1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgBody::Execute() {
    chkNoScroll->setChecked(false);
    // The dialog is still hidden here; Qt remembers the focus widget and gives it the focus when
    // the window is shown.
    edtImage->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

// Cancelling does not restore earlier entries, so after a cancelled run this returns the abandoned
// text. Callers should use it after Execute returned true.
pcorn::BodyFields TdlgBody::fields() const {
    pcorn::BodyFields f;
    f.image = toSjis(edtImage->text());
    f.noScroll = chkNoScroll->isChecked();
    f.backColor = toSjis(edtBackColor->text());
    f.textColor = toSjis(edtTextColor->text());
    f.linkColor = toSjis(edtLinkColor->text());
    f.vLinkColor = toSjis(edtVLinkColor->text());
    f.aLinkColor = toSjis(edtALinkColor->text());
    return f;
}
