// The customisation dialogs driven offscreen through the main window's
// commands: options, user tags, external tools and key assignment. Each one
// is opened, changed and confirmed, the program restarted on the same
// settings and folder, and the dialog opened again.
#include "MainWindowFixture.h"
#include "commands/KeyAssignment.h"
#include "commands/KeyNames.h"
#include "platform/KeyTranslate.h"
#include "ui/LinkPane.h"
#include "ui/MenuBuilder.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgInput.h"
#include "ui/dialogs/TdlgKey.h"
#include "ui/dialogs/TdlgOption.h"
#include "ui/dialogs/TdlgTool.h"
#include "ui/dialogs/TdlgUserTag.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <filesystem>
#include <functional>

using namespace pcorn;

namespace {

// Closes every modal dialog still open when the guard fires, so a test that
// fails to close one fails instead of hanging.
class ModalGuard {
public:
    // A modal dialog runs its own event loop, so this timer fires even while the test is blocked
    // in the call that opened the dialog.
    ModalGuard() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            // Dialogs can be stacked, such as a prompt above an editor. Closing the top one makes
            // the next one the active modal widget, until none is left.
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a dialog stayed open: " << modal->windowTitle().toStdString();
                modal->done(QDialog::Rejected);
            }
        });
        timer_.start(5000);
    }

private:
    // As a member it dies with the guard, so a dialog closed in time leaves no timer behind to hit
    // a later one.
    QTimer timer_;
};

// Runs act on the dialog of type D once it is shown modally.
template <class D> void whenShown(TfrmMain& w, std::function<void(D&)> act) {
    // The zero timer waits for the next run of an event loop, which is the one the dialog starts
    // when it opens. So this has to be called before the dialog is opened, since that call blocks.
    // The dialog is then looked up among the children of w.
    QTimer::singleShot(0, &w, [&w, act = std::move(act)] {
        D* dialog = w.findChild<D*>();
        if (dialog == nullptr || !dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is not showing";
            return;
        }
        act(*dialog);
    });
}

// Whether the link pane shows a node with this text.
bool findNode(LinkPane* pane, const QString& text) {
    return pane->findNode(text).isValid();
}

// A file of tests/data (the folder the test run names in PCORN_TEST_DATA).
std::string testData(const char* name) {
    QString folder = qEnvironmentVariable("PCORN_TEST_DATA");
    EXPECT_FALSE(folder.isEmpty()) << "PCORN_TEST_DATA is not set";
    return (folder + "/" + name).toStdString();
}

// Reads the backend and not the window's record. A name that was never written gives no value,
// which differs from an empty string.
std::optional<std::string> stored(SettingsBackend& s, const char* section, const char* name) {
    return s.read(section, name);
}

QStringList lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Opens dialogs through the window's command handlers and works on them while they are modal. What
// a dialog changed can be checked in three places: the window's live record, the stored settings,
// and a new window after restart. action and run look through window each time, so they go on
// working after a restart.
class CustomiseTest : public MainWindowTest {
protected:
    // Runs the named command with act working on the dialog of type D.
    template <class D> void run(const char* handler, std::function<void(D&)> act) {
        ModalGuard guard;
        // Stays false if the handler returns without the dialog having been worked on, so a
        // command that opens nothing cannot pass unnoticed.
        bool acted = false;
        whenShown<D>(*window, [&](D& d) {
            acted = true;
            act(d);
        });
        // This leaves run and not the test that called it; the test goes on, marked as failed.
        ASSERT_TRUE(window->handlers().has(handler));
        // Returns when the dialog has closed, so act must press a button or reject the dialog, or
        // the guard steps in after 5 seconds.
        window->handlers().run(handler);
        EXPECT_TRUE(acted);
    }
    // Answers the prompt of the user-tag editor, then presses button.
    void addThroughPrompt(TdlgUserTag&, QPushButton* button, const QString& name,
                          const QString& front, const QString& back, bool ok = true) {
        // Queued before the click below, because click() comes back only after the prompt has
        // closed. The texts are captured as copies.
        whenShown<TdlgInput>(*window, [=](TdlgInput& input) {
            EXPECT_EQ(input.windowTitle(), "タグの入力");
            EXPECT_EQ(input.lblMes1->text(), "タグの名称");
            EXPECT_EQ(input.lblMes3->text(), "後方のタグ");
            input.edtText1->setText(name);
            input.edtText2->setText(front);
            input.edtText3->setText(back);
            (ok ? input.btnOK : input.btnCancel)->click();
        });
        button->click();
    }
    void restart() {
        // The old window goes before the new one starts, while the settings and the folder stay.
        // What the new window shows has therefore come through storage and not from memory.
        window.reset();
        start();
    }
    QAction* action(const std::string& name) { return window->menus().actions[name]; }
};

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

