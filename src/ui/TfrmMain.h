// The main window: owner of the one document, its file and its state, and
// the place where every command of the program ends.
//
// The window only gathers values, calls the rules of core and shows the
// results. Commands are registered by name in a HandlerRegistry; the menus,
// toolbars and the dispatcher reach them through it.
#pragma once

#include "commands/Catalogue.h"
#include "commands/Handlers.h"
#include "commands/KeyMap.h"
#include "dialogs/ElementText.h"
#include "editing/Insertion.h"
#include "settings/Settings.h"
#include "text/FileIO.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class QAction;
class LinkPane;
class TdlgInput;
class InputBox;
class TdlgFind;
class TdlgReplace;
class SharedDialogs;
class TdlgHeader;
class TdlgLine;
class TdlgFontSize;
class TdlgMarquee;
class TdlgBody;
class TdlgLink;
class TdlgLinkMarker;
class TdlgImage;
class TdlgJavaApp;
class TdlgOption;
class TdlgUserTag;
class TdlgTool;
class TdlgKey;
class RecoveryKeeper;
namespace pcorn {
class LeftCopy;
}
class CaretLineColumn;

namespace pcorn {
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
    // tool menus, function-key labels, tab stops and the command line.
    void FormCreate(const QStringList& arguments);

    // The document's state.
    const std::string& CurrentFileName() const { return CurrentFileName_; }
    const std::string& SavedText() const { return SavedText_; }
    bool Modified() const;
    QString applicationTitle() const { return applicationTitle_; }
    QString panelText(int panel) const;

    pcorn::MemoEdit* editor() const { return memMain; }
    const pcorn::HandlerRegistry& handlers() const { return handlers_; }
    pcorn::MenuObjects& menus() const { return *menus_; }
    LinkPane* linkPane() const { return linkPane_; }
    pcorn::KeyMap& keyMap() { return KeyMap_; }
    pcorn::SettingsRecord& settingsRecord() { return Settings_; }
    pcorn::TagMemory& tagMemory() { return TagMemory_; }
    // The open, save, colour and font dialogs that every command shares.
    SharedDialogs& sharedDialogs() const { return *dlgShared_; }
    // The keeper of the recovery copy of unsaved work.
    RecoveryKeeper& recoveryKeeper() const { return *recovery_; }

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

    // Tests answer the file dialogs through this hook: it gets whether a
    // save dialog is asked for, the filter and the starting folder, and
    // returns the chosen path or an empty string for Cancel.
    using FileDialogHook =
        std::function<QString(bool save, const QString& filter, const QString& folder)>;
    void setFileDialogHook(FileDialogHook hook);
    // Tests see programs started by the window through this hook instead.
    using StartHook = std::function<void(const QString& program, const QStringList& args)>;
    void setStartHook(StartHook hook) { startHook_ = std::move(hook); }

    // The function-key buttons, 1 to 12.
    QPushButton* functionKey(int n) const { return btnF[n - 1]; }
    QWidget* functionKeyBar() const { return pnlFKey; }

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
    void setCaptionFor(bool modified);
    void refreshHistoryMenu();
    void mnuFileHistory1Click(int tag);
    void refreshToolMenus();
    void RefreshUserTagMenu();
    void mnuHTML_UserTag1Click(int tag);
    void setLinkListShown(bool shown);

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

    // Link pane. After opening a document the link tree is built on a
    // worker thread and filled once the text is shown.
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

    pcorn::SettingsBackend& store_;
    pcorn::SettingsRecord Settings_;
    pcorn::KeyMap KeyMap_;
    std::array<std::string, pcorn::kCommandCount> CommandShortLabels_;
    pcorn::TagMemory TagMemory_;
    pcorn::HandlerRegistry handlers_;

    std::string CurrentFileName_;
    std::string SavedText_;
    bool LoadingTemplate_ = false;
    QString caption_;
    QString applicationTitle_;
    QString openFolder_;
    int listWidth_ = 0; // the link pane's width while it was last shown

