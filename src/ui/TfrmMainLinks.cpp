// The main window's side of the link browser: building the lists, showing
// and hiding the pane, opening links, jumping to markers, tools on links.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "links/LinkPath.h"
#include "links/Markers.h"
#include "links/ToolTarget.h"
#include "platform/MemoEdit.h"
#include "platform/Process.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/LinkPane.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace pcorn;

void TfrmMain::registerLinkHandlers() {
    auto add = [this](const char* name, std::function<void()> f) {
        handlers_.add(name, [f = std::move(f)](int) { f(); });
    };
    add("mnuLinkListClick", [this] { setLinkListShown(!Settings_.ShowLinkList); });
    add("mnuUpdateLinkListClick", [this] { refreshLinkPane(); });
    add("FocusLinkList", [this] {
        linkPane_->setCurrentTab(0);
        BuildLinkList();
        if (linkPane_->isVisible()) linkPane_->focusTreeSelectFirst();
    });
    add("FocusMarkerList", [this] {
        linkPane_->setCurrentTab(1);
        BuildMarkerList();
        if (linkPane_->isVisible()) linkPane_->focusTreeSelectFirst();
    });
    add("FocusEditor", [this] { memMain->setFocus(); });
}

void TfrmMain::refreshLinkPane() {
    if (linkPane_->currentTab() == 0)
        BuildLinkList();
    else
        BuildMarkerList();
}

void TfrmMain::BuildLinkList() {
    LinkFilter filter;
    filter.ShowList_HTML = Settings_.ShowList_HTML;
    filter.ShowList_URL = Settings_.ShowList_URL;
    filter.ShowList_Image = Settings_.ShowList_Image;
    filter.ShowList_Applet = Settings_.ShowList_Applet;
    filter.ShowList_Mail = Settings_.ShowList_Mail;
    filter.ShowList_Video = Settings_.ShowList_Video;
    filter.ShowList_Sound = Settings_.ShowList_Sound;
    filter.ShowList_Execute = Settings_.ShowList_Execute;
    filter.ShowList_Other = Settings_.ShowList_Other;
    linkPane_->buildLinkList(memMain->text(), CurrentFileName_, filter);
    memMain->setFocus();
}

void TfrmMain::BuildMarkerList() {
    linkPane_->buildMarkerList(memMain->text());
}

void TfrmMain::JumpToMarker(const std::string& name) {
    std::size_t at = FindMarker(memMain->text(), name);
    if (at == std::string::npos) return;
    memMain->setSelection(at, 0);
    memMain->scrollLines(-9999);
    memMain->scrollLines(memMain->lineFromChar(at));
    memMain->setFocus();
}

void TfrmMain::trvMainDblClick() {
    if (!linkPane_->hasSelection()) return;
    if (linkPane_->currentTab() == 0) {
        if (!linkPane_->selectedIsLeaf()) return;
        std::string path =
            ResolveLinkPath(FolderPart(CurrentFileName_), linkPane_->selectedBytes());
        if (FileExists(path)) {
            AddFileHistory(path);
            OpenDocument(path);
        } else {
            ShowMessageBox(path + " は見つかりません。", "開く", MB_OK | MB_ICONERROR);
        }
    } else {
        JumpToMarker(linkPane_->selectedBytes());
    }
}

void TfrmMain::popLinkClick(int tag) {
    if (!linkPane_->hasSelection()) return;
    bool urlChild = linkPane_->currentTab() == 0 && linkPane_->selectedIsUrlChild();
    std::string target;
    if (linkPane_->currentTab() == 0)
        target = urlChild
                     ? sjisToUtf8(linkPane_->selectedBytes())
                     : ResolveLinkPath(FolderPart(CurrentFileName_), linkPane_->selectedBytes());
    if (tag == 1) {
        trvMainDblClick();
    } else if (tag == 2) {
        QGuiApplication::clipboard()->setText(fromSjis(linkPane_->selectedBytes()));
    } else if (tag >= 6 && tag <= 10) {
        if (!urlChild && !FileExists(target)) {
            ShowMessageBox(target + " は見つかりません。", "ツールの起動", MB_OK | MB_ICONERROR);
            return;
        }
        // The target is one more argument after the tool's own words.
        std::string line = ToolCommandForLink(Settings_.Tools[tag - 6].ToolCommand);
        QStringList words = SplitCommandLine(QString::fromUtf8(line));
        words << QString::fromUtf8(target);
        startTool(words);
    }
}
