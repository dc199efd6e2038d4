/*
 * Lists what a site job finds while it runs, and lets the user copy the rows or open one. run()
 * empties the model, starts the job and a timer; poll() then moves finished batches from the job
 * into the model on each tick, until finish() stops the timer, takes the last batches and sorts.
 * The model's entries_ holds the row order and refers by index into pages_ and full_, so between
 * two clears those vectors may grow but not be reordered. A hit's text is read through reader_, so
 * setMarkWord() has to come before a hit is asked for. MarkDelegate gets the places to highlight
 * from the model through kMarksRole.
 */
#include "ui/SiteResultWindow.h"

#include "site/SiteFind.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace {

// The marked parts of a row's text as pairs of start and length in the
// QString shown, in one flat list.
constexpr int kMarksRole = Qt::UserRole + 1;

} // namespace

// The rows of the window, appended batch by batch while the job runs. A
// hit of the find is kept as its place alone (a few bytes, however many
// lines match) and its text read back from the page when it is shown;
// other rows carry their own text.
class SiteResultModel : public QAbstractTableModel {
public:
    // The columns stay fixed for the model's life, so whether there is a reason column is worked
    // out once; cell() needs it to place the reason of an unreadable file.
    SiteResultModel(const std::vector<SiteResultWindow::Column>& columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(columns) {
        for (const SiteResultWindow::Column& c : columns_)
            if (c.field == SiteResultWindow::Field::Reason) reasonShown_ = true;
    }

    // The containers are emptied together: entries_ holds indexes into pages_ and full_, and
    // shown_ is keyed by row number, so any one left over would point at rows of the former run.
    void clear(const QString& folder) {
        beginResetModel();
        entries_.clear();
        entries_.shrink_to_fit();
        shown_.clear();
        pages_.clear();
        full_.clear();
        folder_ = QDir(folder);
        endResetModel();
    }

    // Moves the rows out of batches and adds them at the end, so the numbers of the rows already
    // listed, and with them shown_, stay valid. The rows are counted first because beginInsertRows
    // needs the last new row in advance: 3 rows added to 5 are announced as 5 to 7.
    void append(std::vector<pcorn::SiteBatch>& batches) {
        std::size_t n = 0;
        for (const pcorn::SiteBatch& b : batches)
            n += b.hits.size() + b.rows.size();
        // Without new rows the announced range would end before it starts, which Qt does not
        // allow.
        if (n == 0) return;
        const int first = static_cast<int>(entries_.size());
        beginInsertRows({}, first, first + static_cast<int>(n) - 1);
        for (pcorn::SiteBatch& b : batches) {
            if (!b.hits.empty()) {
                // The hits of a batch share one stored page path. A page that comes in two batches
                // is stored twice, and sortRows() gives both copies the same rank.
                const auto page = static_cast<std::uint32_t>(pages_.size());
                pages_.push_back(std::move(b.page));
                for (const pcorn::SiteHit& h : b.hits)
                    entries_.push_back({h, page, kHit});
            }
            for (pcorn::SiteRow& r : b.rows) {
                // The size of full_ is the index the row gets from the push_back that follows, so
                // the entry has to be made first.
                entries_.push_back({{}, 0, static_cast<std::uint32_t>(full_.size())});
                full_.push_back(std::move(r));
            }
        }
        endInsertRows();
        batches.clear();
    }

    // Puts the rows in page and line order. The pages are ranked once, so
    // that a find of a million hits sorts on numbers.
    void sortRows() {
        // The views point into the strings of pages_ and full_, which the sort leaves alone; only
        // entries_ is reordered.
        std::vector<std::string_view> names(pages_.begin(), pages_.end());
        for (const pcorn::SiteRow& r : full_)
            names.push_back(r.page);
        std::sort(names.begin(), names.end());
        // Without duplicates a page's position is its rank: pages b, a, b leave a, b and get the
        // ranks 1, 0, 1.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        // Each page looked up was put into names above, so lower_bound lands on the page itself
        // and not just on its neighbour.
        auto rank = [&](std::string_view page) {
            return static_cast<std::uint32_t>(std::lower_bound(names.begin(), names.end(), page) -
                                              names.begin());
        };
        std::vector<std::uint32_t> pageRank(pages_.size());
        for (std::size_t i = 0; i < pages_.size(); ++i)
            pageRank[i] = rank(pages_[i]);
        std::vector<std::uint32_t> fullRank(full_.size());
        for (std::size_t i = 0; i < full_.size(); ++i)
            fullRank[i] = rank(full_[i].page);
        auto key = [&](const Entry& e) {
            return std::tuple(e.full == kHit ? pageRank[e.page] : fullRank[e.full], lineOf(e),
                              columnOf(e));
        };
        // Row numbers change here, so the read-back rows in shown_ have to go, and the reset makes
        // the view drop its selection and current row.
        beginResetModel();
        shown_.clear();
        // Rows equal in page, line and column stay in the order in which they arrived.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Entry& x, const Entry& y) { return key(x) < key(y); });
        endResetModel();
    }

    // Returns a copy, since an entry of shown_ can be dropped by the next call. The caller must
    // pass a row number within the list; it is not checked here.
    pcorn::SiteRow row(int i) const {
        const Entry& e = entries_[std::size_t(i)];
        if (e.full != kHit) return full_[e.full];
        // Each shown row is read back from its page once, not at every
        // paint of each of its cells: the rows of one screen may come from
        // more pages than the reader keeps.
        if (auto it = shown_.find(i); it != shown_.end()) return it->second;
        // The cache is emptied whole when it reaches 512 rows instead of dropping the oldest; the
        // rows still on screen are read again at their next paint.
        if (shown_.size() >= kShownRows) shown_.clear();
        return shown_.emplace(i, reader_->row(pages_[e.page], e.hit)).first->second;
    }
    // A reader is made even without a mark word, because row() uses reader_ unconditionally for
    // hits. Rows read by the former reader are dropped.
    void setMarkWord(std::optional<pcorn::SjisWord> word) {
        markWord_ = std::move(word);
        reader_.emplace(markWord_ ? *markWord_ : pcorn::SjisWord(std::string_view()));
        shown_.clear();
    }

    QString cell(int r, int column) const { return cell(row(r), column); }
    // Takes a row already fetched, so that a caller needing several columns, such as rowsAsText(),
    // fetches it once.
    QString cell(const pcorn::SiteRow& row, int column) const {
        switch (columns_[std::size_t(column)].field) {
        case SiteResultWindow::Field::Page:
            return QDir::toNativeSeparators(
                folder_.relativeFilePath(QString::fromStdString(row.page)));
        case SiteResultWindow::Field::Line:
            return row.line > 0 ? QString::number(row.line) : QString();
        case SiteResultWindow::Field::Text:
            // A file that could not be read has no text: without a column
            // of its own, the reason stands here.
            if (row.text.empty() && !reasonShown_) return QString::fromStdString(row.reason);
            // The text is in Shift-JIS, unlike the page path and the reason, which are decoded as
            // UTF-8.
            return fromSjis(row.text);
        case SiteResultWindow::Field::Reason:
            return QString::fromStdString(row.reason);
        }
        return {};
    }

    // The table is flat: a row must report no children, or the tree view would look for rows below
    // it.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return cell(index.row(), index.column());
        if (role == Qt::ToolTipRole &&
            columns_[std::size_t(index.column())].field == SiteResultWindow::Field::Page)
            return QString::fromStdString(pageOf(entries_[std::size_t(index.row())]));
        if (role == Qt::TextAlignmentRole &&
            columns_[std::size_t(index.column())].field == SiteResultWindow::Field::Line)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == kMarksRole) {
            // The marks' byte places in the row's Shift-JIS text as places
            // in the text shown; every mark starts and ends on a character.
            if (!markWord_) return {};
            // The row is kept in a local because the string views below point into its text.
            const pcorn::SiteRow row = this->row(index.row());
            QVariantList list;
            // A byte place becomes a character place by decoding the text before it. In あab with
            // the word ab the match starts at byte 2, since あ takes two bytes; the part before it
            // decodes to one character, so the pair is 1 and 2.
            for (std::size_t start : markWord_->findAll(row.text)) {
                list << int(fromSjis(std::string_view(row.text).substr(0, start)).size())
                     << int(fromSjis(std::string_view(row.text).substr(start, markWord_->size()))
                                .size());
            }
            return list;
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(columns_[std::size_t(section)].caption);
        return {};
    }

private:
    // As the value of full it tells that the entry is a hit; any other value is an index into
    // full_.
    static constexpr std::uint32_t kHit = UINT32_MAX;
    // One row: a hit of pages_[page], or full_[full].
    struct Entry {
        pcorn::SiteHit hit;
        std::uint32_t page;
        std::uint32_t full;
    };
    const std::string& pageOf(const Entry& e) const {
        return e.full == kHit ? pages_[e.page] : full_[e.full].page;
    }
    std::uint32_t lineOf(const Entry& e) const {
        return e.full == kHit ? e.hit.line : static_cast<std::uint32_t>(full_[e.full].line);
    }
    std::size_t columnOf(const Entry& e) const {
        return e.full == kHit ? e.hit.column : full_[e.full].column;
    }

