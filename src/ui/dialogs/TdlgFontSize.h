// The font dialog "フォントのサイズと色": whether a size is given and which
// (the size buttons are enabled exactly while the box is checked), the
// colour with its browse button, and the face, chosen from the installed
// font families or typed. Every field is kept between uses. The font
// command builds and inserts the element.
#pragma once

#include "dialogs/FormatElements.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SharedDialogs;

class TdlgFontSize : public QDialog {
    Q_OBJECT

public:
    // The face list is filled here, once, from the fonts installed now.
    TdlgFontSize(SharedDialogs& shared, QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with OK.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::FontSizeFields fields() const;

    QCheckBox* chkFontSize;
    QGroupBox* gbxFontSize;
    std::array<QRadioButton*, 7> opt{}; // opt1 .. opt7
    QLineEdit* edtFontColor;
    QPushButton* btnFontColor;
    QComboBox* cmbFontName;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
