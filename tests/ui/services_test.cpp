/*
 * Tests for the services the programs get from the desktop: message boxes, command lines, starting
 * programs, opening files and the help window. A modal box blocks its caller, so those tests start
 * a repeating timer before the call; its slot runs inside the box's own event loop, copies what it
 * sees into locals and clicks a button to let the call return. The checks follow once the box has
 * closed. The message box handler is shared by the whole process, so a test that swaps it puts the
 * earlier one back.
 */
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "text/Common.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

using namespace pcorn;

namespace {
// Puts the previous message box handler back at the end of a test.
class ScopedMessageBox {
public:
    // SetMessageBoxHandler returns the handler it replaces, so installing the new one and
    // remembering the old one is a single step.
    explicit ScopedMessageBox(MessageBoxHandler handler)
        : old_(SetMessageBoxHandler(std::move(handler))) {}
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~ScopedMessageBox() { SetMessageBoxHandler(old_); }

private:
    MessageBoxHandler old_;
};
} // namespace

// Each row opens a real box, answers it in one of three ways and compares both the look of the box
// and the returned ID. Escape and closing must give the cancelling answer of the button set:
// IDCANCEL where there is a Cancel button, IDNO for Yes and No, and IDOK when OK is the only
// button.
TEST(QtMessageBox, MapsFlagsToIconsButtonsAndResults) {
    enum Action { Press, Escape, CloseBox };
    struct Case {
        unsigned flags;
        Action action;
        QMessageBox::StandardButton button; // pressed when action is Press
        int expected;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {MB_OK, Press, QMessageBox::Ok, IDOK, QMessageBox::NoIcon, QMessageBox::Ok},
        {MB_OK | MB_ICONERROR, Escape, {}, IDOK, QMessageBox::Critical, QMessageBox::Ok},
        {MB_OKCANCEL | MB_ICONWARNING, Press, QMessageBox::Ok, IDOK, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel},
        {MB_OKCANCEL | MB_ICONWARNING,
         CloseBox,
         {},
         IDCANCEL,
         QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel},
        {MB_YESNO | MB_ICONQUESTION, Press, QMessageBox::Yes, IDYES, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No},
        {MB_YESNO | MB_ICONQUESTION,
         Escape,
         {},
         IDNO,
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, Press, QMessageBox::No, IDNO,
         QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         Escape,
         {},
         IDCANCEL,
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         CloseBox,
         {},
         IDCANCEL,
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    };
    // Setting an empty handler is the way to get hold of the current one, which the last line of
    // the test restores. InstallQtMessageBox then puts the handler under test in its place.
    MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBox();
    int index = 0;
    for (const auto& c : cases) {
        // Failures inside the loop name the row by its index, counted from 0.
        SCOPED_TRACE(index++);
        // Also serves as the "already answered" flag of the timer slot. After the call it is only
        // compared with null, since the box itself may be gone by then.
        QMessageBox* seen = nullptr;
        QString text, caption;
        QMessageBox::Icon icon{};
        QMessageBox::StandardButtons buttons{};
        Qt::TextFormat format{};
        Qt::WindowModality modality{};
        // Acts on the box once it is up; the timer keeps looking until then.
        QTimer timer;
        // Runs while ShowMessageBox is still waiting below. Everything is captured by reference,
        // which holds because the timer is declared after these locals and so is destroyed before
        // them.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // The cast gives null both when no modal widget is up yet and when the active one is
            // not a message box; in either case the next tick looks again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen) return;
            seen = box;
            // The properties are copied before the box is answered, because the answer ends the
            // call that owns the box.
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            format = box->textFormat();
            modality = box->windowModality();
            if (c.action == Press) {
                box->button(c.button)->click();
            } else if (c.action == Escape) {
                // sendEvent delivers the key directly to the box and returns when it is handled,
                // so the test does not depend on the box having the keyboard focus.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &key);
            } else {
                box->close();
            }
        });
        // Has to be running before ShowMessageBox, which does not return until the slot has
        // answered the box.
        timer.start(10);
        // The text looks like HTML on purpose: with Qt's automatic format detection the tags could
        // vanish, so the checks below want the text unchanged and the format to be PlainText.
        int result = ShowMessageBox("<B>保存しますか？</B>", "Pennacorn", c.flags);
        timer.stop();
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(text, QStringLiteral("<B>保存しますか？</B>"));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(caption, QStringLiteral("Pennacorn"));
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
    SetMessageBoxHandler(previous);
}

