// The scrolling-text dialog "スクロール文字": pattern, direction and
// position lists (back to "指定しない" at every use), the background colour
// with its browse button, and the size and movement numbers (kept between
// uses). The scrolling-text command builds and inserts the element.
#pragma once

#include "dialogs/FormatElements.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SharedDialogs;

class TdlgMarquee : public QDialog {
    Q_OBJECT

public:
    explicit TdlgMarquee(SharedDialogs& shared, QWidget* parent = nullptr);

    // Resets the three lists, shows the dialog modally and returns true
    // when it was closed with OK.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::MarqueeFields fields() const;

    QComboBox* cmbBeha;
    QComboBox* cmbDir;
    QComboBox* cmbAlign;
    QLineEdit* edtBackColor;
    QPushButton* btnBackColor;
    QGroupBox* gbxSize;
    QLineEdit* edtWidth;
    QLineEdit* edtHeight;
    QLineEdit* edtVSpace;
    QLineEdit* edtHSpace;
    QGroupBox* gbxAttribute;
    QLineEdit* edtLoop;
    QLineEdit* edtAmount;
    QLineEdit* edtDelay;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
