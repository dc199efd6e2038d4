// The formatting, link, image and object dialogs driven through their
// commands in a real main window.
#include "MainWindowFixture.h"

#include "dialogs/FormatElements.h"
#include "platform/SimpleComboBox.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgBody.h"
#include "ui/dialogs/TdlgFontSize.h"
#include "ui/dialogs/TdlgHeader.h"
#include "ui/dialogs/TdlgImage.h"
#include "ui/dialogs/TdlgJavaApp.h"
#include "ui/dialogs/TdlgLine.h"
#include "ui/dialogs/TdlgLink.h"
#include "ui/dialogs/TdlgLinkMarker.h"
#include "ui/dialogs/TdlgMarquee.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Writes a file of the test's program folder, making its folders first.
void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // mkpath succeeds when the folder is already there, so several files can be written into one
    // folder in turn.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    // The qualified name is needed because the bare name means this helper. ASSERT_TRUE returns
    // from the helper alone: after a failed write the test is marked failed but its next lines
    // still run.
    ASSERT_TRUE(pcorn::WriteFileAtomic(path, bytes).ok) << path;
}

// Runs the menu command `item` while act works on the modal dialog of type
// Dialog once it is shown. A dialog still open after five seconds is closed
// and the test fails instead of hanging.
template <class Dialog>
void RunWith(TfrmMain& w, const char* item, std::function<void(Dialog&)> act) {
    bool acted = false;
    // The timer is queued before the command is triggered because a modal dialog holds trigger()
    // until it closes. The zero delay makes it fire inside the dialog's own event loop, when the
    // dialog is already visible.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(top); d && d->isVisible()) {
                // Set before act runs, so an ASSERT that leaves act early is not also reported as
                // a dialog that was never shown. Such an early return leaves the dialog open, and
                // the guard below then closes it.
                acted = true;
                act(*d);
                return;
            }
    });
    // The guard looks for a QDialog of whatever type, so it also ends the wait when the command
    // opened a dialog other than the one expected. It is a local object: leaving this function
    // stops it, and it cannot close the dialog of a later call.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
    });
    guard.start(5000);
    // Returns when the dialog is closed, so callers can check the editor's text directly after
    // RunWith.
    w.menus().actions[item]->trigger();
    EXPECT_TRUE(acted) << item << ": no dialog was shown";
}

// The key goes to the focused widget, as a real key press would. If that widget ignores it, Qt
// passes it up through the parents to the dialog, which rejects itself. With no focused widget the
// dialog gets it directly.
void PressEsc(QWidget& dialog) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.focusWidget() ? dialog.focusWidget() : &dialog, &esc);
}

// The ways to leave a dialog without OK.
const std::function<void(QDialog&, QPushButton*)> kCancellers[] = {
    [](QDialog&, QPushButton* cancel) { cancel->click(); },
    [](QDialog& d, QPushButton*) { PressEsc(d); },
    [](QDialog& d, QPushButton*) { d.close(); }, // the close box
};

// A GIF header: "GIF89a", width 344, height 258.
const std::string kGif("GIF89a\x58\x01\x02\x01\xF7\x00\x00", 13);

