// The image dialog "イメージの挿入": the image file (an editable list of the
// names given this run, with a browse button that also reads a GIF's
// size), the alternative text, the text position, border, size and spacing.
// The file name stays for the next use; every other field starts empty.
// The image command builds and inserts the element after OK.
#pragma once

#include "dialogs/LinkElements.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SharedDialogs;

class TdlgImage : public QDialog {
    Q_OBJECT

public:
    explicit TdlgImage(SharedDialogs& shared, QWidget* parent = nullptr);

    // Empties every field but the file name, shows the dialog modally and
    // returns true when it was closed with OK; the file name then stands
    // at the top of the list. OK with no file name warns and keeps the
    // dialog open with everything typed.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::ImageFields fields() const;

    QComboBox* cmbImage;
    QPushButton* btnImage;
    QLineEdit* edtAltText;
    QGroupBox* GroupBox1;
    QRadioButton* optAlignNon;
    QRadioButton* optAlignTop;
    QRadioButton* optAlignMiddle;
    QRadioButton* optAlignBottom;
    QRadioButton* optAlignRight;
    QRadioButton* optAlignLeft;
    QLineEdit* edtBorder;
    QLineEdit* edtImageWidth;
    QLineEdit* edtImageHeight;
    QGroupBox* GroupBox2;
    QLineEdit* edtVSpace;
    QLineEdit* edtHSpace;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void accept() override;

private:
    void btnImageClick();
    // The alignment buttons in the order of pcorn::ImageAlign.
    std::array<QRadioButton*, 6> alignButtons() const;

    SharedDialogs& shared_;
};