TEST_F(CustomiseTest, OptionsAreStoredAppliedAndShownAgainAfterRestart) {
    std::string file = path("links.htm");
    // One link, one image and one named anchor, so that each of the lists checked below has a node
    // to show or to lose.
    WriteFileAtomic(file, "<A HREF=\"b.htm\">b</A><IMG SRC=\"a.gif\"><A NAME=\"top\">\r\n");
    TfrmMain& w = start({QString::fromStdString(file)});
    ASSERT_TRUE(findNode(w.linkPane(), "a.gif"));
    // The tags are coloured on the screen.
    auto shownFormats = [&w] {
        // repaint() draws at once instead of waiting for the event loop, so the formats counted
        // next are those of the current options.
        w.editor()->viewport()->repaint();
        return w.editor()->document()->firstBlock().layout()->formats().size();
    };
    EXPECT_GT(shownFormats(), 0);
    std::vector<QColor> initialColours;
    w.sharedDialogs().setFontHook([](const QFont&) {
        QFont f(QStringLiteral("IPAGothic"));
        f.setPointSize(16);
        f.setBold(true);
        return std::optional<QFont>(f);
    });
    // The text colour first, then the background.
    w.sharedDialogs().setColorHook([&](const QColor& initial) {
        // The size is taken after the push: it is 1 on the first call, which answers for the text,
        // and 2 on the second, for the background.
        initialColours.push_back(initial);
        return std::optional<QColor>(initialColours.size() == 1 ? QColor(0xEE, 0xDD, 0xCC)
                                                                : QColor(0x11, 0x22, 0x33));
    });

    run<TdlgOption>("mnuOptionCustClick", [&](TdlgOption& d) {
        EXPECT_EQ(d.windowTitle(), "動作環境");
        EXPECT_EQ(d.pgcMain->currentIndex(), 0);
        EXPECT_TRUE(d.chkShowToolBar1->isChecked());
        EXPECT_FALSE(d.chkShowFKey->isChecked());
        EXPECT_FALSE(d.optFKey10->isEnabled());
        EXPECT_TRUE(d.optTab8->isChecked());
        EXPECT_EQ(d.edtDateStyle->text(), "yyyy/mm/dd");
        EXPECT_EQ(d.lblSample->text(), "abcABCあいうアイウ");

        d.chkShowToolBar1->setChecked(false);
        d.chkShowFKey->click();
        EXPECT_TRUE(d.optFKey12->isEnabled());
        d.optFKey12->click();
        d.chkShowFKey->click(); // off again: the count is still stored
        // The choice of the key count is enabled only while the bar is ticked, but the value
        // chosen before survives being disabled.
        EXPECT_FALSE(d.optFKey12->isEnabled());
        d.chkTurnRight->setChecked(false);
        EXPECT_TRUE(d.chkColorTags->isChecked());
        d.chkColorTags->setChecked(false);
        d.btnTextFont->click();
        d.btnTextColor->click();
        EXPECT_EQ(d.lblSample->palette().color(QPalette::WindowText), QColor(0xEE, 0xDD, 0xCC));
        d.btnBackColor->click();
        d.chkShowImage->setChecked(false);
        d.chkAutoSJis->setChecked(true);
        d.optTab4->click();
        d.edtDateStyle->setText("yy-mm");
        d.chkSaveWindow->setChecked(false);
        d.btnOK->click();
    });
    // The colour dialog opened on the sample's colours.
    EXPECT_EQ(initialColours, (std::vector<QColor>{QColor(Qt::black), QColor(Qt::white)}));

    // Stored: the options, and the font with its colours.
    struct Value {
        const char* section;
        const char* name;
        const char* text;
    };
    // The colours are stored as decimal numbers with red in the lowest byte. The text colour EE DD
    // CC becomes 0xCCDDEE, or 204 * 65536 + 221 * 256 + 238 = 13426158.
    const Value values[] = {
        {"User", "ShowToolBar1", "0"}, {"User", "ShowToolBar2", "1"},
        {"User", "ShowFKey", "0"},     {"User", "KeyCount", "12"},
        {"User", "TurnRight", "0"},    {"User", "TabCount", "4"},
        {"User", "AutoSJis", "1"},     {"User", "DateStyle", "yy-mm"},
        {"User", "SaveWindow", "0"},   {"User", "ShowList_Image", "0"},
        {"User", "ShowList_URL", "1"}, {"User", "ColorTags", "0"},
        {"Font", "Name", "IPAGothic"}, {"Font", "Size", "16"},
        {"Font", "Style", "1"},        {"Font", "BackColor", "3351057"}, // 0x332211
        {"Font", "Color", "13426158"},                                   // 0xCCDDEE
    };
    for (const Value& v : values)
        EXPECT_EQ(stored(settings, v.section, v.name), std::string(v.text)) << v.name;

    // Applied at once.
    EXPECT_EQ(w.editor()->font().family(), "IPAGothic");
    EXPECT_TRUE(w.editor()->font().bold());
    EXPECT_EQ(w.linkPane()->trvMain()->font().family(), "IPAGothic");
    EXPECT_EQ(w.editor()->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(w.editor()->palette().color(QPalette::Text), QColor(0xEE, 0xDD, 0xCC));
    EXPECT_TRUE(w.menus().tbMain->isHidden());
    EXPECT_FALSE(w.menus().tbSub->isHidden());
    EXPECT_TRUE(w.functionKeyBar()->isHidden());
    // isHidden() tells whether a widget itself was hidden. The key is not, although its bar is, so
    // this shows the layout for twelve keys even while nothing of it is on the screen.
    EXPECT_FALSE(w.functionKey(12)->isHidden()); // relaid for twelve keys
    EXPECT_EQ(w.editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(shownFormats(), 0);
    // Four average character widths of the new font, so the tab width has to be set again when the
    // font changes and not just when the count does.
    EXPECT_DOUBLE_EQ(w.editor()->tabStopDistance(),
                     4 * QFontMetricsF(w.editor()->font()).averageCharWidth());
    EXPECT_FALSE(findNode(w.linkPane(), "a.gif"));
    EXPECT_TRUE(findNode(w.linkPane(), "b.htm"));

    // With the marker tab showing, its own list is the one rebuilt.
    w.linkPane()->setCurrentTab(1);
    // Confirming without a change still rebuilds the pane, for the tab that is showing.
    run<TdlgOption>("mnuOptionCustClick", [](TdlgOption& d) { d.btnOK->click(); });
    EXPECT_TRUE(findNode(w.linkPane(), "top"));
    EXPECT_FALSE(findNode(w.linkPane(), "b.htm"));

    restart();
    // The restarted window was given no file and no hook, so the font can only come from the
    // stored settings.
    EXPECT_EQ(window->editor()->font().family(), "IPAGothic");
    run<TdlgOption>("mnuOptionCustClick", [](TdlgOption& d) {
        EXPECT_FALSE(d.chkShowToolBar1->isChecked());
        EXPECT_TRUE(d.chkShowToolBar2->isChecked());
        EXPECT_TRUE(d.optFKey12->isChecked());
        EXPECT_FALSE(d.chkTurnRight->isChecked());
        EXPECT_FALSE(d.chkColorTags->isChecked());
        EXPECT_FALSE(d.chkShowImage->isChecked());
        EXPECT_TRUE(d.chkShowURL->isChecked());
        EXPECT_TRUE(d.chkAutoSJis->isChecked());
        EXPECT_TRUE(d.optTab4->isChecked());
        EXPECT_EQ(d.edtDateStyle->text(), "yy-mm");
        EXPECT_FALSE(d.chkSaveWindow->isChecked());
        EXPECT_EQ(d.lblSample->font().family(), "IPAGothic");
        EXPECT_EQ(d.lblSample->font().pointSize(), 16);
        EXPECT_EQ(d.lblSample->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
        EXPECT_EQ(d.lblSample->palette().color(QPalette::WindowText), QColor(0xEE, 0xDD, 0xCC));
        d.btnCancel->click();
    });
}

TEST_F(CustomiseTest, OptionsCancelChangesNothingButAWrittenLayoutStays) {
    TfrmMain& w = start();
    // Kept as a copy, since the editor's own font is what a wrong Cancel would change.
    const QFont editorFont = w.editor()->font();
    w.sharedDialogs().setFontHook(
        [](const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("IPAPGothic"), 20)); });
    // Nothing is stored for the window's layout yet, so the width found later was written by the
    // button in the dialog.
    EXPECT_FALSE(stored(settings, "Window", "Width"));
    run<TdlgOption>("mnuOptionCustClick", [](TdlgOption& d) {
        d.btnTextFont->click();
        EXPECT_EQ(d.lblSample->font().family(), "IPAPGothic");
        d.chkShowToolBar1->setChecked(false);
        d.optTab2->click();
        // This button writes the layout at once, unlike the other options, which wait for OK. It
        // is then disabled for as long as this dialog is open.
        d.btnSaveWindow->click();
        EXPECT_FALSE(d.btnSaveWindow->isEnabled());
        d.reject(); // as Esc and the close box do
    });
    EXPECT_EQ(stored(settings, "Window", "Width"), std::to_string(w.width()));
    // No value at all, rather than the default written out: Cancel does not touch the stored
    // options.
    EXPECT_FALSE(stored(settings, "User", "ShowToolBar1"));
    EXPECT_FALSE(stored(settings, "Font", "Name"));
    EXPECT_EQ(w.editor()->font(), editorFont);
    EXPECT_TRUE(w.settingsRecord().ShowToolBar1);
    EXPECT_EQ(w.settingsRecord().TabCount, 8);
    EXPECT_FALSE(w.menus().tbMain->isHidden());

    // The reopened dialog is filled from the unchanged record, so the choices dropped above must
    // not show up, and the layout button can be pressed again.
    run<TdlgOption>("mnuOptionCustClick", [&](TdlgOption& d) {
        EXPECT_TRUE(d.btnSaveWindow->isEnabled());
        EXPECT_TRUE(d.chkShowToolBar1->isChecked());
        EXPECT_TRUE(d.optTab8->isChecked());
        EXPECT_EQ(d.lblSample->font(), editorFont);
        d.btnCancel->click();
    });
}

// ---------------------------------------------------------------------------
// User tags
// ---------------------------------------------------------------------------

TEST_F(CustomiseTest, UserTagsCancelRestoresAndOkStoresAndRebuildsTheMenu) {
    TfrmMain& w = start();
    run<TdlgUserTag>("mnuUserTagClick", [&](TdlgUserTag& d) {
        EXPECT_EQ(d.windowTitle(), "登録タグの編集");
        addThroughPrompt(d, d.btnAdd, "one", "<1>", "</1>");
        addThroughPrompt(d, d.btnAdd, "two", "<2>", "</2>");
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"one", "two"}));
        d.btnCancel->click();
    });
    // The added tags are gone from the live record as well as from the settings, and the menu
    // still hides its entries.
    EXPECT_EQ(w.settingsRecord().UserTagCount, 0);
    EXPECT_FALSE(stored(settings, "UserTag", "UserTagCount"));
    EXPECT_FALSE(action("mnuBarUserTag")->isVisible());
    EXPECT_FALSE(action("mnuHTML_UserTag1")->isVisible());

    run<TdlgUserTag>("mnuUserTagClick", [&](TdlgUserTag& d) {
        EXPECT_EQ(d.lstUserTag->count(), 0);
        addThroughPrompt(d, d.btnAdd, "見出し", "<H1>", "</H1>");
        // The doubled backslash makes the two characters "\" and "n", as a user types them. They
        // are stored in that form and turn into a line end when the tag is inserted.
        addThroughPrompt(d, d.btnAdd, "list", "<UL>\\n<LI>", "</UL>");
        addThroughPrompt(d, d.btnAdd, "kept out", "x", "y", false); // the prompt cancelled
        addThroughPrompt(d, d.btnAdd, "", "<B>", "</B>");           // an empty name is taken
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"見出し", "list", ""}));
        EXPECT_TRUE(d.lstUserTag->selectedItems().isEmpty()); // adding moves no selection

        d.lstUserTag->setCurrentRow(1);
        // The prompt that just closed stays the active window offscreen.
        QApplication::setActiveWindow(&d);
        // Alt+U presses the button (after the press is shown): the line
        // moves to the top and stays selected.
        QTest::keyClick(d.lstUserTag, Qt::Key_U, Qt::AltModifier);
        // The wait ends as soon as the row has moved and gives up after one second, in which case
        // the check fails.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.lstUserTag->currentRow() == 0; }, 1000));
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"list", "見出し", ""}));
        d.btnUp->click(); // already first
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"list", "見出し", ""}));
        d.lstUserTag->setCurrentRow(2);
        d.btnDown->click(); // already last
        EXPECT_EQ(d.lstUserTag->currentRow(), 2);

        // Editing opens the same prompt, now filled with the fields of the selected line, and
        // changes that line in place.
        whenShown<TdlgInput>(*window, [](TdlgInput& input) {
            EXPECT_EQ(input.edtText2->text(), "<B>");
            input.edtText1->setText("bold");
            input.btnOK->click();
        });
        d.btnEdit->click();
        EXPECT_EQ(d.lstUserTag->item(2)->text(), "bold");

        d.lstUserTag->setCurrentRow(1);
        // The first answer keeps the line and the second removes it, so the same question appears
        // twice in messages further down.
        answers = {IDNO};
        d.btnDel->click();
        EXPECT_EQ(d.lstUserTag->count(), 3);
        answers = {IDYES};
        d.btnDel->click();
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"list", "bold"}));
        // After a deletion no line is selected, so pressing the button again by mistake does not
        // remove the next one.
        EXPECT_TRUE(d.lstUserTag->selectedItems().isEmpty());
        d.btnOK->click();
    });
    EXPECT_EQ(messages, (std::vector<std::string>{"削除|この項目を削除してもいいですか？",
                                                  "削除|この項目を削除してもいいですか？"}));
    EXPECT_EQ(stored(settings, "UserTag", "UserTagCount"), "2");
    // The number behind the underscore is the line's position, counted from 1. "list" was moved to
    // the top, so its front tag is stored under 1 and not under the 2 it was added as.
    EXPECT_EQ(stored(settings, "UserTag", "UserTag1_1"), "<UL>\\n<LI>");
    EXPECT_EQ(stored(settings, "UserTag", "UserTagName_2"), "bold");
    EXPECT_TRUE(action("mnuBarUserTag")->isVisible());
    EXPECT_EQ(action("mnuHTML_UserTag2")->text(), "&2 bold");
    // Two tags are left, so the third menu entry is hidden.
    EXPECT_FALSE(action("mnuHTML_UserTag3")->isVisible());

    restart();
    EXPECT_EQ(action("mnuHTML_UserTag1")->text(), "&1 list");
    // Inserts the first tag. Its typed "\n" arrives in the text as CR LF, and the back tag follows
    // directly because nothing was selected.
    window->RunCommand(181);
    EXPECT_NE(window->editor()->text().find("<UL>\r\n<LI></UL>"), std::string::npos);
    run<TdlgUserTag>("mnuUserTagClick", [](TdlgUserTag& d) {
        EXPECT_EQ(lines(d.lstUserTag), (QStringList{"list", "bold"}));
        EXPECT_EQ(d.lstUserTag->currentRow(), 0);
        d.btnCancel->click();
    });
}

