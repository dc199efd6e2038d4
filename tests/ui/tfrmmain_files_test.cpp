// The document's file: names from the command line, files that are not
// regular, saving over files that are read-only or were changed by another
// program, the recovery copy of unsaved work, and --help and --version.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/Recovery.h"
#include "app/History.h"
#include "links/LinkScanner.h"
#include "platform/FileNames.h"
#include "text/ErrorReason.h"
#include "ui/LinkPane.h"
#include "ui/RecoveryKeeper.h"
#include "ui/SharedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTreeView>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace pcorn;
namespace fs = std::filesystem;

namespace {

// Runs the event loop until done() holds, for at most a generous minute.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(10000);
    }
    return true;
}

std::string disk(const std::string& file) {
    std::string bytes;
    ReadFileBytes(file, bytes);
    return bytes;
}

class FilesTest : public MainWindowTest {
protected:
    std::string recoveryFolder() const { return path("state/Wendmoor/Pennacorn/"); }

    // The files of the recovery folder with the given ending.
    std::vector<std::string> recoveryFiles(const std::string& ending) const {
        std::vector<std::string> found;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(recoveryFolder(), ec)) {
            std::string name = e.path().filename();
            if (name.size() > ending.size() && name.ends_with(ending)) found.push_back(name);
        }
        return found;
    }
    // The one recovery copy's bytes, or "" when there is none or several.
    std::string recoveryCopy() const {
        auto copies = recoveryFiles(".document");
        return copies.size() == 1 ? disk(recoveryFolder() + copies[0]) : std::string();
    }
};

constexpr const char* kChanged =
    "上書き保存|ファイルは他のプログラムによって変更されています。上書きしますか？";

} // namespace

TEST_F(FilesTest, RelativeCommandLineNameIsMadeAbsolute) {
    WriteFileAtomic(path("page.htm"), "<A HREF=\"other.htm\">\r\n");
    WriteFileAtomic(path("other.htm"), "x");
    fs::path before = fs::current_path();
    fs::current_path(home.path().toStdString());
    qputenv("PWD", home.path().toUtf8());
    TfrmMain& w = start({"page.htm"});
    fs::current_path(before);
    EXPECT_EQ(w.CurrentFileName(), path("page.htm"));
    EXPECT_EQ(w.settingsRecord().FileHistory[0], path("page.htm"));
    // The linked file is found beside the document.
    const QAbstractItemModel* nodes = w.linkPane()->trvMain()->model();
    const QModelIndex doc = nodes->index(0, 0);
    ASSERT_TRUE(doc.isValid());
    ASSERT_GT(nodes->rowCount(doc), 0);
    const QModelIndex category = nodes->index(0, 0, doc);
    ASSERT_GT(nodes->rowCount(category), 0);
    EXPECT_EQ(nodes->index(0, 0, category).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              LinkPane::picture(kPicHtml).cacheKey());
}

// A name with "..", "//" or "/./" becomes the document's canonical name:
// the caption and history show it and links are made from its real folder.
TEST_F(FilesTest, DocumentNamesAreCanonical) {
    fs::create_directory(path("site"));
    WriteFileAtomic(path("site/index.htm"), "x\r\n");
    WriteFileAtomic(path("site/b.htm"), "b\r\n");
    std::string canonical = fs::canonical(path("site/index.htm")).string();
    for (std::string name :
         {path("site/../site/index.htm"), path("site//index.htm"), path("./site/./index.htm")}) {
        TfrmMain& w = start({QString::fromStdString(name)});
        EXPECT_EQ(w.CurrentFileName(), canonical) << name;
        EXPECT_EQ(w.settingsRecord().FileHistory[0], canonical);
        EXPECT_EQ(w.windowTitle().toStdString(), LowerCasePath(canonical) + " - Pennacorn");
        dialogAnswers = {QString::fromStdString(path("site/b.htm"))};
        auto chosen = w.sharedDialogs().chooseFileForDocument(QStringLiteral("*"));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->relative, QStringLiteral("b.htm"));
    }
    // Save As under such a name keeps the canonical one.
    TfrmMain& w = start();
    dialogAnswers = {QString::fromStdString(path("site/../site/new.htm"))};
    ASSERT_TRUE(w.mnuRenameSaveClick());
    EXPECT_EQ(w.CurrentFileName(), fs::canonical(path("site")).string() + "/new.htm");
}

