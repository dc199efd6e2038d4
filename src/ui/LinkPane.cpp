/*
 * Shows a document's links or markers in a tree and turns clicks, keys and menu choices into
 * signals. A link build runs ScanLinks, EntryPictures, LinkTree::Make and showLinkTree in that
 * order, either at once or with all but the last step on a worker thread, which queues the
 * finished tree back to the pane. The builds and clear() first call dropPending(), so at most one
 * worker exists and the file tests in files_ are used by one thread at a time. The number in
 * pending_ tells a result still wanted from a late one.
 */
#include "LinkPane.h"

#include "BusyCursor.h"
#include "LinkTreeModel.h"
#include "QtText.h"
#include "TreeLineStyle.h"
#include "links/FileExistence.h"
#include "links/LinkPath.h"
#include "links/Markers.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace pcorn;

// Resources compiled into a static library must be registered by hand,
// from the global namespace.
static void InitLinkResources() {
    Q_INIT_RESOURCE(links);
}

namespace {

const char* const kOpenCaptions[] = {"開く(&O)", "この位置にジャンプ(&J)"};

} // namespace

QIcon LinkPane::picture(int index) {
    // Filled at the first call and shared by all panes; the resources must be registered before
    // the first icon is made from them.
    static const std::array<QIcon, kLinkPictureCount> icons = [] {
        InitLinkResources();
        std::array<QIcon, kLinkPictureCount> a;
        // The number is padded to two digits: 3 gives pic03.png and 12 gives pic12.png.
        for (int i = 0; i < kLinkPictureCount; ++i)
            a[i] = QIcon(QStringLiteral(":/links/pic%1.png").arg(i, 2, 10, QLatin1Char('0')));
        return a;
    }();
    return (index >= 0 && index < kLinkPictureCount) ? icons[index] : QIcon();
}

LinkPane::LinkPane(QWidget* parent) : QWidget(parent), files_(std::make_shared<FileExistence>()) {
    tabMain_ = new QTabBar(this);
    tabMain_->setObjectName(QStringLiteral("tabMain"));
    tabMain_->addTab(QStringLiteral("ﾊｲﾊﾟｰﾘﾝｸ"));
    tabMain_->addTab(QStringLiteral("ﾏｰｶｰ"));
    tabMain_->setExpanding(false);

    trvMain_ = new QTreeView(this);
    trvMain_->setObjectName(QStringLiteral("trvMain"));
    // The model has to be set before the selection model is connected to below, because setModel()
    // gives the view a new selection model.
    nodes_ = new LinkTreeModel(this);
    trvMain_->setModel(nodes_);
    trvMain_->setHeaderHidden(true);
    trvMain_->setIndentation(19);
    trvMain_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvMain_->setSelectionMode(QAbstractItemView::SingleSelection);
    trvMain_->setUniformRowHeights(true);
    // Long links are shown whole and scroll sideways instead of being cut.
    trvMain_->setTextElideMode(Qt::ElideNone);
    // The single column grows to its longest text, which gives the view something to scroll
    // sideways; a stretched last section would take the view's width instead.
    trvMain_->header()->setStretchLastSection(false);
    trvMain_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    trvMain_->setIconSize(QSize(16, 16));
    trvMain_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while the editor has the focus.
    QPalette pal = trvMain_->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    trvMain_->setPalette(pal);
    trvMain_->installEventFilter(this);
    lines_ = new TreeLineStyle(trvMain_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabMain_);
    layout->addWidget(trvMain_, 1);

    popLink_ = new QMenu(this);
    popLink_->setObjectName(QStringLiteral("popLink"));
    popOpen_ = popLink_->addAction(QString::fromUtf8(kOpenCaptions[0]));
    popOpen_->setData(int(kTagOpen));
    KC1_ = popLink_->addAction(QStringLiteral("コピー(&C)"));
    KC1_->setData(int(kTagCopy));
    popLinkBarTool_ = popLink_->addSeparator();
    popLinkBarTool_->setVisible(false);
    for (int n = 1; n <= 5; ++n) {
        QAction* a = popLink_->addAction(QStringLiteral("&%1").arg(n));
        // Tool 1 gets tag 6 and tool 5 gets tag 10, the numbers that popupChosen hands on.
        a->setData(kTagTool1 + n - 1);
        a->setVisible(false);
        popLinkTool_[n - 1] = a;
    }
    popLink_->setDefaultAction(popOpen_);

    connect(popLink_, &QMenu::triggered, this, [this](QAction* a) {
        if (a->data().isValid()) emit popupChosen(a->data().toInt());
    });
    connect(trvMain_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popLink_->popup(trvMain_->viewport()->mapToGlobal(pos)); });
    connect(tabMain_, &QTabBar::currentChanged, this, [this](int index) {
        updateOpenCaption();
        if (!settingTab_) emit tabChanged(index);
    });
    connect(trvMain_, &QTreeView::doubleClicked, this, [this] { emit nodeActivated(); });
    connect(trvMain_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A model reset can leave no current node, and that is not reported as a
                // selection.
                if (current.isValid()) emit nodeSelected(current.data().toString());
            });
    // Nodes with children other than the document node show an open folder
    // while expanded and a closed one while collapsed.
    connect(trvMain_, &QTreeView::expanded, nodes_,
            [this](const QModelIndex& index) { nodes_->setExpanded(index, true); });
    connect(trvMain_, &QTreeView::collapsed, nodes_,
            [this](const QModelIndex& index) { nodes_->setExpanded(index, false); });
}