// A long message of the program: a folder path, a file name and a reason.
const QString kLongMessage =
    QStringLiteral("/home/user/とても長いフォルダの名前をここに付けておきます/"
                   "読み取り専用のとても長い名前のファイル"
                   "です.htm に保存できません: 読み取り専用のファイルです");

// Checks BreakMessageText by walking the broken lines along the original message, so the test
// holds for whatever font the application has.
TEST(BreakMessageText, BreaksAfterBlanksAndSlashesAndNeverBeforeClosingMarks) {
    QFontMetrics font(QApplication::font());
    // Text that fits comes back unchanged, and its empty line survives as an empty line.
    EXPECT_EQ(BreakMessageText(QStringLiteral("保存しますか？\n\nはい"), font, 400),
              QStringLiteral("保存しますか？\n\nはい"));

    // The limit is measured from the folder part of the message, final slash included, so that
    // piece just fits on a line and the rest has to go onto others.
    const int limit = font.horizontalAdvance(
        QStringLiteral("/home/user/とても長いフォルダの名前をここに付けておきます/"));
    QStringList lines = BreakMessageText(kLongMessage, font, limit).split('\n');
    ASSERT_GT(lines.size(), 2);
    // The position in kLongMessage up to which the lines so far account for the text.
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_LE(font.horizontalAdvance(lines[i]), limit);
        // Fatal, because after one mismatch the position would be wrong for all later lines.
        ASSERT_EQ(kLongMessage.mid(at, lines[i].size()), lines[i]);
        at += lines[i].size();
        if (i + 1 < lines.size()) {
            // Each break follows a "/" or a blank, which the line gives up.
            QChar before = kLongMessage[at - 1];
            // A blank at a break belongs to neither line, so it is stepped over; the next check
            // then finds it just before the new position.
            if (kLongMessage[at] == ' ') ++at;
            EXPECT_TRUE(before == '/' || kLongMessage[at - 1] == ' ');
        }
    }
    // Reaching the end exactly shows that no characters were lost or added apart from the blanks
    // at breaks.
    EXPECT_EQ(at, kLongMessage.size());

    // Without such a place the line breaks between characters, but "。"
    // never begins a line.
    const QString kana = QStringLiteral("あいうえおかきくけこ。さしすせそ");
    // Ten characters fit, which would put "。" first on the second line. The break therefore moves
    // back by one: nine characters stay, and "こ" goes down together with the mark.
    EXPECT_EQ(BreakMessageText(kana, font, font.horizontalAdvance(kana.left(10))),
              QStringLiteral("あいうえおかきくけ\nこ。さしすせそ"));
}

// Measures the lines with the font and width of the label that really shows them; a line wider
// than the label would be wrapped a second time.
TEST(QtMessageBox, ShowsALongMessageOnWholeLinesThatTheBoxDoesNotBreakAgain) {
    MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBox();
    QString shown;
    int labelWidth = 0;
    QFont labelFont;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shown.isEmpty()) return;
        // Qt gives the text label inside a QMessageBox this object name.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text();
        // The contents rectangle leaves out the frame of the label, so this is the width the text
        // really has.
        labelWidth = label->contentsRect().width();
        labelFont = label->font();
        box->button(QMessageBox::Ok)->click();
    });
    timer.start(10);
    ShowMessageBox(kLongMessage.toStdString(), "Pennacorn", MB_OK | MB_ICONERROR);
    timer.stop();
    SetMessageBoxHandler(previous);

    QStringList lines = shown.split('\n');
    // With a single line the loop below would prove nothing about breaking.
    ASSERT_GT(lines.size(), 1);
    QFontMetrics font(labelFont);
    for (const QString& line : lines)
        EXPECT_LE(font.horizontalAdvance(line), labelWidth) << line.toStdString();
    // Breaks may swallow blanks, so both texts are compared with all blanks taken out. This
    // changes shown itself, which is why the lines were split from it before.
    EXPECT_EQ(shown.remove('\n').remove(' '), QString(kLongMessage).remove(' '));
}

