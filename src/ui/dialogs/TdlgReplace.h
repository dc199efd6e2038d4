// The replace dialog: modeless, beside the main window. It holds the find
// and replacement texts for the whole run and asks the window to act
// through findNext(), replaceOne() and replaceAll(). Searching always runs
// forward from the selection and ignores the case of the ASCII letters, so
// the dialog offers no case, word or direction controls.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TdlgReplace : public QDialog {
    Q_OBJECT

public:
    explicit TdlgReplace(QWidget* parent = nullptr);

    // Every showing starts in the find text, selected, so that typing
    // replaces it, whichever control had the focus before; also a show
    // while the dialog is already open, as the find command gives.
    void setVisible(bool visible) override;

    QString findText() const;
    QString replaceText() const;
    void setFindText(const QString& text);

    QLineEdit* edtFind;
    QLineEdit* edtReplace;
    QPushButton* btnFindNext;
    QPushButton* btnReplace;
    QPushButton* btnReplaceAll;
    QPushButton* btnCancel;

signals:
    void findNext();
    // Replace the selection, then find the next match.
    void replaceOne();
    // Replace every match from the start of the text.
    void replaceAll();
};
