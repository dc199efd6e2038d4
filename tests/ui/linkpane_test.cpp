/*
 * Checks the link pane through its tree view and model: the link tree of a document, category and
 * entries, the flat marker list, the popup's tool items, the connecting lines and the build that
 * finishes later. Each test builds its own pane from a small page text and walks the rows with
 * model indexes. Both lists are shown through one model, so the model pointer taken at the start
 * of a test serves after every rebuild, while the row indexes do not. The last test skips the pane
 * and compares the two ways of making the tree data.
 */
#include "ui/LinkPane.h"

#include "ui/LinkTreeModel.h"
#include "ui/TreeLineStyle.h"
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

// The picture of a node, told apart by its cache key.
qint64 Key(const QModelIndex& node) {
    // Copies of one QIcon share a cache key, but two icons loaded separately from the same picture
    // do not. Comparing this with Pic() therefore needs the model to hand out the very icons that
    // LinkPane::picture() returns.
    return node.data(Qt::DecorationRole).value<QIcon>().cacheKey();
}
QString Text(const QModelIndex& node) {
    return node.data().toString();
}
qint64 Pic(int index) {
    return LinkPane::picture(index).cacheKey();
}

} // namespace

TEST(LinkPane, BuildsLinkTreeMarkerListAndToolItems) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pcorn_pane_" + std::to_string(::getpid()));
    // Only here.htm is created. Neither gone.htm nor index.htm itself exists, so the page path
    // serves just to give the directory in which links are looked up.
    fs::create_directories(dir);
    std::ofstream(dir / "here.htm") << "x";

    // The sixteen pictures load and are all different.
    std::set<qint64> keys;
    for (int i = 0; i < pcorn::kLinkPictureCount; ++i) {
        QImage image = LinkPane::picture(i).pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << i;
        // The pixels are hashed, not the cache key: two icons with equal pixels could still have
        // different keys, and a doubled picture would go unnoticed.
        keys.insert(qHash(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())));
    }
    EXPECT_EQ(keys.size(), std::size_t(pcorn::kLinkPictureCount));

    LinkPane pane;
    QStringList selected;
    // Connected before the build, because building selects the document node and that first signal
    // is checked below.
    QObject::connect(&pane, &LinkPane::nodeSelected, [&](QString t) { selected << t; });
    // Title 月間 (Shift-JIS), an existing and a missing page, a URL and a mail address.
    std::string text = "<TITLE>\x8C\x8E\x8A\xD4</TITLE>\r\n<A HREF=\"here.htm\">"
                       "<A HREF=\"gone.htm\"><A HREF=\"http://x.jp/\"><A HREF=\"mailto:a@b.jp\">"
                       "<A NAME=\"top\">";
    pane.buildLinkList(text, (dir / "index.htm").string(), pcorn::LinkFilter{});

    QTreeView* tree = pane.trvMain();
    const QAbstractItemModel* nodes = tree->model();
    ASSERT_EQ(nodes->rowCount(), 1);
    const QModelIndex doc = nodes->index(0, 0);
    EXPECT_EQ(Text(doc), QStringLiteral("月間"));
    EXPECT_EQ(Key(doc), Pic(pcorn::kPicDocument));
    // The tree shows the decoded title, while selectedBytes() gives the Shift-JIS bytes as they
    // stand in the page.
    EXPECT_EQ(pane.selectedBytes(), "\x8C\x8E\x8A\xD4");
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last(), QStringLiteral("月間"));

    EXPECT_TRUE(tree->isExpanded(doc));
    // Only categories with entries get a row, and the NAME anchor adds none to the link tree.
    ASSERT_EQ(nodes->rowCount(doc), 3);
    const char* captions[] = {"HTMLﾄﾞｷｭﾒﾝﾄ", "URL", "ﾒｰﾙｱﾄﾞﾚｽ"};
    for (int i = 0; i < 3; ++i) {
        const QModelIndex category = nodes->index(i, 0, doc);
        EXPECT_EQ(Text(category), QString::fromUtf8(captions[i]));
        EXPECT_TRUE(tree->isExpanded(category));
        EXPECT_EQ(Key(category), Pic(pcorn::kPicCategoryExpanded));
    }
    const QModelIndex html = nodes->index(0, 0, doc);
    ASSERT_EQ(nodes->rowCount(html), 2);
    EXPECT_EQ(Text(nodes->index(0, 0, html)), QStringLiteral("here.htm"));
    EXPECT_EQ(Key(nodes->index(0, 0, html)), Pic(pcorn::kPicHtml));
    EXPECT_EQ(Key(nodes->index(1, 0, html)), Pic(pcorn::kPicMissing));
    const QModelIndex url = nodes->index(0, 0, nodes->index(1, 0, doc));
    EXPECT_EQ(Key(url), Pic(pcorn::kPicUrl));
    // The caption is the bare address, without the mailto: prefix.
    EXPECT_EQ(Text(nodes->index(0, 0, nodes->index(2, 0, doc))), QStringLiteral("a@b.jp"));
    EXPECT_EQ(nodes->rowCount(url), 0);

    tree->collapse(html);
    EXPECT_EQ(Key(html), Pic(pcorn::kPicCategoryCollapsed));
    tree->expand(html);
    EXPECT_EQ(Key(html), Pic(pcorn::kPicCategoryExpanded));

    tree->setCurrentIndex(url);
    EXPECT_TRUE(pane.selectedIsUrlChild());
    EXPECT_TRUE(pane.selectedIsLeaf());
    EXPECT_EQ(selected.last(), QStringLiteral("http://x.jp/"));
    tree->setCurrentIndex(nodes->index(0, 0, html));
    EXPECT_FALSE(pane.selectedIsUrlChild());
    EXPECT_EQ(pane.selectedBytes(), "here.htm");

    // The marker tab: its caption on the first popup item, no tabChanged
    // for a programmatic switch.
    std::vector<int> tabs;
    QObject::connect(&pane, &LinkPane::tabChanged, [&](int i) { tabs.push_back(i); });
    pane.setCurrentTab(pcorn::kMarkerTab);
    EXPECT_TRUE(tabs.empty());
    EXPECT_EQ(pane.popOpen()->text(), QStringLiteral("この位置にジャンプ(&J)"));
    EXPECT_EQ(pane.popLink()->defaultAction(), pane.popOpen());
    // This replaces the rows, so doc, html and url from the link tree must not be used from here
    // on.
    pane.buildMarkerList(text);
    ASSERT_EQ(nodes->rowCount(), 1);
    EXPECT_EQ(Text(nodes->index(0, 0)), QStringLiteral("top"));
    EXPECT_EQ(Key(nodes->index(0, 0)), Pic(pcorn::kPicMarker));
    EXPECT_EQ(nodes->rowCount(nodes->index(0, 0)), 0);
    EXPECT_FALSE(tree->rootIsDecorated());
    // Unlike the link tree, the marker list starts with nothing selected until
    // focusTreeSelectFirst() picks the first row.
    EXPECT_FALSE(pane.hasSelection());
    pane.focusTreeSelectFirst();
    EXPECT_EQ(pane.selectedText(), QStringLiteral("top"));

    // Tool 1 unregistered (no command), tool 2 registered: no separator.
    pane.setTools({{{"edit", ""}, {"view", "viewer %f"}, {"", "x"}, {"", ""}, {"", ""}}});
    EXPECT_FALSE(pane.popLinkBarTool()->isVisible());
    EXPECT_FALSE(pane.popLinkTool(1)->isVisible());
    EXPECT_TRUE(pane.popLinkTool(2)->isVisible());
    EXPECT_EQ(pane.popLinkTool(2)->text(), QStringLiteral("&2 view"));
    EXPECT_FALSE(pane.popLinkTool(3)->isVisible());
    pane.setTools({{{"edit", "ed"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}});
    EXPECT_TRUE(pane.popLinkBarTool()->isVisible());

    std::vector<int> chosen;
    QObject::connect(&pane, &LinkPane::popupChosen, [&](int tag) { chosen.push_back(tag); });
    pane.popLinkTool(1)->trigger();
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the item's tag, which is 6 for tool 1, and not the tool number.
    EXPECT_EQ(chosen[0], 6);
    fs::remove_all(dir);
}

