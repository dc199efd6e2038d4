// The main window's document lifecycle: new, open, save, save as, the
// second instance, the browser, help and the version box.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "app/Template.h"
#include "editing/TextCommands.h"
#include "kanji/Kanji.h"
#include "platform/HelpViewer.h"
#include "platform/MemoEdit.h"
#include "platform/Process.h"
#include "settings/ProgramFolder.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/BusyCursor.h"
#include "ui/LinkPane.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/TdlgAbout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTreeWidget>

using namespace pcorn;

namespace {

// The open and save dialogs' one filter list, in the program's notation.
constexpr const char* kDocumentFilter =
    "HTMLﾌｧｲﾙ (*.htm , *.html)|*.htm;*.html|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";

} // namespace

QString TfrmMain::runFileDialog(bool save, const QString& folder) {
    QString filter = QString::fromUtf8(kDocumentFilter);
    return save ? dlgShared_->saveFile(filter, folder) : dlgShared_->openFile(filter, folder);
}

void TfrmMain::setFileDialogHook(FileDialogHook hook) {
    dlgShared_->setFileHook(std::move(hook));
}

bool TfrmMain::askSaveBeforeDiscard(const char* caption) {
    if (!Modified()) return true;
    int answer = ShowMessageBox("テキストは更新されています。保存しますか？", caption,
                                MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    // Going on after a save that failed or was cancelled would lose the
    // edits, so only a successful save lets the command go on.
    if (answer == IDYES) return mnuSaveClick();
    return true;
}

void TfrmMain::OpenDocument(const std::string& fileName) {
    if (!FileExists(fileName)) {
        ShowMessageBox(fileName + " は見つかりません", "開く", MB_OK | MB_ICONERROR);
        return;
    }
    if (!askSaveBeforeDiscard("開く")) return;

    std::string bytes;
    IoResult read;
    {
        BusyCursor busy;
        read = ReadFileBytes(fileName, bytes);
    }
    if (!read.ok) {
        // The document, its name and its caption stay as they were.
        ShowMessageBox(fileName + " を開けません: " + read.reason, "開く", MB_OK | MB_ICONERROR);
        return;
    }
    {
        BusyCursor busy;
        std::string text = RebuildLines(bytes);
        int code = DetectKanjiCode(text);
        if (Settings_.AutoSJis && code == 1)
            text = RebuildLines(JisToSjis(text));
        else if (Settings_.AutoSJis && code == 2)
            text = RebuildLines(EucToSjis(text));

        CurrentFileName_ = fileName;
        memMain->setText(text);
        SavedText_ = std::move(text);
        setCaptionFor(false);
        setPanel(1, QString::fromUtf8(KanjiCodeName(code)));
        openFolder_ = QString::fromUtf8(FolderPart(CurrentFileName_));
    }
    refreshLinkPane();
}

void TfrmMain::loadTemplate() {
    std::string bytes;
    std::string file = ProgramFile("PCORN.TPL");
    if (FileExists(file) && ReadFileBytes(file, bytes).ok)
        memMain->setText(TemplateLineEnds(bytes));
    else
        memMain->setText("");
}

void TfrmMain::mnuNewClick() {
    if (!askSaveBeforeDiscard("新規作成")) return;
    LoadingTemplate_ = true;
    linkPane_->trvMain()->clear();
    loadTemplate();
    LoadingTemplate_ = false;
    SavedText_ = memMain->text();
    CurrentFileName_.clear();
    setCaptionFor(false);
    setPanel(1, QString());
}

void TfrmMain::mnuOpenClick() {
    QString chosen = runFileDialog(false, openFolder_);
    if (!chosen.isEmpty()) {
        OpenDocument(toUtf8(chosen));
        AddFileHistory(CurrentFileName_);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuAddOpenClick() {
    QString chosen = runFileDialog(false, openFolder_);
    if (!chosen.isEmpty()) {
        BusyCursor busy;
        AddFileHistory(toUtf8(chosen));
        // Our own executable with the name as one argument: no shell, so no
        // character of the name can change what is started.
        QString program = QCoreApplication::applicationFilePath();
        if (startHook_)
            startHook_(program, {chosen});
        else if (!StartProgram(program, {chosen}))
            ShowMessageBox(toUtf8(program) + " を起動できません", kProductName,
                           MB_OK | MB_ICONERROR);
    }
    RelabelFunctionKeys(0);
}

bool TfrmMain::writeDocument(const std::string& fileName) {
    std::string text = memMain->text();
    IoResult written;
    {
        BusyCursor busy;
        written = WriteFileAtomic(fileName, text);
    }
    if (!written.ok) {
        ShowMessageBox(fileName + " に保存できません: " + written.reason, kProductName,
                       MB_OK | MB_ICONERROR);
        return false;
    }
    CurrentFileName_ = fileName;
    SavedText_ = std::move(text);
    setCaptionFor(false);
    return true;
}

bool TfrmMain::mnuSaveClick() {
    if (CurrentFileName_.empty()) return mnuRenameSaveClick();
    return writeDocument(CurrentFileName_);
}

bool TfrmMain::mnuRenameSaveClick() {
    QString chosen = runFileDialog(true, QString::fromUtf8(FolderPart(CurrentFileName_)));
    bool saved = !chosen.isEmpty() && writeDocument(toUtf8(chosen));
    RelabelFunctionKeys(0);
    return saved;
}

void TfrmMain::mnuExitClick() {
    close();
}
