// The main window's side of the link browser: building the lists, showing
// and hiding the pane, opening links, jumping to markers, tools on links.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "links/LinkPath.h"
#include "links/Markers.h"
#include "links/Navigation.h"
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
    // The new state is the opposite of the stored setting, not of what the pane shows at the
    // moment.
    handlers_.add("mnuLinkListClick", [this] { setLinkListShown(!settings_.ShowLinkList); });
    handlers_.add("mnuUpdateLinkListClick", [this] { refreshLinkPane(); });
    // The order matters: BuildLinkList ends by giving the focus to the editor, so the tree can
    // take it only afterwards. With the pane hidden, the focus stays in the editor.
    handlers_.add("FocusLinkList", [this] {
        linkPane_->setCurrentTab(0);
        BuildLinkList();
        if (linkPane_->isVisible()) linkPane_->focusTreeSelectFirst();
    });
    // Unlike the link list, building the markers does not move the focus, so with the pane hidden
    // it stays where it was.
    handlers_.add("FocusMarkerList", [this] {
        linkPane_->setCurrentTab(1);
        BuildMarkerList();
        if (linkPane_->isVisible()) linkPane_->focusTreeSelectFirst();
    });
    handlers_.add("FocusEditor", [this] { memMain->setFocus(); });
}

namespace {

// A list flag has no effect on the link list until it is copied here, since the scans get this
// filter and not the settings.
LinkFilter FilterOf(const SettingsRecord& s) {
    LinkFilter filter;
    filter.ShowList_HTML = s.ShowList_HTML;
    filter.ShowList_URL = s.ShowList_URL;
    filter.ShowList_Image = s.ShowList_Image;
    filter.ShowList_Applet = s.ShowList_Applet;
    filter.ShowList_Mail = s.ShowList_Mail;
    filter.ShowList_Video = s.ShowList_Video;
    filter.ShowList_Sound = s.ShowList_Sound;
    filter.ShowList_Execute = s.ShowList_Execute;
    filter.ShowList_Other = s.ShowList_Other;
    return filter;
}

} // namespace

// Refreshes only the tab in front. afterOpen matters for the link tab alone: OpenDocument may call
// that case before the editor has the new text, but must call the marker case after it, because
// markers are read from the editor.
void TfrmMain::refreshLinkPane(bool afterOpen) {
    if (linkPane_->currentTab() != 0) {
        BuildMarkerList();
    } else if (afterOpen) {
        // The text just read is the editor's text (the codec gives back the
        // bytes it decoded): the scan shares it, also before the editor has
        // taken it.
        linkPane_->buildLinkListLater(document_.sharedSavedText(), document_.fileName(),
                                      FilterOf(settings_));
        memMain->setFocus();
    } else {
        BuildLinkList();
    }
}

// Reads the editor's present text, so unsaved edits count. Callers that want the focus in the tree
// must set it after this returns.
void TfrmMain::BuildLinkList() {
    linkPane_->buildLinkList(memMain->text(), document_.fileName(), FilterOf(settings_));
    memMain->setFocus();
}

void TfrmMain::BuildMarkerList() {
    linkPane_->buildMarkerList(memMain->text());
}

// An unknown name leaves the selection, the scroll position and the focus untouched.
void TfrmMain::JumpToMarker(const std::string& name) {
    std::size_t at = FindMarker(memMain->text(), name);
    if (at == std::string::npos) return;
    memMain->setSelection(at, 0);
    memMain->scrollLines(-9999);
    memMain->scrollLines(memMain->lineFromChar(at));
    memMain->setFocus();
}

// DecideActivation makes the whole choice from the tab, the node and the document's folder; this
// method only carries it out and reports a program that did not start.
void TfrmMain::trvMainDblClick() {
    LinkActivation action = DecideActivation(linkPane_->currentTab(), linkPane_->selectedNode(),
                                             FolderOfFile(document_.fileName()));
    switch (action.kind) {
    case LinkActivation::Kind::OpenFile:
        // The path enters the history before the open is tried, so it is listed even if the file
        // cannot be read or the user keeps the current document. mnuOpenClick adds the document's
        // name afterwards instead.
        AddFileHistory(action.path);
        OpenDocument(action.path);
        break;
    case LinkActivation::Kind::OpenFileOutside:
        if (!OpenWithDefaultApp(QString::fromUtf8(action.path)))
            ShowMessageBox(action.path + " を開くプログラムを起動できません", "開く",
                           MB_OK | MB_ICONERROR);
        break;
    case LinkActivation::Kind::OpenUrl:
        if (!OpenUrlWithDefaultApp(QString::fromUtf8(action.url)))
            ShowMessageBox(action.url + " を開くプログラムを起動できません", "開く",
                           MB_OK | MB_ICONERROR);
        break;
    case LinkActivation::Kind::NotFound:
        ShowMessageBox(action.message, action.caption, MB_OK | MB_ICONERROR);
        break;
    case LinkActivation::Kind::JumpToMarker:
        JumpToMarker(action.markerName);
        break;
    case LinkActivation::Kind::Nothing:
        break;
    }
}

void TfrmMain::popLinkClick(int tag) {
    if (!linkPane_->hasSelection()) return;
    if (tag == LinkPane::kTagOpen) {
        trvMainDblClick();
    } else if (tag == LinkPane::kTagCopy) {
        // The link as written in the document, not the resolved path.
        QGuiApplication::clipboard()->setText(linkPane_->selectedText());
    } else if (tag >= 6 && tag <= 10) {
        // Tags 6 to 10 stand for Tools[0] to Tools[4], so tag 8 runs Tools[2]. The range test
        // above keeps the index within those five. A launch kind other than the two handled below
        // does nothing.
        ToolLaunch launch = DecideToolLaunch(linkPane_->currentTab(), linkPane_->selectedNode(),
                                             FolderOfFile(document_.fileName()),
                                             settings_.Tools[tag - 6].ToolCommand);
        if (launch.kind == ToolLaunch::Kind::NotFound) {
            ShowMessageBox(launch.message, launch.caption, MB_OK | MB_ICONERROR);
        } else if (launch.kind == ToolLaunch::Kind::Start) {
            // The tool's arguments lose their "%f" and the target is one
            // more argument after them.
            startTool(settings_.Tools[tag - 6].ToolCommand, QString(),
                      {QString::fromUtf8(launch.target)});
        }
    }
}