TEST_F(CustomiseTest, UserTagWarningsForAFullAndAnEmptyTable) {
    start();
    run<TdlgUserTag>("mnuUserTagClick", [](TdlgUserTag& d) {
        // Deleting from an empty table gives a warning, whereas editing without a selection passes
        // silently.
        d.btnDel->click();
        d.btnEdit->click(); // nothing selected: nothing happens
        d.btnCancel->click();
    });
    // The table is filled straight in the settings, and the window is restarted to read it. Twenty
    // is the most the dialog takes, as the refused 21st tag shows.
    for (int n = 1; n <= 20; ++n)
        settings.write("UserTag", "UserTagName_" + std::to_string(n), "t" + std::to_string(n));
    settings.write("UserTag", "UserTagCount", "20");
    restart();
    // The mnemonic is a single character, so the twentieth entry has the letter J instead of a
    // number.
    EXPECT_EQ(action("mnuHTML_UserTag20")->text(), "&J t20");
    run<TdlgUserTag>("mnuUserTagClick", [](TdlgUserTag& d) {
        EXPECT_EQ(d.lstUserTag->count(), 20);
        d.btnAdd->click(); // no prompt opens: the guard would fail the test
        EXPECT_EQ(d.lstUserTag->count(), 20);
        d.btnOK->click();
    });
    // messages belongs to the fixture and outlives the restart, so it holds the warnings from both
    // dialogs in their order.
    EXPECT_EQ(messages, (std::vector<std::string>{"削除|これ以上削除できません",
                                                  "追加|これ以上登録できません"}));
    EXPECT_EQ(window->settingsRecord().UserTagCount, 20);
}

