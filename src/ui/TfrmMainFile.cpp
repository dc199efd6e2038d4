// The main window's document lifecycle: new, open, save, save as, the
// second instance, the browser, help and the version box; the recovery copy
// of unsaved work and the offer of a copy left behind at start.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "app/Recovery.h"
#include "app/Template.h"
#include "editing/TextCommands.h"
#include "kanji/Kanji.h"
#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/MemoEdit.h"
#include "platform/Process.h"
#include "settings/ProgramFolder.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/BusyCursor.h"
#include "ui/LinkPane.h"
#include "ui/QtText.h"
#include "ui/RecoveryKeeper.h"
#include "ui/SharedDialogs.h"
#include "ui/TdlgAbout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTreeWidget>

#include <ctime>
#include <unistd.h>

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

std::string TfrmMain::documentText(const std::string& bytes, int& code) const {
    std::string text = RebuildLines(bytes);
    code = DetectKanjiCode(text);
    if (settings_.AutoSJis && code != kKanjiSjis) text = RebuildLines(ConvertToSjis(text, code));
    return text;
}

void TfrmMain::OpenDocument(const std::string& fileName) {
    if (!FileExists(fileName)) {
        ShowMessageBox(fileName + " は見つかりません", "開く", MB_OK | MB_ICONERROR);
        return;
    }
    // A named pipe or a device would never end reading: refused before
    // anything is asked or read.
    if (IoResult regular = CheckRegularFile(fileName); !regular.ok) {
        ShowMessageBox(fileName + " を開けません: " + regular.reason, "開く", MB_OK | MB_ICONERROR);
        return;
    }
    if (!askSaveBeforeDiscard("開く")) return;

    std::string bytes;
    IoResult read;
    FileStamp stamp;
    {
        BusyCursor busy;
        read = ReadFileBytes(fileName, bytes, &stamp);
    }
    if (!read.ok) {
        // The document, its name and its caption stay as they were.
        ShowMessageBox(fileName + " を開けません: " + read.reason, "開く", MB_OK | MB_ICONERROR);
        return;
    }
    int code = 0;
    {
        BusyCursor busy;
        // One copy of the text is kept, shared by the document, the recovery
        // copy and the link scan; the bytes as read go before the editor
        // takes the text.
        auto text = std::make_shared<const std::string>(documentText(bytes, code));
        std::string().swap(bytes);
        document_.opened(fileName, text, stamp, code);
        // The link scan runs while the editor takes the text: sooner done,
        // and its index is gone before the editor's document is whole.
        const bool links = linkPane_->currentTab() == 0;
        if (links) refreshLinkPane(true);
        openText_ = text;
        loadingText_ = true;
        memMain->setText(*text);
        loadingText_ = false;
        openText_.reset();
        showCaption();
        setPanel(1, QString::fromUtf8(KanjiCodeName(code)));
        openFolder_ = FileNameToQt(FolderPart(document_.fileName()));
        if (!links) refreshLinkPane(true);
    }
    // A UTF-8 page left as it is shows its bytes as Shift-JIS: say so once,
    // before the user types, and how to convert it.
    if (code == kKanjiUtf8 && !settings_.AutoSJis)
        ShowMessageBox(fileName + " は UTF-8 で書かれています。\n"
                                  "ﾂｰﾙ(T) の 変換(V) にある「UTF-8 -> Shift-JIS」で "
                                  "Shift-JIS に変換できます。",
                       "開く", MB_OK | MB_ICONINFORMATION);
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
    loadingText_ = true;
    linkPane_->clear();
    loadTemplate();
    loadingText_ = false;
    document_.startedNew(memMain->text());
    showCaption();
    setPanel(1, QString());
}

