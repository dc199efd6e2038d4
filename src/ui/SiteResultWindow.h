// The result window of a site tool: the rows a site job finds, listed while
// the job runs on its worker threads, with a progress bar and ｷｬﾝｾﾙ, and
// buttons to copy the rows as text and to close. A double click (or Enter)
// on a row hands it to the open handler, which opens the page there.
//
// The window is not modal: the main window stays usable while the job
// runs. TfrmSiteCheck and TfrmSiteFind give it their columns and texts;
// the main window owns one of each.
#pragma once

#include "site/SiteJob.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;
class SiteResultModel;

class SiteResultWindow : public QWidget {
    Q_OBJECT

public:
    // What a column shows of a row.
    enum class Field { Page, Line, Text, Reason };
    struct Column {
        const char* caption; // UTF-8
        Field field;
        int width; // in pixels; the last column takes the rest
    };
    // The texts of a tool, UTF-8: the window caption and the status while
    // the job runs.
    struct Texts {
        const char* caption;
        const char* running;
    };

    SiteResultWindow(const Texts& texts, std::vector<Column> columns, QWidget* parent);
    ~SiteResultWindow() override;

    // Clears the list and runs job over the pages below folder that match
    // pattern; the caption names what is done (subject). The matches of
    // markWord (Shift-JIS; none when empty) are marked in the text column.
    void run(std::unique_ptr<pcorn::SiteJob> job, const QString& folder, const std::string& pattern,
             const QString& subject, const std::string& markWord = {});
    // The marked parts of a row's text column: start and length in the
    // text shown.
    std::vector<std::pair<int, int>> marksOf(int index) const;
    bool running() const;
    void cancel();

    using OpenHandler = std::function<void(const pcorn::SiteRow&)>;
    void setOpenHandler(OpenHandler handler) { open_ = std::move(handler); }

    int rowCount() const;
    // The row (a hit of the find with its text read back from its page).
    pcorn::SiteRow row(int index) const;
    // The rows (the selected ones, or all when none is selected) as text:
    // one line each, the columns separated by tabs.
    QString rowsAsText() const;

    QTreeView* lstResult = nullptr;
    QProgressBar* prgWork = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void poll();
    void finish();
    void copyRows();
    void activate(int index);

    Texts texts_;
    std::vector<Column> columns_;
    SiteResultModel* model_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<pcorn::SiteJob> job_;
    QString folder_;
    OpenHandler open_;
};
