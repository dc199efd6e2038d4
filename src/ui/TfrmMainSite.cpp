// The main window's site tools: the site link check and the site find, their
// dialogs, and opening a page at a row of their result windows.
#include "ui/TfrmMain.h"

#include "editing/FindReplace.h"
#include "links/LinkPath.h"
#include "platform/MemoEdit.h"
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
    std::string folder = FolderOfFile(CurrentFileName_);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder.empty() ? QDir::homePath() : QString::fromStdString(folder);
}

void TfrmMain::mnuSiteCheckClick() {
    if (dlgSiteCheck_ == nullptr) dlgSiteCheck_ = new TdlgSiteCheck(this);
    if (dlgSiteCheck_->Execute(siteFolder())) startSiteCheck(dlgSiteCheck_->Folder);
}

void TfrmMain::mnuSiteFindClick() {
    if (dlgSiteFind_ == nullptr) dlgSiteFind_ = new TdlgSiteFind(this);
    if (dlgSiteFind_->Execute(siteFolder()))
        startSiteFind(dlgSiteFind_->Word, dlgSiteFind_->Folder, dlgSiteFind_->Pattern);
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
    if (row.page != CurrentFileName_) {
        AddFileHistory(row.page);
        OpenDocument(row.page);
        if (row.page != CurrentFileName_) return; // not opened, or the user kept the document
    }
    raise();
    activateWindow();
    memMain->setFocus();
    if (row.line <= 0) return;
    const int line = std::min(row.line - 1, memMain->lineCount() - 1);
    const std::size_t start = memMain->lineIndex(line);
    const std::size_t next =
        line + 1 < memMain->lineCount() ? memMain->lineIndex(line + 1) : memMain->textLength();
    // The row's place first; where the document differs from the page as
    // read (a page kept in JIS or EUC, an edit since), the first match of
    // the row's text on its line; else the start of the line.
    memMain->setSelection(start + row.column, row.target.size());
    if (!EqualIgnoringAsciiCase(memMain->selectedText(), row.target)) {
        std::size_t at = FindNext(memMain->text(), row.target, start);
        if (at != std::string::npos && at + row.target.size() <= next)
            memMain->setSelection(at, row.target.size());
        else
            memMain->setSelection(start, 0);
    }
    ScrollToSelection(*memMain);
}