    const std::vector<SiteResultWindow::Column> columns_;
    // In the order shown: the position here is the row number in the view.
    std::vector<Entry> entries_;
    std::vector<std::string> pages_;                     // the pages of the hits
    std::vector<pcorn::SiteRow> full_;                   // the rows with their own text
    // Mutable, as is shown_, because row() is const yet reads pages and fills the cache when the
    // view asks for data.
    mutable std::optional<pcorn::SiteHitReader> reader_; // reads the hits' lines back
    static constexpr std::size_t kShownRows = 512;       // rows kept read back, a few screens
    mutable std::unordered_map<int, pcorn::SiteRow> shown_;
    QDir folder_;
    bool reasonShown_ = false;
    std::optional<pcorn::SjisWord> markWord_; // the matches marked in the text column
};

namespace {

// Paints a text cell with its marked parts on the highlight colour of a
// found text (the marks of the site find).
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row without marks is left to the standard delegate. Otherwise the style paints the item
    // without its text, and the text is drawn over it piece by piece.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QVariantList marks = index.data(kMarksRole).toList();
        if (marks.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text cleared the style still paints the background and the selection, but does
        // not draw the text a second time under the pieces.
        opt.text.clear();
        QWidget* widget = const_cast<QWidget*>(option.widget);
        widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        QRect r = option.rect.adjusted(4, 0, -2, 0);
        // Keeps a long line from running into the next column, since the pieces are drawn at full
        // width without being shortened.
        painter->setClipRect(r);
        const QFontMetrics fm(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor normal =
            opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        int x = r.left();
        int at = 0;
        // Draws the characters from from up to, but not including, to and moves x past them. An
        // empty range is skipped, as before a mark at the very start.
        auto draw = [&](int from, int to, bool marked) {
            if (to <= from) return;
            QString part = text.mid(from, to - from);
            int w = fm.horizontalAdvance(part);
            QRect box(x, r.top(), w, r.height());
            if (marked) {
                painter->fillRect(box.adjusted(0, 1, 0, -1), QColor(255, 230, 80));
                // Black is set whatever the selection or palette, so that the text stays readable
                // on the yellow.
                painter->setPen(Qt::black);
            } else {
                painter->setPen(normal);
            }
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, part);
            x += w;
        };
        // The marks must be in ascending order, because x only moves to the right. For five
        // characters with the mark 1, 2 the pieces are 0 to 1 plain, 1 to 3 marked and, after the
        // loop, 3 to 5 plain.
        for (int i = 0; i + 1 < marks.size(); i += 2) {
            int s = marks[i].toInt(), n = marks[i + 1].toInt();
            draw(at, s, false);
            draw(s, s + n, true);
            at = s + n;
        }
        draw(at, static_cast<int>(text.size()), false);
        painter->restore();
    }
};

} // namespace

