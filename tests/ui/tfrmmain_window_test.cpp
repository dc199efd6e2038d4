// The main window towards the desktop: its menus and toolbars under the
// mouse, keys that reach it before the menu bar, the status panel's timer.
#include "MainWindowFixture.h"

#include "settings/Registry.h"
#include "ui/CaretLineColumn.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

using namespace pcorn;

namespace {

// Closes any popup that opens while it lives and remembers it.
class PopupWatch {
public:
    PopupWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                seen =
                    popup->objectName().isEmpty() ? QStringLiteral("(popup)") : popup->objectName();
                popup->close();
            }
        });
        timer_.start();
    }
    QString seen;

private:
    QTimer timer_;
};

} // namespace

TEST_F(MainWindowTest, RightClickOnToolbarsOrMenuBarOffersNoMenu) {
    TfrmMain& w = start();
    EXPECT_EQ(w.createPopupMenu(), nullptr);
    for (const char* name : {"tbMain", "tbSub"}) {
        QWidget* bar = w.findChild<QToolBar*>(name);
        ASSERT_NE(bar, nullptr) << name;
        PopupWatch watch;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                bar->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(bar, &click);
        QApplication::processEvents();
        EXPECT_TRUE(watch.seen.isEmpty()) << name << " " << watch.seen.toStdString();
        EXPECT_TRUE(bar->isVisible()) << name;
    }
}

TEST_F(MainWindowTest, AssignedAltLetterRunsItsCommandOtherAltLettersOpenTheirMenus) {
    TfrmMain& w = start();
    w.editor()->setText("");
    w.activateWindow();
    w.editor()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.keyMap().set(0x8046, 102); // Alt+F: bold (the File menu's access key)

    // Keys as the window system delivers them: shortcuts are offered first,
    // and the key carries its letter, which the editor must not type.
    {
        PopupWatch watch;
        QTest::sendKeyEvent(QTest::Click, w.editor(), Qt::Key_F, QStringLiteral("f"),
                            Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(w.editor()->text(), "<B></B>");
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.toStdString();
    }
    {
        PopupWatch watch;
        QTest::sendKeyEvent(QTest::Click, w.editor(), Qt::Key_E, QStringLiteral("e"),
                            Qt::AltModifier);
        QTest::qWait(50);
        EXPECT_EQ(watch.seen, QStringLiteral("mnuEdit"));
        EXPECT_EQ(w.editor()->text(), "<B></B>");
    }
}

TEST_F(MainWindowTest, AKeyReleasedInAMenuOrDialogOfTheWindowPutsThePlainLabelsBack) {
    TfrmMain& w = start();
    w.activateWindow();
    w.editor()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Alt+F goes down in the editor and opens the File menu, which then
    // takes the keys: Alt goes up there.
    QTest::sendKeyEvent(QTest::Press, w.editor(), Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    QApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(w.functionKey(1)->text(), "F1"); // Alt+F1 has no command
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(menu, &up);
    EXPECT_EQ(w.functionKey(1)->text(), "ﾍﾙﾌﾟ目次");
    EXPECT_TRUE(w.functionKey(1)->isEnabled());
    menu->close();

    // So does one that goes up in a dialog of the window.
    w.RelabelFunctionKeys(4);
    ASSERT_EQ(w.functionKey(1)->text(), "F1");
    QDialog dialog(&w);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &ctrlUp);
    EXPECT_EQ(w.functionKey(1)->text(), "ﾍﾙﾌﾟ目次");
}

TEST_F(MainWindowTest, ALongFunctionKeyLabelShrinksToFitItsButton) {
    settings.write("User", "ShowFKey", "1");
    settings.write("User", "KeyCount", "12");
    TfrmMain& w = start();
    w.resize(800, 480);
    QApplication::processEvents();
    const qreal barPoints = w.functionKeyBar()->font().pointSizeF();
    QPushButton* f10 = w.functionKey(10); // "ﾊｲﾊﾟｰﾘﾝｸﾌﾞﾗｳｻﾞ", the link browser
    ASSERT_EQ(f10->text(), "ﾊｲﾊﾟｰﾘﾝｸﾌﾞﾗｳｻﾞ");
    ASSERT_GT(QFontMetrics(w.functionKeyBar()->font()).horizontalAdvance(f10->text()),
              f10->width());
    EXPECT_LT(f10->font().pointSizeF(), barPoints);
    EXPECT_LT(QFontMetrics(f10->font()).horizontalAdvance(f10->text()), f10->width());
    EXPECT_EQ(w.functionKey(2)->font().pointSizeF(), barPoints); // "F2" fits as it is

    // Wide buttons give the label its full size back.
    w.resize(1200, 480);
    QApplication::processEvents();
    EXPECT_EQ(f10->font().pointSizeF(), barPoints);
}

TEST(CaretLineColumn, WorksItOutAgainOnlyAfterAChange) {
    MemoEdit editor;
    editor.resize(400, 300);
    const std::string longLine(3000, 'a');
    editor.setText(longLine + "\r\n\x82\xA0z\r\n"); // あ counts two bytes
    CaretLineColumn at(&editor);

    editor.setSelection(3000, 0);
    CaretLineColumn::Value v = at.read();
    EXPECT_EQ(v.line, 0);
    EXPECT_EQ(v.column, 3001);
    at.read();
    at.read();
    EXPECT_EQ(at.computations(), 1); // an idle editor costs nothing

    struct Step {
        const char* what;
        std::function<void()> change;
        int line;
        long column;
    } steps[] = {
        {"caret moved", [&] { editor.setSelection(3004, 0); }, 1, 3},
        {"selection", [&] { editor.setSelection(5, 3); }, 0, 9},
        {"text changed, caret where it was",
         [&] {
             editor.setSelection(0, 0);
             at.read();
             editor.setText("\x82\xA0\r\n");
             editor.setSelection(0, 0);
         },
         0, 1},
        {"word wrap",
         [&] {
             editor.setText(longLine);
             editor.setSelection(3000, 0);
             at.read();
             editor.setWordWrap(true);
         },
         0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        int before = at.computations();
        v = at.read();
        EXPECT_EQ(at.computations(), before + 1);
        if (s.column > 0) {
            EXPECT_EQ(v.line, s.line);
            EXPECT_EQ(v.column, s.column);
        }
        at.read();
        EXPECT_EQ(at.computations(), before + 1);
    }
}

TEST_F(MainWindowTest, TimerShowsLineAndColumn) {
    TfrmMain& w = start();
    w.editor()->setText("<P>\r\n\x82\xA0z");
    w.editor()->setSelection(8, 0);
    QTimer* timer = w.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(w.panelText(2), QStringLiteral("2 行 4 桁 "));
    w.editor()->setSelection(0, 0);
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(w.panelText(2), QStringLiteral("1 行 1 桁 "));
}

// A stored size larger than the screen, or a place off every screen, opens
// the window within the screen's available area.
TEST_F(MainWindowTest, StoredLayoutIsFittedToTheScreen) {
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WriteRegInteger(settings, kProductKey, kSectionWindow, "Width", 2000000000);
    WriteRegInteger(settings, kProductKey, kSectionWindow, "Height", 2000000000);
    WriteRegInteger(settings, kProductKey, kSectionWindow, "Top", -100000);
    WriteRegInteger(settings, kProductKey, kSectionWindow, "Left", 100000);
    TfrmMain& w = start();
    EXPECT_LE(w.width(), area.width());
    EXPECT_LE(w.height(), area.height());
    EXPECT_TRUE(area.contains(w.pos())) << w.pos().x() << "," << w.pos().y();
}
