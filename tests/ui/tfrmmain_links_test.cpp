// The link pane's double click: documents open in the editor, URLs, mail
// addresses and other files in the desktop's programs for them.
#include "MainWindowFixture.h"

#include "ui/LinkPane.h"

#include <QDesktopServices>
#include <QTreeView>
#include <QUrl>

using namespace pcorn;

namespace {

// Stands in for the desktop: records the URLs it is asked to open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    DesktopRecorder() {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopRecorder() override {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

} // namespace

TEST_F(MainWindowTest, LinkNodesOpenDocumentsHereAndEverythingElseOnTheDesktop) {
    std::string page = path("index.htm");
    WriteFileAtomic(page, "<A HREF=\"other.htm#top\"> <IMG SRC=\"pic.gif\">"
                          " <A HREF=\"http://www.example.jp/\"> <A HREF=\"mailto:me@example.jp\">"
                          " <IMG SRC=\"gone.gif\">\r\n");
    WriteFileAtomic(path("other.htm"), "<A NAME=\"top\">\r\n");
    // A GIF's bytes: a save as a document would rewrite its line ends.
    const std::string gif("GIF89a\x01\x00\x01\x00\r\n\x00;", 15);
    WriteFileAtomic(path("pic.gif"), gif);
    TfrmMain& w = start({QString::fromStdString(page)});
    QTreeView* tree = w.linkPane()->trvMain();
    DesktopRecorder desktop;

    auto activate = [&](const char* text) {
        const QModelIndex node = w.linkPane()->findNode(QString::fromUtf8(text));
        ASSERT_TRUE(node.isValid()) << text;
        tree->setCurrentIndex(node);
        emit w.linkPane()->nodeActivated();
    };
    for (const char* outside : {"pic.gif", "http://www.example.jp/", "me@example.jp"})
        activate(outside);
    EXPECT_EQ(w.CurrentFileName(), page);
    EXPECT_EQ(w.editor()->text().find("GIF89a"), std::string::npos);
    EXPECT_TRUE(messages.empty()) << messages.front();
    const std::vector<QUrl> expected = {
        QUrl::fromLocalFile(QString::fromStdString(path("pic.gif"))),
        QUrl("http://www.example.jp/"), QUrl("mailto:me@example.jp")};
    EXPECT_EQ(desktop.urls, expected);

    answers = {IDOK};
    activate("gone.gif");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "開く|" + path("gone.gif") + " は見つかりません。");

    // A page with a fragment opens in the editor under its file name.
    activate("other.htm#top");
    EXPECT_EQ(w.CurrentFileName(), path("other.htm"));
    EXPECT_EQ(w.settingsRecord().FileHistory[0], path("other.htm"));
    EXPECT_EQ(desktop.urls.size(), expected.size());
}

TEST_F(MainWindowTest, TextFileLinkOpensInTheEditor) {
    std::string page = path("index.htm");
    WriteFileAtomic(page, "<A HREF=\"notes.txt\">\r\n");
    WriteFileAtomic(path("notes.txt"), "notes\r\n");
    TfrmMain& w = start({QString::fromStdString(page)});
    const QModelIndex notes = w.linkPane()->findNode("notes.txt");
    ASSERT_TRUE(notes.isValid());
    w.linkPane()->trvMain()->setCurrentIndex(notes);
    emit w.linkPane()->nodeActivated();
    EXPECT_EQ(w.CurrentFileName(), path("notes.txt"));
    EXPECT_EQ(w.editor()->text(), "notes\r\n");
}

#include "tfrmmain_links_test.moc"