// ---------------------------------------------------------------------------
// External tools
// ---------------------------------------------------------------------------

TEST_F(CustomiseTest, ToolsAreStoredWithBrowsedPathsKeptWholeAndShownInTheMenus) {
    TfrmMain& w = start();
    QString filter;
    w.sharedDialogs().setFileHook([&](bool, const QString& f, const QString&) {
        filter = f;
        return QStringLiteral("/opt/My Tools/run it");
    });
    run<TdlgTool>("mnuOptionToolClick", [](TdlgTool& d) {
        EXPECT_EQ(d.windowTitle(), "外部ツールの登録");
        EXPECT_EQ(d.focusWidget(), d.edtToolName[0]);
        // The edits count from 0 and the stored names from 1, so index 1 is ToolName2. The blanks
        // around the name are kept.
        d.edtToolName[1]->setText(" Edit ");
        d.edtToolCommand[1]->setText("gedit %f");
        d.edtToolName[2]->setText("Run");
        d.edtToolCommand[2]->setText("old %f");
        // The browsed path replaces the whole command, "old %f" included. It comes in quotes,
        // without which its blank would split it into a program and an argument.
        d.btnTool[2]->click();
        EXPECT_EQ(d.edtToolCommand[2]->text(), "\"/opt/My Tools/run it\"");
        d.edtToolName[3]->setText("title only");
        // Longer than the toolkit's default edit limit: kept whole.
        d.edtToolCommand[4]->setText("tool " + QString(40000, QLatin1Char('a')));
        d.btnOK->click();
    });
    // "tool " and 40000 letters make 40005 characters, more than the 32767 a QLineEdit allows
    // unless told otherwise.
    EXPECT_EQ(stored(settings, "Tool", "ToolCommand5")->size(), 40005u);
    EXPECT_EQ(filter, "ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ|*|すべてのﾌｧｲﾙ (*.*)|*.*");
    EXPECT_EQ(stored(settings, "Tool", "ToolName2"), " Edit ");
    EXPECT_EQ(stored(settings, "Tool", "ToolCommand3"), "\"/opt/My Tools/run it\"");
    EXPECT_EQ(stored(settings, "Tool", "ToolCommand1"), "");
    EXPECT_FALSE(action("mnuBarTool")->isVisible());
    EXPECT_FALSE(action("mnuTool1")->isVisible());
    // One blank follows the number and the second belongs to the name.
    EXPECT_EQ(action("mnuTool2")->text(), "&2  Edit ");
    EXPECT_TRUE(action("mnuTool3")->isVisible());
    // A name without a command does not get a menu entry.
    EXPECT_FALSE(action("mnuTool4")->isVisible());

    restart();
    QString program;
    QStringList args;
    // The hook receives what would have been started, so no program has to exist or run.
    window->setStartHook([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
    });
    // The tools have the commands from 50 on, so 52 is the third. The quotes of the stored command
    // are taken off, leaving a path with a blank and no arguments.
    window->RunCommand(52);
    EXPECT_EQ(program, "/opt/My Tools/run it");
    EXPECT_TRUE(args.isEmpty());
    run<TdlgTool>("mnuOptionToolClick", [](TdlgTool& d) {
        EXPECT_EQ(d.edtToolName[2]->text(), "Run");
        EXPECT_EQ(d.edtToolCommand[1]->text(), "gedit %f");
        d.edtToolName[2]->setText("changed");
        d.btnCancel->click();
    });
    // Cancel leaves both the live record and the stored name as they were.
    EXPECT_EQ(window->settingsRecord().Tools[2].ToolName, "Run");
    EXPECT_EQ(stored(settings, "Tool", "ToolName3"), "Run");
}

