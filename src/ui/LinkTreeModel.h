// The nodes of the link browser's tree, for a QTreeView: either the link
// tree (the document node, a node per listed category, its entries) or the
// marker list (one top-level node per marker). Every node's text is kept
// once, as written in the document (Shift-JIS), in one buffer; the view
// asks for the texts and pictures of the rows it shows only, so a document
// with half a million links costs a few bytes a link rather than a widget
// item each. Owned by LinkPane.
#pragma once

#include "links/LinkScanner.h"

#include <QAbstractItemModel>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LinkTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // Data roles besides text and picture: the node text as written in the
    // document (Shift-JIS, QByteArray), the kind of node, and for category
    // nodes and entries the LinkCategory.
    enum Role { kBytesRole = Qt::UserRole, kKindRole, kCategoryRole };
    enum NodeKind { kDocumentNode, kCategoryNode, kEntryNode, kMarkerNode };

    // The nodes of a link tree, made without the toolkit's GUI parts, so
    // that a worker thread may make them: the document node's title, then
    // each listed category's entries, every text once in one buffer.
    struct LinkTree {
        struct Group {
            int category;
            std::uint32_t first; // number of its first entry's text
            std::uint32_t count;
        };
        std::string buffer;                 // every text, one after another
        std::vector<std::uint32_t> ends;    // end in buffer of text i (0: the title)
        std::vector<std::uint8_t> pictures; // picture of text i
        std::vector<Group> groups;          // the listed categories, in display order

        // The document node titled titleSjis and, for each category with
        // entries, its entries (places in sjisText) with the pictures given
        // (pictures[c][i] for list.entries[c][i]).
        static LinkTree
        Make(std::string_view titleSjis, std::string_view sjisText, const pcorn::LinkList& list,
             const std::array<std::vector<int>, pcorn::kLinkCategoryCount>& pictures);
        // The same, freeing the lists and pictures as their texts go in.
        static LinkTree Make(std::string_view titleSjis, std::string_view sjisText,
                             pcorn::LinkList&& list,
                             std::array<std::vector<int>, pcorn::kLinkCategoryCount>&& pictures);
    };

    explicit LinkTreeModel(QObject* parent = nullptr);

    // The link tree of LinkTree::Make.
    void setLinks(std::string_view titleSjis, std::string_view sjisText,
                  const pcorn::LinkList& list,
                  const std::array<std::vector<int>, pcorn::kLinkCategoryCount>& pictures);
    void setLinks(LinkTree tree);
    // The marker list, one node per name.
    void setMarkers(const std::vector<std::string>& namesSjis);
    // No nodes.
    void clear();

    bool isLinkTree() const { return linkTree_; }
    NodeKind kind(const QModelIndex& index) const;
    std::string_view bytes(const QModelIndex& index) const;
    // The category of a category node or an entry; -1 for other nodes.
    int category(const QModelIndex& index) const;
    // A category node shows an open folder while expanded.
    void setExpanded(const QModelIndex& index, bool expanded);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Internal ids: top-level rows, category rows, and entries of the
    // category row k (kEntriesOf + k).
    static constexpr quintptr kTop = 0, kCategoryRow = 1, kEntriesOf = 2;

    // The number of the text of a node, -1 for category nodes.
    std::int64_t textNumber(const QModelIndex& index) const;
    std::string_view text(std::size_t number) const;

    bool linkTree_ = false;
    LinkTree nodes_;                    // of the link tree; of the marker list its texts
    std::vector<bool> expanded_;        // of each category node
    std::vector<std::string> captions_; // of the category nodes, Shift-JIS
    std::uint32_t markerCount_ = 0;
};
