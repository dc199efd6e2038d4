// The main window's command handlers: every command that the menus, the
// toolbars and the dispatcher reach by name is registered here.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "dialogs/PromptedTags.h"
#include "editing/DateStamp.h"
#include "editing/EditorOps.h"
#include "editing/FindReplace.h"
#include "editing/FixedTags.h"
#include "editing/TagCommands.h"
#include "editing/TextCommands.h"
#include "kanji/Kanji.h"
#include "kanji/Katakana.h"
#include "links/LinkPath.h"
#include "links/Markers.h"
#include "links/ToolTarget.h"
#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/MemoEdit.h"
#include "platform/Process.h"
#include "settings/ProgramFolder.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/BusyCursor.h"
#include "ui/LinkPane.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"
#include "ui/TdlgAbout.h"
#include "ui/dialogs/TdlgFind.h"
#include "ui/dialogs/TdlgInput.h"
#include "ui/dialogs/TdlgReplace.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>

#include <ctime>

using namespace pcorn;

void TfrmMain::registerHandlers() {
    // The document.
    handlers_.add("mnuNewClick", [this] { mnuNewClick(); });
    handlers_.add("mnuOpenClick", [this] { mnuOpenClick(); });
    handlers_.add("mnuAddOpenClick", [this] { mnuAddOpenClick(); });
    handlers_.add("mnuSaveClick", [this] { mnuSaveClick(); });
    handlers_.add("mnuRenameSaveClick", [this] { mnuRenameSaveClick(); });
    handlers_.add("mnuExitClick", [this] { mnuExitClick(); });
    handlers_.add("mnuFileHistory1Click", [this](int tag) { mnuFileHistory1Click(tag); });
    handlers_.add("mnuExecBrowserClick", [this] {
        // The file as last saved opens in the desktop's handler for its type;
        // an untitled document has no file, so nothing happens.
        if (!document_.fileName().empty() &&
            !OpenWithDefaultApp(FileNameToQt(document_.fileName())))
            ShowMessageBox(document_.fileName() + " を開くプログラムを起動できません",
                           "ブラウザ起動", MB_OK | MB_ICONERROR);
        RelabelFunctionKeys(0);
    });
    handlers_.add("mnuHelpContentsClick", [this] {
        // The help window is made when first asked for, not with the window.
        if (!help_) help_ = new HelpViewer(this);
        help_->showContents(QString::fromUtf8(ProgramFile("PCORN.HLP")));
    });
    handlers_.add("mnuAboutClick", [this] {
        TdlgAbout about(this);
        about.exec();
        RelabelFunctionKeys(0);
    });

    // Insertion memory and the fixed tag commands.
    handlers_.add("mnuRepeatTagClick", [this] { RepeatTag(*memMain, tagMemory_); });
    for (const std::string& name : FixedTagHandlerNames())
        handlers_.add(name, [this, name](int) { RunFixedTagCommand(name, *memMain, tagMemory_); });

    // Keys and the dispatcher's own commands.
    handlers_.add("SpCommand", [this](int tag) { SpCommand(tag); });
    handlers_.add("mnuSKeyClick", [this](int tag) { mnuSKeyClick(tag); });
    handlers_.add("mnuTool1Click", [this](int tag) { mnuTool1Click(tag); });
    handlers_.add("mnuHTML_UserTag1Click", [this](int tag) { mnuHTML_UserTag1Click(tag); });

    registerEditHandlers();
    registerTextHandlers();
    registerLinkHandlers();
    registerFormatHandlers();
    registerTableHandlers();
    registerAttributeHandlers();
    registerCustomiseHandlers();
    registerSiteHandlers();
}