namespace {

// Pixels of the line colour in the indentation beside a node.
int LinePixels(QTreeView* tree, const QModelIndex& node) {
    const QImage image = tree->viewport()->grab().toImage();
    // For a node under a collapsed parent visualRect() is an empty rectangle, so the loops do not
    // run and the count is 0. The node must be in view for the count to mean anything.
    const QRect row = tree->visualRect(node);
    const QRgb line = tree->palette().color(QPalette::Dark).rgb();
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = 0; x < row.left(); ++x)
            count += image.pixel(x, y) == line;
    return count;
}

} // namespace

TEST(LinkPane, LinkTreeDrawsConnectingLinesMarkerListNone) {
    LinkPane pane;
    pane.resize(300, 300);
    // The pane needs a size and must be shown, so that the rows are laid out before their pixels
    // are read.
    pane.show();
    const std::string text = "\"a.htm\" \"b.htm\" <A NAME=\"top\">";
    pane.buildLinkList(text, "", pcorn::LinkFilter{});
    QTreeView* tree = pane.trvMain();
    const QAbstractItemModel* nodes = tree->model();
    const QModelIndex category = nodes->index(0, 0, nodes->index(0, 0));
    // Each entry: a stub to the node and a line up to the category; the
    // first entry's line goes on down to the second.
    EXPECT_GE(LinePixels(tree, nodes->index(0, 0, category)), 10);
    // Both figures are loose lower limits, as the exact count depends on row height and
    // indentation. The last entry gets the smaller one because its line does not run on below it.
    EXPECT_GE(LinePixels(tree, nodes->index(1, 0, category)), 5);

    pane.buildMarkerList(text);
    EXPECT_FALSE(pane.treeLines()->linesShown());
    EXPECT_EQ(LinePixels(tree, nodes->index(0, 0)), 0);
}