// A message of a thousand file names fits the screen: the box, its button
// included, lies within the available area and the last line stays.
TEST(QtMessageBox, AMessageTallerThanTheScreenIsCutToFitIt) {
    // Builds 1001 lines: a thousand paths and a closing sentence that must still be readable after
    // the cut.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "/home/user/site/page" + std::to_string(i) + ".htm\n";
    text += "は見つかりません";
    MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBox();
    QString shown;
    QRect frame, button, available;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shown.isEmpty()) return;
        shown = box->text();
        // The frame geometry includes the title bar and borders, and the button is mapped to
        // global coordinates, so both can be compared with the available area of the screen.
        frame = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        available = box->screen()->availableGeometry();
        ok->click();
    });
    timer.start(10);
    ShowMessageBox(text, "Pennacorn", MB_OK | MB_ICONERROR);
    timer.stop();
    SetMessageBoxHandler(previous);
    EXPECT_LE(frame.height(), available.height());
    EXPECT_TRUE(available.contains(button)) << button.y() << " " << available.height();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/user/site/page0.htm\n")));
    // The mark stands on a line of its own directly before the last line, so the cut takes lines
    // from the end of the list and keeps the sentence that explains it.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\n…\nは見つかりません")));

    // The limit counts the mark as a line. Three lines within a limit of 3 stay as they are; four
    // lines become "a", the mark and "d", which is again three.
    EXPECT_EQ(CutMessageLines(QStringLiteral("a\nb\nc"), 3), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(CutMessageLines(QStringLiteral("a\nb\nc\nd"), 3), QStringLiteral("a\n…\nd"));
}