TEST_F(CustomiseTest, AToolThatCannotStartSaysWhichAndWhy) {
    WriteFileAtomic(path("notes.txt"), "");
    // A folder usually has the execute permission too, so a look at the permission alone would
    // take it for a program.
    std::filesystem::create_directories(path("folder"));
    struct Case {
        std::string command, message;
    };
    // No command, a missing file, a file without execute permission, a folder, and a bare name
    // that is searched for in PATH. With no command there is no program to name, so the message
    // uses a general word.
    const Case cases[] = {
        {"", "ツールの起動|ツール を起動できません: 起動するプログラムが指定されていません"},
        {path("missing") + " %f",
         "ツールの起動|" + path("missing") + " を起動できません: ファイルが見つかりません"},
        {path("notes.txt"),
         "ツールの起動|" + path("notes.txt") + " を起動できません: 実行が許可されていません"},
        {path("folder"), "ツールの起動|" + path("folder") + " を起動できません: フォルダーです"},
        {"pcorn-no-such-program", "ツールの起動|pcorn-no-such-program を起動できません: PATH "
                                  "のフォルダーに見つかりません"},
    };
    // The position in the table is the tool's number less one, and the same n picks the command
    // below: tool 1 is 50, tool 5 is 54.
    for (int n = 1; n <= 5; ++n)
        settings.write("Tool", "ToolCommand" + std::to_string(n), cases[n - 1].command);
    TfrmMain& w = start();
    for (int n = 1; n <= 5; ++n) {
        // Cleared each time, so a tool that gives two messages or none is noticed.
        messages.clear();
        w.RunCommand(49 + n);
        EXPECT_EQ(messages, (std::vector<std::string>{cases[n - 1].message})) << n;
    }
}

TEST_F(CustomiseTest, PlaceholderAloneAsTheProgramRunsTheDocument) {
    const std::string file = path("run me.sh");
    WriteFileAtomic(file, "");
    // With the placeholder in the program's place, the path of the document becomes the program.
    // Its name has a blank and must still arrive as one piece.
    settings.write("Tool", "ToolCommand1", "%f --now");
    TfrmMain& w = start({QString::fromStdString(file)});
    QString program;
    QStringList args;
    w.setStartHook([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
    });
    w.RunCommand(50);
    EXPECT_EQ(program, QString::fromStdString(file));
    EXPECT_EQ(args, QStringList{"--now"});
}

TEST_F(CustomiseTest, AmpersandsInNamesShowAsThemselvesInTheMenus) {
    settings.write("UserTag", "UserTagName_1", "R&D");
    settings.write("UserTag", "UserTagCount", "1");
    settings.write("Tool", "ToolName1", "A&&B&");
    settings.write("Tool", "ToolCommand1", "run");
    TfrmMain& w = start();
    // Qt takes a single "&" as the mark of the mnemonic and shows "&&" as one, so those in a name
    // are doubled. The one before the number stays single, because there the mnemonic is meant.
    EXPECT_EQ(action("mnuHTML_UserTag1")->text(), "&1 R&&D");
    // Each "&" is doubled by itself: the pair becomes four and the last one two.
    EXPECT_EQ(action("mnuTool1")->text(), "&1 A&&&&B&&");
    EXPECT_EQ(w.linkPane()->popLinkTool(1)->text(), "&1 A&&&&B&&");
}

