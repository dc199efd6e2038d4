// The prompt dialog: one to three labelled single-line fields that ask the
// user for short texts and hand them back to the caller. It builds nothing
// itself; the element commands, the special-character command and the
// user-tag editor use it.
//
// Every use reconfigures it: the caller sets the window caption, the
// prompts, the initial values and FieldCount, calls Execute and, on true,
// reads the values.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TdlgInput : public QDialog {
    Q_OBJECT

public:
    explicit TdlgInput(QWidget* parent = nullptr);

    // Lays the dialog out for FieldCount, fills the labels and edits, shows
    // it modally and returns true only when it was closed with OK; then the
    // values hold the edits' texts exactly as typed. On false the values
    // keep what they held before the call.
    bool Execute();

    // Client height for a layout whose buttons stand at buttonTop. The
    // dialog was designed for a window whose outer height (caption bar and
    // borders of 26 pixels included) is the buttons' bottom plus 33; here
    // the window manager draws the frame, so the client area gets that
    // height less the 26 pixels: 86, 134 and 182 for one, two and three
    // fields.
    static int clientHeightFor(int buttonTop);

    QString Prompt1, Prompt2, Prompt3;
    QString Value1, Value2, Value3;
    int FieldCount = 1;

    QLabel* lblMes1;
    QLabel* lblMes2;
    QLabel* lblMes3;
    QLineEdit* edtText1;
    QLineEdit* edtText2;
    QLineEdit* edtText3;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
};