TEST_F(MainWindowTest, HeadingDialogInsertsOnOkOnlyAndResetsItsAlignment) {
    TfrmMain& w = start();
    w.editor()->setText("Title");
    w.editor()->setSelection(0, 5);
    RunWith<TdlgHeader>(w, "mnuHTML_Header", [](TdlgHeader& d) {
        EXPECT_TRUE(d.opt[2]->isChecked()); // level 3 at the first use
        EXPECT_EQ(d.focusWidget(), d.opt[2]);
        EXPECT_TRUE(d.btnOK->isDefault());
        // The index is one less than the heading level: opt[1] gives H2 and opt[4] gives H5.
        d.opt[1]->setChecked(true);
        d.optRight->setChecked(true);
        // Enter in the dialog presses OK.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // setChecked does not move the focus, so Enter arrives at the level 3 button while level 2
        // is the one checked. The H2 below shows that the checked state decides, not the focus.
        QApplication::sendEvent(d.focusWidget(), &enter);
    });
    EXPECT_EQ(w.editor()->text(), "<H2 ALIGN=\"right\">Title</H2>");
    EXPECT_EQ(w.tagMemory().LastFrontTag, "<H2 ALIGN=\"right\">");

    // However it was closed, the next use shows the level left last and
    // the alignment back at left.
    int level = 1;
    // With three ways to cancel, the rounds expect opt[1], opt[2] and opt[3] and leave opt[2],
    // opt[3] and opt[4] checked. The last use therefore finds opt[4] and writes H5. Another entry
    // in kCancellers would move that index.
    for (const auto& cancel : kCancellers) {
        RunWith<TdlgHeader>(w, "mnuHTML_Header", [&](TdlgHeader& d) {
            EXPECT_TRUE(d.opt[level]->isChecked());
            EXPECT_TRUE(d.optLeft->isChecked());
            // Centre is chosen so that the next round's check of optLeft proves a reset and not
            // merely an untouched default.
            d.optCenter->setChecked(true);
            d.opt[++level]->setChecked(true);
            cancel(d, d.btnCancel);
        });
        EXPECT_EQ(w.editor()->text(), "<H2 ALIGN=\"right\">Title</H2>");
    }
    RunWith<TdlgHeader>(w, "mnuHTML_Header", [](TdlgHeader& d) {
        EXPECT_TRUE(d.opt[4]->isChecked());
        d.btnOK->click();
    });
    // After the first insertion nothing is selected and the caret is behind the heading, so the
    // new element is empty and follows it. Left alignment writes no ALIGN attribute.
    EXPECT_EQ(w.editor()->text(), "<H2 ALIGN=\"right\">Title</H2><H5></H5>");
}

TEST_F(MainWindowTest, ImageDialogInsertsAfterTheSelectionWithTheNameAsChosen) {
    WriteFileAtomic(path("site/index.htm"), "Logo");
    WriteFileAtomic(path("site/img/Logo.GIF"), kGif);
    // The window is started on a saved page because the chosen image is written relative to that
    // page's folder: site/img/Logo.GIF seen from site/index.htm becomes img/Logo.GIF, with the
    // capitals of the name kept.
    TfrmMain& w = start({QString::fromStdString(path("site/index.htm"))});
    ASSERT_EQ(w.CurrentFileName(), path("site/index.htm"));
    w.editor()->setText("Logo");
    w.editor()->setSelection(0, 4);
    // Answers are queued before the dialog runs; the browse button's file chooser takes the next
    // one instead of waiting for a user.
    dialogAnswers.push_back(QString::fromStdString(path("site/img/Logo.GIF")));
    RunWith<TdlgImage>(w, "mnuHTML_Image", [](TdlgImage& d) {
        EXPECT_EQ(d.focusWidget(), d.cmbImage);
        d.btnImage->click();
        EXPECT_EQ(d.cmbImage->currentText(), "img/Logo.GIF");
        // GIF stores its sizes low byte first: 58 01 is 0x0158 = 344 and 02 01 is 0x0102 = 258.
        EXPECT_EQ(d.edtImageWidth->text(), "344");
        EXPECT_EQ(d.edtImageHeight->text(), "258");
        d.edtAltText->setText("ロゴ");
        d.optAlignMiddle->setChecked(true);
        d.btnOK->click();
    });
    // The editor holds Shift-JIS bytes, so the expected text is converted before comparing. An
    // image has no closing tag: the selected word stays and the tag goes behind it. BORDER, left
    // empty, is not written.
    EXPECT_EQ(w.editor()->text(), utf8ToSjis("Logo<IMG SRC=\"img/Logo.GIF\" ALT=\"ロゴ\" "
                                             "ALIGN=\"middle\" WIDTH=\"344\" HEIGHT=\"258\">"));
    EXPECT_EQ(w.tagMemory().LastFrontTag, "");

    // Every field but the name starts empty again; the name heads the list.
    for (const auto& cancel : kCancellers) {
        // The border is filled in and then cancelled in each round. The check after the loop looks
        // for BORDER in the page, which would appear if one of the ways to cancel inserted the
        // tag.
        RunWith<TdlgImage>(w, "mnuHTML_Image", [&](TdlgImage& d) {
            EXPECT_EQ(d.cmbImage->currentText(), "img/Logo.GIF");
            EXPECT_EQ(d.cmbImage->itemText(0), "img/Logo.GIF");
            EXPECT_EQ(d.edtImageWidth->text(), "");
            EXPECT_EQ(d.edtAltText->text(), "");
            EXPECT_TRUE(d.optAlignNon->isChecked());
            d.edtBorder->setText("1");
            cancel(d, d.btnCancel);
        });
    }
    EXPECT_EQ(w.editor()->text().find("BORDER"), std::string::npos);
}

