// The folder row shared by the two site tool dialogs: a labelled edit for
// the site's top folder and its browse button "参照...", which offers the
// folder dialog starting at the folder typed.
#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dialogs {

struct FolderRow {
    QLineEdit* edit;
    QPushButton* button;
};
// Adds the row ("フォルダ(&F):", edit, browse button) to grid at row.
FolderRow AddFolderRow(QGridLayout* grid, QWidget* parent, int row);

} // namespace dialogs