TEST_F(FilesTest, NamedPipeIsRefusedByEveryWayOfOpening) {
    std::string pipe = path("pipe.htm");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string refused = pipe + " を開けません: " + kReasonNotRegularFile;

    answers = {IDOK};
    TfrmMain& w = start({QString::fromStdString(pipe)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "開く|" + refused);
    EXPECT_EQ(w.CurrentFileName(), "");

    // Refused before the question about the edits.
    type("x");
    answers = {IDOK};
    w.AddFileHistory(pipe);
    w.handlers().run("mnuFileHistory1Click", 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "開く|" + refused);
    dialogAnswers = {QString::fromStdString(pipe)};
    answers = {IDOK};
    w.mnuOpenClick();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2], "開く|" + refused);
    dialogAnswers = {QString::fromStdString(pipe)};
    answers = {IDOK};
    w.handlers().run("mnuFilePasteClick");
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3], "ファイル貼り付け|" + refused);
    EXPECT_EQ(w.editor()->text(), "x");
    EXPECT_TRUE(w.Modified());
}

TEST_F(FilesTest, SaveRefusesReadOnlyFileAndKeepsTheEdits) {
    std::string file = path("fixed.htm");
    WriteFileAtomic(file, "old\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    type("x");
    ::chmod(file.c_str(), 0444);
    answers = {IDOK};
    EXPECT_FALSE(w.mnuSaveClick());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              std::string("Pennacorn|") + file + " に保存できません: " + kReasonReadOnlyFile);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(disk(file), "old\r\n");
}

TEST_F(FilesTest, SaveAsksWhenAnotherProgramChangedTheFile) {
    const std::string file = path("page.htm");
    // Each change leaves two of size, time and inode as they were, or all three.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"size", [&] { WriteFileAtomic(file, "other program\r\n"); }},
        {"time",
         [&] {
             struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
             ::utimensat(AT_FDCWD, file.c_str(), times, 0);
         }},
        {"inode",
         [&] {
             struct stat st {};
             ::stat(file.c_str(), &st);
             std::string other = path("replacement");
             WriteFileAtomic(other, "OLD\r\n");
             struct timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, other.c_str(), times, 0);
             fs::rename(other, file);
         }},
        {"same size and time",
         [&] {
             // As cp -p and touch -r leave it: only the change time tells.
             struct stat st {};
             ::stat(file.c_str(), &st);
             ::usleep(20000);
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "OLD\r\n";
             struct timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, file.c_str(), times, 0);
         }},
    };
    for (const auto& [kind, change] : changes) {
        SCOPED_TRACE(kind);
        WriteFileAtomic(file, "old\r\n");
        TfrmMain& w = start({QString::fromStdString(file)});
        type("x");
        std::string before = disk(file);
        change();
        std::string theirs = disk(file);
        messages.clear();
        answers = {IDNO};
        EXPECT_FALSE(w.mnuSaveClick());
        ASSERT_EQ(messages, std::vector<std::string>{kChanged});
        EXPECT_TRUE(w.Modified());
        EXPECT_EQ(disk(file), theirs);
        answers = {IDYES};
        EXPECT_TRUE(w.mnuSaveClick());
        EXPECT_FALSE(w.Modified());
        EXPECT_EQ(disk(file), w.editor()->text());
        // The program's own save is no change by another program.
        type("y");
        EXPECT_TRUE(w.mnuSaveClick());
        EXPECT_EQ(messages.size(), 2u);
        EXPECT_EQ(disk(file), w.editor()->text());
    }
}