// Texts and Column hold plain char pointers, and only the pointers are copied: the strings must
// live as long as the window, as run() and the header read them later.
SiteResultWindow::SiteResultWindow(const Texts& texts, std::vector<Column> columns, QWidget* parent)
    : QWidget(parent, Qt::Window), texts_(texts), columns_(std::move(columns)) {
    setWindowTitle(QString::fromUtf8(texts_.caption));
    setFont(dialogs::DialogFont());
    resize(820, 440);

    auto* top = new QVBoxLayout(this);
    lstResult = new QTreeView(this);
    lstResult->setObjectName(QStringLiteral("lstResult"));
    lstResult->setRootIsDecorated(false);
    // Lets the view take one row's height for all of them; measuring each row would read the text
    // of every hit back from its page.
    lstResult->setUniformRowHeights(true);
    lstResult->setAllColumnsShowFocus(true);
    lstResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new SiteResultModel(columns_, this);
    lstResult->setModel(model_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // The view does not take ownership of a column delegate, so the list is made its parent.
        if (columns_[i].field == Field::Text)
            lstResult->setItemDelegateForColumn(int(i), new MarkDelegate(lstResult));
        // The last column gets no width because a tree view's header stretches it over the space
        // left.
        if (i + 1 < columns_.size()) lstResult->setColumnWidth(int(i), columns_[i].width);
    }
    top->addWidget(lstResult, 1);

    auto* status = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    prgWork = new QProgressBar(this);
    prgWork->setObjectName(QStringLiteral("prgWork"));
    prgWork->setMaximumWidth(260);
    btnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCopy = new QPushButton(QStringLiteral("コピー(&C)"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Lets Enter press the button that has the focus, not only Space.
    for (QPushButton* b : {btnCancel, btnCopy, btnClose})
        b->setAutoDefault(true);
    status->addWidget(lblStatus, 1);
    status->addWidget(prgWork);
    status->addWidget(btnCancel);
    status->addWidget(btnCopy);
    status->addWidget(btnClose);
    top->addLayout(status);

    // Ctrl+C in the list copies the selected rows, as the button does.
    auto* copy = new QAction(lstResult);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    lstResult->addAction(copy);
    connect(copy, &QAction::triggered, this, &SiteResultWindow::copyRows);
    // Esc stops a running job, else closes the window.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, [this] {
        if (running())
            cancel();
        else
            close();
    });

    connect(btnCancel, &QPushButton::clicked, this, &SiteResultWindow::cancel);
    connect(btnCopy, &QPushButton::clicked, this, &SiteResultWindow::copyRows);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lstResult, &QTreeView::activated, this,
            [this](const QModelIndex& index) { activate(index.row()); });

    // The job is polled from the window's own thread, so the model and the widgets are not touched
    // by the workers.
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &SiteResultWindow::poll);
    btnCancel->setEnabled(false);
}

