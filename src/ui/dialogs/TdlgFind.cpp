/*
 * Holds a search text and signals when the next match is wanted; the searching itself is left to
 * whoever is connected to findNext(). Each change of the text switches the search button on or
 * off.
 */
#include "ui/dialogs/TdlgFind.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgFind::TdlgFind(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("検索"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    edtFind = new QLineEdit(this);
    label->setBuddy(edtFind);
    edtFind->setMinimumWidth(220);
    btnFindNext = new QPushButton(QStringLiteral("次を検索"), this);
    btnFindNext->setDefault(true);
    // Matches the empty edit at the start, as textChanged is not sent until the text changes.
    btnFindNext->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setAutoDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edtFind, 0, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFindNext);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    // The button column spans both grid rows; row 1 takes the spare height, so the edit stays at
    // the top.
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(edtFind, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnFindNext->setEnabled(!t.isEmpty()); });
    connect(btnFindNext, &QPushButton::clicked, this, [this] {
        if (!findText().isEmpty()) emit findNext();
    });
    // Cancel, Esc and the close box only hide the dialog; the text stays.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TdlgFind::findText() const {
    return edtFind->text();
}

// A changed text also passes through textChanged, which updates the button.
void TdlgFind::setFindText(const QString& text) {
    edtFind->setText(text);
}

// This is not done in showEvent because showing a window that is already visible sends no show
// event.
void TdlgFind::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    edtFind->setFocus(Qt::ActiveWindowFocusReason);
    edtFind->selectAll();
}