void TfrmMain::registerEditHandlers() {
    handlers_.add("mnuUndoClick", [this] { memMain->undo(); });
    handlers_.add("mnuCutClick", [this] { memMain->cut(); });
    handlers_.add("mnuCopyClick", [this] { mnuCopyClick(); });
    handlers_.add("mnuPasteClick", [this] { memMain->paste(); });
    handlers_.add("mnuSelectAllClick", [this] { memMain->selectAll(); });
    handlers_.add("mnuDelClick", [this] { SendEditorKey(*memMain, kVkDelete); });
    handlers_.add("mnuFilePasteClick", [this] { mnuFilePasteClick(); });
    handlers_.add("mnuUndoAllClick", [this] { mnuUndoAllClick(); });
    handlers_.add("mnuFindClick", [this] { mnuFindClick(); });
    handlers_.add("mnuFindNextClick", [this] { mnuFindNextClick(); });
    handlers_.add("mnuReplaceClick", [this] { mnuReplaceClick(); });
}

void TfrmMain::registerTextHandlers() {
    handlers_.add("mnuTimeStampClick", [this] { mnuTimeStampClick(); });
    handlers_.add("mnuToUpperClick", [this] { caseSelection(true); });
    handlers_.add("mnuToLowerClick", [this] { caseSelection(false); });
    // With nothing selected the result is empty: inserting it would only
    // replace the user's one undo action, so nothing is done at all.
    auto lineBreaks = [this](const char* mark) {
        std::string selected = memMain->selectedText();
        if (!selected.empty()) InsertText(*memMain, LineBreaksTo(selected, mark));
    };
    handlers_.add("mnuToBRClick", [lineBreaks] { lineBreaks("<BR>"); });
    handlers_.add("mnuToPClick", [lineBreaks] { lineBreaks("<P>"); });
    handlers_.add("mnuJisToSJisClick", [this] { convertWholeText(1); });
    handlers_.add("mnuEucToSJisClick", [this] { convertWholeText(2); });
    handlers_.add("mnuUtf8ToSJisClick", [this] { convertWholeText(kKanjiUtf8); });
    handlers_.add("mnuToZenkakuClick", [this] {
        std::string selected = memMain->selectedText();
        if (selected.empty()) return;
        BusyCursor busy;
        InsertText(*memMain, WidenKatakana(selected));
    });
    handlers_.add("mnuHTML_STextClick", [this] { mnuHTML_STextClick(); });
    for (std::size_t i = 0; i < PromptedTags().size(); ++i)
        handlers_.add(std::string(PromptedTags()[i].menuItem) + "Click",
                      [this, i](int) { runPrompted(static_cast<int>(i)); });

    handlers_.add("mnuDeleteOutTagClick", [this] { DeleteOutTag(*memMain); });
    handlers_.add("mnuDeleteTagClick", [this] { DeleteTags(*memMain); });
    handlers_.add("mnuDeleteTextClick", [this] { DeleteText(*memMain); });
    handlers_.add("mnuGetTagClick", [this] { GetTag(*memMain, tagMemory_); });
}

void TfrmMain::mnuCopyClick() {
    CopySelection(*memMain);
}

