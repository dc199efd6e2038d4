// The table wizard: a grid of cells with row and column counts, and a page
// of options (caption, header row, width, four colours), from which a whole
// table is built; the grid can also be filled from a comma- or
// tab-separated file.
//
// Every use starts on the data page with five rows and five columns; cell
// texts, options and colours keep what the previous use left.
//
// Opened by the main window's table-wizard command, which inserts
// TableText().
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SharedDialogs;
class WizardGrid;

class TdlgTableWiz : public QDialog {
    Q_OBJECT

public:
    // shared gives the colour and open dialogs of the buttons.
    explicit TdlgTableWiz(SharedDialogs& shared, QWidget* parent = nullptr);

    // Shows the data page with a 5 x 5 grid, modally; true on OK.
    bool Execute();
    // The table built from the grid and the options (document bytes).
    std::string TableText() const;

    // Empties the grid and fills it from the file at path: its first line
    // becomes data row 1, its first field data column 1; the counts follow
    // the file. A file that cannot be read is reported and changes nothing.
    void LoadDelimitedFile(const QString& path);

    QTabWidget* pgcMain;
    WizardGrid* grdTable;
    QLineEdit* edtRowCount;
    QLineEdit* edtColCount;
    QPushButton* btnClearCells;
    QPushButton* btnLoadFile;
    QLineEdit* edtTableCaption;
    QCheckBox* chkRowHead;
    QLineEdit* edtTableWidth;
    QGroupBox* grpColor;
    QLineEdit* edtHeadTextColor;
    QLineEdit* edtDataTextColor;
    QLineEdit* edtHeadColor;
    QLineEdit* edtDataColor;
    QPushButton* btnHeadTextColor;
    QPushButton* btnDataTextColor;
    QPushButton* btnHeadColor;
    QPushButton* btnDataColor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    // Ends an edit in the grid, keeping what was typed, and closes with OK.
    void accept() override;

private:
    QWidget* makeDataPage();
    QWidget* makeOptionPage();
    // A count field's text changed: resize the grid, or say why not.
    void countChanged(bool rows);
    // Sets a count field without resizing the grid through it.
    void setCountText(QLineEdit* edit, int count);
    void btnClearCellsClick();
    void btnLoadFileClick();

    SharedDialogs& shared_;
};