// A build after opening a document fills the tree later, as the build at
// once would; a later build of either list drops it.
TEST(LinkPane, LaterBuildFillsTheSameTreeUnlessAnotherBuildCameFirst) {
    const std::string text = "<TITLE>t</TITLE> \"a.htm\" \"b.png\" \"http://x.jp/\" "
                             "<A NAME=\"top\">";
    auto rows = [](const QAbstractItemModel* m) {
        QStringList out;
        // Walks depth first, parent before children, so the flat list reflects order as well as
        // content. It is a std::function because a lambda cannot name itself to recurse.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int i = 0; i < m->rowCount(parent); ++i) {
                const QModelIndex node = m->index(i, 0, parent);
                out << node.data().toString();
                walk(node);
            }
        };
        walk({});
        return out;
    };
    LinkPane pane;
    const QAbstractItemModel* nodes = pane.trvMain()->model();
    pane.buildLinkList(text, "", pcorn::LinkFilter{});
    const QStringList now = rows(nodes);
    // One document node, three categories and one entry in each: 1 + 3 + 3 = 7.
    ASSERT_EQ(now.size(), 7);

    int shown = 0;
    // Connected after the immediate build, so only later builds are counted.
    QObject::connect(&pane, &LinkPane::linksShown, [&] { ++shown; });
    pane.buildLinkListLater(text, "", pcorn::LinkFilter{});
    EXPECT_TRUE(pane.building());
    // The old rows go at once, not when the new ones arrive.
    EXPECT_EQ(nodes->rowCount(), 0);
    while (pane.building())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows(nodes), now);
    EXPECT_EQ(pane.selectedText(), "t");

    pane.buildLinkListLater(text, "", pcorn::LinkFilter{});
    pane.buildLinkListLater(text, "", pcorn::LinkFilter{});
    pane.buildMarkerList(text);
    EXPECT_FALSE(pane.building());
    // Gives a result still under way from the dropped builds a chance to arrive. The count must
    // stay at 1 and the marker list must stay in place.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows(nodes), QStringList{"top"});
}

