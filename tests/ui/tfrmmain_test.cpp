// The main window's document lifecycle, driven offscreen with scripted
// answers to its questions and file dialogs.
#include "MainWindowFixture.h"
#include "app/History.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <filesystem>
#include <sys/stat.h>

using namespace pcorn;

// A fresh document takes the template as its saved text too, so it counts as unmodified although
// it has no file yet.
TEST_F(MainWindowTest, StartWithoutArgumentsLoadsTheTemplate) {
    TfrmMain& w = start();
    EXPECT_EQ(w.editor()->text(), kTemplate);
    EXPECT_EQ(w.windowTitle(), "Pennacorn");
    EXPECT_EQ(w.applicationTitle(), "Pennacorn");
    EXPECT_EQ(w.panelText(1), "");
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.SavedText(), kTemplate);
}

// Each name must come back exact from three shapes of argument list: whole, cut at its blanks, and
// wrapped in quotes. Cut up, "my page.htm" arrives as a piece ending in "my" and the piece
// "page.htm", which have to be joined by a blank again. Of the quotes, only the outer pair may go,
// since the second name holds quotes of its own.
TEST_F(MainWindowTest, CommandLineNamesWithBlanksAndQuotesArriveWhole) {
    const std::string text = "\x93\xfa\x96\x7b\r\n"; // "日本" in Shift-JIS
    for (std::string file : {path("my page.htm"), path("say \"hi\".htm")}) {
        WriteFileAtomic(file, text);
        for (const QStringList& args :
             {QStringList{QString::fromStdString(file)}, QString::fromStdString(file).split(' '),
              QStringList{"\"" + QString::fromStdString(file) + "\""}}) {
            TfrmMain& w = start(args);
            EXPECT_EQ(w.CurrentFileName(), file);
            EXPECT_EQ(w.editor()->text(), text);
            EXPECT_EQ(w.panelText(1), "SJIS");
        }
    }
}

