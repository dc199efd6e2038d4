// The external tools dialog "外部ツールの登録": five rows of a title and a
// command line, each with a button that browses for the program.
//
// The main window runs Execute for the command that registers tools; on OK
// the ten edits go into the settings record's tool table as typed.
#pragma once

#include "settings/Settings.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class SharedDialogs;

class TdlgTool : public QDialog {
    Q_OBJECT

public:
    TdlgTool(SharedDialogs& shared, QWidget* parent = nullptr);

    // Fills the rows from settings and shows the dialog modally. On OK the
    // edits' texts go into settings' tools unchanged and true is returned;
    // otherwise nothing changes.
    bool Execute(pcorn::SettingsRecord& settings);

    // Row n (1 to 5) is index n - 1.
    std::array<QLineEdit*, pcorn::kToolCount> edtToolName{};
    std::array<QLineEdit*, pcorn::kToolCount> edtToolCommand{};
    std::array<QPushButton*, pcorn::kToolCount> btnTool{};
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The browse button of row n (0-based): the chosen program's path
    // replaces the row's command line.
    void btnTool1Click(int n);

    SharedDialogs& shared_;
};
