// The table wizard's grid of cells: data cells that the user edits, with a
// fixed row above and a fixed column to the left that are never output (the
// header views stand in for them: grey, never edited, always blank, and the
// handles by which rows and columns are dragged to another place).
//
// A drag moves the cells themselves, so that the data rows and columns stand
// in their model in the order shown. Shrinking the grid hides the cells
// beyond the new size instead of dropping them, so a count typed digit by
// digit ("1", then "12") loses no text; resetDataSize drops them.
//
// Used by TdlgTableWiz only.
#pragma once

#include <QTableWidget>

class WizardGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit WizardGrid(QWidget* parent = nullptr);

    int dataRows() const { return rows_; }
    int dataCols() const { return cols_; }

    // Shows rows x cols data cells; cells beyond them are hidden and come
    // back when the grid grows again.
    void setDataSize(int rows, int cols);
    // Makes the grid exactly rows x cols data cells, dropping hidden ones.
    void resetDataSize(int rows, int cols);

    // The text of a data cell (0-based among the data cells).
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    // Empties every cell, hidden ones too.
    void clearCells();

    // Ends an edit in progress, keeping what was typed.
    void commitEditor();

protected:
    // Tab and Shift+Tab in a cell's editor keep what was typed and leave
    // the grid, as they do outside an edit, instead of opening the next
    // cell's editor.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Makes the grid cols columns wide at a cost in step with its cells.
    void setColumnsLinear(int cols);
    void moveCells(Qt::Orientation orientation, int from, int to);

    int rows_ = 0;
    int cols_ = 0;
};