TEST_F(CustomiseTest, ToolsReplaceThePlaceholderInTheirArgumentsOnly) {
    // A program folder may hold "%f"; the document's path, blanks and all,
    // is one argument wherever "%f" stands, and an argument of placeholders
    // only is left out when there is no path.
    std::filesystem::create_directories(path("my site"));
    const std::string file = path("my site/a.htm");
    WriteFileAtomic(file, "<A HREF=\"b.htm\">b</A>\r\n");
    WriteFileAtomic(path("my site/b.htm"), "");
    settings.write("Tool", "ToolName1", "run");
    // "100%fast" contains the placeholder's two characters by chance and must stay as it is. The
    // arguments have it once alone and once inside a longer text.
    settings.write("Tool", "ToolCommand1", "\"/opt/100%fast/run\" %f --out=%f.txt");
    settings.write("Tool", "ToolName2", "edit");
    settings.write("Tool", "ToolCommand2", "edit %f \"%f\" -x");
    TfrmMain& w = start({QString::fromStdString(file)});
    QString program;
    QStringList args;
    w.setStartHook([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
    });
    const QString doc = QString::fromStdString(file);

    w.RunCommand(50);
    EXPECT_EQ(program, "/opt/100%fast/run");
    EXPECT_EQ(args, (QStringList{doc, "--out=" + doc + ".txt"}));
    w.RunCommand(51);
    EXPECT_EQ(program, "edit");
    // The path contains a blank, and the first placeholder stands without quotes. Both give one
    // argument, so the command is split before the path is put in.
    EXPECT_EQ(args, (QStringList{doc, doc, "-x"}));

    // On a link the placeholders go and the target is the last argument.
    const QModelIndex link = w.linkPane()->findNode("b.htm");
    ASSERT_TRUE(link.isValid());
    // The popup's tools work on the pane's current node, so the link is made current first.
    w.linkPane()->trvMain()->setCurrentIndex(link);
    w.linkPane()->popLinkTool(1)->trigger();
    EXPECT_EQ(program, "/opt/100%fast/run");
    // The bare placeholder disappears, the one inside "--out=%f.txt" is replaced by nothing, and
    // the link's target comes last as a full path, found from the document's folder.
    EXPECT_EQ(args, (QStringList{"--out=.txt", QString::fromStdString(path("my site/b.htm"))}));

    // A new document has no path: "%f" alone leaves no empty argument.
    w.RunCommand(1);
    w.RunCommand(51);
    EXPECT_EQ(program, "edit");
    EXPECT_EQ(args, (QStringList{"-x"}));
}

// ---------------------------------------------------------------------------
// Key assignment
// ---------------------------------------------------------------------------

TEST_F(CustomiseTest, KeyAssignmentEditsTheMapLiveAndOkWritesTheKeyFile) {
    TfrmMain& w = start();
    // A key code has the virtual key in its low byte and the modifiers above it: 0x4000 for Ctrl
    // and 0x8000 for Alt. So 0x0071 is F2 alone, 0x4053 is Ctrl+S, and 0xC070 is Alt+Ctrl+F1.
    w.keyMap().set(0x0071, 180); // F2: a command the list does not offer
    run<TdlgKey>("mnuOptionKeyClick", [&](TdlgKey& d) {
        EXPECT_EQ(d.windowTitle(), "キー割り当て");
        EXPECT_EQ(d.size(), QSize(480, 240));
        EXPECT_EQ(d.lstCommand->count(), 140);
        // One number for each line of the command list, so both must have the same length.
        EXPECT_EQ(d.CommandNumbers.size(), 140u);
        EXPECT_EQ(d.lstKey->count(), 12);
        EXPECT_EQ(d.lstKey->currentItem()->text(), "F1");
        EXPECT_EQ(d.lstCommand->currentItem()->text(), "ヘルプ");
        d.lstKey->setCurrentRow(1); // F2 with 180: the command line stays
        EXPECT_EQ(d.lstCommand->currentItem()->text(), "ヘルプ");
        // A click on the line that is already selected assigns it too.
        QListWidgetItem* help = d.lstCommand->currentItem();
        // Selecting a line that is already selected changes no row, so the assignment here has to
        // come from the click itself.
        QTest::mouseClick(d.lstCommand->viewport(), Qt::LeftButton, {},
                          d.lstCommand->visualItemRect(help).center());
        EXPECT_EQ(w.keyMap()[0x0071], 60);
        d.lstCommand->setCurrentRow(1); // 新規作成
        // The map changes as soon as a line is selected, before OK; Cancel therefore has to put
        // the old map back.
        EXPECT_EQ(w.keyMap()[0x0071], 1);

        d.chkCtrl->click();
        // Without modifiers the list has the twelve function keys; with Ctrl more keys join them,
        // and the selection goes back to the first line.
        EXPECT_EQ(d.lstKey->count(), 51);
        EXPECT_EQ(d.lstKey->currentItem()->text(), "Ctrl+F1");
        // The letters follow the twelve function keys, and S is the 19th letter, at index 18 from
        // A.
        d.lstKey->setCurrentRow(12 + 18); // Ctrl+S
        EXPECT_EQ(d.lstKey->currentItem()->text(), "Ctrl+S");
        EXPECT_EQ(d.lstCommand->currentItem()->text(), "上書き保存");
        d.lstCommand->setCurrentRow(0); // (なし)
        EXPECT_EQ(w.keyMap()[0x4053], 0);

        d.chkAlt->click();
        EXPECT_EQ(d.lstKey->item(0)->text(), "Alt+Ctrl+F1");
        // CommandLineOf gives the list's line for a command number, since the lines are not
        // numbered by command.
        d.lstCommand->setCurrentRow(CommandLineOf(28));
        EXPECT_EQ(w.keyMap()[0xC070], 28);
        d.btnOK->click();
    });
    EXPECT_EQ(w.functionKey(2)->text(), "新規作成"); // the bar shows the new assignment
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path("PCORN.KEY"), bytes).ok);
    // The file has exactly the records of the live map, with nothing added around them.
    EXPECT_EQ(bytes, w.keyMap().Records());

    restart();
    EXPECT_EQ(window->keyMap()[0x0071], 1);
    EXPECT_EQ(window->keyMap()[0xC070], 28);
    EXPECT_EQ(window->keyMap()[0x4053], 0); // a cleared default stays cleared
    run<TdlgKey>("mnuOptionKeyClick", [](TdlgKey& d) {
        EXPECT_FALSE(d.chkCtrl->isChecked()); // each opening starts without modifiers
        d.lstKey->setCurrentRow(1);
        EXPECT_EQ(d.lstCommand->currentItem()->text(), "新規作成");
        d.btnCancel->click();
    });
}