// A category of more entries than the view should lay out at once starts
// collapsed, with the closed folder; the others open as usual; opening it
// by hand shows its entries and the open folder.
TEST(LinkPane, HugeCategoryStartsCollapsed) {
    std::string text = "\"http://a.jp/\"";
    // The <= makes one entry more than the limit, the smallest number that starts collapsed. The
    // names all differ, so no two can be taken for the same link.
    for (int i = 0; i <= LinkPane::kExpandedRowLimit; ++i)
        text += "\"p" + std::to_string(i) + ".htm\"";
    LinkPane pane;
    pane.buildLinkList(text, "", pcorn::LinkFilter{});
    QTreeView* tree = pane.trvMain();
    const QAbstractItemModel* nodes = tree->model();
    const QModelIndex doc = nodes->index(0, 0);
    // The URL comes first in the text but second in the tree: categories have a fixed order of
    // their own.
    const QModelIndex html = nodes->index(0, 0, doc), url = nodes->index(1, 0, doc);
    ASSERT_EQ(nodes->rowCount(html), LinkPane::kExpandedRowLimit + 1);
    EXPECT_TRUE(tree->isExpanded(doc));
    EXPECT_FALSE(tree->isExpanded(html));
    EXPECT_EQ(Key(html), Pic(pcorn::kPicCategoryCollapsed));
    EXPECT_TRUE(tree->isExpanded(url));
    EXPECT_EQ(Key(url), Pic(pcorn::kPicCategoryExpanded));
    tree->expand(html);
    EXPECT_EQ(Key(html), Pic(pcorn::kPicCategoryExpanded));
}

// The tree made from lists it may free is the tree made from lists it only
// reads, and the lists are gone after it.
TEST(LinkPane, TreeFromListsItFreesIsTheSame) {
    // b.png stands here twice, so a repeated link is covered too.
    const std::string text = "<TITLE>t</TITLE> \"a.htm\" \"b.png\" \"http://x.jp/\" "
                             "\"mailto:m@x.jp\" \"c.htm\" \"d.zip\" \"b.png\"";
    const pcorn::LinkList list = pcorn::ScanLinks(text, pcorn::LinkFilter{});
    // One picture per entry, as in the lists. The numbers are arbitrary but change from entry to
    // entry (category 1, entry 2 gives 3), so a picture that slips to a neighbour shows up.
    std::array<std::vector<int>, pcorn::kLinkCategoryCount> pictures;
    for (int c = 0; c < pcorn::kLinkCategoryCount; ++c)
        for (std::size_t i = 0; i < list.entries[c].size(); ++i)
            pictures[c].push_back(static_cast<int>(c + i) % pcorn::kLinkPictureCount);
    using Tree = LinkTreeModel::LinkTree;
    const Tree kept = Tree::Make("t", text, list, pictures);
    // Copies are given away, so that the const originals stay whole for the tree that only reads.
    pcorn::LinkList taken = list;
    auto takenPictures = pictures;
    const Tree freed = Tree::Make("t", text, std::move(taken), std::move(takenPictures));
    EXPECT_EQ(freed.buffer, kept.buffer);
    EXPECT_EQ(freed.ends, kept.ends);
    EXPECT_EQ(freed.pictures, kept.pictures);
    ASSERT_EQ(freed.groups.size(), kept.groups.size());
    // Makes sure that the loop below compares several groups and does not pass on a nearly empty
    // tree.
    ASSERT_GE(kept.groups.size(), 4u);
    for (std::size_t g = 0; g < kept.groups.size(); ++g) {
        EXPECT_EQ(freed.groups[g].category, kept.groups[g].category);
        EXPECT_EQ(freed.groups[g].first, kept.groups[g].first);
        EXPECT_EQ(freed.groups[g].count, kept.groups[g].count);
    }
    for (int c = 0; c < pcorn::kLinkCategoryCount; ++c) {
        // Looking at the lists after the move is intended: std::move alone empties nothing, so
        // this holds only if Make() really released each one.
        EXPECT_TRUE(taken.entries[c].empty());
        EXPECT_TRUE(takenPictures[c].empty());
    }
}