// Sees the tree's key presses before the tree does. Enter is reported like a double click and
// swallowed, so the tree does not act on it as well; other keys pass through.
bool LinkPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trvMain_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit nodeActivated();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The worker posts to this pane, so it must have ended before the pane goes. A result already
// queued is discarded by Qt together with its receiver.
LinkPane::~LinkPane() {
    dropPending();
}

// Waits for the worker to end. The stop request is looked at only between entries in EntryPictures
// and once after it, so a scan in progress runs to its end first. Clearing pending_ also disowns a
// result that is already in the event queue, since build numbers start at 1.
void LinkPane::dropPending() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    pending_ = 0;
}

namespace {

// The pictures of the entries of list (places in sjisText), file links
// tested against folder; empty when stop is requested first.
std::array<std::vector<int>, kLinkCategoryCount>
EntryPictures(std::string_view sjisText, const LinkList& list, const std::string& folder,
              FileExistence& files, const std::stop_token& stop = {}) {
    std::array<std::vector<int>, kLinkCategoryCount> pictures;
    files.newRound();
    for (int c = 0; c < kLinkCategoryCount; ++c) {
        pictures[c].reserve(list.entries[c].size());
        for (LinkPlace e : list.entries[c]) {
            // The empty result has no pictures for the entries of list, so a caller that passes a
            // token must test it again before using the two together.
            if (stop.stop_requested()) return {};
            pictures[c].push_back(
                EntryPictureInFolder(LinkCategory(c), e.in(sjisText), folder, files));
        }
    }
    return pictures;
}

} // namespace

void LinkPane::buildLinkList(const std::string& sjisText, const std::string& currentFileName,
                             const LinkFilter& filter) {
    dropPending();
    ++builds_;
    BusyCursor busy;
    LinkList list = ScanLinks(sjisText, filter);
    std::optional<std::string> title = DocumentTitle(sjisText);
    auto pictures = EntryPictures(sjisText, list, FolderOfFile(currentFileName), *files_);
    // The default title is used only when DocumentTitle finds none; an empty title that it does
    // return is kept. The tree copies the texts it needs, so sjisText may go after the call.
    showLinkTree(
        LinkTreeModel::LinkTree::Make(title ? *title : std::string(kDefaultDocumentTitleSjis),
                                      sjisText, std::move(list), std::move(pictures)));
}