TEST_F(MainWindowTest, MissingCommandLineFileGivesUntitledDocumentWithoutTemplate) {
    std::string missing = path("Nothing.htm");
    // Scripted before start(), because the message comes up while the window is still starting.
    answers = {IDOK};
    TfrmMain& w = start({QString::fromStdString(missing)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Pennacorn|" + missing + "は見つかりません");
    // The editor stays empty here: the template belongs to a start without a file name, not to a
    // start whose file is missing.
    EXPECT_EQ(w.editor()->text(), "");
    EXPECT_EQ(w.CurrentFileName(), "");
    EXPECT_EQ(w.SavedText(), "");
    EXPECT_FALSE(w.Modified());
}

TEST_F(MainWindowTest, OpenAddsLineEndAndSaveKeepsEveryByte) {
    std::string file = path("Any.HTM");
    std::string bytes;
    // Leaves 254 byte values, NUL among them. CR and LF are held back so that the only line ends
    // are the pairs appended below.
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n') bytes.push_back(char(i));
    bytes += "\r\n\x82\xa0\x87\x90\xed\x40\r\nlast";
    WriteFileAtomic(file, bytes);
    TfrmMain& w = start({QString::fromStdString(file)});
    // The last line, "last", has no line end on disk, so loading adds one. The text then differs
    // from the file, yet the document still counts as unmodified.
    EXPECT_EQ(w.editor()->text(), bytes + "\r\n");
    EXPECT_FALSE(w.Modified());
    // The file is Any.HTM on disk, but captions show the lower-case form. The window title carries
    // the whole path, the application title just the file name.
    EXPECT_EQ(w.windowTitle().toStdString(), LowerCasePath(path("any.htm")) + " - Pennacorn");
    EXPECT_EQ(w.applicationTitle(), "any.htm - Pennacorn");
    ASSERT_TRUE(w.mnuSaveClick());
    std::string saved;
    ReadFileBytes(file, saved);
    EXPECT_EQ(saved, bytes + "\r\n");
    // Opened and saved once more: now byte-identical.
    w.OpenDocument(file);
    // The text already ends in CR LF, so this round has nothing to add and the bytes must stay the
    // same.
    w.mnuSaveClick();
    std::string again;
    ReadFileBytes(file, again);
    EXPECT_EQ(again, saved);
}

TEST_F(MainWindowTest, TypingMarksModifiedAndDeletingKeepsIt) {
    TfrmMain& w = start();
    type("x");
    // An untitled document has an empty name in front of the marker, which is why the caption
    // begins with a blank.
    EXPECT_EQ(w.windowTitle(), " (更新) - Pennacorn");
    EXPECT_EQ(w.applicationTitle(), " (更新) - Pennacorn");
    // sizeof counts the template's closing NUL as well, and that one extra stands for the typed
    // "x".
    EXPECT_EQ(w.panelText(3).toStdString(), std::to_string(sizeof(kTemplate)) + " ﾊﾞｲﾄ");
    w.editor()->undo();
    EXPECT_EQ(w.editor()->text(), kTemplate);
    // The undo restores the exact template text, but the flag stays set: it records that an edit
    // took place and is not a comparison with SavedText().
    EXPECT_TRUE(w.Modified());
}

TEST_F(MainWindowTest, CloseQuestionAnswers) {
    std::string file = path("close.htm");
    WriteFileAtomic(file, "old\r\n");
    // Cancel keeps the window open, No closes and drops the edit, and Yes closes after writing it.
    // The "x" goes in at the start of the text, so "old" becomes "xold".
    struct Case {
        int answer;
        bool closes;
        const char* onDisk;
    } cases[] = {{IDCANCEL, false, "old\r\n"}, {IDNO, true, "old\r\n"}, {IDYES, true, "xold\r\n"}};
    for (const auto& c : cases) {
        WriteFileAtomic(file, "old\r\n");
        TfrmMain& w = start({QString::fromStdString(file)});
        type("x");
        answers = {c.answer};
        EXPECT_EQ(w.close(), c.closes);
        std::string disk;
        ReadFileBytes(file, disk);
        EXPECT_EQ(disk, c.onDisk);
    }
}

TEST_F(MainWindowTest, CloseWithCancelledSaveAsKeepsTheText) {
    TfrmMain& w = start();
    type("x");
    answers = {IDYES};
    dialogAnswers = {QString()}; // the save dialog is cancelled
    // Yes on a document without a name leads to the save dialog. Cancelling that means nothing was
    // saved, so the close must be refused as well or the text would be lost.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(dialogs, std::vector<std::string>{"save"});
}

TEST_F(MainWindowTest, OpenWhileModifiedAnsweredNo) {
    std::string a = path("a.htm"), b = path("b.htm");
    WriteFileAtomic(a, "a\r\n");
    WriteFileAtomic(b, "b\r\n");
    TfrmMain& w = start({QString::fromStdString(a)});
    type("x");
    answers = {IDNO};
    w.OpenDocument(b);
    EXPECT_EQ(w.editor()->text(), "b\r\n");
    EXPECT_FALSE(w.Modified());
    // Recorded messages have the form title|text, so this also checks that the question carries
    // the title of the open command.
    EXPECT_EQ(messages.back(), "開く|テキストは更新されています。保存しますか？");
}

TEST_F(MainWindowTest, SaveAsChangesCaptionNotHistory) {
    TfrmMain& w = start();
    type("x");
    std::string file = path("New.htm");
    dialogAnswers = {QString::fromStdString(file)};
    ASSERT_TRUE(w.mnuRenameSaveClick());
    EXPECT_EQ(w.windowTitle().toStdString(), LowerCasePath(path("new.htm")) + " - Pennacorn");
    // Slot 0 holds the newest entry after an open. Save As gives the document its new name without
    // entering it there.
    EXPECT_EQ(w.settingsRecord().FileHistory[0], "");
    std::string disk;
    ReadFileBytes(file, disk);
    EXPECT_EQ(disk, w.editor()->text());
}

TEST_F(MainWindowTest, FailedSaveKeepsDocumentModifiedAndOldFileIntact) {
    std::string file = path("keep.htm");
    WriteFileAtomic(file, "old\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    type("x");
    // A folder in the way of Save As.
    std::filesystem::create_directory(path("folder.htm"));
    // A directory already has this name, so the save cannot put a file in its place.
    dialogAnswers = {QString::fromStdString(path("folder.htm"))};
    answers = {IDOK};
    EXPECT_FALSE(w.mnuRenameSaveClick());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find(path("folder.htm")), std::string::npos);
    EXPECT_TRUE(w.Modified());
    // Name, flag and saved text may change only after a successful write. Here all three still
    // describe keep.htm with the unsaved "x".
    EXPECT_EQ(w.CurrentFileName(), file);
    EXPECT_EQ(w.SavedText(), "old\r\n");
    // A failed save at the open question stops the open.
    std::string other = path("other.htm");
    WriteFileAtomic(other, "other\r\n");
    ::chmod(home.path().toUtf8().constData(), 0555);
    // Permission bits do not bind root, for whom the save would succeed, so the steps below run
    // only if the folder really refuses writing.
    bool readOnly = ::access(home.path().toUtf8().constData(), W_OK) != 0;
    if (readOnly) {
        // Yes answers the question whether to save, OK the message that the save failed.
        answers = {IDYES, IDOK};
        w.OpenDocument(other);
        EXPECT_EQ(w.CurrentFileName(), file);
        EXPECT_TRUE(w.Modified());
    }
    ::chmod(home.path().toUtf8().constData(), 0755);
    std::string disk;
    ReadFileBytes(file, disk);
    // Neither failed save may have touched the file's old contents.
    EXPECT_EQ(disk, "old\r\n");
}

TEST_F(MainWindowTest, UnreadableFileLeavesDocumentAlone) {
    TfrmMain& w = start();
    // Reading this file fails for every user, root included.
    answers = {IDOK};
    w.OpenDocument("/proc/self/mem");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("/proc/self/mem"), std::string::npos);
    EXPECT_EQ(w.editor()->text(), kTemplate);
    EXPECT_EQ(w.CurrentFileName(), "");
    EXPECT_EQ(w.windowTitle(), "Pennacorn");
    // Null means no override cursor is left, so a failed open must also take back any it has set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, OnlyTheFirstOfThreeDroppedFilesIsOpened) {
    for (const char* name : {"one.htm", "two.htm", "three.htm"})
        WriteFileAtomic(path(name), std::string(name) + "\r\n");
    // Both passes share this object. The drag events hold only a pointer to it, so it has to
    // outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("one.htm"))),
                  QUrl::fromLocalFile(QString::fromStdString(path("two.htm"))),
                  QUrl::fromLocalFile(QString::fromStdString(path("three.htm")))});
    // Dropped on the editor and on the rest of the window alike.
    for (QWidget* (*target)(TfrmMain&) :
         {+[](TfrmMain& w) -> QWidget* { return w.editor()->viewport(); },
          +[](TfrmMain& w) -> QWidget* { return &w; }}) {
        TfrmMain& w = start();
        QWidget* on = target(w);
        // A drop is preceded by an enter event, and a widget that does not accept the enter would
        // get no drop from the desktop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &drop);
        EXPECT_EQ(w.CurrentFileName(), path("one.htm"));
        EXPECT_EQ(w.editor()->text(), "one.htm\r\n");
        EXPECT_EQ(w.settingsRecord().FileHistory[0], path("one.htm"));
        // An empty second slot shows that the other two files were not opened in passing either.
        EXPECT_EQ(w.settingsRecord().FileHistory[1], "");
    }
}