void TfrmMain::mnuFilePasteClick() {
    // The open dialog starts in the program's folder, here and next time.
    openFolder_ = QString::fromUtf8(ProgramFolder());
    QString chosen = runFileDialog(false, openFolder_);
    if (!chosen.isEmpty()) {
        std::string bytes;
        IoResult read;
        {
            BusyCursor busy;
            read = ReadFileBytes(FileNameFromQt(chosen), bytes);
        }
        if (read.ok)
            InsertText(*memMain, RebuildLines(bytes));
        else
            ShowMessageBox(toUtf8(chosen) + " を開けません: " + read.reason, "ファイル貼り付け",
                           MB_OK | MB_ICONERROR);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuTimeStampClick() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    InsertText(*memMain, utf8ToSjis(FormatDateStamp(settings_.DateStyle, local)));
}

void TfrmMain::caseSelection(bool upper) {
    std::string selected = memMain->selectedText();
    if (selected.empty()) return;
    BusyCursor busy;
    InsertText(*memMain, upper ? ToUpperSjis(selected) : ToLowerSjis(selected));
}

void TfrmMain::convertWholeText(int code) {
    {
        BusyCursor busy;
        std::string text = memMain->text();
        memMain->setText(ConvertToSjis(text, code));
    }
    document_.convertedToShiftJis();
    setPanel(1, QString::fromUtf8(KanjiCodeName(document_.kanjiCode())));
    // The link tree showed the page read in the wrong code.
    refreshLinkPane();
}

void TfrmMain::mnuUndoAllClick() {
    if (!RevertToSaved(*memMain, document_.savedText())) return;
    document_.markClean();
    showCaption();
}

void TfrmMain::mnuFindClick() {
    bool first = !dialogs_.made<TdlgFind>();
    TdlgFind& find = dialogs_.get<TdlgFind>();
    if (first) connect(&find, &TdlgFind::findNext, this, [this] { mnuFindNextClick(); });
    find.show();
    find.raise();
    find.activateWindow();
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuFindNextClick() {
    TdlgFind* find = dialogs_.made<TdlgFind>();
    if (!find) return; // no find text was ever entered
    SearchNext(*memMain, toSjis(find->findText()));
}

void TfrmMain::mnuReplaceClick() {
    bool first = !dialogs_.made<TdlgReplace>();
    TdlgReplace& replace = dialogs_.get<TdlgReplace>();
    if (first) {
        auto findText = [&replace] { return toSjis(replace.findText()); };
        auto replaceText = [&replace] { return toSjis(replace.replaceText()); };
        connect(&replace, &TdlgReplace::findNext, this,
                [this, findText] { SearchNext(*memMain, findText()); });
        connect(&replace, &TdlgReplace::replaceOne, this, [this, findText, replaceText] {
            ReplaceOnce(*memMain, replaceText(), findText());
        });
        connect(&replace, &TdlgReplace::replaceAll, this, [this, findText, replaceText] {
            // One linear pass; it ends with its own completion message.
            pcorn::ReplaceAllMatches(*memMain, findText(), replaceText());
        });
    }
    replace.show();
    replace.raise();
    replace.activateWindow();
    RelabelFunctionKeys(0);
}

void TfrmMain::runPrompted(int index) {
    const PromptedTagSpec& entry = PromptedTags()[index];
    PromptRequest request = PromptFor(entry.command);
    TdlgInput& input = dialogs_.get<TdlgInput>();
    input.setWindowTitle(QString::fromUtf8(request.caption));
    input.Prompt1 = QString::fromUtf8(request.prompts[0]);
    input.Prompt2 = QString::fromUtf8(request.prompts[1]);
    input.Prompt3 = QString::fromUtf8(request.prompts[2]);
    input.Value1.clear();
    input.Value2.clear();
    input.Value3.clear();
    input.FieldCount = request.fieldCount;
    if (input.Execute()) {
        auto [front, back] = BuildPromptedElement(entry.command, toSjis(input.Value1),
                                                  toSjis(input.Value2), toSjis(input.Value3));
        InsertTagPair(*memMain, tagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_STextClick() {
    PromptRequest request = SpecialCharsPrompt();
    TdlgInput& input = dialogs_.get<TdlgInput>();
    input.setWindowTitle(QString::fromUtf8(request.caption));
    input.Prompt1 = QString::fromUtf8(request.prompts[0]);
    input.Value1.clear();
    input.FieldCount = request.fieldCount;
    // Escape the word as typed, then encode it: a reference that the codec
    // writes for a character Shift-JIS cannot hold must keep its "&".
    if (input.Execute()) InsertText(*memMain, utf8ToSjis(EscapeSpecialChars(toUtf8(input.Value1))));
    RelabelFunctionKeys(0);
}

// ---------------------------------------------------------------------------
// Registered user tags
// ---------------------------------------------------------------------------

void TfrmMain::RefreshUserTagMenu() {
    static const char kAccessKeys[] = "1234567890ABCDEFGHIJ";
    for (int n = 1; n <= kMaxUserTags; ++n) {
        QAction* item = menus_->actions["mnuHTML_UserTag" + std::to_string(n)];
        bool shown = n <= settings_.UserTagCount;
        item->setVisible(shown);
        if (shown)
            item->setText(QStringLiteral("&") + QLatin1Char(kAccessKeys[n - 1]) + QLatin1Char(' ') +
                          CaptionName(QString::fromUtf8(settings_.UserTags[n - 1].Name)));
    }
    menus_->actions["mnuBarUserTag"]->setVisible(settings_.UserTagCount > 0);
}

void TfrmMain::mnuHTML_UserTag1Click(int tag) {
    // An entry above the count (run by key while its item is hidden) has
    // empty texts. "\n" in a stored text stands for a line break.
    std::string front, back;
    if (tag >= 1 && tag <= settings_.UserTagCount) {
        front = pcorn::ReplaceAll(settings_.UserTags[tag - 1].FrontTag, "\\n", "\r\n");
        back = pcorn::ReplaceAll(settings_.UserTags[tag - 1].BackTag, "\\n", "\r\n");
    }
    InsertTagPair(*memMain, tagMemory_, utf8ToSjis(front), utf8ToSjis(back));
}

// ---------------------------------------------------------------------------
// External tools
// ---------------------------------------------------------------------------

void TfrmMain::refreshToolMenus() {
    auto registered = [this](int n) {
        return !settings_.Tools[n].ToolName.empty() && !settings_.Tools[n].ToolCommand.empty();
    };
    menus_->actions["mnuBarTool"]->setVisible(registered(0));
    std::array<std::pair<std::string, std::string>, kToolCount> tools;
    for (int n = 0; n < kToolCount; ++n) {
        tools[n] = {settings_.Tools[n].ToolName, settings_.Tools[n].ToolCommand};
        QAction* item = menus_->actions["mnuTool" + std::to_string(n + 1)];
        item->setVisible(registered(n));
        item->setText(QStringLiteral("&%1 ").arg(n + 1) +
                      CaptionName(QString::fromUtf8(settings_.Tools[n].ToolName)));
    }
    linkPane_->setTools(tools);
}

void TfrmMain::mnuTool1Click(int tag) {
    if (tag < 1 || tag > kToolCount) return;
    startTool(settings_.Tools[tag - 1].ToolCommand, FileNameToQt(document_.fileName()));
}

void TfrmMain::startTool(const std::string& command, const QString& file,
                         const QStringList& extra) {
    // The command line is split into program and arguments the way a shell
    // splits words, and "%f" is then replaced inside each argument by file.
    // No shell runs it and the file's path is never split again, so no
    // character of a file name can change what is started. The program's
    // own word is taken as typed: "%f" belongs in the arguments, and a
    // folder may hold those characters; only "%f" standing alone as the
    // program is replaced, which runs the document itself. An argument of
    // placeholders only that comes out empty is left out, as it leaves
    // nothing on a command line either. A tool that cannot start says so,
    // naming the program and the reason.
    QStringList words = SplitCommandLine(QString::fromUtf8(command).trimmed());
    QString program = words.isEmpty() ? QString() : words.takeFirst();
    if (program == QStringLiteral("%f")) program = file;
    QStringList args;
    for (QString word : words) {
        const bool placeholder = word.contains(QStringLiteral("%f"));
        word.replace(QStringLiteral("%f"), file);
        if (!placeholder || !word.isEmpty()) args << word;
    }
    args << extra;
    QString reason;
    if (startHook_ && !program.isEmpty())
        startHook_(program, args);
    else if (!StartProgram(program, args, &reason))
        ShowMessageBox((program.isEmpty() ? std::string("ツール") : toUtf8(program)) +
                           " を起動できません: " + toUtf8(reason),
                       "ツールの起動", MB_OK | MB_ICONERROR);
}
