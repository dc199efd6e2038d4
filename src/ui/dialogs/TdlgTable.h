// The table dialog: border, padding, spacing, width and height in percent
// and right alignment of a table built around the selection. Every field
// keeps its value from one use to the next.
//
// Opened by the main window's table command, which inserts Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TdlgTable : public QDialog {
    Q_OBJECT

public:
    explicit TdlgTable(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with OK.
    bool Execute();
    // The table's front and back text from the fields (document bytes).
    pcorn::TagPair Element() const;

    QLineEdit* edtBorder;
    QLineEdit* edtCellPadding;
    QLineEdit* edtCellSpacing;
    QLineEdit* edtWidth;
    QLineEdit* edtHeight;
    QCheckBox* chkAlign;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};
