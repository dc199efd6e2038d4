#include "ui/SharedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(SharedDialogs, ColourDialogOpensOnTheColourChosenLast) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::vector<QColor> shownWith;
    std::optional<QColor> answer = QColor(255, 0, 0);
    shared.setColorHook([&](const QColor& initial) {
        shownWith.push_back(initial);
        return answer;
    });
    EXPECT_EQ(shared.chooseColorValueText(), "FF0000");
    answer.reset(); // the second caller cancels: nothing chosen, nothing changed
    EXPECT_EQ(shared.chooseColorValueText(), std::nullopt);
    answer = QColor(0x12, 0x34, 0x56);
    EXPECT_EQ(shared.chooseColorValueText(), "123456");
    ASSERT_EQ(shownWith.size(), 3u);
    EXPECT_EQ(shownWith[0], QColor(Qt::black)); // nothing chosen yet: colour value 0
    EXPECT_EQ(shownWith[1], QColor(255, 0, 0));
    EXPECT_EQ(shownWith[2], QColor(255, 0, 0));
    EXPECT_EQ(shared.lastColor(), QColor(0x12, 0x34, 0x56));
}

TEST(SharedDialogs, FileForTheDocumentIsRelativeToItsFolder) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::string document = "/web/site/index.htm";
    shared.setDocumentPathSource([&] { return document; });
    QString filter;
    std::vector<QString> folders;
    QString answer = QStringLiteral("/web/img/ロゴ.GIF");
    shared.setFileHook([&](bool save, const QString& f, const QString& folder) {
        EXPECT_FALSE(save);
        filter = f;
        folders.push_back(folder);
        return answer;
    });
    auto chosen = shared.chooseFileForDocument(QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fullPath, answer);
    EXPECT_EQ(chosen->relative, QStringLiteral("../img/ロゴ.GIF"));
    EXPECT_EQ(filter, QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    answer.clear();
    EXPECT_FALSE(shared.chooseFileForDocument(QStringLiteral("*")));
    // The first browse starts in the document's folder; later ones where
    // the dialog was left.
    EXPECT_EQ(folders, (std::vector<QString>{QStringLiteral("/web/site/"), QString()}));
}

// Runs act on the visible open dialog once openFile has shown it; a dialog
// still open after five seconds is rejected and the test fails.
QString OpenWith(SharedDialogs& shared, QWidget& owner, std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [&] {
        auto* dialog = owner.findChild<QFileDialog*>(QStringLiteral("dlgOpen"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        act(*dialog);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = owner.findChild<QFileDialog*>(QStringLiteral("dlgOpen"));
            dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the open dialog stayed open";
            dialog->reject();
        }
    });
    guard.start(5000);
    return shared.openFile(QStringLiteral("すべてのﾌｧｲﾙ|*.*"));
}

TEST(SharedDialogs, OpenDialogClosesItsCompletionListAndKeepsTheChosenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("img")));
    const QString file = dir.filePath(QStringLiteral("img/Logo.gif"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();

    QWidget owner;
    SharedDialogs shared(&owner);
    QAbstractItemView* list = nullptr;
    // The whole path typed with the completion list still open, then Enter.
    const QString chosen = OpenWith(shared, owner, [&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        auto* completer = dialog.findChild<QCompleter*>();
        ASSERT_NE(completer, nullptr);
        list = completer->popup();
        list->show();
        static_cast<QDialog&>(dialog).accept(); // as Enter in the name does
    });
    EXPECT_EQ(chosen, file);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());

    // The next use starts in the folder the file came from, with its name
    // ready, and Esc chooses nothing.
    QString startedIn, name;
    EXPECT_EQ(OpenWith(shared, owner,
                       [&](QFileDialog& dialog) {
                           startedIn = dialog.directory().absolutePath();
                           name =
                               dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                           dialog.reject();
                       }),
              QString());
    EXPECT_EQ(startedIn, dir.filePath(QStringLiteral("img")));
    EXPECT_EQ(name, QStringLiteral("Logo.gif"));
}

} // namespace