TEST_F(CustomiseTest, KeyAssignmentCancelRestoresTheMapEvenAfterReset) {
    TfrmMain& w = start();
    // Set before the dialog opens, so Cancel has to bring back this value and not the default,
    // which is 0 for F2.
    w.keyMap().set(0x0071, 1);
    const KeyMap before = w.keyMap();
    run<TdlgKey>("mnuOptionKeyClick", [&](TdlgKey& d) {
        d.lstKey->setCurrentRow(2);
        d.lstCommand->setCurrentRow(CommandLineOf(26));
        EXPECT_EQ(w.keyMap()[0x0072], 26);
        // The first press is answered with No and keeps the edit. The second resets the whole map,
        // including the F2 entry that was there before the dialog opened.
        answers = {IDNO, IDYES};
        d.btnDefault->click();
        EXPECT_EQ(w.keyMap()[0x0072], 26);
        d.btnDefault->click();
        EXPECT_EQ(w.keyMap()[0x0071], 0);
        EXPECT_EQ(w.keyMap()[0x0072], 0);
        d.btnCancel->click();
    });
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "キー割り当ての初期化|キー割り当てを初期値に戻してもいいですか？",
                            "キー割り当ての初期化|キー割り当てを初期値に戻してもいいですか？"}));
    EXPECT_EQ(w.keyMap(), before);
    // Only the map in memory was changed, so no key file has appeared.
    EXPECT_FALSE(FileExists(path("PCORN.KEY")));
}

TEST_F(CustomiseTest, KeyListIsWrittenToTheUsersFolderAndTheUserIsTold) {
    start();
    run<TdlgKey>("mnuOptionKeyClick", [&](TdlgKey& d) {
        // Declined at the question: no file is written and no second message follows.
        answers = {IDCANCEL};
        d.btnKeyList->click();
        EXPECT_FALSE(FileExists(path("KEY.TXT")));
        // The first OK answers the question and the second closes the notice that names the file
        // written.
        answers = {IDOK, IDOK};
        d.btnKeyList->click();
        EXPECT_TRUE(d.isVisible()); // writing the list does not close the dialog
        d.btnCancel->click();
    });
    const std::string question = "一覧表作成|キー割り当ての一覧を KEY.TXT に出力します。";
    EXPECT_EQ(messages, (std::vector<std::string>{question, question,
                                                  "一覧表作成|キー割り当ての一覧を " +
                                                      path("KEY.TXT") + " に出力しました。"}));
    std::string list, fixture;
    ASSERT_TRUE(ReadFileBytes(path("KEY.TXT"), list).ok);
    ASSERT_TRUE(ReadFileBytes(testData("default_KEY.TXT"), fixture).ok);
    // Nothing was reassigned, so the list must match the default one byte for byte.
    EXPECT_EQ(list, fixture);
}

TEST_F(CustomiseTest, AKeyFileThatCannotBeWrittenIsReportedAndTheMapKept) {
    TfrmMain& w = start();
    // The user's folder cannot be made: a file stands in its place.
    WriteFileAtomic(path("blocked"), "file");
    // Set after the window has started, so the start is not affected and the writes below go to
    // the blocked folder. A folder cannot be created beneath an ordinary file, whatever the user's
    // permissions are.
    qputenv("PCORN_HOME", (home.path() + "/blocked/folder").toUtf8());
    run<TdlgKey>("mnuOptionKeyClick", [this](TdlgKey& d) {
        d.lstCommand->setCurrentRow(1); // F1: 新規作成
        answers = {IDOK, IDOK};
        d.btnKeyList->click();
        d.btnOK->click();
    });
    ASSERT_EQ(messages.size(), 3u);
    const std::string folder = home.path().toStdString() + "/blocked/folder/";
    // rfind with position 0 tests for the beginning of the text. The reason behind the colon comes
    // from the system, so it is not compared.
    EXPECT_EQ(messages[1].rfind("一覧表作成|" + folder + "KEY.TXT に保存できません: ", 0), 0u)
        << messages[1];
    EXPECT_EQ(messages[2].rfind("キー割り当て|" + folder + "PCORN.KEY に保存できません: ", 0), 0u)
        << messages[2];
    // The assignment stays in use in the running program even though it could not be saved.
    EXPECT_EQ(w.keyMap()[0x0070], 1);
}

