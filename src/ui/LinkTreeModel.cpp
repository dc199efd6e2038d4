/*
 * Serves a document's links or its markers to a tree view as a Qt item model without an object per
 * node. The texts lie end to end in one buffer, with arrays of end offsets and picture numbers
 * beside it, and an index's internal id tells its level and, for an entry, its group. textNumber()
 * turns an index into a place in those arrays, on which bytes() and data() build. setLinks(),
 * setMarkers() and clear() replace everything inside a model reset, so indexes and views from
 * bytes() must not be used across them.
 */
#include "LinkTreeModel.h"

#include "LinkPane.h"
#include "QtText.h"

#include <QIcon>

#include <type_traits>

using namespace pcorn;

LinkTreeModel::LinkTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

namespace {

// Only the end is stored; a text begins where the one before it ends.
void Append(LinkTreeModel::LinkTree& t, std::string_view sjis) {
    t.buffer.append(sjis);
    t.ends.push_back(static_cast<std::uint32_t>(t.buffer.size()));
}

} // namespace

namespace {

// The tree of LinkTree::Make. Given lists it may change, each category's
// places and pictures are freed as soon as its texts are in the tree, so
// that the lists and the tree never exist whole side by side.
template <typename List, typename Pictures>
LinkTreeModel::LinkTree MakeTree(std::string_view titleSjis, std::string_view sjisText, List& list,
                                 Pictures& pictures) {
    LinkTreeModel::LinkTree t;
    // The texts stay in one buffer numbered with 32 bits: the entries are
    // distinct texts of a document far below 4 GB.
    std::size_t count = 1, bytes = titleSjis.size();
    // A first pass adds up texts and bytes so that each array is allocated once: a title of 4
    // bytes and links of 3 and 5 bytes give a count of 3 and 12 bytes.
    for (const auto& entries : list.entries) {
        count += entries.size();
        for (LinkPlace p : entries)
            bytes += p.length;
    }
    t.buffer.reserve(bytes);
    t.ends.reserve(count);
    t.pictures.reserve(count);
    Append(t, titleSjis);
    t.pictures.push_back(kPicDocument);
    for (int c = 0; c < kLinkCategoryCount; ++c) {
        const std::vector<LinkPlace>& entries = list.entries[c];
        if (entries.empty()) continue;
        // Must be recorded before the entries are appended, as the size of ends is then the number
        // of the group's first text. With 3 links in the first group and 2 in the second, first is
        // 1 and then 4, text 0 being the title.
        t.groups.push_back({c, static_cast<std::uint32_t>(t.ends.size()),
                            static_cast<std::uint32_t>(entries.size())});
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Append(t, entries[i].in(sjisText));
            t.pictures.push_back(static_cast<std::uint8_t>(pictures[c][i]));
        }
        // Left out for a const list, whose vectors cannot be swapped. Swapping with an empty
        // vector gives the memory back, which clear() would not; entries refers to the emptied
        // vector from here on.
        if constexpr (!std::is_const_v<List>) {
            std::vector<LinkPlace>().swap(list.entries[c]);
            std::vector<int>().swap(pictures[c]);
        }
    }
    return t;
}

} // namespace

LinkTreeModel::LinkTree
LinkTreeModel::LinkTree::Make(std::string_view titleSjis, std::string_view sjisText,
                              const LinkList& list,
                              const std::array<std::vector<int>, kLinkCategoryCount>& pictures) {
    return MakeTree(titleSjis, sjisText, list, pictures);
}

LinkTreeModel::LinkTree
LinkTreeModel::LinkTree::Make(std::string_view titleSjis, std::string_view sjisText,
                              LinkList&& list,
                              std::array<std::vector<int>, kLinkCategoryCount>&& pictures) {
    // A named rvalue reference is an ordinary non-const lvalue, so MakeTree is instantiated with a
    // list it may empty; the overload above gives it a const one.
    return MakeTree(titleSjis, sjisText, list, pictures);
}

// With ends of 4, 7 and 12, text 1 is the 3 bytes from 4 and text 0 the 4 bytes from 0. number
// must be below the size of ends.
std::string_view LinkTreeModel::text(std::size_t number) const {
    std::size_t begin = number == 0 ? 0 : nodes_.ends[number - 1];
    return std::string_view(nodes_.buffer).substr(begin, nodes_.ends[number] - begin);
}

void LinkTreeModel::clear() {
    beginResetModel();
    linkTree_ = false;
    nodes_ = {};
    expanded_ = {};
    captions_ = {};
    markerCount_ = 0;
    endResetModel();
}

void LinkTreeModel::setLinks(std::string_view titleSjis, std::string_view sjisText,
                             const LinkList& list,
                             const std::array<std::vector<int>, kLinkCategoryCount>& pictures) {
    setLinks(LinkTree::Make(titleSjis, sjisText, list, pictures));
}

// Takes over a finished tree. The categories start as collapsed, which agrees with a view just
// after a reset.
void LinkTreeModel::setLinks(LinkTree tree) {
    beginResetModel();
    linkTree_ = true;
    markerCount_ = 0;
    nodes_ = std::move(tree);
    expanded_.assign(nodes_.groups.size(), false);
    captions_.clear();
    // Kept in Shift-JIS like the other texts, one for each group in row order, so that bytes() can
    // return a view of a caption too.
    for (const LinkTree::Group& g : nodes_.groups)
        captions_.push_back(
            toSjis(QString::fromUtf8(CategoryInfo(LinkCategory(g.category)).nodeText)));
    endResetModel();
}