TEST_F(MainWindowTest, ImageHistoryArrowKeysStartAtTheNameShown) {
    TfrmMain& w = start();
    // Each OK puts its name at the head of the history, so the list ends up as d, c, b, a.
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"})
        RunWith<TdlgImage>(w, "mnuHTML_Image", [&](TdlgImage& d) {
            d.cmbImage->setEditText(name);
            d.btnOK->click();
        });
    RunWith<TdlgImage>(w, "mnuHTML_Image", [](TdlgImage& d) {
        EXPECT_EQ(d.cmbImage->currentText(), "d.gif");
        QTest::keyClick(d.cmbImage, Qt::Key_Up); // already the newest
        EXPECT_EQ(d.cmbImage->currentText(), "d.gif");
        // The first Down must give c.gif. If the list had no current row when the dialog opened,
        // Down would land on row 0 and show d.gif again.
        QTest::keyClick(d.cmbImage, Qt::Key_Down);
        EXPECT_EQ(d.cmbImage->currentText(), "c.gif");
        QTest::keyClick(d.cmbImage, Qt::Key_Down);
        EXPECT_EQ(d.cmbImage->currentText(), "b.gif");
        d.btnCancel->click();
    });
}

TEST_F(MainWindowTest, ImageDialogWithoutAFileNameWarnsAndStaysOpen) {
    TfrmMain& w = start();
    w.editor()->setText("");
    RunWith<TdlgImage>(w, "mnuHTML_Image", [&](TdlgImage& d) {
        d.cmbImage->setEditText("");
        d.edtAltText->setText("kept");
        // The warning is recorded in messages and does not wait for an answer, so the checks below
        // run while the image dialog is still open.
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());
        // ASSERT and not EXPECT, because the next line reads messages[0]. An entry is the caption,
        // a bar and the text.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "イメージ|画像ファイルを指定してください");
        EXPECT_EQ(d.edtAltText->text(), "kept");
        d.cmbImage->setEditText("Pics/A.png");
        // The second OK has a name and closes the dialog; without it the guard in RunWith would
        // have to end the test.
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<IMG SRC=\"Pics/A.png\" ALT=\"kept\">");
}