TEST(KeyNamesAndKeys, SymbolNamesAreTheKeysThatTheKeyboardGives) {
    // A symbol that names a key stands for the code that key's press gives;
    // the dialog's shifted symbols name no key.
    for (int vk = 0x08; vk <= 0xFF; ++vk) {
        std::string name = VirtualKeyName(vk);
        // Letters and digits, and names longer than one character, are left out; the rest are the
        // symbol keys. isalnum needs the cast, since a negative char is not a valid argument.
        if (name.size() != 1 || std::isalnum(static_cast<unsigned char>(name[0]))) continue;
        // "^" written before a name stands for Ctrl, so it never reads back
        // as the key of its own.
        if (name == "^") continue;
        // Qt numbers the keys of ASCII symbols by their character codes, so the name's character
        // can serve as the key.
        EXPECT_EQ(VirtualKeyFromQtKey(name[0], Qt::NoModifier, 0), KeyCodeFromName(name)) << name;
    }
    // The "-" stands right behind the "+" that joins the parts, and must still be read as the
    // key's name.
    EXPECT_EQ(KeyCodeFromName("Ctrl+-"), 0x4000 | VirtualKeyFromQtKey(Qt::Key_Minus, {}, 0));
    EXPECT_EQ(KeyCodeFromName("Ctrl+/"), 0x4000 | VirtualKeyFromQtKey(Qt::Key_Slash, {}, 0));
}

TEST(KeyNamesAndKeys, TheDialogsSymbolLinesNameTheKeysOfTheActiveLayout) {
    // The symbol keys of three layouts as the X server lists them (plain,
    // shifted). A dialog line stands for the key that bears its symbol
    // unshifted, and for nothing when no key does, so an assignment made on
    // it is the one the key's press runs.
    struct Layout {
        const char* name;
        std::vector<KeySymbols> keys;
    };
    // One entry for each symbol key, in a fixed order. The first layout has "\" on two keys, and
    // the last has a key with 0 in the unshifted place, which therefore matches no line.
    const Layout layouts[] = {
        {"jp",
         {{U'-', U'='},
          {U'^', U'~'},
          {U'\\', U'|'},
          {U'@', U'`'},
          {U'[', U'{'},
          {U';', U'+'},
          {U':', U'*'},
          {U']', U'}'},
          {U',', U'<'},
          {U'.', U'>'},
          {U'/', U'?'},
          {U'\\', U'_'}}},
        {"us",
         {{U'-', U'_'},
          {U'=', U'+'},
          {U'[', U'{'},
          {U']', U'}'},
          {U';', U':'},
          {U'\'', U'"'},
          {U'`', U'~'},
          {U'\\', U'|'},
          {U',', U'<'},
          {U'.', U'>'},
          {U'/', U'?'}}},
        {"de",
         {{U'\u00DF', U'?'},
          {U'+', U'*'},
          {U'#', U'\''},
          {U',', U';'},
          {U'.', U':'},
          {U'-', U'_'},
          {U'<', U'>'},
          {0, U'\u00B0'}}},
    };
    for (const Layout& layout : layouts) {
        const SymbolKeyNames names = SymbolKeyNamesOf(layout.keys);
        for (const std::string& line : KeyDialogKeyNames(false, true, false)) {
            // Takes off the "Ctrl+" in front, five characters, and leaves the bare symbol.
            const std::string symbol = line.substr(5);
            if (symbol.size() != 1 || std::isalnum(static_cast<unsigned char>(symbol[0]))) continue;
            // Stays 0 when no key has the symbol unshifted, which is also what an unknown name
            // gives. Of two keys with the same symbol the first one counts, so the second "\" of
            // the first layout is passed over.
            int pressed = 0;
            for (const KeySymbols& key : layout.keys)
                if (key.plain == static_cast<char32_t>(symbol[0]) && pressed == 0)
                    pressed = 0x4000 | VirtualKeyFromQtKey(symbol[0], Qt::ControlModifier, 0, key);
            EXPECT_EQ(KeyCodeFromName(line, names), pressed) << layout.name << " " << line;
        }
    }
    // The JIS layout read from the server names its keys as the names used
    // where no layout can be read, also with the ISO key that X lists for
    // it (which a JIS keyboard lacks): the ro key names 0xE2.
    EXPECT_EQ(SymbolKeyNamesOf(layouts[0].keys), JisSymbolKeyNames());
    std::vector<KeySymbols> jpWithIsoKey = layouts[0].keys;
    // Placed in front, so the added key comes before the one that 0xE2 belongs to and must not
    // take the name from it.
    jpWithIsoKey.insert(jpWithIsoKey.begin(), {U'<', U'>'});
    EXPECT_EQ(SymbolKeyNamesOf(jpWithIsoKey), JisSymbolKeyNames());
    const SymbolKeyNames us = SymbolKeyNamesOf(layouts[1].keys);
    // The same code has another name in each layout: 0xBB is "=" here and "+" in the German one.
    // 0xE2 has no name here because this layout lacks that key, while the German one has "<" on
    // it.
    EXPECT_EQ(KeyCodeName(0x40BB, us), "Ctrl+=");
    EXPECT_EQ(KeyCodeName(0x40DE, us), "Ctrl+'");
    EXPECT_EQ(KeyCodeName(0x40E2, us), "");
    const SymbolKeyNames de = SymbolKeyNamesOf(layouts[2].keys);
    EXPECT_EQ(KeyCodeName(0x40BB, de), "Ctrl++");
    EXPECT_EQ(KeyCodeName(0x40E2, de), "Ctrl+<");
    // Where the layout cannot be read, the JIS names stand.
    if (QGuiApplication::platformName() == "offscreen") {
        EXPECT_EQ(LayoutSymbolKeyNames(), JisSymbolKeyNames());
    }
}

} // namespace
