// Loading a tall delimited file into the table wizard's grid, adding a
// column to the tall grid, and typing 1 into the row count (every row but
// the first hidden): the grid as the wizard sizes it now (rows emptied
// before the columns change) against the order it used before (rows set,
// then columns, then every row's hidden state), on the same widget class
// and the same cells, interleaved. The old order costs time in the square
// of the rows, so it runs on the smaller sizes only.
//
// Run: QT_QPA_PLATFORM=offscreen tablewiz_bench [runs]
#include "dialogs/DelimitedText.h"
#include "text/FileIO.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgTableWiz.h"
#include "ui/dialogs/WizardGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// n lines of one field each, as a CSV file of numbers.
std::string tallFile(int lines) {
    std::string text;
    for (int n = 0; n < lines; ++n)
        text += std::to_string(n) + "\r\n";
    return text;
}

// The load as the grid did it before: clear, rows, then columns, then the
// hidden state of every row and column, then the cells.
void oldLoad(WizardGrid& grid, const pcorn::DelimitedTable& table) {
    const int rows = static_cast<int>(table.rows.size());
    const int cols = static_cast<int>(table.columns);
    grid.setUpdatesEnabled(false);
    grid.clearContents();
    grid.QTableWidget::setRowCount(rows);
    grid.QTableWidget::setColumnCount(cols);
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.setRowHidden(r, r >= rows);
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setColumnHidden(c, c >= cols);
    for (int r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            grid.setItem(r, static_cast<int>(c), new QTableWidgetItem(fromSjis(table.rows[r][c])));
    grid.setUpdatesEnabled(true);
}

double msOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Stats {
    double min, median;
};
Stats statsOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

void report(const char* what, int lines, const std::vector<double>& before,
            const std::vector<double>& now) {
    const Stats n = statsOf(now);
    if (before.empty()) {
        std::printf("%-22s %9d   %10s %10s   %10.1f %10.1f\n", what, lines, "-", "-", n.min,
                    n.median);
        return;
    }
    const Stats b = statsOf(before);
    std::printf("%-22s %9d   %10.1f %10.1f   %10.1f %10.1f   %7.1fx\n", what, lines, b.min,
                b.median, n.min, n.median, b.median / n.median);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QWidget owner;
    SharedDialogs shared(&owner);

    std::printf("times in ms, %d interleaved runs each (min, median)\n", runs);
    std::printf("%-22s %9s   %21s   %21s   %s\n", "", "lines", "before: min  median",
                "now: min  median", "ratio");
    // The old order only where it ends in reasonable time.
    const struct {
        int lines;
        bool compare;
    } sizes[] = {
        {20'000, true}, {50'000, true}, {100'000, true}, {500'000, false}, {1'000'000, false}};
    for (const auto& size : sizes) {
        const std::string path = dir.filePath(QStringLiteral("tall.csv")).toStdString();
        pcorn::WriteFileAtomic(path, tallFile(size.lines));
        std::string bytes;
        pcorn::ReadFileBytes(path, bytes);
        const pcorn::DelimitedTable table = pcorn::ParseDelimitedText(bytes);

        std::vector<double> loadBefore, loadNow, growBefore, growNow, oneBefore, oneNow;
        for (int run = 0; run < runs; ++run) {
            if (size.compare) {
                WizardGrid grid;
                grid.resetDataSize(5, 5); // as each use of the wizard starts
                loadBefore.push_back(msOf([&] { oldLoad(grid, table); }));
                growBefore.push_back(msOf([&] { grid.QTableWidget::setColumnCount(2); }));
                // The count as it was applied: every row's hidden state set.
                oneBefore.push_back(msOf([&] {
                    for (int r = 0; r < grid.rowCount(); ++r)
                        grid.setRowHidden(r, r >= 1);
                    for (int c = 0; c < grid.columnCount(); ++c)
                        grid.setColumnHidden(c, c >= 2);
                    QCoreApplication::processEvents(); // the view's deferred row updates
                }));
            }
            TdlgTableWiz wizard(shared);
            wizard.grdTable->resetDataSize(5, 5);
            loadNow.push_back(
                msOf([&] { wizard.LoadDelimitedFile(QString::fromStdString(path)); }));
            if (wizard.grdTable->dataRows() != size.lines) {
                std::fprintf(stderr, "the wizard loaded %d rows of %d\n",
                             wizard.grdTable->dataRows(), size.lines);
                return 1;
            }
            growNow.push_back(msOf([&] { wizard.grdTable->setDataSize(size.lines, 2); }));
            oneNow.push_back(msOf([&] {
                wizard.grdTable->setDataSize(1, 2);
                QCoreApplication::processEvents();
            }));
        }
        report("load (file to grid)", size.lines, loadBefore, loadNow);
        report("add a column", size.lines, growBefore, growNow);
        report("row count to 1", size.lines, oneBefore, oneNow);
    }
    return 0;
}
