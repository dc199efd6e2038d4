// The main window's keys, function-key bar, link pane and code conversion,
// driven offscreen.
#include "MainWindowFixture.h"

#include "app/MenuTable.h"
#include "commands/Catalogue.h"
#include "ui/LinkPane.h"
#include "ui/MenuBuilder.h"
#include "ui/dialogs/TdlgInput.h"
#include <QInputMethodEvent>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace pcorn;

namespace {

std::vector<std::string> labels(TfrmMain& w) {
    std::vector<std::string> out;
    for (int n = 1; n <= 12; ++n)
        out.push_back(w.functionKey(n)->text().toStdString() +
                      (w.functionKey(n)->isEnabled() ? "" : "-"));
    return out;
}

} // namespace

TEST_F(MainWindowTest, FunctionKeyBarFollowsHeldModifiers) {
    TfrmMain& w = start();
    std::vector<std::string> plain = {"ﾍﾙﾌﾟ目次", "F2-", "F3-", "F4-", "ﾌﾞﾗｳｻﾞ起動",
                                      "F6-",      "F7-", "F8-", "F9-", "ﾊｲﾊﾟｰﾘﾝｸﾌﾞﾗｳｻﾞ",
                                      "F11-",     "F12-"};
    EXPECT_EQ(labels(w), plain);
    // As the window system reports it: the state before the key, which Qt
    // turns into "Ctrl held" for the Ctrl key's own press.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(w.editor(), &ctrl);
    std::vector<std::string> held;
    for (int n = 1; n <= 12; ++n)
        held.push_back("F" + std::to_string(n) + "-");
    EXPECT_EQ(labels(w), held);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(w.editor(), &release);
    EXPECT_EQ(labels(w), plain);
}

TEST_F(MainWindowTest, DefaultKeysSaveDeleteLineAndQuit) {
    std::string file = path("keys.htm");
    WriteFileAtomic(file, "one\r\ntwo\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    w.editor()->setSelection(5, 0); // in "two"
    press(Qt::Key_Y, Qt::ControlModifier, "\x19");
    EXPECT_EQ(w.editor()->text(), "one\r\n");
    press(Qt::Key_S, Qt::ControlModifier, "\x13");
    std::string disk;
    ReadFileBytes(file, disk);
    EXPECT_EQ(disk, "one\r\n");
    EXPECT_FALSE(w.Modified());
    press(Qt::Key_Q, Qt::ControlModifier, "\x11");
    EXPECT_FALSE(w.isVisible());
}

// While the input method composes in the editor, the keys are its own:
// Ctrl+Y (delete line by default) and Enter do nothing; once it has
// committed, the key map holds again.
TEST_F(MainWindowTest, KeysRunNoCommandWhileTheInputMethodComposes) {
    TfrmMain& w = start();
    w.editor()->setText("one\r\ntwo\r\n");
    w.editor()->setSelection(5, 0);
    w.editor()->setFocus();
    QInputMethodEvent preedit(QString::fromUtf16(u"\u304B"), {});
    QApplication::sendEvent(w.editor(), &preedit);
    press(Qt::Key_Y, Qt::ControlModifier, "\x19");
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(w.editor()->text(), "one\r\ntwo\r\n");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"\u6F22"));
    QApplication::sendEvent(w.editor(), &commit);
    EXPECT_EQ(w.editor()->text(), "one\r\n\x8A\xBFtwo\r\n");
    press(Qt::Key_Y, Qt::ControlModifier, "\x19");
    EXPECT_EQ(w.editor()->text(), "one\r\n");
}

