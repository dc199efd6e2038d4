// The row dialog: the horizontal and vertical position of a table row built
// around the selection. Both choices return to "無指定" at every use.
//
// Opened by the main window's row command, which inserts Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TdlgTableLine : public QDialog {
    Q_OBJECT

public:
    explicit TdlgTableLine(QWidget* parent = nullptr);

    // Resets the positions, shows the dialog modally; true on OK.
    bool Execute();
    // The row's front and back text from the choices.
    pcorn::TagPair Element() const;

    QGroupBox* GroupBox1;
    QRadioButton* optNon;
    QRadioButton* optLeft;
    QRadioButton* optCenter;
    QRadioButton* optRight;
    QGroupBox* GroupBox2;
    QRadioButton* optVNon;
    QRadioButton* optVTop;
    QRadioButton* optVCenter;
    QRadioButton* optVBottom;
    QRadioButton* optVBaseLine;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