void LinkPane::buildLinkListLater(std::string sjisText, const std::string& currentFileName,
                                  const LinkFilter& filter) {
    buildLinkListLater(std::make_shared<const std::string>(std::move(sjisText)), currentFileName,
                       filter);
}

void LinkPane::buildLinkListLater(std::shared_ptr<const std::string> sjisText,
                                  const std::string& currentFileName, const LinkFilter& filter) {
    dropPending();
    // Takes the old document's nodes away at once, so that they cannot be chosen while the new
    // tree is being made.
    nodes_->clear();
    const std::uint64_t build = ++builds_;
    pending_ = build;
    // The worker gets its own copies of the filter and folder and a share in the text and the file
    // tests, so nothing it reads depends on the caller's arguments staying alive.
    worker_ = std::jthread([this, build, filter, files = files_, shared = std::move(sjisText),
                            folder = FolderOfFile(currentFileName)](std::stop_token stop) {
        const std::string_view text = *shared;
        LinkList list = ScanLinks(text, filter);
        std::optional<std::string> title = DocumentTitle(text);
        auto pictures = EntryPictures(text, list, folder, *files, stop);
        // Must come before Make, which reads a picture for every entry: after a stop the pictures
        // may be empty while the list is not. A stop request is never withdrawn, so one seen by
        // EntryPictures is seen here too.
        if (stop.stop_requested()) return;
        // Held by a shared pointer so that the queued call carries a pointer, not a copy of the
        // whole tree.
        auto tree = std::make_shared<LinkTreeModel::LinkTree>(
            LinkTreeModel::LinkTree::Make(title ? *title : std::string(kDefaultDocumentTitleSjis),
                                          text, std::move(list), std::move(pictures)));
        // Delivered on the pane's thread; dropped if another build began.
        QMetaObject::invokeMethod(
            this,
            [this, build, tree] {
                // If build 3 is queued when build 4 starts, pending_ is 4 and the result of 3 is
                // ignored; after clear() it is 0, which matches no build. Without this test the
                // join below could wait for the newer worker.
                if (build != pending_) return;
                pending_ = 0;
                // The worker has nothing left to do after posting this call, so the join is short,
                // and it leaves worker_ free for the next build.
                if (worker_.joinable()) worker_.join();
                showLinkTree(std::move(*tree));
                emit linksShown();
            },
            Qt::QueuedConnection);
    });
}

void LinkPane::fillLinkTree(std::string_view titleSjis, std::string_view sjisText,
                            const LinkList& list,
                            const std::array<std::vector<int>, kLinkCategoryCount>& pictures) {
    showLinkTree(LinkTreeModel::LinkTree::Make(titleSjis, sjisText, list, pictures));
}

// Puts a finished tree into the view, with repainting held back until the nodes are expanded.
// Selecting the document node at the end emits nodeSelected with the title.
void LinkPane::showLinkTree(LinkTreeModel::LinkTree tree) {
    trvMain_->setUpdatesEnabled(false);
    trvMain_->setRootIsDecorated(true);
    lines_->setLinesShown(true);
    nodes_->setLinks(std::move(tree));
    const QModelIndex doc = nodes_->index(0, 0);
    trvMain_->expand(doc);
    // The reset has collapsed everything, so each category is opened again here, which also
    // switches its picture through the expanded signal. One of 10000 entries is opened, one of
    // 10001 stays closed.
    for (int i = 0; i < nodes_->rowCount(doc); ++i) {
        const QModelIndex category = nodes_->index(i, 0, doc);
        if (nodes_->rowCount(category) <= kExpandedRowLimit) trvMain_->expand(category);
    }
    trvMain_->setUpdatesEnabled(true);
    trvMain_->setCurrentIndex(doc);
}

