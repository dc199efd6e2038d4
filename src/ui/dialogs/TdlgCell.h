// The cell dialog, for data cells and header cells alike: spans, size,
// background colour, positions and line wrapping of a cell built around the
// selection. The caller sets the caption and HeaderCell before each use;
// the positions return to "無指定" at every use, the other fields keep their
// values (so a data cell and a header cell share them).
//
// Opened by the main window's data-cell and header-cell commands, which
// insert Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SharedDialogs;

class TdlgCell : public QDialog {
    Q_OBJECT

public:
    // shared gives the colour dialog of the browse button.
    explicit TdlgCell(SharedDialogs& shared, QWidget* parent = nullptr);

    // Resets the positions, shows the dialog modally; true on OK.
    bool Execute();
    // The cell's front and back text from the fields (document bytes).
    pcorn::TagPair Element() const;

    bool HeaderCell = false;

    QLineEdit* edtRows;
    QLineEdit* edtCols;
    QLineEdit* edtWidth;
    QLineEdit* edtHeight;
    QLineEdit* edtColor;
    QPushButton* btnColor;
    QGroupBox* GroupBox1;
    QRadioButton* optNon;
    QRadioButton* optLeft;
    QRadioButton* optCenter;
    QRadioButton* optRight;
    QGroupBox* GroupBox2;
    QRadioButton* optVNon;
    QRadioButton* optTop;
    QRadioButton* optMiddle;
    QRadioButton* optBottom;
    QCheckBox* chkNoWrap;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};
