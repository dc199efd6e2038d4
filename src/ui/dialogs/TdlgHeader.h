// The heading dialog "見出し": the heading level (kept between uses, 3 at
// the first) and the alignment (left at every use). It hands the values
// over; the heading command builds and inserts the element.
#pragma once

#include "dialogs/FormatElements.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TdlgHeader : public QDialog {
    Q_OBJECT

public:
    explicit TdlgHeader(QWidget* parent = nullptr);

    // Puts the alignment back to left, shows the dialog modally and
    // returns true when it was closed with OK.
    bool Execute();
    // The values of the last use.
    pcorn::HeaderFields fields() const;

    QGroupBox* gbxSize;
    std::array<QRadioButton*, 6> opt{}; // opt1 .. opt6
    QGroupBox* GroupBox1;
    QRadioButton* optLeft;
    QRadioButton* optCenter;
    QRadioButton* optRight;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
