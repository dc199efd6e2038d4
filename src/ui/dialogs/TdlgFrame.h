// The frame dialog: the document, name, margins and fixed size of a frame
// inserted before the selection. OK is refused with a warning while the URL
// is empty. Every field keeps its value from one use to the next.
//
// Opened by the main window's frame command, which inserts Element().
#pragma once

#include "dialogs/FormElements.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class SharedDialogs;

class TdlgFrame : public QDialog {
    Q_OBJECT

public:
    // shared gives the open dialog of the browse button.
    explicit TdlgFrame(SharedDialogs& shared, QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK (which needs a URL).
    bool Execute();
    // The frame as the front text (the back text is empty).
    pcorn::TagPair Element() const;

    QLineEdit* edtURL;
    QPushButton* btnURL;
    QLineEdit* edtName;
    QLineEdit* edtMWidth;
    QLineEdit* edtMHeight;
    QCheckBox* chkNoResize;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    // Closes with OK only when a URL is given; otherwise warns and stays.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    pcorn::FrameFields Fields() const;
    void btnURLClick();

    SharedDialogs& shared_;
};