TEST_F(MainWindowTest, KeyFileDecidesWhatKeysDo) {
    // Records (0x4042, 102): Ctrl+B runs the bold command; (0x4043, 0):
    // Ctrl+C runs nothing at all.
    ASSERT_TRUE(
        WriteFileAtomic(path("PCORN.KEY"), std::string("\x42\x40\x66\x00\x43\x40\x00\x00", 8)).ok);
    TfrmMain& w = start();
    w.editor()->setText("word");
    w.editor()->setSelection(0, 4);
    QGuiApplication::clipboard()->setText("kept");
    press(Qt::Key_C, Qt::ControlModifier, "\x03");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    press(Qt::Key_B, Qt::ControlModifier, "\x02");
    EXPECT_EQ(w.editor()->text(), "<B>word</B>");
    // A key with a command still reaches the editor: Ctrl+I (the popup,
    // not assigned here) inserts no tab.
    press(Qt::Key_I, Qt::ControlModifier, "\t");
    EXPECT_EQ(w.editor()->text(), "<B>word</B>");
}

// The window's first frame shows the menus' titles only: a key reaches its
// command before the menu that holds the command has its items, and the
// items are there once the menu opens or the window is up.
TEST_F(MainWindowTest, KeysRunTheirCommandsBeforeTheMenusHoldTheirItems) {
    // Record (0x4042, 102): Ctrl+B runs the bold command of the HTML menu.
    ASSERT_TRUE(WriteFileAtomic(path("PCORN.KEY"), std::string("\x42\x40\x66\x00", 4)).ok);
    window = std::make_unique<TfrmMain>(settings);
    window->show();
    QApplication::processEvents();
    // Found through the bar, which makes no items.
    auto menu = [this](const char* name) -> QMenu* {
        for (QAction* title : window->menuBar()->actions())
            if (title->menu() && title->menu()->objectName() == name) return title->menu();
        return nullptr;
    };
    QMenu* html = menu("mnuHTML");
    QMenu* edit = menu("mnuEdit");
    ASSERT_TRUE(html && edit);
    EXPECT_TRUE(html->actions().isEmpty());
    window->editor()->setFocus();
    window->editor()->setText("word");
    window->editor()->setSelection(0, 4);
    press(Qt::Key_B, Qt::ControlModifier, "\x02");
    EXPECT_EQ(window->editor()->text(), "<B>word</B>");

    emit html->aboutToShow();
    EXPECT_FALSE(html->actions().isEmpty());
    EXPECT_TRUE(edit->actions().isEmpty());
    window->FormCreate({});
    QApplication::processEvents();
    EXPECT_FALSE(edit->actions().isEmpty());
    EXPECT_TRUE(window->menus().actions["mnuHTML_Bold"]->isEnabled());
}

// After its command a key goes on to the editor, which does with it only
// what the edit control does: nothing for Ctrl+D or Ctrl+K.
TEST_F(MainWindowTest, KeyWithACommandDoesNoEditingOfTheToolkit) {
    TfrmMain& w = start();
    // <P>日本<B>語</B>テキスト</P>, "<B>語</B>" selected; Ctrl+D removes its tags.
    const std::string page = "<P>\x93\xfa\x96\x7b<B>\x8c\xea</B>\x83\x65\x83\x4c\x83\x58"
                             "\x83\x67</P>";
    w.editor()->setText(page);
    w.editor()->setSelection(7, 9);
    press(Qt::Key_D, Qt::ControlModifier, "\x04");
    EXPECT_EQ(w.editor()->text(),
              "<P>\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67</P>");
    // Ctrl+K has no command and changes nothing.
    w.editor()->setText("abc");
    w.editor()->setSelection(1, 0);
    press(Qt::Key_K, Qt::ControlModifier, "\x0b");
    EXPECT_EQ(w.editor()->text(), "abc");
}

