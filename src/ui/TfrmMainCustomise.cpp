// The main window's commands for the options, user tag, external tool and key assignment dialogs.
#include "ui/TfrmMain.h"

#include "commands/KeyAssignment.h"
#include "editing/EditorOps.h"
#include "platform/MemoEdit.h"
#include "platform/TagHighlighter.h"
#include "settings/UserFiles.h"
#include "text/Common.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgInput.h"
#include "ui/dialogs/TdlgKey.h"
#include "ui/dialogs/TdlgOption.h"
#include "ui/dialogs/TdlgTool.h"
#include "ui/dialogs/TdlgUserTag.h"

#include <QFontInfo>

using namespace pcorn;

namespace {

// The editor font as the settings store keeps it: face, size in points,
// style bits, and the colours as 0x00BBGGRR.
EditorFont StoredFont(const QFont& font, const QColor& background, const QColor& text) {
    EditorFont stored;
    stored.Name = font.family().toStdString();
    int points = font.pointSize();
    if (points <= 0) points = QFontInfo(font).pointSize();
    stored.Size = points > 0 ? points : 12;
    stored.Style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                   (font.strikeOut() ? 8 : 0);
    stored.BackColor = static_cast<int>(ToColorRef(background));
    stored.Color = static_cast<int>(ToColorRef(text));
    return stored;
}

} // namespace

void TfrmMain::registerCustomiseHandlers() {
    handlers_.add("mnuOptionCustClick", [this] { mnuOptionCustClick(); });
    handlers_.add("mnuUserTagClick", [this] { mnuUserTagClick(); });
    handlers_.add("mnuOptionToolClick", [this] { mnuOptionToolClick(); });
    handlers_.add("mnuOptionKeyClick", [this] { mnuOptionKeyClick(); });
}

void TfrmMain::mnuOptionCustClick() {
    bool first = !dialogs_.made<TdlgOption>();
    TdlgOption& option = dialogs_.get<TdlgOption>(*dlgShared_);
    if (first) {
        option.SaveWindowLayout = [this] {
            WindowLayout layout = currentWindowLayout();
            pcorn::SaveWindowLayout(store_, layout, layout.WindowState != 0);
        };
    }
    const QPalette colours = memMain->palette();
    const QColor text = colours.color(QPalette::Text);
    if (option.Execute(settings_, memMain->font(), colours.color(QPalette::Base), text)) {
        EditorFont font =
            StoredFont(option.SampleFont, option.SampleColor, option.SampleTextColor);
        SaveEditorFont(store_, font);
        SaveOptions(store_, settings_);
        // The editor and the link tree take the font in its stored form, so
        // what shows now is what the next start shows, also when the store
        // could not be written (the store says so itself).
        applyEditorFont(font);
        tagColours_->setEnabled(settings_.ColorTags);
        SetEditorTabStops(*memMain, settings_.TabCount);
        // The list of the tab that is showing is rebuilt, as opening a file
        // does, so changed link categories show at once and the marker tab
        // never ends up holding links.
        refreshLinkPane();
        FormResize();
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuUserTagClick() {
    TdlgInput& input = dialogs_.get<TdlgInput>();
    if (dialogs_.get<TdlgUserTag>(input).Execute(settings_)) {
        SaveUserTags(store_, settings_);
        RefreshUserTagMenu();
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuOptionToolClick() {
    if (dialogs_.get<TdlgTool>(*dlgShared_).Execute(settings_)) {
        SaveTools(store_, settings_);
        refreshToolMenus();
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuOptionKeyClick() {
    if (dialogs_.get<TdlgKey>().Execute(keyMap_)) {
        // A failed save keeps the assignments in force for this run and
        // leaves the earlier key file whole.
        IoResult saved = WriteUserFile(kKeyFileName, keyMap_.Records());
        if (!saved.ok)
            ShowMessageBox(UserFilePath(kKeyFileName) + " に保存できません: " + saved.reason,
                           "キー割り当て", MB_OK | MB_ICONERROR);
    }
    RelabelFunctionKeys(0);
}