TEST_F(MainWindowTest, ImageBrowseReadsTheSizeBySignatureAndReportsAFileWithout) {
    // A PNG of 640 x 480 named ".jpg"; a page and a cut GIF named ".gif".
    WriteFileAtomic(path("photo.jpg"), std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x02\x80"
                                                   "\0\0\x01\xE0\x08\x02\0\0\0",
                                                   29));
    WriteFileAtomic(path("page.gif"), "<HTML>");
    WriteFileAtomic(path("short.gif"), "GIF89a");
    TfrmMain& w = start();
    // One answer for each press of the browse button, in this order; the empty string stands for a
    // cancelled chooser.
    dialogAnswers = {QString::fromStdString(path("photo.jpg")),
                     QString::fromStdString(path("page.gif")),
                     QString::fromStdString(path("short.gif")), QString()};
    RunWith<TdlgImage>(w, "mnuHTML_Image", [&](TdlgImage& d) {
        d.btnImage->click(); // its header tells the size, not its name
        // Never saved: the whole path.
        EXPECT_EQ(d.cmbImage->currentText(), QString::fromStdString(path("photo.jpg")));
        // PNG stores its sizes high byte first: 00 00 02 80 is 640 and 00 00 01 E0 is 480.
        EXPECT_EQ(d.edtImageWidth->text(), "640");
        EXPECT_EQ(d.edtImageHeight->text(), "480");
        EXPECT_TRUE(messages.empty());
        // Values that none of the files contain, so the later checks can tell a size left alone
        // from one read again or cleared.
        d.edtImageWidth->setText("10");
        d.edtImageHeight->setText("20");
        d.btnImage->click(); // no image: said, name set, size kept, still open
        d.btnImage->click(); // too short: the same
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], "イメージ|" + path("page.gif") +
                                   " の画像サイズを読み込めません: GIF、PNG、JPEG、WebP "
                                   "のいずれの画像でもありません");
        // rfind with position 0 tests for a prefix: the caption and the path are fixed here, while
        // the reason given for a cut file is left open.
        EXPECT_EQ(messages[1].rfind("イメージ|" + path("short.gif") + " ", 0), 0u) << messages[1];
        EXPECT_EQ(d.cmbImage->currentText(), QString::fromStdString(path("short.gif")));
        EXPECT_EQ(d.edtImageWidth->text(), "10");
        EXPECT_EQ(d.edtImageHeight->text(), "20");
        EXPECT_TRUE(d.isVisible());
        d.btnImage->click(); // cancelled: nothing changes
        EXPECT_EQ(d.cmbImage->currentText(), QString::fromStdString(path("short.gif")));
        d.btnCancel->click();
    });
    // The cancelled chooser counts too: four presses, four choosers.
    EXPECT_EQ(dialogs.size(), 4u);
}