TEST_F(FilesTest, RecoveryCopyFollowsTheDocumentUntilSavedOrGivenUp) {
    std::string file = path("page.htm");
    WriteFileAtomic(file, "<P>\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    w.recoveryKeeper().setDelay(20);
    type("日本");
    ASSERT_TRUE(waitFor([&] { return recoveryCopy() == w.editor()->text(); }));
    auto names = recoveryFiles(".name");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(disk(recoveryFolder() + names[0]), file);
    type("<B>");
    ASSERT_TRUE(waitFor([&] { return recoveryCopy() == w.editor()->text(); }));
    // Saved: the copy goes.
    ASSERT_TRUE(w.mnuSaveClick());
    ASSERT_TRUE(waitFor([&] { return recoveryFiles(".document").empty(); }));
    // New, with the edits given up: the copy goes.
    type("a");
    ASSERT_TRUE(waitFor([&] { return !recoveryCopy().empty(); }));
    answers = {IDNO};
    w.mnuNewClick();
    ASSERT_TRUE(waitFor([&] { return recoveryFiles(".document").empty(); }));
    // A normal exit with the edits given up leaves nothing behind.
    type("b");
    ASSERT_TRUE(waitFor([&] { return !recoveryCopy().empty(); }));
    answers = {IDNO};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(fs::is_empty(recoveryFolder()));
}

TEST_F(FilesTest, WorkOfAKilledInstanceIsOfferedAtTheNextStart) {
    std::string file = path("page.htm");
    WriteFileAtomic(file, "<P>\r\n");
    const std::string typed = "\x93\xfa\x96\x7b<B>"; // 日本<B> in Shift-JIS
    const std::string expected = typed + "<P>\r\n";
    QString typist = QCoreApplication::applicationDirPath() + "/recovery_typist";
    ASSERT_TRUE(QFile::exists(typist)) << typist.toStdString();

    // Starts the typist, waits for its copy and kills it.
    auto typeAndKill = [&](const std::function<void()>& whileAlive) {
        QProcess child;
        child.setProgram(typist);
        child.setArguments({QString::fromStdString(file), QStringLiteral("日本<B>")});
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start();
        ASSERT_TRUE(child.waitForStarted());
        bool written = waitFor([&] { return recoveryCopy() == expected; });
        if (written) whileAlive();
        child.kill(); // SIGKILL: nothing of the program runs after it
        child.waitForFinished();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(written);
    };

    typeAndKill([&] {
        // The copy of a running instance is not offered.
        start();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(window->editor()->text(), kTemplate);
        window.reset();
    });
    answers = {IDYES};
    TfrmMain& w = start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Pennacorn|保存されていない変更が残っています。復元しますか？"),
              std::string::npos);
    EXPECT_NE(messages[0].find(file), std::string::npos);
    EXPECT_EQ(w.editor()->text(), expected);
    EXPECT_EQ(w.CurrentFileName(), file);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.SavedText(), "<P>\r\n");
    // The copy is now this window's own: one copy, the same bytes.
    EXPECT_EQ(recoveryCopy(), expected);
    // ... kept under the restored document's name, not the untitled one.
    EXPECT_TRUE(waitFor([&] {
        auto names = recoveryFiles(".name");
        return names.size() == 1 && disk(recoveryFolder() + names[0]) == file;
    }));
    answers = {IDNO};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(fs::is_empty(recoveryFolder()));

    typeAndKill([] {});
    // Cancel keeps the copy for a later start; No deletes it.
    answers = {IDCANCEL};
    start();
    EXPECT_EQ(recoveryCopy(), expected);
    EXPECT_EQ(window->editor()->text(), kTemplate);
    window.reset();
    messages.clear();
    answers = {IDNO};
    TfrmMain& again = start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(again.editor()->text(), kTemplate);
    EXPECT_FALSE(again.Modified());
    EXPECT_TRUE(fs::is_empty(recoveryFolder()));
}

namespace {

// The typist, started on file with text and mode, its output read line by
// line.
struct Typist {
    QProcess process;
    Typist(const std::string& file, const QString& text, const QString& mode,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        process.setProgram(QCoreApplication::applicationDirPath() + "/recovery_typist");
        QStringList arguments{QString::fromStdString(file), text};
        if (!mode.isEmpty()) arguments << mode;
        process.setArguments(arguments);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
    }
    ~Typist() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Waits for the line that begins with what.
    bool waitForLine(const char* what) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            while (process.canReadLine())
                if (process.readLine().startsWith(what)) return true;
            process.waitForReadyRead(50);
        }
        return false;
    }
};

} // namespace

