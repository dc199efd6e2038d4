// The user-tag editor "登録タグの編集": the list of registered tag pairs
// with buttons that add, change, delete and move them.
//
// The main window runs Execute for the command that edits the user tags.
// The buttons act on the settings record's table at once; Cancel puts the
// table back as it was when the dialog opened. Names and tags are asked for
// through the shared prompt dialog TdlgInput.
#pragma once

#include "settings/Settings.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TdlgInput;

class TdlgUserTag : public QDialog {
    Q_OBJECT

public:
    TdlgUserTag(TdlgInput& input, QWidget* parent = nullptr);

    // Shows the dialog modally on the user tags of settings. True when it
    // was closed with OK (the table keeps the changes); false otherwise,
    // with the table exactly as before.
    bool Execute(pcorn::SettingsRecord& settings);

    QListWidget* lstUserTag;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDel;
    QPushButton* btnUp;
    QPushButton* btnDown;

private:
    void fillList();
    // The selected line counted from 1; 0 when none is selected.
    int selectedLine() const;
    // Asks for a name, front and back tag, starting from the given texts.
    bool askTag(pcorn::UserTag& tag);

    void btnAddClick();
    void btnEditClick();
    void btnDelClick();
    void btnUpClick();
    void btnDownClick();

    TdlgInput& input_;
    pcorn::SettingsRecord* settings_ = nullptr;
};
