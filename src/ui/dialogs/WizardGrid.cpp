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

void WizardGrid::setDataSize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows > rowCount()) setRowCount(rows);
    if (cols > columnCount()) setColumnCount(cols);
    for (int r = 0; r < rowCount(); ++r)
        setRowHidden(r, r >= rows);
    for (int c = 0; c < columnCount(); ++c)
        setColumnHidden(c, c >= cols);
    rows_ = rows;
    cols_ = cols;
}

void WizardGrid::resetDataSize(int rows, int cols) {
    setRowCount(std::max(rows, 0));
    setColumnCount(std::max(cols, 0));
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