SiteResultWindow::~SiteResultWindow() = default;

// May be called while another job runs. The old job goes first, along with batches not yet taken
// from it, so none of its rows can reach the cleared list; the model is ready before the new job
// starts.
void SiteResultWindow::run(std::unique_ptr<pcorn::SiteJob> job, const QString& folder,
                           const std::string& pattern, const QString& subject,
                           const std::string& markWord) {
    job_.reset(); // a job still running is cancelled and waited for
    folder_ = folder;
    model_->clear(folder);
    model_->setMarkWord(markWord.empty() ? std::nullopt
                                         : std::optional<pcorn::SjisWord>(std::in_place, markWord));
    setWindowTitle(QString::fromUtf8(texts_.caption) + QStringLiteral(" - ") + subject);
    lblStatus->setText(QStringLiteral("フォルダを調べています..."));
    prgWork->setRange(0, 0); // busy until the walk has counted the pages
    prgWork->setValue(0);
    btnCancel->setEnabled(true);
    job_ = std::move(job);
    job_->start(folder.toStdString(), pattern);
    timer_->start();
}

// True from run() until finish(). A cancelled job therefore still counts as running until a poll
// sees that it has ended.
bool SiteResultWindow::running() const {
    return timer_->isActive();
}

// Leaves the timer running, so that finish() still collects and sorts the rows found so far. There
// is no job before the first run, and closing the window then comes here too.
void SiteResultWindow::cancel() {
    if (job_) job_->cancel();
}

