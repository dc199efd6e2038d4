// The page body dialog "背景と文字色": the background image with its browse
// button (a path relative to the document), the fixed-background box
// (cleared at every use) and five colours with their browse buttons, all
// other fields kept between uses. The body command builds and inserts the
// element.
#pragma once

#include "dialogs/FormatElements.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class SharedDialogs;

class TdlgBody : public QDialog {
    Q_OBJECT

public:
    explicit TdlgBody(SharedDialogs& shared, QWidget* parent = nullptr);

    // Clears the fixed-background box, shows the dialog modally and returns
    // true when it was closed with OK.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::BodyFields fields() const;

    QLineEdit* edtImage;
    QPushButton* btnImage;
    QCheckBox* chkNoScroll;
    QLineEdit* edtBackColor;
    QPushButton* btnBackColor;
    QLineEdit* edtTextColor;
    QPushButton* btnTextColor;
    QLineEdit* edtLinkColor;
    QPushButton* btnLinkColor;
    QLineEdit* edtVLinkColor;
    QPushButton* btnVLinkColor;
    QLineEdit* edtALinkColor;
    QPushButton* btnALinkColor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    SharedDialogs& shared_;
};
