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
        if (!CurrentFileName_.empty() && !OpenWithDefaultApp(QString::fromUtf8(CurrentFileName_)))
            ShowMessageBox(CurrentFileName_ + " を開くプログラムを起動できません", "ブラウザ起動",
                           MB_OK | MB_ICONERROR);
        RelabelFunctionKeys(0);
    });
    handlers_.add("mnuHelpContentsClick",
                  [this] { help_->showContents(QString::fromUtf8(ProgramFile("PCORN.HLP"))); });
    handlers_.add("mnuAboutClick", [this] {
        TdlgAbout about(this);
        about.exec();
        RelabelFunctionKeys(0);
    });

    // Insertion memory and the fixed tag commands.
    handlers_.add("mnuRepeatTagClick", [this] { RepeatTag(*memMain, TagMemory_); });
    for (const std::string& name : FixedTagHandlerNames())
        handlers_.add(name, [this, name](int) { RunFixedTagCommand(name, *memMain, TagMemory_); });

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
}

void TfrmMain::registerEditHandlers() {
    handlers_.add("mnuUndoClick", [this] { memMain->undo(); });
    handlers_.add("mnuCutClick", [this] { memMain->cut(); });
    handlers_.add("mnuCopyClick", [this] { mnuCopyClick(); });
    handlers_.add("mnuPasteClick", [this] { memMain->paste(); });
    handlers_.add("mnuSelectAllClick", [this] { memMain->selectAll(); });
    handlers_.add("mnuDelClick", [this] { SendEditorKey(*memMain, 0x2E); });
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
    handlers_.add("mnuUtf8ToSJisClick", [this] { convertWholeText(KANJI_UTF8); });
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
    handlers_.add("mnuGetTagClick", [this] { GetTag(*memMain, TagMemory_); });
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
            read = ReadFileBytes(toUtf8(chosen), bytes);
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
    InsertText(*memMain, utf8ToSjis(FormatDateStamp(Settings_.DateStyle, local)));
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
    setPanel(1, QStringLiteral("SJIS"));
    // The link tree showed the page read in the wrong code.
    refreshLinkPane();
}

void TfrmMain::mnuUndoAllClick() {
    if (RevertToSaved(*memMain, SavedText_)) setCaptionFor(false);
}

