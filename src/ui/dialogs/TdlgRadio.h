// The radio button and check box dialog: name, value sent and initial state
// of the control inserted before the selection. The caller sets the caption
// and CheckBoxMode before each use; the fields are shared by both kinds and
// keep their values.
//
// Opened by the main window's radio-button and check-box commands, which
// insert Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TdlgRadio : public QDialog {
    Q_OBJECT

public:
    explicit TdlgRadio(QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK.
    bool Execute();
    // The control as the front text (the back text is empty).
    pcorn::TagPair Element() const;

    bool CheckBoxMode = false;

    QLineEdit* edtName;
    QLineEdit* edtValue;
    QCheckBox* chkChecked;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};
