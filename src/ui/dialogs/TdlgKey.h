// The key assignment dialog "キー割り当て": assigns a catalogued command to a
// function key, alone or with modifiers, or to a letter, symbol or named key
// with at least one modifier.
//
// The main window runs Execute for the key assignment command. The dialog
// edits the key map in place as the user picks commands, puts it back on
// Cancel, and can reset it to the defaults and write the key list KEY.TXT.
// Writing the key file after OK is the main window's part.
#pragma once

#include "commands/KeyMap.h"
#include "commands/KeyNames.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TdlgKey : public QDialog {
    Q_OBJECT

public:
    explicit TdlgKey(QWidget* parent = nullptr);

    // Shows the dialog modally on keyMap. True when it was closed with OK
    // (the map keeps the assignments made); otherwise the entries of key
    // codes 1 to 65535 are put back as they were when it opened.
    bool Execute(pcorn::KeyMap& keyMap);

    // The command number of each line of lstCommand.
    std::vector<int> CommandNumbers;
    // The key map as it was when the dialog opened, for Cancel.
    pcorn::KeyMap SavedKeyMap;

    QLabel* Label1;
    QListWidget* lstKey;
    QLabel* Label2;
    QListWidget* lstCommand;
    QCheckBox* chkShift;
    QCheckBox* chkCtrl;
    QCheckBox* chkAlt;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnDefault;
    QPushButton* btnKeyList;

private:
    void FillCommandList();
    void FillKeyList();
    // The key code of the selected key line (0 when none).
    std::uint16_t selectedKeyCode() const;

    void lstKeyClick();
    void lstCommandClick();
    void chkShiftClick();
    void btnDefaultClick();
    void btnKeyListClick();

    pcorn::KeyMap* keyMap_ = nullptr;
    // The symbol keys' names of the keyboard layout, read at each opening,
    // so the key lines and KEY.TXT name the codes the keys give.
    pcorn::SymbolKeyNames symbolNames_ = pcorn::JisSymbolKeyNames();
    // Set while the lists are filled or selected by the program, when a
    // change of selection is not the user's choice.
    bool filling_ = false;
};
