#include "ui/dialogs/WizardGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionHeader>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRowHeight = 16;
constexpr int kColumnWidth = 64;

// A header that draws its sections without the row and column numbers: the
// fixed cells of the grid are blank.
class BlankHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
};

} // namespace

WizardGrid::WizardGrid(QWidget* parent) : QTableWidget(parent) {
    setHorizontalHeader(new BlankHeader(Qt::Horizontal, this));
    setVerticalHeader(new BlankHeader(Qt::Vertical, this));
    QHeaderView* top = horizontalHeader();
    QHeaderView* left = verticalHeader();
    top->setSectionsMovable(true);
    top->setSectionResizeMode(QHeaderView::Interactive);
    top->setMinimumSectionSize(8);
    top->setDefaultSectionSize(kColumnWidth);
    top->setFixedHeight(kRowHeight + 2);
    left->setSectionsMovable(true);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setMinimumSectionSize(1);
    left->setDefaultSectionSize(kRowHeight);
    // Tab leaves the grid for the next control; the arrows move between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);

    connect(left, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { moveCells(Qt::Vertical, from, to); });
    connect(top, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { moveCells(Qt::Horizontal, from, to); });
}

// The table keeps its cells row by row in one array, so adding or removing
// a column with many rows moves the whole array once per row: time in the
// square of the rows. Columns are therefore only ever changed while the
// grid has no rows; the cells are taken out and put back around it.
void WizardGrid::setColumnsLinear(int cols) {
    if (cols == columnCount()) return;
    const int rows = rowCount();
    const int keep = std::min(cols, columnCount());
    std::vector<QTableWidgetItem*> cells;
    bool any = false;
    if (rows > 0 && keep > 0) {
        cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(keep));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < keep; ++c)
                if ((cells[static_cast<std::size_t>(r) * keep + c] = takeItem(r, c))) any = true;
    }
    setRowCount(0);
    setColumnCount(cols);
    setRowCount(rows);
    // The rows beyond the data rows were hidden; new rows are shown.
    for (int r = rows_; r < rows; ++r)
        setRowHidden(r, true);
    if (!any) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < keep; ++c)
            if (QTableWidgetItem* cell = cells[static_cast<std::size_t>(r) * keep + c])
                setItem(r, c, cell);
}

void WizardGrid::setDataSize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (cols > columnCount()) setColumnsLinear(cols);
    const int oldRowCount = rowCount();
    const int oldColCount = columnCount();
    if (rows > oldRowCount) setRowCount(rows);
    // Rows 0 to rows_ - 1 are shown and the others hidden (rows added just
    // now are shown): only the rows between the old and the new count
    // change, so a count costs time in step with the change.
    for (int r = rows_; r < std::min(rows, oldRowCount); ++r)
        setRowHidden(r, false);
    for (int r = rows; r < std::min(rows_, rowCount()); ++r)
        setRowHidden(r, true);
    for (int c = cols_; c < std::min(cols, oldColCount); ++c)
        setColumnHidden(c, false);
    for (int c = cols; c < std::min(cols_, columnCount()); ++c)
        setColumnHidden(c, true);
    rows_ = rows;
    cols_ = cols;
}

void WizardGrid::resetDataSize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // Rows first, so that the columns change over as few rows as need be.
    setRowCount(std::min(rows, rowCount()));
    rows_ = std::min(rows_, rowCount());
    setColumnsLinear(cols);
    // Every column left is a data column now.
    for (int c = std::min(cols_, cols); c < cols; ++c)
        setColumnHidden(c, false);
    cols_ = cols;
    setDataSize(rows, cols);
}

QString WizardGrid::cellText(int row, int col) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void WizardGrid::setCellText(int row, int col, const QString& text) {
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void WizardGrid::clearCells() {
    clearContents();
}

void WizardGrid::commitEditor() {
    if (state() != EditingState) return;
    // The open editor is a child of the viewport; commitData and
    // closeEditor ignore any other child.
    for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        commitData(child);
        closeEditor(child, QAbstractItemDelegate::NoHint);
    }
}

void WizardGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (next || previous) focusNextPrevChild(next);
}

void WizardGrid::moveCells(Qt::Orientation orientation, int from, int to) {
    const bool rows = orientation == Qt::Vertical;
    QHeaderView* header = rows ? verticalHeader() : horizontalHeader();
    {
        // The header shows the sections in their own order again: the cells
        // are moved instead.
        QSignalBlocker block(header);
        header->moveSection(to, from);
    }
    const int shown = rows ? rows_ : cols_;
    to = std::min(to, shown - 1);
    if (from == to || from < 0 || to < 0 || from >= shown) return;

    const int across = rows ? columnCount() : rowCount();
    auto take = [&](int line, int k) { return rows ? takeItem(line, k) : takeItem(k, line); };
    auto put = [&](int line, int k, QTableWidgetItem* cell) {
        rows ? setItem(line, k, cell) : setItem(k, line, cell);
    };
    std::vector<QTableWidgetItem*> moving(static_cast<std::size_t>(across));
    for (int k = 0; k < across; ++k)
        moving[k] = take(from, k);
    const int step = from < to ? 1 : -1;
    for (int line = from; line != to; line += step)
        for (int k = 0; k < across; ++k)
            put(line, k, take(line + step, k));
    for (int k = 0; k < across; ++k)
        put(to, k, moving[k]);
    if (rows)
        setCurrentCell(to, std::max(currentColumn(), 0));
    else
        setCurrentCell(std::max(currentRow(), 0), to);
}
