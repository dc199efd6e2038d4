// The main window's site tools: the site link check and the site find, their
// dialogs, and opening a page at a row of their result windows.
#include "ui/TfrmMain.h"

#include "editing/FindReplace.h"
#include "links/LinkPath.h"
#include "platform/FileNames.h"
#include "platform/MemoEdit.h"
#include "site/LineCounter.h"
#include "site/SiteJob.h"
#include "text/Sjis.h"
#include "ui/TfrmSiteCheck.h"
#include "ui/TfrmSiteFind.h"
#include "ui/dialogs/TdlgSiteCheck.h"
#include "ui/dialogs/TdlgSiteFind.h"

#include <QDir>

using namespace pcorn;

void TfrmMain::registerSiteHandlers() {
    handlers_.add("mnuSiteCheckClick", [this] { mnuSiteCheckClick(); });
    handlers_.add("mnuSiteFindClick", [this] { mnuSiteFindClick(); });
}

// The folder a tool starts from: the document's, or the home folder for a
// new document.
QString TfrmMain::siteFolder() const {
    std::string folder = FolderOfFile(document_.fileName());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder.empty() ? QDir::homePath() : FileNameToQt(folder);
}

void TfrmMain::mnuSiteCheckClick() {
    auto& dialog = dialogs_.get<TdlgSiteCheck>();
    if (dialog.Execute(siteFolder())) startSiteCheck(dialog.Folder);
}

void TfrmMain::mnuSiteFindClick() {
    auto& dialog = dialogs_.get<TdlgSiteFind>();
    if (dialog.Execute(siteFolder())) startSiteFind(dialog.Word, dialog.Folder, dialog.Pattern);
}

namespace {

template <typename Window> Window* ShowResultWindow(Window*& window, TfrmMain* owner) {
    if (window == nullptr) {
        window = new Window(owner);
        window->setOpenHandler([owner](const SiteRow& row) { owner->openSiteRow(row); });
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

void TfrmMain::startSiteCheck(const QString& folder) {
    ShowResultWindow(frmSiteCheck_, this)->start(folder);
}

void TfrmMain::startSiteFind(const QString& word, const QString& folder, const QString& pattern) {
    ShowResultWindow(frmSiteFind_, this)->start(word, folder, pattern);
}

void TfrmMain::openSiteRow(const SiteRow& row) {
    if (row.page != document_.fileName()) {
        AddFileHistory(row.page);
        OpenDocument(row.page);
        if (row.page != document_.fileName()) return; // not opened, or the user kept the document
    }
    raise();
    activateWindow();
    memMain->setFocus();
    if (row.line <= 0) return;
    // Text lines, not the editor's display lines: a wrapped line is one.
    const std::string text = memMain->text();
    const std::size_t start = LineStart(text, row.line);
    const std::size_t next = LineStart(text, row.line + 1);
    // The row's place first; where the document differs from the page as
    // read (a page kept in JIS or EUC, an edit since), the first match of
    // the row's text on its line; else the start of the line.
    const std::size_t place = std::min(start + row.column, next);
    if (!row.target.empty() && place + row.target.size() <= next &&
        EqualIgnoringAsciiCase(std::string_view(text).substr(place, row.target.size()),
                               row.target)) {
        memMain->setSelection(place, row.target.size());
    } else {
        std::size_t at = FindNext(text, row.target, start);
        if (at != std::string::npos && at + row.target.size() <= next)
            memMain->setSelection(at, row.target.size());
        else
            memMain->setSelection(start, 0);
    }
    ScrollToSelection(*memMain);
}