TEST_F(FilesTest, EndingSignalsAndTheLossOfTheDisplayWritePendingWork) {
    std::string file = path("page.htm");
    WriteFileAtomic(file, "<P>\r\n");
    const std::string expected = "\x93\xfa\x96\x7b<B><P>\r\n"; // 日本<B><P>
    // The writer would wait a whole second before writing: the end comes
    // before that.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PCORN_RECOVERY_DELAY", "1000");
    struct Ending {
        const char* label;
        int exitCode;
        std::function<void(Typist&)> end;
    };
    std::vector<Ending> endings = {
        {"SIGTERM", 128 + SIGTERM, [](Typist& t) { ::kill(t.process.processId(), SIGTERM); }},
        {"SIGHUP", 128 + SIGHUP, [](Typist& t) { ::kill(t.process.processId(), SIGHUP); }},
    };
    QProcess server;
    if (QFile::exists("/usr/bin/Xvfb")) {
        // The toolkit ends the program through exit() when its display goes.
        QString display = QString(":%1").arg(300 + ::getpid() % 500);
        server.start("/usr/bin/Xvfb", {display, "-nolisten", "tcp"});
        ASSERT_TRUE(server.waitForStarted());
        ::usleep(500000);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        endings.push_back({"display lost", 1, [&](Typist&) {
                               server.kill();
                               server.waitForFinished();
                           }});
    }
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.label);
        QProcessEnvironment own = env;
        if (std::string(ending.label) != "display lost")
            own.insert("QT_QPA_PLATFORM", "offscreen");
        else // ended by exit() with the toolkit's objects alive: no leak check there
            own.insert("ASAN_OPTIONS", own.value("ASAN_OPTIONS") + ":detect_leaks=0");
        Typist typist(file, QStringLiteral("日本<B>"), {}, own);
        ASSERT_TRUE(typist.waitForLine("typed 1"));
        ending.end(typist);
        ASSERT_TRUE(typist.process.waitForFinished(60000));
        EXPECT_EQ(typist.process.exitCode(), ending.exitCode);
        std::unique_ptr<LeftCopy> left = ClaimLeftCopy(recoveryFolder(), "");
        ASSERT_NE(left, nullptr);
        EXPECT_TRUE(left->bytes() == expected);
        EXPECT_EQ(left->fileName(), file);
        left->Discard();
    }
}

TEST_F(FilesTest, SaveCutShortIsOfferedAndTheFileMadeWholeAgain) {
    // What a save killed half-way leaves (the file tests show it): the copy
    // holding the text being saved with the note of the save, and beside
    // the file either the copy of its old content (written in place, the
    // file half new) or a temporary file (replaced by rename, the file
    // untouched).
    const std::string file = path("page.htm");
    const std::string old = "<P>old</P>\r\n";
    const std::string saving = "\x93\xfa\x96\x7b<B><P>old</P>\r\n";
    const std::string side = path(SideFilePrefix(::getpid()) + "0");
    struct Scene {
        const char* label;
        std::string onDisk;
        std::string sideFile;
        std::string what;
    } scenes[] = {
        {"in place", "\x93\xfa\x96\x7b<B><P>o", side + ".bak",
         "ファイルは書きかけのため、保存前の内容（" + side + ".bak）に戻します。"},
        {"by rename", old, side + ".tmp",
         "ファイルは保存前のままです。一時ファイル " + side + ".tmp は削除します。"},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.label);
        {
            RecoveryCopy copy(recoveryFolder());
            ASSERT_TRUE(copy.WriteFull(file, saving).ok);
            ASSERT_TRUE(copy.BeginSave(file).ok);
        } // the process ends here
        WriteFileAtomic(file, scene.onDisk);
        WriteFileAtomic(scene.sideFile, scene.sideFile.ends_with(".bak") ? old : "\x93\xfa");
        messages.clear();
        answers = {IDYES};
        TfrmMain& w = start();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Pennacorn|前回の保存が途中で終わっています。\n\n" + file + "\n\n" +
                                   scene.what +
                                   "\n\n「はい」を選ぶと保存しようとした内容を開き、「いいえ」を"
                                   "選ぶとその内容は削除されます。\n" +
                                   messages[0].substr(messages[0].rfind("（")));
        // The file is whole again, the text being saved is in the editor.
        EXPECT_EQ(disk(file), old);
        EXPECT_FALSE(fs::exists(scene.sideFile));
        EXPECT_EQ(w.editor()->text(), saving);
        EXPECT_EQ(w.CurrentFileName(), file);
        EXPECT_TRUE(w.Modified());
        EXPECT_EQ(w.SavedText(), old);
        // The copy is now this window's own, without the note.
        EXPECT_EQ(recoveryFiles(".saving").size(), 0u);
        EXPECT_EQ(recoveryCopy(), saving);
        answers = {IDNO};
        EXPECT_TRUE(w.close());
        window.reset();
    }

    // A save that was complete when the process ended: only its leftovers
    // go, nothing is asked.
    {
        RecoveryCopy copy(recoveryFolder());
        ASSERT_TRUE(copy.WriteFull(file, saving).ok);
        ASSERT_TRUE(copy.BeginSave(file).ok);
    }
    WriteFileAtomic(file, saving);
    WriteFileAtomic(side + ".bak", old);
    messages.clear();
    start();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(side + ".bak"));
    EXPECT_TRUE(fs::is_empty(recoveryFolder()));
}

