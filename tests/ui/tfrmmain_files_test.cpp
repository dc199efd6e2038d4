// The document's file: names from the command line, files that are not
// regular, saving over files that are read-only or were changed by another
// program, the recovery copy of unsaved work, and --help and --version.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "links/LinkScanner.h"
#include "text/ErrorReason.h"
#include "ui/LinkPane.h"
#include "ui/RecoveryKeeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTreeView>

#include <fcntl.h>
#include <filesystem>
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
    // Each change leaves two of size, time and inode as they were.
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
    w.recoveryKeeper().setDelays(20, 100);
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
