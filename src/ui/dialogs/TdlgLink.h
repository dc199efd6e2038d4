// The link dialog "リンク先の設定": the address or file to link to (an
// editable list of the addresses given this run, with a browse button for a
// document) and the target window. Both texts start empty at every use.
// It builds nothing: the link command reads URL and Target after OK.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class SharedDialogs;

class TdlgLink : public QDialog {
    Q_OBJECT

public:
    explicit TdlgLink(SharedDialogs& shared, QWidget* parent = nullptr);

    // Empties both texts and shows the dialog modally. On OK stores URL and
    // Target as typed, puts URL at the top of the address list (empty and
    // repeated texts too: the list is the run's history) and returns true.
    bool Execute();

    QString URL;
    QString Target;

    QComboBox* cmbURL;
    QPushButton* btnURL;
    QComboBox* cmbTarget;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    SharedDialogs& shared_;
};
