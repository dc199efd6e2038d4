// The link browser pane: the tabs "ﾊｲﾊﾟｰﾘﾝｸ" and "ﾏｰｶｰ" over one tree view
// that shows either the document's links by category or its markers (the
// nodes are a LinkTreeModel), and the tree's popup menu. The pane only shows; the main window
// carries out what the user asks for (see links/Navigation.h) when the pane signals it.
#pragma once

#include "LinkTreeModel.h"
#include "links/LinkScanner.h"
#include "links/Navigation.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pcorn {
class FileExistence;
}

class QAction;
class QMenu;
class QModelIndex;
class QTabBar;
class QTreeView;
class TreeLineStyle;

class LinkPane : public QWidget {
    Q_OBJECT

public:
    // A category node of more entries than this starts collapsed: the view
    // keeps a record for every row it lays out under an expanded node, and
    // a list of this many links is browsed by opening it, not by scrolling
    // past it.
    static constexpr int kExpandedRowLimit = 10000;

    // Item tags of the popup menu's items.
    enum PopupTag { kTagOpen = 1, kTagCopy = 2, kTagTool1 = 6 }; // tools 6..10

    explicit LinkPane(QWidget* parent = nullptr);
    ~LinkPane() override;

    // Rebuilds the tree as the link tree of the document (Shift-JIS bytes),
    // file links resolved against the folder of currentFileName (UTF-8;
    // empty for a new document), with the wait cursor and one batch update;
    // every node expanded and the document node selected. The caller gives
    // the focus back to the editor afterwards.
    void buildLinkList(const std::string& sjisText, const std::string& currentFileName,
                       const pcorn::LinkFilter& filter);

    // buildLinkList for a document just opened: the scan and the file tests
    // run on a worker thread while the editor shows the text, and the tree
    // is filled, and linksShown emitted, when they are done; until then the
    // tree is empty. Any later build or clear drops a pending one.
    void buildLinkListLater(std::string sjisText, const std::string& currentFileName,
                            const pcorn::LinkFilter& filter);
    // The same over a text the caller keeps too (the document's text as
    // read): shared with the worker rather than copied.
    void buildLinkListLater(std::shared_ptr<const std::string> sjisText,
                            const std::string& currentFileName, const pcorn::LinkFilter& filter);
    // True while a build of buildLinkListLater is pending.
    bool building() const { return pending_ != 0; }

    // The tree-filling part of buildLinkList: the document node titled
    // titleSjis, a node per non-empty category, and its entries with the
    // given pictures (pictures[c][i] for list.entries[c][i]).
    void fillLinkTree(std::string_view titleSjis, std::string_view sjisText,
                      const pcorn::LinkList& list,
                      const std::array<std::vector<int>, pcorn::kLinkCategoryCount>& pictures);

    // Rebuilds the tree as the marker list of the document, one top-level
    // node per marker line. Focus and selection are left alone.
    void buildMarkerList(const std::string& sjisText);

    // The active tab: 0 hyperlinks, 1 markers. setCurrentTab is for the
    // focus commands: it does not emit tabChanged (the caller builds the
    // list itself) but sets the popup's first caption as a user switch does.
    int currentTab() const;
    void setCurrentTab(int index);

    // Captions and visibility of the popup's tool items from the five
    // tools' names and command lines (UTF-8).
    void setTools(const std::array<std::pair<std::string, std::string>, 5>& nameAndCommand);

    // The selected node: its text as shown, its text as written in the
    // document (Shift-JIS), and its place in the tree.
    bool hasSelection() const;
    QString selectedText() const;
    std::string selectedBytes() const;
    bool selectedIsLeaf() const;
    bool selectedIsUrlChild() const;
    pcorn::SelectedLinkNode selectedNode() const;

    // Gives the tree the keyboard focus and selects its first node, if any.
    void focusTreeSelectFirst();

    // Removes every node.
    void clear();

    // The first node, in tree order, whose text is text; invalid if none.
    QModelIndex findNode(const QString& text) const;

    QTabBar* tabMain() const { return tabMain_; }
    QTreeView* trvMain() const { return trvMain_; }
    LinkTreeModel* nodes() const { return nodes_; }
    // The tree's style, which draws its connecting lines while they are on.
    TreeLineStyle* treeLines() const { return lines_; }
    QMenu* popLink() const { return popLink_; }
    QAction* popOpen() const { return popOpen_; }
    QAction* popLinkBarTool() const { return popLinkBarTool_; }
    QAction* popLinkTool(int n) const { return popLinkTool_[n - 1]; } // n = 1..5

    // The picture of the given index of the tree's image list (0..15).
    static QIcon picture(int index);

signals:
    void tabChanged(int index);      // the user switched the tab
    void nodeActivated();            // double click or Enter on the tree
    void nodeSelected(QString text); // a node became selected
    void popupChosen(int tag);       // a popup item was chosen
    void linksShown();               // a pending link tree was filled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex selectedIndex() const;
    void updateOpenCaption();
    void showLinkTree(LinkTreeModel::LinkTree tree);
    // Stops the worker of a pending build and forgets that build.
    void dropPending();

    QTabBar* tabMain_;
    QTreeView* trvMain_;
    LinkTreeModel* nodes_;
    TreeLineStyle* lines_;
    QMenu* popLink_;
    QAction* popOpen_;
    QAction* KC1_;
    QAction* popLinkBarTool_;
    std::array<QAction*, 5> popLinkTool_{};
    bool settingTab_ = false;

    // The folder listings of the file tests, kept from build to build.
    std::shared_ptr<pcorn::FileExistence> files_;
    std::jthread worker_;
    std::uint64_t builds_ = 0;  // builds started
    std::uint64_t pending_ = 0; // number of the pending build; 0: none
};
