// The main window: the one document's editor, link pane, toolbars,
// function-key bar and status bar, and the place where every command of the
// program ends.
//
// The window only gathers values, calls the rules of core and shows the
// results; the document's state is a core Document. Commands are registered
// by name in a HandlerRegistry; the menus, toolbars and the dispatcher reach
// them through it. The window is split over several files by concern
// (TfrmMain.cpp creation, layout and keys; TfrmMainFile.cpp the document's
// file; TfrmMainCommands.cpp text commands; TfrmMainLinks.cpp the link pane;
// TfrmMainFormat.cpp, TfrmMainTables.cpp, TfrmMainAttributes.cpp and
// TfrmMainCustomise.cpp the dialogs' commands).
#pragma once

#include "app/Document.h"
#include "commands/Catalogue.h"
#include "commands/Handlers.h"
#include "commands/KeyMap.h"
#include "dialogs/ElementText.h"
#include "editing/Insertion.h"
#include "settings/Settings.h"
#include "ui/DialogSet.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class InputBox;
class LinkPane;
class SharedDialogs;
class RecoveryKeeper;
namespace pcorn {
class LeftCopy;
}
class CaretLineColumn;

namespace pcorn {
struct SiteRow;
class SettingsBackend;
class HelpViewer;
class MemoEdit;
class TagHighlighter;
struct MenuObjects;
} // namespace pcorn

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(pcorn::SettingsBackend& settings, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Runs the window's creation steps that follow showing it: user-tag and
    // tool menus, function-key labels, tab stops and the command line. The
    // arguments (without the program name) are file names as the toolkit
    // holds them (see platform/FileNames.h).
    void FormCreate(const QStringList& arguments);
    // The same with the arguments as the bytes the system gave.
    void formCreateWithBytes(const std::vector<std::string>& arguments);

    // The document's state.
    const pcorn::Document& document() const { return document_; }
    const std::string& CurrentFileName() const { return document_.fileName(); }
    const std::string& SavedText() const { return document_.savedText(); }
    bool Modified() const { return document_.modified(); }
    QString applicationTitle() const;
    QString panelText(int panel) const;

    // The window's parts and records.
    pcorn::MemoEdit* editor() const { return memMain; }
    const pcorn::HandlerRegistry& handlers() const { return handlers_; }
    pcorn::MenuObjects& menus() const { return *menus_; }
    LinkPane* linkPane() const { return linkPane_; }
    pcorn::KeyMap& keyMap() { return keyMap_; }
    pcorn::SettingsRecord& settingsRecord() { return settings_; }
    pcorn::TagMemory& tagMemory() { return tagMemory_; }
    // The open, save, colour and font dialogs that every command shares.
    SharedDialogs& sharedDialogs() const { return *dlgShared_; }
    // The keeper of the recovery copy of unsaved work.
    RecoveryKeeper& recoveryKeeper() const { return *recovery_; }
    // The function-key buttons, 1 to 12.
    QPushButton* functionKey(int n) const { return btnF[n - 1]; }
    QWidget* functionKeyBar() const { return pnlFKey; }
    // The attribute popup popIMenu, as BuildAttributeMenu last filled it,
    // and the input box its items ask with.
    QMenu* attributePopup() const { return popIMenu; }
    InputBox& inputBox();

    // The document commands (also reached through the registry).
    void OpenDocument(const std::string& fileName);
    void mnuNewClick();
    void mnuOpenClick();
    void mnuAddOpenClick();
    bool mnuSaveClick();
    bool mnuRenameSaveClick();
    void mnuExitClick();
    void AddFileHistory(const std::string& fileName);
    void RelabelFunctionKeys(int modifiers);
    void RunCommand(int number);
    // Empties menu and fills it with the attribute items of the tag name.
    void BuildAttributeMenu(QMenu* menu, const std::string& name);
    // The action of the attribute popup's item with item tag (1001..1066).
    void mnuIMenuClick(int tag);

    // Tests answer the file dialogs through this hook: it gets whether a
    // save dialog is asked for, the filter and the starting folder, and
    // returns the chosen path or an empty string for Cancel.
    using FileDialogHook =
        std::function<QString(bool save, const QString& filter, const QString& folder)>;
    void setFileDialogHook(FileDialogHook hook);
    // Tests see programs started by the window through this hook instead.
    using StartHook = std::function<void(const QString& program, const QStringList& args)>;
    void setStartHook(StartHook hook) { startHook_ = std::move(hook); }

    // The site tools: the site link check (401) and the site find (402).
    // Runs a tool as its command does after its dialog's OK.
    void startSiteCheck(const QString& folder);
    void startSiteFind(const QString& word, const QString& folder, const QString& pattern);
    class TfrmSiteCheck* siteCheckWindow() const {
        return frmSiteCheck_;
    }
    class TfrmSiteFind* siteFindWindow() const {
        return frmSiteFind_;
    }
    // Opens the page of a result row and selects what the row names.
    void openSiteRow(const pcorn::SiteRow& row);

    // No menu of the window's own: a right click on a toolbar or the menu
    // bar would offer to hide the toolbars, which only the settings do.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The site tools' commands.
    void registerSiteHandlers();
    void mnuSiteCheckClick();
    void mnuSiteFindClick();
    QString siteFolder() const;

    // Creation.
    void createWidgets();
    void registerHandlers();
    void registerEditHandlers();
    void registerTextHandlers();
    void registerLinkHandlers();
    // The element dialogs' commands, one group per file.
    void registerFormatHandlers();    // headings, rules, fonts, body, links, images, objects
    void registerTableHandlers();     // tables, form controls, frames, wizard, columns
    void registerAttributeHandlers(); // the attribute popup
    void registerCustomiseHandlers(); // options, user tags, tools, keys
    void loadStartSettings();
    void applyEditorFont(const pcorn::EditorFont& font);

    // Layout and passive displays.
    void FormResize();
    void LayoutFunctionKeys();
    void Timer1Timer();
    void setPanel(int panel, const QString& text);
    void memMainChange();
    // Shows the document's caption and task-bar title.
    void showCaption();
    void refreshHistoryMenu();
    void mnuFileHistory1Click(int tag);
    void refreshToolMenus();
    void RefreshUserTagMenu();
    void mnuHTML_UserTag1Click(int tag);
    void setLinkListShown(bool shown);
    // The pane and its toolbar button (before the first frame), and the Tool
    // menu's items that follow it (once the menus hold their items).
    void showLinkPane(bool shown);
    void checkLinkListItems();
    // The window's bounds and state as the settings store keeps them.
    pcorn::WindowLayout currentWindowLayout() const;

    // Document helpers.
    bool askSaveBeforeDiscard(const char* caption);
    bool writeDocument(const std::string& fileName);
    void loadTemplate();
    QString runFileDialog(bool save, const QString& folder);
    std::string documentText(const std::string& bytes, int& code) const;
    bool confirmOverwriteChanged();
    void createRecovery();
    void offerRecovery();
    void restoreRecoveredDocument(const std::string& fileName, const std::string& bytes);
    bool offerInterruptedSave(pcorn::LeftCopy& left);

    // Keys.
    // Runs the key's command; true when the key must not reach the control.
    bool FormKeyDown(int virtualKey, int modifiers);
    // True when the key map gives the key a command that can run.
    bool keyRunsCommand(int virtualKey, int modifiers) const;
    void btnF1MouseUp(int n, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void SpCommand(int tag);
    void mnuSKeyClick(int tag);

    // Link pane. After opening a document the link tree is built from the
    // text as read, on a worker thread, and filled once the text is shown.
    void refreshLinkPane(bool afterOpen = false);
    void BuildLinkList();
    void BuildMarkerList();
    void trvMainDblClick();
    void popLinkClick(int tag);
    void JumpToMarker(const std::string& name);

    // Text commands that need the window.
    void mnuCopyClick();
    void mnuFilePasteClick();
    void mnuTimeStampClick();
    void mnuUndoAllClick();
    void mnuFindClick();
    void mnuFindNextClick();
    void mnuReplaceClick();
    void convertWholeText(int code);
    void caseSelection(bool upper);
    void runPrompted(int index);
    void mnuHTML_STextClick();
    void mnuTool1Click(int tag);
    // Starts a tool's command line with every "%f" of its arguments
    // replaced by file, and extra appended as arguments of their own.
    void startTool(const std::string& command, const QString& file, const QStringList& extra = {});

    // Element dialogs. Shows one; on OK the element build makes of it goes
    // around the selection (and is remembered for the repeat command).
    template <typename Dialog, typename Build> void runElementDialog(Dialog& dialog, Build build) {
        if (dialog.Execute()) insertElement(build(dialog));
    }
    void insertElement(const pcorn::TagPair& element);
    void mnuHTML_HeaderClick();
    void mnuHTML_XLineClick();
    void mnuHTML_FontSizeClick();
    void mnuHTML_MarqueeClick();
    void mnuHTML_BodyClick();
    void mnuColorPalletClick();
    void mnuHTML_LinkURLClick();
    void mnuHTML_JumpClick();
    void mnuHTML_ImageClick();
    void runJavaApp(bool pluginMode);
    void mnuTabToTableClick(int tag);
    void mnuMultiColClick();

    // The attribute popup: built for the tag at the caret and shown at a
    // screen point.
    void showAttributePopup(const QPoint& at);

    // Customisation dialogs.
    void mnuOptionCustClick();
    void mnuUserTagClick();
    void mnuOptionToolClick();
    void mnuOptionKeyClick();

    // Settings, keys and the registry of commands.
    pcorn::SettingsBackend& store_;
    pcorn::SettingsRecord settings_;
    pcorn::KeyMap keyMap_;
    std::array<std::string, pcorn::kCommandCount> commandShortLabels_;
    pcorn::TagMemory tagMemory_;
    pcorn::HandlerRegistry handlers_;

    // The document and what goes with it.
    pcorn::Document document_;
    // The editor takes a new text (the template, a file read): no edit.
    bool loadingText_ = false;
    QString openFolder_;
    // The caret at the last single click in the editor.
    std::size_t lastClickPosition_ = 0;
    // The link pane's width while it was last shown.
    int listWidth_ = 0;

    // Widgets, all children of the window.
    pcorn::MemoEdit* memMain = nullptr;
    LinkPane* linkPane_ = nullptr;
    // Colours the tags of the editor's shown lines (the ColorTags option).
    pcorn::TagHighlighter* tagColours_ = nullptr;
    QSplitter* spnMain = nullptr;
    QWidget* stbMain = nullptr;
    static constexpr int kPanelCount = 5;
    std::array<QLabel*, kPanelCount> panels_{};
    QWidget* pnlFKey = nullptr;
    std::array<QPushButton*, 12> btnF{};
    QTimer* Timer1 = nullptr;
    CaretLineColumn* caretLineColumn_ = nullptr; // panel 2's line and column
    std::unique_ptr<pcorn::MenuObjects> menus_;
    QToolBar* tbMain = nullptr;
    QToolBar* tbSub = nullptr;
    QMenu* popIMenu = nullptr;
    pcorn::HelpViewer* help_ = nullptr;
    RecoveryKeeper* recovery_ = nullptr;

    // The text of a file being opened while the editor takes it: the
    // editor's whole-text change is then handed to the recovery copy shared
    // with the document, not copied.
    std::shared_ptr<const std::string> openText_;

    // Dialogs: the shared standard ones, and the window's own, each made at
    // its first use.
    SharedDialogs* dlgShared_ = nullptr;
    DialogSet dialogs_{this};

    StartHook startHook_;

    // The site tools' result windows, made at first use and kept for the
    // run.
    class TfrmSiteCheck* frmSiteCheck_ = nullptr;
    class TfrmSiteFind* frmSiteFind_ = nullptr;
};
