/*
 * Tests for the colour and file dialogs that several callers share, including what they remember
 * between uses. The first tests replace the dialogs by hooks that record their arguments and
 * return a prepared answer. The others open the real file dialog through OpenWith, which queues an
 * action to run inside the dialog's event loop and rejects the dialog if it stays open. Listed and
 * SampleFolder supply the rows shown and a folder with known content. Data seen in the dialog is
 * copied to locals and mostly checked after it has closed.
 */
#include "ui/SharedDialogs.h"

#include "settings/Settings.h"
#include "settings/SettingsBackend.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(SharedDialogs, ColourDialogOpensOnTheColourChosenLast) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::vector<QColor> shownWith;
    // The hook captures this by reference, so changing it between calls changes what the next
    // dialog "returns"; an empty optional stands for Cancel.
    std::optional<QColor> answer = QColor(255, 0, 0);
    shared.setColorHook([&](const QColor& initial) {
        shownWith.push_back(initial);
        return answer;
    });
    EXPECT_EQ(shared.chooseColorValueText(), "FF0000");
    answer.reset(); // the second caller cancels: nothing chosen, nothing changed
    EXPECT_EQ(shared.chooseColorValueText(), std::nullopt);
    answer = QColor(0x12, 0x34, 0x56);
    // The text is red, green and blue as two hexadecimal digits each, without a "#": 0x12, 0x34
    // and 0x56 give "123456".
    EXPECT_EQ(shared.chooseColorValueText(), "123456");
    ASSERT_EQ(shownWith.size(), 3u);
    EXPECT_EQ(shownWith[0], QColor(Qt::black)); // nothing chosen yet: colour value 0
    EXPECT_EQ(shownWith[1], QColor(255, 0, 0));
    // Still red: the cancelled call in between has not changed the remembered colour.
    EXPECT_EQ(shownWith[2], QColor(255, 0, 0));
    EXPECT_EQ(shared.lastColor(), QColor(0x12, 0x34, 0x56));
}

TEST(SharedDialogs, FileForTheDocumentIsRelativeToItsFolder) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::string document = "/web/site/index.htm";
    // The path is given as a function, so it can be asked for when a dialog is opened.
    shared.setDocumentPathSource([&] { return document; });
    QString filter;
    std::vector<QString> folders;
    QString answer = QStringLiteral("/web/img/ロゴ.GIF");
    // Stands in for the file dialog and notes the starting folder of each call. Choosing a file
    // for a document must ask for opening, never for saving.
    shared.setFileHook([&](bool save, const QString& f, const QString& folder) {
        EXPECT_FALSE(save);
        filter = f;
        folders.push_back(folder);
        return answer;
    });
    auto chosen = shared.chooseFileForDocument(QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fullPath, answer);
    // The document lies in /web/site and the picture in /web/img, so the way goes up one folder
    // and down into img. The letter case of the name is kept.
    EXPECT_EQ(chosen->relative, QStringLiteral("../img/ロゴ.GIF"));
    EXPECT_EQ(filter, QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    // An empty path from the hook means that the dialog was cancelled, and the caller then gets no
    // result.
    answer.clear();
    EXPECT_FALSE(shared.chooseFileForDocument(QStringLiteral("*")));
    // The first browse starts in the document's folder; later ones where
    // the dialog was left.
    EXPECT_EQ(folders, (std::vector<QString>{QStringLiteral("/web/site/"), QString()}));
}

