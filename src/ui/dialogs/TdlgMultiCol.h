// The multi-column dialog: two or three columns, the space between them
// and the width of the whole. No field is reset between uses.
//
// Opened by the main window's multi-column command, which cuts the
// selection with Fields() and inserts the table.
#pragma once

#include "dialogs/MultiCol.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdlgMultiCol : public QDialog {
    Q_OBJECT

public:
    explicit TdlgMultiCol(QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK.
    bool Execute();
    // The choices as the layout takes them (document bytes).
    pcorn::MultiColFields Fields() const;

    QGroupBox* GroupBox1;
    QRadioButton* opt2Dan;
    QRadioButton* opt3Dan;
    QLineEdit* edtSpace;
    QLineEdit* edtWidth;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