TEST_F(MainWindowTest, ColourDialogStartsOnTheColourChosenLastForEveryCaller) {
    TfrmMain& w = start();
    std::vector<QColor> shownWith;
    std::deque<std::optional<QColor>> colourAnswers = {QColor(0x12, 0x34, 0x56), std::nullopt,
                                                       QColor(255, 0, 0)};
    // The hook stands in for the colour chooser. It records the colour the chooser would start on
    // and gives the next answer, where nullopt means cancelled. The three answers serve two
    // presses in the font dialog and one palette command.
    w.sharedDialogs().setColorHook([&](const QColor& initial) {
        shownWith.push_back(initial);
        auto answer = colourAnswers.front();
        colourAnswers.pop_front();
        return answer;
    });
    w.editor()->setText("");
    RunWith<TdlgFontSize>(w, "mnuHTML_FontSize", [](TdlgFontSize& d) {
        EXPECT_EQ(d.focusWidget(), d.edtFontColor);
        d.btnFontColor->click();
        EXPECT_EQ(d.edtFontColor->text(), "123456");
        d.btnFontColor->click(); // cancelled: the edit is left alone
        EXPECT_EQ(d.edtFontColor->text(), "123456");
        d.btnOK->click();
    });
    // The edit holds six hex digits without a "#"; the sign is added when the tag is written.
    EXPECT_EQ(w.editor()->text(), "<FONT COLOR=\"#123456\"></FONT>");
    w.editor()->setText("x");
    w.editor()->setSelection(0, 1);
    // The palette command replaces the selected "x" with the colour instead of wrapping it in a
    // tag.
    w.menus().actions["mnuColorPallet"]->trigger();
    EXPECT_EQ(w.editor()->text(), "#FF0000");
    // The first starting colour is not checked, since no colour had been chosen yet. The third
    // shows that the dialog and the palette command share one remembered colour.
    ASSERT_EQ(shownWith.size(), 3u);
    EXPECT_EQ(shownWith[1], QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(shownWith[2], QColor(0x12, 0x34, 0x56)); // the cancel chose nothing
}

TEST_F(MainWindowTest, FontDialogSizeButtonsFollowTheBoxAndTheFaceListIsInstalledFonts) {
    TfrmMain& w = start();
    w.editor()->setText("");
    RunWith<TdlgFontSize>(w, "mnuHTML_FontSize", [](TdlgFontSize& d) {
        EXPECT_FALSE(d.gbxFontSize->isEnabled());
        d.opt[6]->setChecked(true); // shown checked, but the box is clear
        std::vector<std::string> families;
        for (const QString& f : QFontDatabase::families())
            families.push_back(f.toStdString());
        // The expected number is worked out from the fonts of the machine running the test, so it
        // does not depend on which are installed.
        std::vector<std::string> listed = pcorn::ListedFontNames(families);
        ASSERT_EQ(d.cmbFontName->count(), int(listed.size()));
        for (int i = 0; i < d.cmbFontName->count(); ++i)
            EXPECT_FALSE(d.cmbFontName->itemText(i).startsWith('@'));
        // The face is typed as free text, so the result is the same whether or not this font is
        // installed.
        d.cmbFontName->setEditText("IPAGothic");
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<FONT FACE=\"IPAGothic\"></FONT>");
    w.editor()->setText("");
    RunWith<TdlgFontSize>(w, "mnuHTML_FontSize", [](TdlgFontSize& d) {
        EXPECT_EQ(d.cmbFontName->currentText(), "IPAGothic"); // kept
        // opt[6] is still checked from the first use, so ticking the box is enough to give SIZE 7.
        // The emptied face name drops the FACE attribute.
        d.chkFontSize->setChecked(true);
        EXPECT_TRUE(d.opt[6]->isEnabled());
        d.cmbFontName->setEditText("");
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<FONT SIZE=\"7\"></FONT>");
}

TEST_F(MainWindowTest, LinkDialogsKeepTheRunsHistoryAndOfferTheDocumentsMarkers) {
    WriteFileAtomic(path("site/index.htm"), "");
    WriteFileAtomic(path("site/docs/b.htm"), "");
    TfrmMain& w = start({QString::fromStdString(path("site/index.htm"))});
    w.editor()->setText("go");
    w.editor()->setSelection(0, 2);
    dialogAnswers.push_back(QString::fromStdString(path("site/docs/b.htm")));
    RunWith<TdlgLink>(w, "mnuHTML_LinkURL", [](TdlgLink& d) {
        EXPECT_EQ(d.focusWidget(), d.cmbURL);
        EXPECT_EQ(d.cmbTarget->count(), 4);
        d.btnURL->click();
        EXPECT_EQ(d.cmbURL->currentText(), "docs/b.htm");
        d.cmbTarget->setEditText("_blank");
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<A HREF=\"docs/b.htm\" TARGET=\"_blank\">go</A>");
    RunWith<TdlgLink>(w, "mnuHTML_LinkURL", [](TdlgLink& d) {
        EXPECT_EQ(d.cmbURL->currentText(), ""); // both texts start empty
        EXPECT_EQ(d.cmbTarget->currentText(), "");
        d.btnOK->click(); // an empty address is still a link, and history
    });
    RunWith<TdlgLink>(w, "mnuHTML_LinkURL", [](TdlgLink& d) {
        // Newest first: the empty address accepted just before, then docs/b.htm.
        ASSERT_EQ(d.cmbURL->count(), 2);
        EXPECT_EQ(d.cmbURL->itemText(0), "");
        EXPECT_EQ(d.cmbURL->itemText(1), "docs/b.htm");
        d.btnCancel->click();
    });
    EXPECT_EQ(w.editor()->text(),
              "<A HREF=\"docs/b.htm\" TARGET=\"_blank\">go</A><A HREF=\"\"></A>");

    w.editor()->setText("<A NAME=\"top\"></A><a name=\"x\">\r\n<A NAME=\"end\">\r\n");
    w.editor()->setSelection(0, 0);
    RunWith<TdlgLinkMarker>(w, "mnuHTML_Jump", [](TdlgLinkMarker& d) {
        // The lower-case <a name="x"> in the text is not offered.
        EXPECT_EQ(d.cmbMarker->items(), (QStringList{"top", "end"}));
        EXPECT_EQ(d.focusWidget(), d.cmbMarker->edit);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // The first Down picks "top", the second "end".
        QApplication::sendEvent(d.cmbMarker->edit, &down);
        QApplication::sendEvent(d.cmbMarker->edit, &down);
        EXPECT_EQ(d.cmbMarker->text(), "end");
        d.btnOK->click();
    });
    // The link goes in at the caret, before the first marker. Its text is 19 characters long, and
    // the twentieth is the "<" of the marker that follows.
    EXPECT_EQ(w.editor()->text().substr(0, 20), "<A HREF=\"#end\"></A><");
    w.editor()->setText("");
    RunWith<TdlgLinkMarker>(w, "mnuHTML_Jump", [](TdlgLinkMarker& d) {
        EXPECT_TRUE(d.cmbMarker->items().isEmpty()); // rebuilt from the text
        EXPECT_EQ(d.cmbMarker->text(), "end");       // the name stays
        d.cmbMarker->setText("");
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<A HREF=\"#\"></A>");
}

// A marker name of hundreds of kilobytes is shown cut in its row (drawing
// it whole would lay it out at every paint), and picking it gives it whole.
TEST(SimpleComboBox, ALongNameIsShownCutAndPickedWhole) {
    pcorn::SimpleComboBox box;
    const QString longName = QString(300000, QChar(u'名'));
    // The emoji takes two UTF-16 units, at indexes 255 and 256, so a cut after 256 units would
    // split it.
    const QString cutAtPair =
        QString(255, QChar('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "z";
    box.setItems({"top", longName, cutAtPair});
    EXPECT_EQ(box.items(), (QStringList{"top", longName, cutAtPair}));
    EXPECT_EQ(box.list->item(0)->text(), "top");
    // A shortened row holds at most 256 units and then an ellipsis. The third row stops at 255 so
    // that no half of the emoji is left.
    EXPECT_EQ(box.list->item(1)->text(), QString(256, QChar(u'名')) + QChar(0x2026));
    EXPECT_EQ(box.list->item(2)->text(), QString(255, QChar('a')) + QChar(0x2026));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box.edit, &down);
    QApplication::sendEvent(box.edit, &down);
    EXPECT_EQ(box.text(), longName);
    // The click position is in the viewport's coordinates, the ones visualItemRect uses, so the
    // event goes to the viewport and not to the list.
    QTest::mouseClick(box.list->viewport(), Qt::LeftButton, {},
                      box.list->visualItemRect(box.list->item(2)).center());
    EXPECT_EQ(box.text(), cutAtPair);
}

TEST_F(MainWindowTest, AppletAndPluginShareOneDialog) {
    TfrmMain& w = start();
    w.editor()->setText("sel");
    w.editor()->setSelection(0, 3);
    RunWith<TdlgJavaApp>(w, "mnuHTML_JavaApplet", [](TdlgJavaApp& d) {
        EXPECT_EQ(d.windowTitle(), "Java アプレット");
        EXPECT_EQ(d.lblURL->text(), "アプレットファイル名(&N):");
        EXPECT_EQ(d.focusWidget(), d.edtApplet);
        d.edtApplet->setText("Clock.class");
        d.edtWidth->setText("100");
        d.btnOK->click();
    });
    // The applet encloses the selection, with a line break after its opening tag; the plug-in
    // below has no closing tag and is put in front of it.
    EXPECT_EQ(w.editor()->text(), "<APPLET CODE=\"Clock.class\" WIDTH=\"100\">\r\nsel</APPLET>");
    w.editor()->setText("sel");
    w.editor()->setSelection(0, 3);
    RunWith<TdlgJavaApp>(w, "mnuHTML_Plugin", [](TdlgJavaApp& d) {
        EXPECT_EQ(d.windowTitle(), "Plug-in");
        EXPECT_EQ(d.edtApplet->text(), ""); // emptied at every use
        d.edtApplet->setText("a.mid");
        d.btnOK->click();
    });
    EXPECT_EQ(w.editor()->text(), "<EMBED SRC=\"a.mid\">sel");
}

TEST_F(MainWindowTest, RuleMarqueeAndBodyDialogsResetWhatTheyReset) {
    TfrmMain& w = start();
    w.editor()->setText("w");
    w.editor()->setSelection(0, 1);
    RunWith<TdlgLine>(w, "mnuHTML_XLine", [](TdlgLine& d) {
        EXPECT_EQ(d.focusWidget(), d.edtSize);
        EXPECT_TRUE(d.optCenter->isChecked());
        d.edtWidth->setText("50%");
        d.chkNot3D->setChecked(true);
        d.btnOK->click();
    });
    // The rule follows the selected text, and centre, the default alignment, is not written.
    EXPECT_EQ(w.editor()->text(), "w<HR WIDTH=\"50%\" NOSHADE>");
    RunWith<TdlgLine>(w, "mnuHTML_XLine", [](TdlgLine& d) {
        EXPECT_EQ(d.edtWidth->text(), "50%");
        EXPECT_FALSE(d.chkNot3D->isChecked());
        d.btnCancel->click();
    });

    w.editor()->setText("");
    RunWith<TdlgMarquee>(w, "mnuHTML_Marquee", [](TdlgMarquee& d) {
        d.cmbBeha->setCurrentIndex(3);
        d.edtLoop->setText("3");
        d.btnOK->click();
    });
    // Index 3 of the behaviour list is "alternate". The next use goes back to index 0 but keeps
    // the loop count.
    EXPECT_EQ(w.editor()->text(), "<MARQUEE BEHAVIOR=\"alternate\" LOOP=\"3\"></MARQUEE>");
    RunWith<TdlgMarquee>(w, "mnuHTML_Marquee", [](TdlgMarquee& d) {
        EXPECT_EQ(d.cmbBeha->currentIndex(), 0);
        EXPECT_EQ(d.edtLoop->text(), "3");
        d.btnCancel->click();
    });

    WriteFileAtomic(path("bg.gif"), kGif);
    dialogAnswers.push_back(QString::fromStdString(path("bg.gif")));
    w.sharedDialogs().setColorHook([](const QColor&) { return QColor(0, 0, 0x80); });
    w.editor()->setText("");
    RunWith<TdlgBody>(w, "mnuHTML_Body", [](TdlgBody& d) {
        EXPECT_EQ(d.focusWidget(), d.edtImage);
        d.btnImage->click();
        d.btnLinkColor->click();
        d.chkNoScroll->setChecked(true);
        d.btnOK->click();
    });
    const std::string bg = path("bg.gif");
    // This page was never saved, so there is no folder to be relative to and the background keeps
    // its whole path.
    EXPECT_EQ(w.editor()->text(),
              "<BODY BACKGROUND=\"" + bg + "\" BGPROPERTIES=\"fixed\" LINK=\"#000080\"></BODY>");
    RunWith<TdlgBody>(w, "mnuHTML_Body", [](TdlgBody& d) {
        EXPECT_FALSE(d.chkNoScroll->isChecked());
        EXPECT_EQ(d.edtLinkColor->text(), "000080");
        d.btnCancel->click();
    });
}

TEST_F(MainWindowTest, DialogCommandsRelabelTheFunctionKeysExceptScrollingText) {
    TfrmMain& w = start();
    const QString plain = w.functionKey(1)->text();
    w.RelabelFunctionKeys(1);
    const QString shifted = w.functionKey(1)->text();
    // Without two different labels the comparisons below would prove nothing.
    ASSERT_NE(plain, shifted);
    // Queued before a command is triggered, for the same reason as in RunWith, but it rejects
    // whichever dialog is visible, so one helper serves the whole list of commands.
    auto cancelAny = [] {
        QTimer::singleShot(0, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->reject();
        });
    };
    w.sharedDialogs().setColorHook([](const QColor&) { return std::nullopt; });
    for (const char* item : {"mnuHTML_Header", "mnuHTML_XLine", "mnuHTML_FontSize", "mnuHTML_Body",
                             "mnuColorPallet", "mnuHTML_LinkURL", "mnuHTML_Jump", "mnuHTML_Image",
                             "mnuHTML_JavaApplet", "mnuHTML_Plugin"}) {
        // The shifted labels are put back before each command, so a plain label afterwards is the
        // work of that command and not of the one before.
        w.RelabelFunctionKeys(1);
        cancelAny();
        w.menus().actions[item]->trigger();
        EXPECT_EQ(w.functionKey(1)->text(), plain) << item;
    }
    w.RelabelFunctionKeys(1);
    cancelAny();
    w.menus().actions["mnuHTML_Marquee"]->trigger();
    EXPECT_EQ(w.functionKey(1)->text(), shifted);
}

TEST_F(MainWindowTest, DialogCommandsAreOnMenusPopupToolbarsAndNumbers) {
    TfrmMain& w = start();
    auto& actions = w.menus().actions;
    for (const char* element : {"Header", "XLine", "FontSize", "Marquee", "Body", "LinkURL", "Jump",
                                "Image", "JavaApplet", "Plugin"})
        for (const char* prefix : {"mnuHTML_", "popHTML_"}) {
            // Each element has two actions, one for the menu bar and one for the popup menu, told
            // apart by the prefix.
            QAction* item = actions[std::string(prefix) + element];
            ASSERT_NE(item, nullptr) << prefix << element;
            EXPECT_TRUE(item->isEnabled()) << prefix << element;
        }
    EXPECT_TRUE(actions["mnuColorPallet"]->isEnabled());
    EXPECT_TRUE(actions["K2"]->isEnabled());
    QStringList hints;
    for (QToolBar* bar : {w.menus().tbMain, w.menus().tbSub})
        for (QAction* button : bar->actions())
            if (button->isEnabled()) hints << button->toolTip();
    for (const char* hint : {"フォント", "さまざまな水平線", "カラーパレット", "他の URL とリンク",
                             "マーカーにリンク", "イメージ"})
        EXPECT_TRUE(hints.contains(QString::fromUtf8(hint))) << hint;
    // Command 100 is the heading dialog.
    w.editor()->setText("");
    // RunCommand holds until the dialog closes, so the press of OK is queued first. Level 3 is the
    // choice at the first use, hence H3.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TdlgHeader*>(top); d && d->isVisible()) d->btnOK->click();
    });
    w.RunCommand(100);
    EXPECT_EQ(w.editor()->text(), "<H3></H3>");
}

TEST_F(MainWindowTest, RadioGroupAccessKeyFocusesTheCheckedButton) {
    TfrmMain& w = start();
    RunWith<TdlgImage>(w, "mnuHTML_Image", [](TdlgImage& d) {
        d.optAlignBottom->setChecked(true);
        // The shortcut event is sent straight to the group box, so the test does not depend on the
        // window being active. A button other than the one focused at opening is checked first,
        // which shows that the focus follows the checked one.
        QShortcutEvent shortcut(QKeySequence(QStringLiteral("Alt+P")), 0);
        QApplication::sendEvent(d.GroupBox1, &shortcut);
        EXPECT_EQ(d.focusWidget(), d.optAlignBottom);
        d.btnCancel->click();
    });
}

} // namespace
