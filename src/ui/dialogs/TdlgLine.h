// The horizontal-rule dialog "さまざまな水平線": thickness and width (kept
// between uses), alignment (centre at every use) and the no-shading box
// (cleared at every use). The rule command builds and inserts the element.
#pragma once

#include "dialogs/FormatElements.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdlgLine : public QDialog {
    Q_OBJECT

public:
    explicit TdlgLine(QWidget* parent = nullptr);

    // Resets alignment and shading, shows the dialog modally and returns
    // true when it was closed with OK.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::LineFields fields() const;

    QLineEdit* edtSize;
    QLineEdit* edtWidth;
    QGroupBox* GroupBox1;
    QRadioButton* optLeft;
    QRadioButton* optCenter;
    QRadioButton* optRight;
    QCheckBox* chkNot3D;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
