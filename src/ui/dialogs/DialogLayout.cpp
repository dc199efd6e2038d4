/*
 * Small helpers with which dialogs are assembled and run. The usual path is to fill a layout with
 * the helpers' widgets, fix the dialog to it with FixToLayout, then call ExecCentred, which
 * settles the size before it centres and blocks until the dialog closes.
 */
#include "ui/dialogs/DialogLayout.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

QLineEdit* SizedEdit(QWidget* parent, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(width);
    return edit;
}

RadioGroup MakeRadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<const char*> captions, bool sideBySide) {
    RadioGroup group{new RadioGroupBox(title, parent), {}};
    QBoxLayout* layout = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(group.box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(group.box));
    layout->setSpacing(sideBySide ? 16 : 4);
    for (const char* caption : captions) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), group.box);
        layout->addWidget(button);
        group.buttons.push_back(button);
    }
    if (sideBySide) layout->addStretch();
    // captions must hold at least one entry, since front() on an empty vector is undefined. The
    // first button starts checked, so the group has a choice from the beginning.
    group.buttons.front()->setChecked(true);
    return group;
}

QBoxLayout* ButtonRow(const OkCancel& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : {buttons.btnOK, buttons.btnCancel}) {
        button->setFixedSize(73, 25);
        row->addWidget(button);
    }
    return row;
}

void FixToLayout(QDialog* dialog, QLayout* layout) {
    layout->setContentsMargins(12, 10, 12, 10);
    dialog->setLayout(layout);
    // The fixed size given when the dialog was set up is replaced by the
    // layout's own.
    dialog->setMinimumSize(0, 0);
    // The old limits have to be lifted so that the layout's own size can take effect.
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool ExecCentred(QDialog* dialog) {
    dialog->ensurePolished();
    // With a fixed-size constraint, activating the layout resizes the dialog at once. Centring
    // before this would work with an outdated size.
    if (QLayout* layout = dialog->layout()) layout->activate();
    CenterOnScreen(dialog);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace dialogs
