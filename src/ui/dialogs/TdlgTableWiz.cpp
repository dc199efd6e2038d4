/*
 * Edits a grid of cell texts and a page of options, and builds a table's text from both. The grid
 * holds the size in force, and the two count fields mirror it: typing in a field goes through
 * countChanged to the grid, while code that has set the size itself writes the fields through
 * setCountText, which does not report back. A file load replaces the cells and both counts
 * together. TableText reads the widgets as they stand, so it belongs after Execute has returned
 * true.
 */
#include "ui/dialogs/TdlgTableWiz.h"

#include "dialogs/DelimitedText.h"
#include "dialogs/TableWiz.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/BusyCursor.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"
#include "ui/dialogs/WizardGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace pcorn;

namespace {

constexpr char kCaption[] = "表の作成";
constexpr char kCsvFilter[] = "CSVﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";
constexpr int kStartCount = 5;
constexpr int kFixedColumnWidth = 10;

} // namespace

// shared is kept as a reference and must outlive the dialog. It is bound before the body runs, as
// makeOptionPage already passes it to the colour rows.
TdlgTableWiz::TdlgTableWiz(SharedDialogs& shared, QWidget* parent)
    : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QString::fromUtf8(kCaption), 0, 0);
    pgcMain = new QTabWidget(this);
    pgcMain->addTab(makeDataPage(), QStringLiteral("データ"));
    pgcMain->addTab(makeOptionPage(), QStringLiteral("オプション"));

    auto* top = new QVBoxLayout(this);
    top->addWidget(pgcMain);
    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

QWidget* TdlgTableWiz::makeDataPage() {
    // The page starts without a parent; addTab in the constructor gives it to the tab widget,
    // which then owns it.
    auto* page = new QWidget;
    grdTable = new WizardGrid(page);
    grdTable->setFixedSize(400, 220);
    auto* counts = new QGridLayout;
    dialogs::AddEditRows(counts, page, 0,
                         {
                             {&edtRowCount, "行数(&R):", 48},
                             {&edtColCount, "列数(&C):", 48},
                         });
    btnClearCells = new QPushButton(QStringLiteral("すべてのセルをクリア(&C)..."), page);
    btnLoadFile = new QPushButton(QStringLiteral("CSV ファイル読み込み(&F)..."), page);
    for (QPushButton* button : {btnClearCells, btnLoadFile}) {
        button->setAutoDefault(true);
        button->setMinimumHeight(25);
    }

    auto* side = new QVBoxLayout;
    side->addLayout(counts);
    side->addStretch();
    side->addWidget(btnClearCells);
    side->addWidget(btnLoadFile);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grdTable);
    layout->addLayout(side);

    // Wide enough for the six digits of the largest count, in any font.
    const int countWidth =
        edtRowCount->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12;
    // The wider of the two widths is taken. With digits 7 pixels wide, seven zeros need 49, and 12
    // more make 61, which applies if the edit is narrower.
    for (QLineEdit* count : {edtRowCount, edtColCount})
        count->setFixedWidth(std::max(count->width(), countWidth));

    // textChanged comes with each keystroke, so countChanged also sees unfinished numbers: typing
    // 12 into an empty field reports 1 first.
    connect(edtRowCount, &QLineEdit::textChanged, this, [this] { countChanged(true); });
    connect(edtColCount, &QLineEdit::textChanged, this, [this] { countChanged(false); });
    connect(btnClearCells, &QPushButton::clicked, this, &TdlgTableWiz::btnClearCellsClick);
    connect(btnLoadFile, &QPushButton::clicked, this, &TdlgTableWiz::btnLoadFileClick);
    return page;
}

QWidget* TdlgTableWiz::makeOptionPage() {
    auto* page = new QWidget;
    auto* top = new QGridLayout;
    dialogs::AddEditRows(top, page, 0, {{&edtTableCaption, "表のタイトル(&C):", 240}});
    chkRowHead = new QCheckBox(QStringLiteral("一行目を見出しにする(&R)"), page);
    top->addWidget(chkRowHead, 1, 0, 1, 3);
    dialogs::AddEditRows(top, page, 2, {{&edtTableWidth, "表全体の幅(&W):", 48, true}});
    // The empty fourth column takes the spare width, which keeps the labels and fields together at
    // the left.
    top->setColumnStretch(3, 1);

    grpColor = new QGroupBox(QStringLiteral("色(&C)"), page);
    auto* colours = new QGridLayout(grpColor);
    dialogs::AddColorRows(colours, grpColor, shared_, 0,
                          {
                              {&edtHeadTextColor, &btnHeadTextColor, "見出しセルの文字色:"},
                              {&edtDataTextColor, &btnDataTextColor, "データセルの文字色:"},
                              {&edtHeadColor, &btnHeadColor, "見出しセルの背景色:"},
                              {&edtDataColor, &btnDataColor, "データセルの背景色:"},
                          });
    colours->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grpColor);
    layout->addStretch();
    return page;
}

// The count fields are written without signals, so the grid has to be given its 5 by 5 size
// separately. Both are done before the dialog appears; the options page is left as it was.
bool TdlgTableWiz::Execute() {
    pgcMain->setCurrentIndex(0);
    grdTable->verticalHeader()->setFixedWidth(kFixedColumnWidth);
    setCountText(edtRowCount, kStartCount);
    setCountText(edtColCount, kStartCount);
    grdTable->resetDataSize(kStartCount, kStartCount);
    return dialogs::ExecCentred(this);
}

// Text still being typed lies in the cell's editor, not in the cell. It is committed before
// closing, because TableText reads cells and would otherwise miss the last entry.
void TdlgTableWiz::accept() {
    grdTable->commitEditor();
    QDialog::accept();
}

