// The frame-set dialog: the direction of division and the list of row or
// column sizes of a frame set built around the selection. The direction
// returns to "縦" and the list is emptied at every use; the size field keeps
// its text.
//
// 追加(&A) is the default button: Enter in the size field adds the size and
// leaves the dialog open.
//
// Opened by the main window's frame-set command, which inserts Element().
#pragma once

#include "dialogs/ElementText.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TdlgFrameArea : public QDialog {
    Q_OBJECT

public:
    explicit TdlgFrameArea(QWidget* parent = nullptr);

    // Resets the direction and the list, shows the dialog modally; true on OK.
    bool Execute();
    // The frame set's front and back text from the direction and the list.
    pcorn::TagPair Element() const;

    QGroupBox* GroupBox1;
    QRadioButton* optRow;
    QRadioButton* optCol;
    QLineEdit* edtWidth;
    QListWidget* lstWidth;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnAddClick();
    void btnDeleteClick();
};