void TfrmMain::mnuFindClick() {
    if (!dlgFind_) {
        dlgFind_ = new TdlgFind(this);
        connect(dlgFind_, &TdlgFind::findNext, this, [this] { mnuFindNextClick(); });
    }
    dlgFind_->show();
    dlgFind_->raise();
    dlgFind_->activateWindow();
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuFindNextClick() {
    if (!dlgFind_) return; // no find text was ever entered
    SearchNext(*memMain, toSjis(dlgFind_->findText()));
}

void TfrmMain::mnuReplaceClick() {
    if (!dlgReplace_) {
        dlgReplace_ = new TdlgReplace(this);
        auto findText = [this] { return toSjis(dlgReplace_->findText()); };
        auto replaceText = [this] { return toSjis(dlgReplace_->replaceText()); };
        connect(dlgReplace_, &TdlgReplace::findNext, this,
                [this, findText] { SearchNext(*memMain, findText()); });
        connect(dlgReplace_, &TdlgReplace::replaceOne, this, [this, findText, replaceText] {
            ReplaceOnce(*memMain, replaceText(), findText());
        });
        connect(dlgReplace_, &TdlgReplace::replaceAll, this, [this, findText, replaceText] {
            // One linear pass; it ends with its own completion message.
            pcorn::ReplaceAllMatches(*memMain, findText(), replaceText());
        });
    }
    dlgReplace_->show();
    dlgReplace_->raise();
    dlgReplace_->activateWindow();
    RelabelFunctionKeys(0);
}

void TfrmMain::runPrompted(int index) {
    const PromptedTagSpec& entry = PromptedTags()[index];
    PromptRequest request = PromptFor(entry.command);
    if (!dlgInput_) dlgInput_ = new TdlgInput(this);
    dlgInput_->setWindowTitle(QString::fromUtf8(request.caption));
    dlgInput_->Prompt1 = QString::fromUtf8(request.prompts[0]);
    dlgInput_->Prompt2 = QString::fromUtf8(request.prompts[1]);
    dlgInput_->Prompt3 = QString::fromUtf8(request.prompts[2]);
    dlgInput_->Value1.clear();
    dlgInput_->Value2.clear();
    dlgInput_->Value3.clear();
    dlgInput_->FieldCount = request.fieldCount;
    if (dlgInput_->Execute()) {
        auto [front, back] =
            BuildPromptedElement(entry.command, toSjis(dlgInput_->Value1),
                                 toSjis(dlgInput_->Value2), toSjis(dlgInput_->Value3));
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_STextClick() {
    PromptRequest request = SpecialCharsPrompt();
    if (!dlgInput_) dlgInput_ = new TdlgInput(this);
    dlgInput_->setWindowTitle(QString::fromUtf8(request.caption));
    dlgInput_->Prompt1 = QString::fromUtf8(request.prompts[0]);
    dlgInput_->Value1.clear();
    dlgInput_->FieldCount = request.fieldCount;
    // Escape the word as typed, then encode it: a reference that the codec
    // writes for a character Shift-JIS cannot hold must keep its "&".
    if (dlgInput_->Execute())
        InsertText(*memMain, utf8ToSjis(EscapeSpecialChars(toUtf8(dlgInput_->Value1))));
    RelabelFunctionKeys(0);
}

// ---------------------------------------------------------------------------
// Registered user tags
// ---------------------------------------------------------------------------

void TfrmMain::RefreshUserTagMenu() {
    static const char kAccessKeys[] = "1234567890ABCDEFGHIJ";
    for (int n = 1; n <= kMaxUserTags; ++n) {
        QAction* item = menus_->actions["mnuHTML_UserTag" + std::to_string(n)];
        if (!item) continue;
        bool shown = n <= Settings_.UserTagCount;
        item->setVisible(shown);
        if (shown)
            item->setText(QStringLiteral("&") + QLatin1Char(kAccessKeys[n - 1]) + QLatin1Char(' ') +
                          CaptionName(QString::fromUtf8(Settings_.UserTags[n - 1].Name)));
    }
    if (QAction* bar = menus_->actions["mnuBarUserTag"])
        bar->setVisible(Settings_.UserTagCount > 0);
}

void TfrmMain::mnuHTML_UserTag1Click(int tag) {
    // An entry above the count (run by key while its item is hidden) has
    // empty texts. "\n" in a stored text stands for a line break.
    std::string front, back;
    if (tag >= 1 && tag <= Settings_.UserTagCount) {
        front = pcorn::ReplaceAll(Settings_.UserTags[tag - 1].FrontTag, "\\n", "\r\n");
        back = pcorn::ReplaceAll(Settings_.UserTags[tag - 1].BackTag, "\\n", "\r\n");
    }
    InsertTagPair(*memMain, TagMemory_, utf8ToSjis(front), utf8ToSjis(back));
}

// ---------------------------------------------------------------------------
// External tools
// ---------------------------------------------------------------------------

void TfrmMain::refreshToolMenus() {
    auto registered = [this](int n) {
        return !Settings_.Tools[n].ToolName.empty() && !Settings_.Tools[n].ToolCommand.empty();
    };
    if (QAction* bar = menus_->actions["mnuBarTool"]) bar->setVisible(registered(0));
    std::array<std::pair<std::string, std::string>, 5> tools;
    for (int n = 0; n < 5; ++n) {
        tools[n] = {Settings_.Tools[n].ToolName, Settings_.Tools[n].ToolCommand};
        QAction* item = menus_->actions["mnuTool" + std::to_string(n + 1)];
        if (!item) continue;
        item->setVisible(registered(n));
        item->setText(QStringLiteral("&%1 ").arg(n + 1) +
                      CaptionName(QString::fromUtf8(Settings_.Tools[n].ToolName)));
    }
    linkPane_->setTools(tools);
}

void TfrmMain::mnuTool1Click(int tag) {
    if (tag < 1 || tag > 5) return;
    startTool(Settings_.Tools[tag - 1].ToolCommand, QString::fromUtf8(CurrentFileName_));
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