// Cells are gathered row by row, an empty cell as an empty string, so each row has dataCols()
// entries. A grid with no rows gives an empty list, which is passed on as it is.
std::string TdlgTableWiz::TableText() const {
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grdTable->dataRows()));
    for (int r = 0; r < grdTable->dataRows(); ++r)
        for (int c = 0; c < grdTable->dataCols(); ++c)
            cells[r].push_back(toSjis(grdTable->cellText(r, c)));
    WizardOptions options;
    options.caption = toSjis(edtTableCaption->text());
    options.rowHead = chkRowHead->isChecked();
    options.width = toSjis(edtTableWidth->text());
    options.headTextColor = toSjis(edtHeadTextColor->text());
    options.dataTextColor = toSjis(edtDataTextColor->text());
    options.headColor = toSjis(edtHeadColor->text());
    options.dataColor = toSjis(edtDataColor->text());
    return BuildWizardTable(options, cells);
}

// Handles both fields: rows selects the edit, the wording and the dimension to change. The other
// dimension goes into the decision too, since the limit is on the number of cells. With 5 columns,
// an accepted row text of 7 leads to setDataSize(7, 5).
void TdlgTableWiz::countChanged(bool rows) {
    const std::string text = toUtf8((rows ? edtRowCount : edtColCount)->text());
    const int other = rows ? grdTable->dataCols() : grdTable->dataRows();
    const int current = rows ? grdTable->dataRows() : grdTable->dataCols();
    const GridCountChange change = DecideGridCount(text, other, current);
    const std::string what = rows ? "行数" : "列数";
    switch (change.action) {
    case GridCountAction::None:
        break;
    case GridCountAction::Resize:
        if (rows)
            grdTable->setDataSize(change.count, grdTable->dataCols());
        else
            grdTable->setDataSize(grdTable->dataRows(), change.count);
        break;
    case GridCountAction::NotANumber:
        ShowMessageBox("「" + text + "」は" + what + "になりません。" + what +
                           "には 0 以上の整数を入力してください。",
                       kCaption, MB_OK | MB_ICONWARNING);
        // The field shows the count in force again.
        setCountText(rows ? edtRowCount : edtColCount, current);
        break;
    case GridCountAction::TooLarge:
        ShowMessageBox(what + "を " + text + " にすると表が大きすぎます。セルは " +
                           std::to_string(kMaxGridCells) + " 個までです。",
                       kCaption, MB_OK | MB_ICONWARNING);
        // The grid was not touched, so current still matches it and the rejected text can simply
        // be replaced.
        setCountText(rows ? edtRowCount : edtColCount, current);
        break;
    }
}

// Without the blocker, setting the row count in Execute would enter countChanged and resize the
// grid with the column count of the previous use. Signals resume when block goes out of scope.
void TdlgTableWiz::setCountText(QLineEdit* edit, int count) {
    QSignalBlocker block(edit);
    edit->setText(QString::number(count));
}

// Any answer but Yes leaves the cells alone. The count fields are not changed in either case.
void TdlgTableWiz::btnClearCellsClick() {
    if (ShowMessageBox("すべてのセルをクリアしてもいいですか？", "すべてのセルをクリア",
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        grdTable->clearCells();
}

void TdlgTableWiz::btnLoadFileClick() {
    const QString path = shared_.openFile(QString::fromUtf8(kCsvFilter));
    if (!path.isEmpty()) LoadDelimitedFile(path);
}

// Reading, parsing and the size test all come before the first change to the grid, so a failure at
// any of them keeps the old cells and counts.
void TdlgTableWiz::LoadDelimitedFile(const QString& path) {
    std::string bytes;
    IoResult read;
    {
        // The inner braces end the busy cursor before the error message below is shown.
        BusyCursor busy;
        read = ReadFileBytes(toUtf8(path), bytes);
        DelimitedTable table;
        if (read.ok) {
            table = ParseDelimitedText(bytes);
            // A loaded cell takes a few hundred bytes: the counts' limit
            // holds for files too.
            if (!FitsWizardGrid(table.rows.size(), table.columns)) {
                // An oversized table is turned into a failed read: the fill is skipped, and the
                // message at the end reports it like a file error.
                read.ok = false;
                read.reason = std::to_string(table.rows.size()) + " 行 " +
                              std::to_string(table.columns) + " 列の表は大きすぎます。セルは " +
                              std::to_string(kMaxGridCells) + " 個までです。";
            }
        }
        if (read.ok) {
            const int rows = static_cast<int>(table.rows.size());
            const int cols = static_cast<int>(table.columns);
            // Repainting is held back while the cells are filled one by one, and must be switched
            // on again afterwards.
            grdTable->setUpdatesEnabled(false);
            // Old texts have to go first, because the loop writes neither empty fields nor the
            // missing ends of short rows.
            grdTable->clearCells();
            grdTable->resetDataSize(rows, cols);
            for (int r = 0; r < rows; ++r) {
                const auto& fields = table.rows[static_cast<std::size_t>(r)];
                // A line a,,c writes columns 0 and 2 and leaves column 1 empty. A row may have
                // fewer fields than the table has columns.
                for (std::size_t c = 0; c < fields.size(); ++c)
                    if (!fields[c].empty())
                        grdTable->setCellText(r, static_cast<int>(c), fromSjis(fields[c]));
            }
            grdTable->setUpdatesEnabled(true);
            // The grid already has this size, so the fields are only brought into line with it.
            setCountText(edtRowCount, rows);
            setCountText(edtColCount, cols);
        }
    }
    if (!read.ok)
        ShowMessageBox(toUtf8(path) + " を読み込めません。\n" + read.reason, "CSV ファイル読み込み",
                       MB_OK | MB_ICONERROR);
}