TEST_F(MainWindowTest, MaximisedWindowLeavesNoRoomForTheSizeGrip) {
    TfrmMain& w = start();
    auto* bar = w.findChild<QStatusBar*>("stbMain");
    auto* grip = w.findChild<QLabel*>("stbMainPanel4");
    ASSERT_TRUE(bar && grip);
    EXPECT_EQ(grip->minimumWidth(), bar->height() + 6);
    w.setWindowState(Qt::WindowMaximized);
    // Lets pending events run, so the window has handled its change of state before the width is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(grip->minimumWidth(), 0);
    w.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(grip->minimumWidth(), bar->height() + 6);
}

// The marker "(更新)" in a file or folder name does not make the document
// modified: closing asks nothing, and after a save nothing is asked again.
TEST_F(MainWindowTest, NamesHoldingTheModifiedMarkerOpenClean) {
    std::filesystem::create_directory(path("(更新)"));
    for (std::string file : {path("お知らせ(更新).htm"), path("(更新)/index.htm")}) {
        WriteFileAtomic(file, "a\r\n");
        // Emptied so that the check at the end of the pass sees only this file's messages.
        messages.clear();
        TfrmMain& w = start({QString::fromStdString(file)});
        EXPECT_FALSE(w.Modified()) << file;
        type("x");
        EXPECT_TRUE(w.Modified());
        ASSERT_TRUE(w.mnuSaveClick());
        EXPECT_FALSE(w.Modified());
        // The marker still stands in this title, as part of the name. A caption therefore cannot
        // tell whether the document is modified.
        EXPECT_EQ(w.windowTitle().toStdString(), LowerCasePath(file) + " - Pennacorn");
        // No answer is scripted for this close, as no question may come up after the save.
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}