TEST_F(FilesTest, RecoveryFolderOpenToOthersIsRefusedSaidOnceAndTriedAgain) {
    fs::create_directories(recoveryFolder());
    ::chmod(recoveryFolder().c_str(), 0777);
    TfrmMain& w = start();
    w.recoveryKeeper().setDelay(10);
    type("a");
    ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], "Pennacorn|復元用の写しを " + recoveryFolder() +
                               " に書き込めません: " + kReasonFolderOpen +
                               "\n\n書き込めるようになるまで、繰り返し試みます。");
    EXPECT_TRUE(fs::is_empty(recoveryFolder()));
    type("b");
    // Tried again each second, without saying it again.
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return clock.elapsed() > 1500; });
    EXPECT_EQ(messages.size(), 1u);
    // Put right, the copy follows.
    ::chmod(recoveryFolder().c_str(), 0700);
    ASSERT_TRUE(waitFor([&] { return recoveryCopy() == w.editor()->text(); }));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FilesTest, JournalFollowsTheEditsOfALargeDocument) {
    std::string file = path("page.htm");
    std::string page;
    for (int i = 0; page.size() < 200000; ++i)
        page += "<LI>\x93\xfa\x96\x7b\x8c\xea " + std::to_string(i) + "\r\n";
    WriteFileAtomic(file, page);
    TfrmMain& w = start({QString::fromStdString(file)});
    w.recoveryKeeper().setDelay(10);
    type("x");
    ASSERT_TRUE(waitFor([&] { return !recoveryCopy().empty(); }));
    // Typing, pasting, deleting across lines and undoing, here and there.
    w.editor()->setSelection(1000, 0);
    type("日本語");
    press(Qt::Key_Backspace, Qt::NoModifier);
    w.editor()->setSelection(50000, 3000);
    press(Qt::Key_Delete, Qt::NoModifier);
    w.editor()->setSelection(150000, 0);
    press(Qt::Key_Return, Qt::NoModifier);
    w.editor()->undo();
    w.editor()->setSelection(w.editor()->textLength(), 0);
    type("末");
    std::string text = w.editor()->text();
    std::string firstCopy = recoveryCopy();
    EXPECT_TRUE(w.recoveryKeeper().keepNow());
    // The full copy stays as it was; the edits went to the journal.
    EXPECT_TRUE(recoveryCopy() == firstCopy);
    window.reset(); // ends without a normal exit
    std::unique_ptr<LeftCopy> left = ClaimLeftCopy(recoveryFolder(), "");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->bytes() == text);
}

TEST_F(FilesTest, HelpAndVersionPrintWithoutADisplay) {
    QString program = QCoreApplication::applicationDirPath() + "/pcorn";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // A window system that does not exist: creating the application fails.
    env.insert("QT_QPA_PLATFORM", "none-such");
    for (const auto& [argument, text] :
         {std::pair{"--help", UsageText()}, std::pair{"--version", VersionText("1.0")}}) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(home.path());
        run.start(program, {QString::fromUtf8(argument)});
        ASSERT_TRUE(run.waitForFinished(60000)) << argument;
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << argument;
        EXPECT_EQ(run.readAllStandardOutput().toStdString(), text);
    }
}