// Quotes and backslashes are resolved as a shell would, but expansion and operators are not:
// "$HOME", backquotes, ";" and ">" come out as plain text.
TEST(SplitCommandLine, SplitsLikeAShellWithoutRunningOne) {
    struct Case {
        const char* line;
        // Quotes inside a word do not end it, so a"b c"d is the single word "ab cd", while an
        // empty pair of quotes is a word of its own. Within double quotes a backslash escapes a
        // quote, "$" or another backslash but stays in front of "n". An unclosed quote runs to the
        // end, and a lone final backslash is kept.
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"firefox /tmp/a.htm", {"firefox", "/tmp/a.htm"}},
        {"  lead  and   trail  ", {"lead", "and", "trail"}},
        {"\"/opt/my app/run\" \"/home/u/新しい 文書.htm\"",
         {"/opt/my app/run", "/home/u/新しい 文書.htm"}},
        {"'single $HOME \\n' x", {"single $HOME \\n", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" '' x", {"", "", "x"}},
        {"one\\ word", {"one word"}},
        {"\\\"quote\\\"", {"\"quote\""}},
        {"\"in \\\"dq\\\" \\$x \\\\ \\n\"", {"in \"dq\" $x \\ \\n"}},
        {"$(rm -rf ~) `id` ; | & > *", {"$(rm", "-rf", "~)", "`id`", ";", "|", "&", ">", "*"}},
        {"line\\\ncontinued", {"linecontinued"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"trailing\\", {"trailing\\"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
}

// Ties QuoteCommandWord to SplitCommandLine: whatever one quotes, the other must read back as
// exactly one word with the same characters.
TEST(QuoteCommandWord, SplitsBackIntoTheSameOneWord) {
    const char* words[] = {
        "/usr/bin/gedit",
        "/opt/My Tools/edit",
        "/home/u/新しい\tフォルダ/x",
        "it's",
        "say \"hi\"",
        "back\\slash\\",
        "$HOME `id`",
        "",
        "new\nline",
    };
    for (const char* w : words) {
        QString word = QString::fromUtf8(w);
        // The empty word needs quotes too, since an empty line splits into no words at all.
        QString quoted = QuoteCommandWord(word);
        EXPECT_EQ(SplitCommandLine(quoted), QStringList{word}) << w;
        // A following argument shows that the quoting is closed properly and does not swallow what
        // comes after it.
        EXPECT_EQ(SplitCommandLine(quoted + " %f"), (QStringList{word, "%f"})) << w;
    }
    // A word without special characters is left bare, and one with a blank gets double quotes.
    EXPECT_EQ(QuoteCommandWord("/usr/bin/gedit"), "/usr/bin/gedit");
    EXPECT_EQ(QuoteCommandWord("/opt/My Tools/edit"), "\"/opt/My Tools/edit\"");
}

TEST(StartProgram, StartsFromAnArgumentListWithoutAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name with a blank and a shell character reaches the program whole.
    const QString target = dir.path() + "/made by; touch";
    // True means that the program was started, not that it has finished, so the loop below waits
    // up to ten seconds for the file to appear.
    ASSERT_TRUE(StartProgram("touch", {target}));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(target) && clock.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(target));
    // A shell would have split the name at the blank and ended the command at the ";", leaving a
    // file called "made" here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"made by; touch"});

    // A program that does not exist and an empty program name are both reported as false.
    EXPECT_FALSE(StartProgram(dir.path() + "/no-such-program", {}));
    EXPECT_FALSE(StartProgram("", {"x"}));
}

namespace {
// Stands in for the desktop: records the URLs it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by its name as a string, so it must stay a slot called
    // "open" in a class with Q_OBJECT.
    void open(const QUrl& url) { urls.push_back(url); }
};
} // namespace

TEST(OpenWithDefaultApp, OpensAbsoluteFileUrl) {
    UrlRecorder recorder;
    // From here on URLs with the scheme "file" go to the recorder, and no real application is
    // started.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    // An empty path is refused before anything reaches the handler, as the empty list shows.
    EXPECT_FALSE(OpenWithDefaultApp(""));
    EXPECT_TRUE(recorder.urls.empty());
    EXPECT_TRUE(OpenWithDefaultApp("/tmp/画像 1.gif"));
    EXPECT_TRUE(OpenWithDefaultApp("rel/page.htm"));
    // The recorder is a local object, so it has to be unregistered before it goes out of scope;
    // doing it before the ASSERT covers the early return as well.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(recorder.urls.size(), 2u);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile("/tmp/画像 1.gif"));
    // A relative path is resolved against the current folder, so the desktop gets an absolute URL.
    EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(QDir::currentPath() + "/rel/page.htm"));
}

// The help page as installed beside the programs.
TEST(HelpViewer, ShippedPageBreaksNoJapaneseSentenceAndShowsTheVoicedU) {
    // The page is read from the folder of the test executable, so the file must be there for this
    // test to run.
    QFile file(QCoreApplication::applicationDirPath() + "/PCORN.HLP");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // A line break inside a paragraph shows as a blank: between Japanese
    // characters it must not be there.
    QStringList broken;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& a = lines[i - 1];
        const QString& b = lines[i];
        // Only breaks inside running text matter. An empty line, a line starting with a tag or one
        // ending with a tag is skipped.
        if (a.isEmpty() || b.isEmpty() || b.startsWith('<') || a.endsWith('>')) continue;
        // One character outside ASCII on either side is enough to report the break; between two
        // ASCII characters the blank is an ordinary word space. The last eight characters are kept
        // so that the place can be found.
        if (a.back().unicode() > 0x7F || b.front().unicode() > 0x7F) broken << a.right(8);
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(" | ").toStdString();
    QTextBrowser page;
    page.setHtml(lines.join('\n'));
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("ｳﾞ は「ヴ」")));
}