TEST_F(MainWindowTest, LinkPaneOpensLinksAndReportsMissingOnes) {
    std::string page = path("index.htm"), other = path("other.htm");
    WriteFileAtomic(page, "<A HREF=\"other.htm\">o</A> <A HREF=\"gone.htm\">g</A>\r\n");
    WriteFileAtomic(other, "\x93\xfa\x96\x7b\r\n");
    TfrmMain& w = start({QString::fromStdString(page)});
    QTreeView* tree = w.linkPane()->trvMain();
    ASSERT_TRUE(w.linkPane()->findNode("gone.htm").isValid());
    tree->setCurrentIndex(w.linkPane()->findNode("gone.htm"));
    answers = {IDOK};
    emit w.linkPane()->nodeActivated();
    EXPECT_EQ(messages.back(), "開く|" + path("gone.htm") + " は見つかりません。");
    tree->setCurrentIndex(w.linkPane()->findNode("other.htm"));
    emit w.linkPane()->nodeActivated();
    EXPECT_EQ(w.CurrentFileName(), other);
    EXPECT_EQ(w.settingsRecord().FileHistory[0], other);
}

TEST_F(MainWindowTest, JisFileIsConvertedWhenAutoSJisIsOn) {
    std::string file = path("jis.txt");
    // ESC $ B "0!" ESC ( B is the kanji 亜 (Shift-JIS 88 9F) in JIS.
    WriteFileAtomic(file, "\x1b$B0!\x1b(B\r\n");
    settings.write("User", "AutoSJis", "1");
    TfrmMain& w = start({QString::fromStdString(file)});
    EXPECT_EQ(w.editor()->text(), "\x88\x9f\r\n");
    EXPECT_EQ(w.panelText(1), "JIS");
    EXPECT_FALSE(w.Modified());
}

// A UTF-8 page: converted on open with AutoSJis on, its declaration made
// Shift_JIS; without it left byte for byte and the user told once how to
// convert it, which command 400 then does.
TEST_F(MainWindowTest, Utf8PageIsConvertedOrExplainedOnOpen) {
    const std::string file = path("utf8.htm");
    const std::string page =
        "\xEF\xBB\xBF<meta charset=\"utf-8\">\r\n<P>\xE4\xBA\x9C\xF0\x9F\x98\x80</P>\r\n"
        "<A HREF=\"\xE4\xBA\x9C.htm\">a</A>\r\n";
    const std::string converted = "<meta charset=\"Shift_JIS\">\r\n<P>\x88\x9F&#128512;</P>\r\n"
                                  "<A HREF=\"\x88\x9F.htm\">a</A>\r\n";
    WriteFileAtomic(file, page);
    {
        TfrmMain& w = start({QString::fromStdString(file)});
        EXPECT_EQ(w.editor()->text(), page);
        EXPECT_EQ(w.panelText(1), "UTF-8");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(file + " は UTF-8 で書かれています。"), std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find("UTF-8 -> Shift-JIS"), std::string::npos);
        w.RunCommand(400);
        EXPECT_EQ(w.editor()->text(), converted);
        EXPECT_EQ(w.panelText(1), "SJIS");
        // The link tree reads the converted page.
        EXPECT_TRUE(w.linkPane()->findNode(QStringLiteral("亜.htm")).isValid());
        EXPECT_TRUE(w.Modified());
        EXPECT_EQ(messages.size(), 1u);
        // Closed without saving, so that no recovery copy is offered next.
        answers = {IDNO};
        w.close();
    }
    messages.clear();
    settings.write("User", "AutoSJis", "1");
    TfrmMain& w = start({QString::fromStdString(file)});
    EXPECT_EQ(w.editor()->text(), converted);
    EXPECT_EQ(w.panelText(1), "UTF-8");
    EXPECT_TRUE(messages.empty());
}

// Shift-JIS pages without a byte pair that only Shift-JIS has are still
// not EUC: with AutoSJis on they open unchanged and are labelled SJIS.
TEST_F(MainWindowTest, ShiftJisPagesAreNotTakenForEuc) {
    settings.write("User", "AutoSJis", "1");
    // "<P>工房について</P>", half-width "<P>ﾃｽﾄ</P>", and plain ASCII.
    for (const std::string text : {"<P>\x8d\x48\x96\x5b\x82\xc9\x82\xc2\x82\xa2\x82\xc4</P>\r\n",
                                   "<P>\xc3\xbd\xc4</P>\r\n", "<P>plain</P>\r\n"}) {
        std::string file = path("sjis.htm");
        WriteFileAtomic(file, text);
        TfrmMain& w = start({QString::fromStdString(file)});
        EXPECT_EQ(w.editor()->text(), text);
        EXPECT_EQ(w.panelText(1), "SJIS") << text;
    }
}

