// The find dialog: modeless, beside the main window. It holds the find text
// for the whole run (hiding it keeps the text) and asks the window to search
// through findNext(). Searching always runs forward and ignores the case of
// the ASCII letters, so the dialog offers no case, word or direction
// controls.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TdlgFind : public QDialog {
    Q_OBJECT

public:
    explicit TdlgFind(QWidget* parent = nullptr);

    // Every showing starts in the find text, selected, so that typing
    // replaces it, whichever control had the focus before; also a show
    // while the dialog is already open, as the find command gives.
    void setVisible(bool visible) override;

    QString findText() const;
    void setFindText(const QString& text);

    QLineEdit* edtFind;
    QPushButton* btnFindNext;
    QPushButton* btnCancel;

signals:
    // The user asked for the next match of findText().
    void findNext();
};
