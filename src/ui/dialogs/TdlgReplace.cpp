/*
 * Provides a modeless replace window that does no searching itself: its buttons emit findNext,
 * replaceOne or replaceAll, and the receiver fetches the texts through findText() and
 * replaceText(). An empty find text blocks all three commands.
 */
#include "ui/dialogs/TdlgReplace.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgReplace::TdlgReplace(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("置換"));
    setModal(false);
    auto* findLabel = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    edtFind = new QLineEdit(this);
    findLabel->setBuddy(edtFind);
    edtFind->setMinimumWidth(220);
    auto* replaceLabel = new QLabel(QStringLiteral("置換後の文字列(&P):"), this);
    edtReplace = new QLineEdit(this);
    replaceLabel->setBuddy(edtReplace);

    btnFindNext = new QPushButton(QStringLiteral("次を検索"), this);
    btnFindNext->setDefault(true);
    btnReplace = new QPushButton(QStringLiteral("置換"), this);
    btnReplaceAll = new QPushButton(QStringLiteral("すべて置換"), this);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // With auto-default off, these buttons do not take over Enter when focused, so it stays with
    // the find button.
    for (QPushButton* b : {btnReplace, btnReplaceAll, btnCancel})
        b->setAutoDefault(false);
    // The find text starts empty and textChanged has not fired yet, so the first state is set by
    // hand.
    for (QPushButton* b : {btnFindNext, btnReplace, btnReplaceAll})
        b->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(edtFind, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(edtReplace, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnFindNext, btnReplace, btnReplaceAll, btnCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 3, 1);
    // The button column spans three rows; the empty third one takes its extra height, keeping both
    // edits at the top.
    grid->setRowStretch(2, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The three commands need a find text, as in the standard dialog.
    connect(edtFind, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (QPushButton* b : {btnFindNext, btnReplace, btnReplaceAll})
            b->setEnabled(!t.isEmpty());
    });
    // Wraps a signal in a slot that tests the find text again at the click, so the rule does not
    // rest on the buttons' enabled state alone.
    auto guarded = [this](void (TdlgReplace::*signal)()) {
        return [this, signal] {
            if (!findText().isEmpty()) emit(this->*signal)();
        };
    };
    connect(btnFindNext, &QPushButton::clicked, this, guarded(&TdlgReplace::findNext));
    connect(btnReplace, &QPushButton::clicked, this, guarded(&TdlgReplace::replaceOne));
    connect(btnReplaceAll, &QPushButton::clicked, this, guarded(&TdlgReplace::replaceAll));
    // Cancel, Esc and the close box only hide the dialog; the texts stay.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TdlgReplace::findText() const {
    return edtFind->text();
}

QString TdlgReplace::replaceText() const {
    return edtReplace->text();
}

void TdlgReplace::setFindText(const QString& text) {
    // setText sends textChanged too, so the command buttons follow a text set from code.
    edtFind->setText(text);
}

// Overridden instead of showEvent because show() on a window already visible sends no show event,
// yet still comes through here. Each such call selects the old find text, ready to be typed over.
void TdlgReplace::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    edtFind->setFocus(Qt::ActiveWindowFocusReason);
    edtFind->selectAll();
}