// Names that look like toolkit options are the program's own: each opens
// its file (seen in the file history the editor writes at once) instead of
// being taken by the toolkit or aborting the start.
TEST_F(FilesTest, CommandLineNamesLikeToolkitOptionsOpenTheirFile) {
    QString program = QCoreApplication::applicationDirPath() + "/pcorn";
    std::string settingsFile = path("config/Wendmoor/Pennacorn.ini");
    for (const QStringList& arguments :
         {QStringList{"-reverse"}, QStringList{"-style", "a.htm"},
          QStringList{"-geometry", "a.htm"}, QStringList{"-display", "a.htm"},
          QStringList{"-platform", "a.htm"}}) {
        std::string name = arguments.join(' ').toStdString();
        WriteFileAtomic(path(name), "x\r\n");
        fs::remove(settingsFile);
        QProcess run;
        run.setWorkingDirectory(home.path());
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(program, arguments);
        ASSERT_TRUE(run.waitForStarted());
        bool opened = waitFor([&] {
            return disk(settingsFile).find(path(name)) != std::string::npos ||
                   run.state() == QProcess::NotRunning;
        });
        bool running = run.state() == QProcess::Running;
        run.kill();
        run.waitForFinished();
        EXPECT_TRUE(opened && running) << name;
    }
}

// Without iconv's converter for code page 932 the start ends with a message
// that says what is missing, on the terminal and in a box, not an abort.
TEST_F(FilesTest, MissingShiftJisConverterIsReportedAtStart) {
    QString program = QCoreApplication::applicationDirPath() + "/pcorn";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", QCoreApplication::applicationDirPath() + "/no_cp932.so");
    // Under the address sanitizer the preloaded library comes before its
    // runtime, which is harmless here.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(home.path());
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted());
    QByteArray err;
    bool told = waitFor([&] {
        err += run.readAllStandardError();
        return err.contains("CP932") || run.state() == QProcess::NotRunning;
    });
    // The box waits for its OK: the program is still running, not ended.
    bool running = run.state() == QProcess::Running;
    run.kill();
    run.waitForFinished();
    err += run.readAllStandardError();
    EXPECT_TRUE(told && running) << err.toStdString();
    EXPECT_TRUE(err.contains("Shift-JIS の変換表を作れないため起動できません"))
        << err.toStdString();
    EXPECT_TRUE(err.contains("iconv cannot convert from CP932")) << err.toStdString();
}

// A file whose name is Shift-JIS bytes (not UTF-8) opens from the command
// line and the history, saves under its own name, and is found as a link.
TEST_F(FilesTest, NamesThatAreNotUtf8OpenSaveAndResolve) {
    const std::string name = path("\x8A\xBF\x8E\x9A.htm"); // "漢字.htm" in Shift-JIS
    WriteFileAtomic(name, "a\r\n");
    TfrmMain& w = start({FileNameToQt(name)});
    EXPECT_EQ(w.CurrentFileName(), name);
    EXPECT_EQ(w.editor()->text(), "a\r\n");
    EXPECT_EQ(w.settingsRecord().FileHistory[0], name);
    type("x");
    ASSERT_TRUE(w.mnuSaveClick());
    EXPECT_EQ(disk(name), "xa\r\n");

    // The link "漢字.htm" of a Shift-JIS document names that file.
    WriteFileAtomic(path("index.htm"), "<A HREF=\"\x8A\xBF\x8E\x9A.htm\">\r\n");
    w.OpenDocument(path("index.htm"));
    const QAbstractItemModel* nodes = w.linkPane()->trvMain()->model();
    ASSERT_TRUE(waitFor([&] {
        QModelIndex doc = nodes->index(0, 0);
        return doc.isValid() && nodes->rowCount(doc) > 0 &&
               nodes->rowCount(nodes->index(0, 0, doc)) > 0;
    }));
    const QModelIndex category = nodes->index(0, 0, nodes->index(0, 0));
    EXPECT_EQ(nodes->index(0, 0, category).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              LinkPane::picture(kPicHtml).cacheKey());
}