    pcorn::MemoEdit* memMain = nullptr;
    LinkPane* linkPane_ = nullptr;
    // Colours the tags of the editor's shown lines (the ColorTags option).
    pcorn::TagHighlighter* tagColours_ = nullptr;
    QSplitter* spnMain = nullptr;
    QWidget* stbMain = nullptr;
    std::array<QLabel*, 5> panels_{};
    QWidget* pnlFKey = nullptr;
    std::array<QPushButton*, 12> btnF{};
    QTimer* Timer1 = nullptr;
    CaretLineColumn* caretLineColumn_ = nullptr; // panel 2's line and column
    std::unique_ptr<pcorn::MenuObjects> menus_;
    QToolBar* tbMain = nullptr;
    QToolBar* tbSub = nullptr;
    pcorn::HelpViewer* help_ = nullptr;
    TdlgInput* dlgInput_ = nullptr;
    TdlgFind* dlgFind_ = nullptr;
    TdlgReplace* dlgReplace_ = nullptr;
    SharedDialogs* dlgShared_ = nullptr;

    // Formatting, link, image and object dialogs. Each is made at its first
    // use and lives as long as the window, keeping its fields.
    TdlgHeader* dlgHeader_ = nullptr;
    TdlgLine* dlgLine_ = nullptr;
    TdlgFontSize* dlgFontSize_ = nullptr;
    TdlgMarquee* dlgMarquee_ = nullptr;
    TdlgBody* dlgBody_ = nullptr;
    TdlgLink* dlgLink_ = nullptr;
    TdlgLinkMarker* dlgLinkMarker_ = nullptr;
    TdlgImage* dlgImage_ = nullptr;
    TdlgJavaApp* dlgJavaApp_ = nullptr;
    // Shows an element dialog; on OK the element build makes of it goes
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

    // Table, form-control and frame dialogs.
    // Each is made at its first use and lives as long as the window.
    class TdlgTable* dlgTable_ = nullptr;
    class TdlgTableLine* dlgTableLine_ = nullptr;
    class TdlgCell* dlgCell_ = nullptr;
    class TdlgEditBox* dlgEditBox_ = nullptr;
    class TdlgRadio* dlgRadio_ = nullptr;
    class TdlgFrameArea* dlgFrameArea_ = nullptr;
    class TdlgFrame* dlgFrame_ = nullptr;
    class TdlgTableWiz* dlgTableWiz_ = nullptr;
    class TdlgMultiCol* dlgMultiCol_ = nullptr;
    void mnuTabToTableClick(int tag);
    void mnuMultiColClick();

    // The attribute popup.
public:
    // The popup popIMenu, as BuildAttributeMenu last filled it.
    QMenu* attributePopup() const { return popIMenu; }
    // The input box the popup's items ask with.
    InputBox& inputBox();
    // Empties menu and fills it with the items of the tag name.
    void BuildAttributeMenu(QMenu* menu, const std::string& name);
    // The action of the popup item with item tag (1001..1066).
    void mnuIMenuClick(int tag);

private:
    // Builds the popup for the tag at the caret and shows it at a screen point.
    void showAttributePopup(const QPoint& at);
    QMenu* popIMenu = nullptr;
    InputBox* dlgInputBox_ = nullptr;
    // The caret at the last single click in the editor.
    std::size_t LastClickPosition_ = 0;

    // Customisation dialogs.
    void mnuOptionCustClick();
    void mnuUserTagClick();
    void mnuOptionToolClick();
    void mnuOptionKeyClick();
    // The window's bounds and state as the settings store keeps them.
    pcorn::WindowLayout currentWindowLayout() const;
    TdlgOption* dlgOption_ = nullptr;
    TdlgUserTag* dlgUserTag_ = nullptr;
    TdlgTool* dlgTool_ = nullptr;
    TdlgKey* dlgKey_ = nullptr;

    // The document's file on disk as last read or written, and the
    // recovery copy of unsaved work.
    pcorn::FileStamp diskStamp_;
    RecoveryKeeper* recovery_ = nullptr;

    StartHook startHook_;
};