void LinkPane::buildMarkerList(const std::string& sjisText) {
    // Comes first so that a link tree still being made cannot replace the markers later.
    dropPending();
    ++builds_;
    BusyCursor busy;
    std::vector<std::string> names = MarkerNames(sjisText);
    trvMain_->setUpdatesEnabled(false);
    trvMain_->setRootIsDecorated(false);
    lines_->setLinesShown(false);
    nodes_->setMarkers(names);
    trvMain_->setUpdatesEnabled(true);
}

void LinkPane::clear() {
    dropPending();
    nodes_->clear();
}

QModelIndex LinkPane::findNode(const QString& text) const {
    const QModelIndex first = nodes_->index(0, 0);
    if (!first.isValid()) return {};
    // Starts at the first top-level node and stops at the first hit, going down into children as
    // well.
    const QModelIndexList found =
        nodes_->match(first, Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.front();
}

int LinkPane::currentTab() const {
    return tabMain_->currentIndex();
}

void LinkPane::setCurrentTab(int index) {
    settingTab_ = true;
    tabMain_->setCurrentIndex(index);
    settingTab_ = false;
    // Needed besides the handler of currentChanged, which does not run when index is already the
    // current tab.
    updateOpenCaption();
}

void LinkPane::updateOpenCaption() {
    int tab = currentTab() == kMarkerTab ? 1 : 0;
    popOpen_->setText(QString::fromUtf8(kOpenCaptions[tab]));
    popLink_->setDefaultAction(popOpen_);
}

void LinkPane::setTools(const std::array<std::pair<std::string, std::string>, 5>& nameAndCommand) {
    for (int n = 1; n <= 5; ++n) {
        const auto& [name, command] = nameAndCommand[n - 1];
        // A tool needs both a name and a command line to be shown; the text is set in either case,
        // with the tool's number as its shortcut key.
        bool registered = !name.empty() && !command.empty();
        popLinkTool_[n - 1]->setText(QStringLiteral("&%1 ").arg(n) +
                                     CaptionName(QString::fromStdString(name)));
        popLinkTool_[n - 1]->setVisible(registered);
        if (n == 1) popLinkBarTool_->setVisible(registered);
    }
    popLink_->setDefaultAction(popOpen_);
}

// With single selection and one column there is at most one index. The invalid index returned for
// no selection makes selectedText() and selectedBytes() give empty results.
QModelIndex LinkPane::selectedIndex() const {
    const QModelIndexList rows = trvMain_->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QModelIndex() : rows.front();
}

bool LinkPane::hasSelection() const {
    return selectedIndex().isValid();
}

QString LinkPane::selectedText() const {
    return selectedIndex().data().toString();
}

std::string LinkPane::selectedBytes() const {
    return std::string(nodes_->bytes(selectedIndex()));
}

// A document node without links, and every marker, is a leaf too, so a leaf is not necessarily a
// link.
bool LinkPane::selectedIsLeaf() const {
    const QModelIndex index = selectedIndex();
    return index.isValid() && !nodes_->hasChildren(index);
}

// The kind is tested as well because category() also answers for the category node itself, which
// is not a link.
bool LinkPane::selectedIsUrlChild() const {
    const QModelIndex index = selectedIndex();
    return index.isValid() && nodes_->kind(index) == LinkTreeModel::kEntryNode &&
           nodes_->category(index) == int(LinkCategory::Url);
}

SelectedLinkNode LinkPane::selectedNode() const {
    const QModelIndex index = selectedIndex();
    SelectedLinkNode node;
    node.present = index.isValid();
    node.hasChildren = node.present && !selectedIsLeaf();
    node.urlChild = selectedIsUrlChild();
    node.mailChild = index.isValid() && nodes_->kind(index) == LinkTreeModel::kEntryNode &&
                     nodes_->category(index) == int(LinkCategory::Mail);
    node.sjisText = selectedBytes();
    return node;
}

void LinkPane::focusTreeSelectFirst() {
    trvMain_->setFocus();
    const QModelIndex first = nodes_->index(0, 0);
    // In an empty tree only the focus moves.
    if (first.isValid()) trvMain_->setCurrentIndex(first);
}
