// The site tools' windows: the site link check (401) and the site find
// (402) run from their commands, list their rows while the main window
// stays usable, open a page at a row on a double click, and stop on ｷｬﾝｾﾙ.
#include "MainWindowFixture.h"

#include "site/SiteJob.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"
#include "ui/TfrmSiteCheck.h"
#include "ui/TfrmSiteFind.h"
#include "ui/dialogs/TdlgSiteCheck.h"
#include "ui/dialogs/TdlgSiteFind.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>

namespace {

const std::string kHyo = "\x95\x5C"; // 表 (second byte "\")
const std::string kTsu = "\x83\x63"; // ツ (second byte "c")
const std::string kI = "\x83\x43";   // イ (second byte "C")

class SiteToolsTest : public MainWindowTest {
protected:
    std::string site(const std::string& relative = {}) const {
        return path("site") + (relative.empty() ? "" : "/" + relative);
    }
    void page(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(site(relative)).parent_path());
        std::ofstream(site(relative), std::ios::binary) << bytes;
    }
    // Lets the window's timer take the rows until the job has ended.
    static void waitUntilDone(SiteResultWindow& w) {
        QElapsedTimer clock;
        clock.start();
        while (w.running() && clock.elapsed() < 10000)
            QTest::qWait(20);
        ASSERT_FALSE(w.running()) << "the job did not end";
    }
    // A double click on a row as the mouse sends it: press, release,
    // double click, release.
    static void doubleClick(SiteResultWindow& w, int row) {
        QTreeView* view = w.lstResult;
        QPointF at = view->visualRect(view->model()->index(row, 0)).center();
        QPointF global = view->viewport()->mapToGlobal(at);
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
};

// Both tools stand in their menus and run from them.
TEST_F(SiteToolsTest, ToolsStandInTheEditAndToolMenus) {
    TfrmMain& w = start();
    for (auto [menu, item] : {std::pair{"mnuEdit", "mnuSiteFind"}, {"mnuTool", "mnuSiteCheck"}}) {
        QAction* action = w.menus().actions[item];
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(w.menus().menus[menu]->actions().contains(action)) << item;
        EXPECT_TRUE(action->isVisible() && action->isEnabled()) << item;
    }
}

TEST_F(SiteToolsTest, LinkCheckListsBrokenLinksAndOpensThePageAtOne) {
    page("index.htm", "<html>\r\n<a href=\"sub/" + kHyo +
                          ".htm\">ok</a>\r\n"
                          "<p>" +
                          kTsu + "<a href=\"gone.htm\">x</a>\r\n<a href=\"#nowhere\">y</a>\r\n");
    page("sub/表.htm", "<a href=\"../index.htm#top\"><img src=\"pic.gif\">\r\n");
    TfrmMain& w = start();

    // The command asks for the folder first, the document's folder offered.
    QTimer::singleShot(0, &w, [&] {
        auto* dialog = w.findChild<TdlgSiteCheck*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->edtFolder->text().isEmpty());
        dialog->edtFolder->setText(QString::fromStdString(site()));
        dialog->btnOK->click();
    });
    w.RunCommand(401);
    TfrmSiteCheck* check = w.siteCheckWindow();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    waitUntilDone(*check);

    ASSERT_EQ(check->rowCount(), 3);
    EXPECT_EQ(check->rowsAsText(), "index.htm\t3\tgone.htm\tファイルがありません\n"
                                   "index.htm\t4\t#nowhere\tマーカーがありません\n"
                                   "sub/表.htm\t1\tpic.gif\tファイルがありません\n");
    EXPECT_TRUE(check->lblStatus->text().startsWith("完了: 2 ページ"));
    EXPECT_FALSE(check->btnCancel->isEnabled());
    check->btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), check->rowsAsText());

    // A double click opens the page with the link selected.
    doubleClick(*check, 0);
    EXPECT_EQ(w.CurrentFileName(), site("index.htm"));
    EXPECT_EQ(w.editor()->selectedText(), "gone.htm");

    // With the document changed, the question of opening comes first; No
    // keeps the document as it is.
    type("z");
    answers.push_back(pcorn::IDCANCEL);
    doubleClick(*check, 2);
    EXPECT_EQ(w.CurrentFileName(), site("index.htm"));
    EXPECT_EQ(messages.back(), "開く|テキストは更新されています。保存しますか？");
}

TEST_F(SiteToolsTest, FindListsLinesWithMatchesInTheirOwnCodesAndOpensAtOne) {
    // Shift-JIS: ツ holds the byte of "c", which is no match for "イ" nor "C".
    page("a.htm", "<p>" + kTsu + "c</p>\r\n<p>x" + kI + "C</p>\r\n");
    // EUC: イ (0xA5A4) on line 2.
    page("b.html", "<p>\r\n\xA5\xA4"
                   "c\r\n");
    page("c.txt", kI + "c");
    TfrmMain& w = start();

    QTimer::singleShot(0, &w, [&] {
        auto* dialog = w.findChild<TdlgSiteFind*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->btnOK->isEnabled()); // no word yet
        EXPECT_EQ(dialog->edtPattern->text(), "*.htm;*.html");
        dialog->edtWord->setText(fromSjis(kI + "c"));
        dialog->edtFolder->setText(QString::fromStdString(site()));
        dialog->btnOK->click();
    });
    w.RunCommand(402);
    TfrmSiteFind* find = w.siteFindWindow();
    ASSERT_NE(find, nullptr);
    waitUntilDone(*find);

    ASSERT_EQ(find->rowCount(), 2);
    EXPECT_EQ(find->rowsAsText(), "a.htm\t2\t<p>xイC</p>\nb.html\t2\tイc\n");
    // "<p>x" then イC marked (UTF-16 places in the text shown).
    EXPECT_EQ(find->marksOf(0), (std::vector<std::pair<int, int>>{{4, 2}}));

    doubleClick(*find, 0);
    EXPECT_EQ(w.CurrentFileName(), site("a.htm"));
    EXPECT_EQ(w.editor()->selectedText(), kI + "C");
}

TEST_F(SiteToolsTest, CancelStopsTheFind) {
    for (int i = 0; i < 400; ++i)
        page("p" + std::to_string(i) + ".htm", "word\r\n");
    TfrmMain& w = start();
    w.startSiteFind("word", QString::fromStdString(site()), "*.htm");
    TfrmSiteFind* find = w.siteFindWindow();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->btnCancel->isEnabled());
    find->btnCancel->click();
    waitUntilDone(*find);
    EXPECT_TRUE(find->lblStatus->text().startsWith("中止しました"));
    EXPECT_LT(find->rowCount(), 400);

    // The window runs again after a stop.
    w.startSiteFind("word", QString::fromStdString(site()), "p1?.htm");
    waitUntilDone(*find);
    EXPECT_EQ(find->rowCount(), 10);
}

} // namespace