TEST_F(MainWindowTest, EveryCommandAndMenuItemIsBuilt) {
    TfrmMain& w = start();
    for (const pcorn::CommandInfo& command : pcorn::Commands()) {
        if (command.number != 0) {
            EXPECT_TRUE(w.handlers().has(command.handler))
                << command.number << " " << command.handler;
        }
    }
    auto expectBuilt = [&](const std::vector<pcorn::MenuEntry>& entries) {
        for (const pcorn::MenuEntry& e : entries) {
            if (e.kind == pcorn::MenuEntryKind::Item && !e.handler.empty()) {
                EXPECT_TRUE(w.handlers().has(e.handler)) << e.name << " " << e.handler;
            }
        }
    };
    expectBuilt(pcorn::MainMenuEntries());
    expectBuilt(pcorn::PopupMenuEntries());
    for (const char* name : {"mnuHTML_Bold", "mnuHTML_Table", "mnuOptionCust", "popHTML_Image"}) {
        ASSERT_NE(w.menus().actions[name], nullptr) << name;
        EXPECT_TRUE(w.menus().actions[name]->isEnabled()) << name;
    }
}

TEST_F(MainWindowTest, UserTagsFromTheSettingsFillTheMenuAndInsert) {
    settings.write("UserTag", "UserTagCount", "2");
    settings.write("UserTag", "UserTagName_1", "見出し");
    settings.write("UserTag", "UserTag1_1", "<H2>\\n");
    settings.write("UserTag", "UserTag2_1", "</H2>");
    settings.write("UserTag", "UserTagName_2", "赤");
    TfrmMain& w = start();
    auto& actions = w.menus().actions;
    EXPECT_EQ(actions["mnuHTML_UserTag1"]->text(), "&1 見出し");
    EXPECT_TRUE(actions["mnuHTML_UserTag2"]->isVisible() || !w.isVisible());
    EXPECT_FALSE(actions["mnuHTML_UserTag3"]->isVisible());
    w.editor()->setText("title");
    w.editor()->setSelection(0, 5);
    actions["mnuHTML_UserTag1"]->trigger();
    EXPECT_EQ(w.editor()->text(), "<H2>\r\ntitle</H2>");
    EXPECT_EQ(w.tagMemory().LastBackTag, "</H2>");
}

TEST_F(MainWindowTest, SpecialCharactersKeepTheReferencesOfUnencodableCharacters) {
    TfrmMain& w = start();
    w.editor()->setText("");
    // The prompt dialog is answered as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TdlgInput*>(top); dialog && dialog->isVisible()) {
                dialog->edtText1->setText(QString::fromUtf8("a<é>&\""));
                dialog->btnOK->click();
            }
    });
    w.menus().actions["mnuHTML_SText"]->trigger();
    EXPECT_EQ(w.editor()->text(), "a&lt;&#233;&gt;&amp;&quot;");
}

TEST_F(MainWindowTest, TemplateLineEndsAndKeyFileLabels) {
    WriteFileAtomic(path("PCORN.TPL"), "<A>\n\r<B>\r<C>");
    WriteFileAtomic(path("PCORN.KEY"), std::string("\x72\x00\xAB\x00", 4));
    TfrmMain& w = start();
    EXPECT_EQ(w.editor()->text(), "<A>\r\n<B>\r\n<C>");
    EXPECT_EQ(w.functionKey(3)->text(), "ﾃｰﾌﾞﾙ");
    EXPECT_TRUE(w.functionKey(3)->isEnabled());
}
