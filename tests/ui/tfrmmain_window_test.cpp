// The main window towards the desktop: its menus and toolbars under the
// mouse, keys that reach it before the menu bar, the status panel's timer.
#include "MainWindowFixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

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

    // Keys as the window system delivers them: shortcuts are offered first.
    // No text, as the editor's handling of Alt+letter text is its own.
    {
        PopupWatch watch;
        QTest::sendKeyEvent(QTest::Click, w.editor(), Qt::Key_F, QString(), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(w.editor()->text(), "<B></B>");
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.toStdString();
    }
    {
        PopupWatch watch;
        QTest::sendKeyEvent(QTest::Click, w.editor(), Qt::Key_E, QString(), Qt::AltModifier);
        QTest::qWait(50);
        EXPECT_EQ(watch.seen, QStringLiteral("mnuEdit"));
        EXPECT_EQ(w.editor()->text(), "<B></B>");
    }
}