TEST(HelpViewer, ShowsThePageAndClosesOnRequest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + "/PCORN.HLP";
    {
        // The inner block closes the file, so its content is written out before the viewer reads
        // it.
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><head><meta charset=\"utf-8\"></head><body><h1>目次</h1></body></html>");
    }
    std::vector<std::string> messages;
    // Collects the texts and answers at once, so a failing showContents does not stop at a real
    // box.
    ScopedMessageBox boxes([&](const std::string& text, const std::string&, unsigned) {
        messages.push_back(text);
        return IDOK;
    });

    HelpViewer viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Pennacorn ヘルプ"));
    viewer.closeHelp(); // not shown: nothing happens
    EXPECT_FALSE(viewer.isVisible());

    viewer.showContents(file);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.isModal());
    EXPECT_EQ(viewer.findChild<QTextBrowser*>()->toPlainText(), QStringLiteral("目次"));
    EXPECT_TRUE(messages.empty());
    viewer.closeHelp();
    EXPECT_FALSE(viewer.isVisible());
    // Esc in the page closes the window too.
    viewer.showContents(file);
    // The key goes to the text browser and not to the window, so Esc must work while the page has
    // the focus.
    QTest::keyClick(viewer.findChild<QTextBrowser*>(), Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());

    // The reasons are the program's own Japanese ones.
    const std::pair<QString, std::string> bad[] = {
        {dir.path() + "/MISSING.HLP", "ファイルまたはフォルダが見つかりません"},
        {dir.path(), "フォルダです"},
    };
    // A page that cannot be loaded must leave the window hidden and give exactly one message with
    // both the path and the reason.
    for (const auto& [file, reason] : bad) {
        viewer.showContents(file);
        EXPECT_FALSE(viewer.isVisible());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(file.toStdString()), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(reason), std::string::npos) << messages[0];
        // Emptied so that the count of one holds for each case by itself.
        messages.clear();
    }
}

// Each refused picture fails for its own reason: two are devices, one is a pipe within the help
// folder, and one is a proper picture outside it.
TEST(HelpViewer, LoadsPicturesOnlyFromRegularFilesBesideTheHelp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString help = dir.path() + "/help";
    ASSERT_TRUE(QDir().mkpath(help + "/pic"));
    // A valid picture is saved in both places, so the outer one can only be refused for where it
    // lies.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(help + "/pic/ok.png"));
    ASSERT_TRUE(picture.save(dir.path() + "/outside.png"));
    // The pipe lies beside the help page, so its place is fine and only its file type can rule it
    // out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(help + "/pipe.png").constData(), 0600), 0);
    const QString file = help + "/PCORN.HLP";
    {
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><img src=\"pic/ok.png\"><img src=\"/dev/zero\">"
                   "<img src=\"pipe.png\"><img src=\"../outside.png\">"
                   "<img src=\"file:///dev/urandom\"></body></html>");
    }
    HelpViewer viewer;
    // Would wait for ever on the pipe, or fill the memory from /dev/zero.
    viewer.showContents(file);
    QTextDocument* document = viewer.findChild<QTextBrowser*>()->document();
    // Both a pixmap and raw bytes count as loaded, so a refused picture must leave neither behind.
    auto loaded = [&](const char* name) {
        // The document keeps a picture it could read as a pixmap.
        QVariant v =
            document->resource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(name)));
        return !v.value<QPixmap>().isNull() || !v.toByteArray().isEmpty();
    };
    EXPECT_TRUE(loaded("pic/ok.png"));
    for (const char* refused : {"/dev/zero", "pipe.png", "../outside.png", "file:///dev/urandom"})
        EXPECT_FALSE(loaded(refused)) << refused;
    viewer.closeHelp();
}

#include "services_test.moc"