// Markers use the same buffer and arrays without any groups, so a marker's row is its text number.
void LinkTreeModel::setMarkers(const std::vector<std::string>& namesSjis) {
    beginResetModel();
    linkTree_ = false;
    nodes_ = {};
    nodes_.ends.reserve(namesSjis.size());
    expanded_ = {};
    captions_ = {};
    for (const std::string& name : namesSjis)
        Append(nodes_, name);
    nodes_.pictures.assign(nodes_.ends.size(), kPicMarker);
    markerCount_ = static_cast<std::uint32_t>(nodes_.ends.size());
    endResetModel();
}

// The id holds what parent() needs to find the way back: kTop for the document or a marker,
// kCategoryRow for a category, and kEntriesOf plus the category's row for an entry. Entries of the
// category in row 2 thus carry kEntriesOf + 2. The row check also rejects children of entries and
// markers, which have no rows.
QModelIndex LinkTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, kTop);
    if (parent.internalId() == kTop) return createIndex(row, 0, kCategoryRow);
    return createIndex(row, 0, kEntriesOf + static_cast<quintptr>(parent.row()));
}

QModelIndex LinkTreeModel::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kTop) return {};
    if (index.internalId() == kCategoryRow) return createIndex(0, 0, kTop);
    // Undoes the sum made in index(): kEntriesOf + 2 gives the category in row 2.
    return createIndex(static_cast<int>(index.internalId() - kEntriesOf), 0, kCategoryRow);
}

int LinkTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return linkTree_ ? 1 : static_cast<int>(markerCount_);
    if (parent.column() != 0 || !linkTree_) return 0;
    if (parent.internalId() == kTop) return static_cast<int>(nodes_.groups.size());
    // The row counts the groups present, not the category numbers, since empty categories have no
    // group.
    if (parent.internalId() == kCategoryRow)
        return static_cast<int>(nodes_.groups[static_cast<std::size_t>(parent.row())].count);
    return 0;
}

int LinkTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool LinkTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

LinkTreeModel::NodeKind LinkTreeModel::kind(const QModelIndex& index) const {
    if (!linkTree_) return kMarkerNode;
    if (index.internalId() == kTop) return kDocumentNode;
    if (index.internalId() == kCategoryRow) return kCategoryNode;
    return kEntryNode;
}

// The place of a node's text and picture in the arrays: 0 for the document, and for the second
// entry of a group whose first is 4, 4 + 1 = 5. A category has no place there and gives -1, which
// callers must sort out before using it as a subscript.
std::int64_t LinkTreeModel::textNumber(const QModelIndex& index) const {
    if (!index.isValid()) return -1;
    if (!linkTree_) return index.row();
    if (index.internalId() == kTop) return 0;
    if (index.internalId() == kCategoryRow) return -1;
    const LinkTree::Group& g = nodes_.groups[index.internalId() - kEntriesOf];
    return static_cast<std::int64_t>(g.first) + index.row();
}

std::string_view LinkTreeModel::bytes(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    // Must be handled before textNumber(), whose -1 would become a huge number in the cast.
    if (linkTree_ && index.internalId() == kCategoryRow)
        return captions_[static_cast<std::size_t>(index.row())];
    return text(static_cast<std::size_t>(textNumber(index)));
}

// Gives the number of the LinkCategory, which differs from the row once an earlier category is
// empty. The document, markers and invalid indexes give -1.
int LinkTreeModel::category(const QModelIndex& index) const {
    if (!index.isValid() || !linkTree_ || index.internalId() == kTop) return -1;
    std::size_t group = index.internalId() == kCategoryRow
                            ? static_cast<std::size_t>(index.row())
                            : static_cast<std::size_t>(index.internalId() - kEntriesOf);
    return nodes_.groups[group].category;
}

// The view reports each node opened or closed; only categories change their picture, so the
// document node is ignored here.
void LinkTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
    if (!index.isValid() || !linkTree_ || index.internalId() != kCategoryRow) return;
    expanded_[static_cast<std::size_t>(index.row())] = expanded;
    emit dataChanged(index, index, {Qt::DecorationRole});
}

QVariant LinkTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return fromSjis(bytes(index));
    case Qt::DecorationRole: {
        // A category's picture depends on its state and is chosen here; the others are stored with
        // their texts.
        if (linkTree_ && index.internalId() == kCategoryRow)
            return LinkPane::picture(expanded_[static_cast<std::size_t>(index.row())]
                                         ? kPicCategoryExpanded
                                         : kPicCategoryCollapsed);
        return LinkPane::picture(nodes_.pictures[static_cast<std::size_t>(textNumber(index))]);
    }
    case kBytesRole: {
        std::string_view b = bytes(index);
        // Copies the bytes, so the value stays good after the model is reset.
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    case kKindRole:
        return int(kind(index));
    case kCategoryRole: {
        int c = category(index);
        return c < 0 ? QVariant() : QVariant(c);
    }
    default:
        return {};
    }
}

Qt::ItemFlags LinkTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lets the view skip looking for children. The flag holds until the next reset, as rows are
    // not added in between.
    if (!hasChildren(index)) f |= Qt::ItemNeverHasChildren;
    return f;
}