void TfrmMain::mnuOpenClick() {
    QString chosen = runFileDialog(false, openFolder_);
    if (!chosen.isEmpty()) {
        OpenDocument(FileNameFromQt(chosen));
        AddFileHistory(document_.fileName());
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuAddOpenClick() {
    QString chosen = runFileDialog(false, openFolder_);
    if (!chosen.isEmpty()) {
        BusyCursor busy;
        AddFileHistory(FileNameFromQt(chosen));
        // Our own executable with the name as one argument: no shell, so no
        // character of the name can change what is started.
        QString program = QCoreApplication::applicationFilePath();
        if (startHook_)
            startHook_(program, {chosen});
        else if (QString reason; !StartProgram(program, {chosen}, &reason))
            ShowMessageBox(toUtf8(program) + " を起動できません: " + toUtf8(reason), kProductName,
                           MB_OK | MB_ICONERROR);
    }
    RelabelFunctionKeys(0);
}

bool TfrmMain::writeDocument(const std::string& fileName) {
    std::string text = memMain->text();
    IoResult written;
    {
        BusyCursor busy;
        // The copy holds the text being saved before the file is touched,
        // so that a save cut short (a kill, a power cut) loses nothing.
        recovery_->beginSave(document_.fileName(), fileName);
        written = SaveFileBytes(fileName, text, recovery_->backupPath());
        recovery_->endSave();
    }
    if (!written.ok) {
        ShowMessageBox(fileName + " に保存できません: " + written.reason, kProductName,
                       MB_OK | MB_ICONERROR);
        return false;
    }
    document_.saved(fileName, std::move(text), StampOf(fileName));
    showCaption();
    return true;
}

bool TfrmMain::confirmOverwriteChanged() {
    // Size, time or inode differ from the file as last read or written:
    // another program wrote or replaced it, and saving would lose that.
    FileStamp now = StampOf(document_.fileName());
    if (!now.known || now == document_.diskStamp()) return true;
    // Only the change time moved: a same-size rewrite that put the old
    // modification time back (cp -p, touch -r), or no more than a change
    // of permissions. The content tells which.
    FileStamp sameTimes = now;
    sameTimes.changedSeconds = document_.diskStamp().changedSeconds;
    sameTimes.changedNanoseconds = document_.diskStamp().changedNanoseconds;
    std::string bytes;
    int code = 0;
    if (sameTimes == document_.diskStamp() && ReadFileBytes(document_.fileName(), bytes).ok &&
        documentText(bytes, code) == document_.savedText())
        return true;
    return ShowMessageBox("ファイルは他のプログラムによって変更されています。上書きしますか？",
                          "上書き保存", MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool TfrmMain::mnuSaveClick() {
    if (document_.fileName().empty()) return mnuRenameSaveClick();
    if (!confirmOverwriteChanged()) return false;
    return writeDocument(document_.fileName());
}

bool TfrmMain::mnuRenameSaveClick() {
    QString chosen = runFileDialog(true, FileNameToQt(FolderPart(document_.fileName())));
    bool saved = !chosen.isEmpty() && writeDocument(FileNameFromQt(chosen));
    RelabelFunctionKeys(0);
    return saved;
}

void TfrmMain::mnuExitClick() {
    close();
}

// ---------------------------------------------------------------------------
// Recovery of unsaved work
// ---------------------------------------------------------------------------

void TfrmMain::createRecovery() {
    recovery_ = new RecoveryKeeper(RecoveryFolder(), this);
    memMain->setEditListener(
        [this](std::size_t offset, std::size_t removed, std::string_view inserted) {
            if (openText_ && offset == 0 && inserted.data() == openText_->data() &&
                inserted.size() == openText_->size())
                recovery_->replaced(openText_);
            else
                recovery_->edited(offset, removed, inserted);
        });
    connect(recovery_, &RecoveryKeeper::writeFailed, this,
            [this](const QString& folder, const QString& reason) {
                ShowMessageBox("復元用の写しを " + toUtf8(folder) +
                                   " に書き込めません: " + toUtf8(reason) +
                                   "\n\n書き込めるようになるまで、繰り返し試みます。",
                               kProductName, MB_OK | MB_ICONWARNING);
            });
}

namespace {

// The line of the offer that tells when a copy was last written, and that
// it is older than the document was when a later write failed.
std::string copyAgeText(const LeftCopy::Content& content) {
    char when[32] = "";
    std::tm local{};
    if (content.writtenAt != 0 && ::localtime_r(&content.writtenAt, &local))
        std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S", &local);
    std::string text = std::string("（") + when + " の時点の内容です";
    if (content.stale) text += "。その後の変更は書き込めなかったため含まれていません";
    return text + "）";
}

} // namespace

void TfrmMain::offerRecovery() {
    std::unique_ptr<LeftCopy> left = ClaimLeftCopy(RecoveryFolder(), document_.fileName());
    if (!left) return;
    if (!left->content().savingTo.empty()) {
        if (offerInterruptedSave(*left)) left->Discard();
        return;
    }
    std::string name = left->fileName().empty() ? "(無題)" : left->fileName();
    // Cancel (and Escape) keep the copy for the next start: the edits are
    // deleted only on the user's clear No.
    int answer = ShowMessageBox("保存されていない変更が残っています。復元しますか？\n\n" + name +
                                    "\n" + copyAgeText(left->content()) +
                                    "\n\n「いいえ」を選ぶと、この変更は削除されます。",
                                kProductName, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
        restoreRecoveredDocument(left->fileName(), left->bytes());
        // The copy becomes this instance's own before the old one goes;
        // should that fail, the old one stays for a later start.
        if (!recovery_->keepNow()) return;
    }
    left->Discard();
}

bool TfrmMain::offerInterruptedSave(LeftCopy& left) {
    const LeftCopy::Content& content = left.content();
    const std::string& target = content.savingTo;
    // What the save left beside the file: a temporary file (the file itself
    // was not touched yet), or the copy of the old content of a file that
    // was being written in place.
    std::vector<std::string> sides = SideFilesOf(FolderPart(target), left.pid());
    std::string backup = content.backup;
    for (const std::string& side : sides)
        if (side.ends_with(".bak")) backup = side;
    std::string old;
    bool restore = !backup.empty() && ReadFileBytes(backup, old).ok;
    auto removeSides = [&] {
        for (const std::string& side : sides)
            ::unlink(side.c_str());
    };

    std::string now;
    if (ReadFileBytes(target, now).ok && now == content.bytes) {
        // The save was complete; only its leftovers remain.
        removeSides();
        return true;
    }
    std::string what =
        restore ? "ファイルは書きかけのため、保存前の内容（" + backup + "）に戻します。"
        : sides.empty()
            ? "ファイルは保存前のままです。"
            : "ファイルは保存前のままです。一時ファイル " + sides.front() + " は削除します。";
    int answer = ShowMessageBox("前回の保存が途中で終わっています。\n\n" + target + "\n\n" + what +
                                    "\n\n「はい」を選ぶと保存しようとした内容を開き、「いいえ」を選"
                                    "ぶとその内容は削除されます。\n" +
                                    copyAgeText(content),
                                kProductName, MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        restoreRecoveredDocument(target, content.bytes);
        if (!recovery_->keepNow()) return false;
    }
    if (restore) {
        IoResult put = SaveFileBytes(target, old, recovery_->backupPath());
        if (!put.ok) {
            // The copy and the old content stay for a later start.
            ShowMessageBox(target + " を保存前の内容に戻せません: " + put.reason, kProductName,
                           MB_OK | MB_ICONERROR);
            return false;
        }
        if (answer == IDYES) {
            // The file holds the old content again: the text to revert to.
            int code = 0;
            std::string savedText = documentText(old, code);
            document_.restored(target, std::move(savedText), StampOf(target), code);
        }
    }
    removeSides();
    return true;
}

void TfrmMain::restoreRecoveredDocument(const std::string& fileName, const std::string& bytes) {
    BusyCursor busy;
    // What the file holds now is the text to revert to and the state on disk
    // that a save compares with.
    std::string saved;
    FileStamp stamp;
    int code = Document::kNoKanjiCode;
    std::string disk;
    if (!fileName.empty() && ReadFileBytes(fileName, disk, &stamp).ok)
        saved = documentText(disk, code);
    memMain->setText(bytes);
    document_.restored(fileName, std::move(saved), stamp, code);
    showCaption();
    setPanel(1, QString::fromUtf8(KanjiCodeName(code)));
    if (!fileName.empty()) openFolder_ = FileNameToQt(FolderPart(fileName));
    refreshLinkPane();
}
