// The one-line input field dialog: name, initial text, display width,
// maximum length and masked input of a form field inserted after the
// selection. Every field keeps its value from one use to the next.
//
// Opened by the main window's input-field command, which inserts Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TdlgEditBox : public QDialog {
    Q_OBJECT

public:
    explicit TdlgEditBox(QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK.
    bool Execute();
    // The input field as the back text (the front text is empty).
    pcorn::TagPair Element() const;

    QLineEdit* edtName;
    QLineEdit* edtValue;
    QLineEdit* edtSize;
    QLineEdit* edtMaxLength;
    QCheckBox* chkPassword;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};