// Without a text column it asks column 0. A row number outside the list gives an invalid index and
// so an empty result.
std::vector<std::pair<int, int>> SiteResultWindow::marksOf(int index) const {
    int column = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == Field::Text) column = int(i);
    QVariantList list = model_->index(index, column).data(kMarksRole).toList();
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i + 1 < list.size(); i += 2)
        out.emplace_back(list[i].toInt(), list[i + 1].toInt());
    return out;
}

int SiteResultWindow::rowCount() const {
    return model_->rowCount({});
}

pcorn::SiteRow SiteResultWindow::row(int index) const {
    return model_->row(index);
}

void SiteResultWindow::poll() {
    if (!job_) return;
    pcorn::SiteProgress p = job_->progress();
    std::vector<pcorn::SiteBatch> batches = job_->takeBatches();
    model_->append(batches);
    // During the walk the total is not settled, so the bar stays in its busy state and the label
    // keeps the text set by run().
    if (!p.walking) {
        // A range of 0 to 0 would show the busy state again, so a folder without matching pages
        // gets 0 to 1.
        prgWork->setRange(0, static_cast<int>(std::max<std::size_t>(p.total, 1)));
        prgWork->setValue(static_cast<int>(p.done));
        lblStatus->setText(
            QString::fromUtf8(texts_.running) +
            QStringLiteral(" %1 / %2 ページ  %3 件").arg(p.done).arg(p.total).arg(rowCount()));
    }
    if (p.finished) finish();
}

// Stopping the timer is what makes running() false. The batches are taken once more because the
// job may have added some after poll() took its share; sorting waits until here, so during the run
// the rows stand in order of arrival.
void SiteResultWindow::finish() {
    timer_->stop();
    btnCancel->setEnabled(false);
    std::vector<pcorn::SiteBatch> batches = job_->takeBatches();
    model_->append(batches);
    model_->sortRows();
    pcorn::SiteProgress p = job_->progress();
    if (job_->cancelled())
        lblStatus->setText(QStringLiteral("中止しました: %1 / %2 ページ  %3 件")
                               .arg(p.done)
                               .arg(p.total)
                               .arg(rowCount()));
    else
        lblStatus->setText(QStringLiteral("完了: %1 ページ  %2 件").arg(p.total).arg(rowCount()));
    // Shows a full bar in each case: after a cancel, with no pages at all, and when the job was
    // stopped during the walk with the bar still busy.
    prgWork->setRange(0, 1);
    prgWork->setValue(1);
    // The first row becomes current (for the keyboard), not selected: the
    // copy takes every row until the user selects some.
    if (rowCount() > 0 && !lstResult->currentIndex().isValid())
        lstResult->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                     QItemSelectionModel::NoUpdate);
}

QString SiteResultWindow::rowsAsText() const {
    std::vector<int> rows;
    for (const QModelIndex& index : lstResult->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model lists rows in the order they were selected; sorting brings back the
    // order of the list.
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        for (int i = 0; i < rowCount(); ++i)
            rows.push_back(i);
    QString text;
    for (int r : rows) {
        // Fetched once for all of its columns. With the columns page, line and text, a line reads
        // a/b.html, tab, 12, tab, the text.
        const pcorn::SiteRow row = model_->row(r);
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            if (c > 0) text += QLatin1Char('\t');
            text += model_->cell(row, c);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void SiteResultWindow::copyRows() {
    QApplication::clipboard()->setText(rowsAsText());
}

// Does nothing until an open handler has been set.
void SiteResultWindow::activate(int index) {
    if (index < 0 || index >= rowCount() || !open_) return;
    const pcorn::SiteRow row = model_->row(index); // the handler may start another run
    open_(row);
}

// Closing asks the job to stop but does not wait for it.
void SiteResultWindow::closeEvent(QCloseEvent* event) {
    cancel();
    QWidget::closeEvent(event);
}