// Runs act on the visible open dialog once openFile has shown it; a dialog
// still open after five seconds is rejected and the test fails.
QString OpenWith(SharedDialogs& shared, QWidget& owner, std::function<void(QFileDialog&)> act,
                 bool program = false) {
    // Queued before the dialog is opened, because openFile does not return until it is closed; the
    // action then runs in the dialog's event loop. The captured references stay valid, as this
    // function is still waiting there.
    QTimer::singleShot(0, [&] {
        auto* dialog = owner.findChild<QFileDialog*>(QStringLiteral("dlgOpen"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        act(*dialog);
    });
    // Without this a dialog that the action fails to close would block the test run. As a local
    // object the timer is gone once the function returns, so it cannot hit a later dialog.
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
    // Filters are written as pairs of a name and a pattern, all separated by "|"; the program
    // filter has two such pairs.
    return program ? shared.openProgram(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ|*|すべてのﾌｧｲﾙ|*.*"))
                   : shared.openFile(QStringLiteral("すべてのﾌｧｲﾙ|*.*"));
}

// The rows the open dialog's detail view lists: for each, the texts of its
// name and type columns, "name:type".
QStringList Listed(QFileDialog& dialog) {
    // The name of the detail view in Qt's own file dialog. Without such a view the list is empty,
    // so a wait for rows fails instead of crashing.
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QStringList rows;
    if (tree == nullptr) return rows;
    const QAbstractItemModel* model = tree->model();
    // Only rows below the root index count, since the model can also hold other folders.
    for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row)
        rows << model->index(row, 0, tree->rootIndex()).data().toString() + ":" +
                    model->index(row, 2, tree->rootIndex()).data().toString();
    // Sorted so that comparisons do not depend on the order in the view.
    rows.sort();
    return rows;
}

// A folder of a program, a page, a text and a sub-folder.
struct SampleFolder {
    // Uses EXPECT because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    SampleFolder() {
        EXPECT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        for (const char* name : {"run", "page.htm", "notes.txt"}) {
            QFile out(dir.filePath(QString::fromUtf8(name)));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("x");
            out.close();
        }
        // Only "run" becomes executable, which is what sets it apart from the two documents when
        // programs are listed.
        QFile(dir.filePath(QStringLiteral("run")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir;
};

TEST(SharedDialogs, ProgramBrowsingListsExecutablesAndTypesHaveJapaneseNames) {
    // The default locale applies to the whole process, so it is kept here and put back before the
    // checks that could leave the test.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    SampleFolder folder;
    QWidget owner;
    SharedDialogs shared(&owner);
    QStringList programs, all, documents;
    OpenWith(
        shared, owner,
        [&](QFileDialog& dialog) {
            dialog.setDirectory(folder.dir.path());
            // The file system model fills in the background, so the test waits for the expected
            // number of rows: the executable and the sub-folder, which stays visible for browsing.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).size() == 2; }, 3000));
            programs = Listed(dialog);
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types->setCurrentIndex(1);
            // As the user's choice of the entry.
            emit types->activated(1);
            // setCurrentIndex alone does not emit the activated signals, which Qt reserves for a
            // choice by the user, so they are sent by hand.
            emit types->textActivated(types->itemText(1));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).size() == 4; }, 3000));
            all = Listed(dialog);
            dialog.reject();
        },
        true);
    // The next document browse lists everything again.
    OpenWith(shared, owner, [&](QFileDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).size() == 4; }, 3000));
        documents = Listed(dialog);
        dialog.reject();
    });
    QLocale::setDefault(before);
    ASSERT_EQ(programs.size(), 2);
    // Only the name is compared here, so the type text of the executable may be anything.
    EXPECT_TRUE(programs[0].startsWith("run:")) << programs[0].toStdString();
    EXPECT_EQ(programs[1], "sub:フォルダー");
    EXPECT_EQ(all.size(), 4);
    EXPECT_TRUE(all.contains("page.htm:HTML ドキュメント")) << all.join(", ").toStdString();
    // Two wordings are accepted for plain text files; either one shows that the name is in
    // Japanese.
    EXPECT_TRUE(all.contains("notes.txt:平文テキストドキュメント") ||
                all.contains("notes.txt:テキストドキュメント"))
        << all.join(", ").toStdString();
    EXPECT_EQ(documents, all);
}

TEST(SharedDialogs, FileDialogColumnsShowWholeAndTheSizeGivenIsKept) {
    SampleFolder folder;
    pcorn::MemorySettingsBackend store;
    QStringList cut;
    {
        // The block destroys the first owner and its dialogs, so the second part can only learn
        // the size from the store.
        QWidget owner;
        SharedDialogs shared(&owner);
        shared.setSizeStore(&store);
        OpenWith(shared, owner, [&](QFileDialog& dialog) {
            dialog.setDirectory(folder.dir.path());
            EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).size() == 4; }, 3000));
            auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            const QFontMetrics fm(tree->font());
            QHeaderView* header = tree->header();
            int total = 0;
            for (int column = 0; column < 4; ++column) {
                total += header->sectionSize(column);
                for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
                    const QString text =
                        tree->model()->index(row, column, tree->rootIndex()).data().toString();
                    // A text counts as cut when it and a margin of 8 pixels do not fit its column.
                    // Texts are collected here and reported together afterwards.
                    if (fm.horizontalAdvance(text) + 8 > header->sectionSize(column)) cut << text;
                }
            }
            EXPECT_LE(total, tree->viewport()->width()); // no column behind the edge
            dialog.resize(1010, 610);                    // the user's size
            // The dialog is cancelled, yet its size must still be kept.
            dialog.reject();
        });
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    // The store holds the width as decimal text.
    EXPECT_EQ(store.read("FileDialog", "Width"), "1010");
    QWidget owner;
    SharedDialogs shared(&owner);
    shared.setSizeStore(&store);
    QSize opened;
    OpenWith(shared, owner, [&](QFileDialog& dialog) {
        // Read before the dialog closes, as this is the size it opened with.
        opened = dialog.size();
        dialog.reject();
    });
    EXPECT_EQ(opened, QSize(1010, 610));
}

TEST(SharedDialogs, OpenDialogClosesItsCompletionListAndKeepsTheChosenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("img")));
    const QString file = dir.filePath(QStringLiteral("img/Logo.gif"));
    // The content does not matter; the file only has to exist so that the dialog accepts its path.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();

    QWidget owner;
    SharedDialogs shared(&owner);
    // Used again after the dialog has closed, so this relies on the dialog and its completer still
    // being alive then.
    QAbstractItemView* list = nullptr;
    // The whole path typed with the completion list still open, then Enter.
    const QString chosen = OpenWith(shared, owner, [&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        auto* completer = dialog.findChild<QCompleter*>();
        ASSERT_NE(completer, nullptr);
        list = completer->popup();
        // Shown by hand, so the list is certainly open at the moment the dialog is accepted.
        list->show();
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so it
        // still runs the version of the real dialog.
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
                           // The folder and name are read before the dialog is rejected, as they
                           // were offered to the user; the rejection itself must give an empty
                           // path.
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
