#include "LinkPane.h"

#include "BusyCursor.h"
#include "QtText.h"
#include "TreeLineStyle.h"
#include "links/LinkPath.h"
#include "links/Markers.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace pcorn;

// Resources compiled into a static library must be registered by hand,
// from the global namespace.
static void InitLinkResources() {
    Q_INIT_RESOURCE(links);
}

namespace {

QByteArray Bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QTreeWidgetItem* NewItem(std::string_view sjis, int picture, int kind) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, fromSjis(sjis));
    item->setIcon(0, LinkPane::picture(picture));
    item->setData(0, LinkPane::kBytesRole, Bytes(sjis));
    item->setData(0, LinkPane::kKindRole, kind);
    return item;
}

const char* const kOpenCaptions[] = {"開く(&O)", "この位置にジャンプ(&J)"};

} // namespace

QIcon LinkPane::picture(int index) {
    static const std::array<QIcon, kLinkPictureCount> icons = [] {
        InitLinkResources();
        std::array<QIcon, kLinkPictureCount> a;
        for (int i = 0; i < kLinkPictureCount; ++i)
            a[i] = QIcon(QStringLiteral(":/links/pic%1.png").arg(i, 2, 10, QLatin1Char('0')));
        return a;
    }();
    return (index >= 0 && index < kLinkPictureCount) ? icons[index] : QIcon();
}

LinkPane::LinkPane(QWidget* parent) : QWidget(parent) {
    tabMain_ = new QTabBar(this);
    tabMain_->setObjectName(QStringLiteral("tabMain"));
    tabMain_->addTab(QStringLiteral("ﾊｲﾊﾟｰﾘﾝｸ"));
    tabMain_->addTab(QStringLiteral("ﾏｰｶｰ"));
    tabMain_->setExpanding(false);

    trvMain_ = new QTreeWidget(this);
    trvMain_->setObjectName(QStringLiteral("trvMain"));
    trvMain_->setHeaderHidden(true);
    trvMain_->setColumnCount(1);
    trvMain_->setIndentation(19);
    trvMain_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvMain_->setSelectionMode(QAbstractItemView::SingleSelection);
    trvMain_->setUniformRowHeights(true);
    // Long links are shown whole and scroll sideways instead of being cut.
    trvMain_->setTextElideMode(Qt::ElideNone);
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
    connect(trvMain_, &QTreeWidget::itemDoubleClicked, this, [this] { emit nodeActivated(); });
    connect(trvMain_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) emit nodeSelected(current->text(0));
    });
    connect(trvMain_, &QTreeWidget::itemExpanded, this, &LinkPane::updateBranchPicture);
    connect(trvMain_, &QTreeWidget::itemCollapsed, this, &LinkPane::updateBranchPicture);
}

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

// Nodes with children other than the document node show an open folder
// while expanded and a closed one while collapsed.
void LinkPane::updateBranchPicture(QTreeWidgetItem* item) {
    if (!item || !item->parent() || item->childCount() == 0) return;
    item->setIcon(0, picture(item->isExpanded() ? kPicCategoryExpanded : kPicCategoryCollapsed));
}

void LinkPane::buildLinkList(const std::string& sjisText, const std::string& currentFileName,
                             const LinkFilter& filter) {
    BusyCursor busy;
    LinkList list = ScanLinks(sjisText, filter);
    std::optional<std::string> title = DocumentTitle(sjisText);
    std::string folder = FolderOfFile(currentFileName);
    std::array<std::vector<int>, kLinkCategoryCount> pictures;
    for (int c = 0; c < kLinkCategoryCount; ++c) {
        pictures[c].reserve(list.entries[c].size());
        for (LinkPlace e : list.entries[c])
            pictures[c].push_back(EntryPictureInFolder(LinkCategory(c), e.in(sjisText), folder));
    }
    fillLinkTree(title ? *title : std::string(kDefaultDocumentTitleSjis), sjisText, list, pictures);
}

void LinkPane::fillLinkTree(const std::string& titleSjis, std::string_view sjisText,
                            const LinkList& list,
                            const std::array<std::vector<int>, kLinkCategoryCount>& pictures) {
    trvMain_->setUpdatesEnabled(false);
    trvMain_->clear();
    trvMain_->setRootIsDecorated(true);
    lines_->setLinesShown(true);
    QTreeWidgetItem* doc = NewItem(titleSjis, kPicDocument, kDocumentNode);
    for (int c = 0; c < kLinkCategoryCount; ++c) {
        const std::vector<LinkPlace>& entries = list.entries[c];
        if (entries.empty()) continue;
        const LinkCategoryInfo& info = CategoryInfo(LinkCategory(c));
        QString caption = QString::fromUtf8(info.nodeText);
        auto* cat = new QTreeWidgetItem(doc);
        cat->setText(0, caption);
        cat->setIcon(0, picture(kPicCategoryCollapsed));
        cat->setData(0, kBytesRole, Bytes(toSjis(caption)));
        cat->setData(0, kKindRole, int(kCategoryNode));
        cat->setData(0, kCategoryRole, c);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i)
            children.append(NewItem(entries[i].in(sjisText), pictures[c][i], kEntryNode));
        cat->addChildren(children);
    }
    trvMain_->addTopLevelItem(doc);
    doc->setExpanded(true);
    for (int i = 0; i < doc->childCount(); ++i) {
        doc->child(i)->setExpanded(true);
        updateBranchPicture(doc->child(i));
    }
    trvMain_->setUpdatesEnabled(true);
    trvMain_->setCurrentItem(doc);
}

void LinkPane::buildMarkerList(const std::string& sjisText) {
    BusyCursor busy;
    std::vector<std::string> names = MarkerNames(sjisText);
    trvMain_->setUpdatesEnabled(false);
    trvMain_->clear();
    trvMain_->setRootIsDecorated(false);
    lines_->setLinesShown(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        items.append(NewItem(name, kPicMarker, kMarkerNode));
    trvMain_->addTopLevelItems(items);
    trvMain_->setUpdatesEnabled(true);
}

int LinkPane::currentTab() const {
    return tabMain_->currentIndex();
}

void LinkPane::setCurrentTab(int index) {
    settingTab_ = true;
    tabMain_->setCurrentIndex(index);
    settingTab_ = false;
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
        bool registered = !name.empty() && !command.empty();
        popLinkTool_[n - 1]->setText(QStringLiteral("&%1 ").arg(n) + QString::fromStdString(name));
        popLinkTool_[n - 1]->setVisible(registered);
        if (n == 1) popLinkBarTool_->setVisible(registered);
    }
    popLink_->setDefaultAction(popOpen_);
}

QTreeWidgetItem* LinkPane::selectedItem() const {
    const QList<QTreeWidgetItem*> items = trvMain_->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

bool LinkPane::hasSelection() const {
    return selectedItem() != nullptr;
}

QString LinkPane::selectedText() const {
    QTreeWidgetItem* item = selectedItem();
    return item ? item->text(0) : QString();
}

std::string LinkPane::selectedBytes() const {
    QTreeWidgetItem* item = selectedItem();
    return item ? item->data(0, kBytesRole).toByteArray().toStdString() : std::string();
}

bool LinkPane::selectedIsLeaf() const {
    QTreeWidgetItem* item = selectedItem();
    return item && item->childCount() == 0;
}

bool LinkPane::selectedIsUrlChild() const {
    QTreeWidgetItem* item = selectedItem();
    if (!item || !item->parent()) return false;
    QTreeWidgetItem* parent = item->parent();
    return parent->data(0, kKindRole).toInt() == kCategoryNode &&
           parent->data(0, kCategoryRole).toInt() == int(LinkCategory::Url);
}

SelectedLinkNode LinkPane::selectedNode() const {
    SelectedLinkNode node;
    node.present = hasSelection();
    node.hasChildren = node.present && !selectedIsLeaf();
    node.urlChild = selectedIsUrlChild();
    QTreeWidgetItem* item = selectedItem();
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    node.mailChild = parent && parent->data(0, kKindRole).toInt() == kCategoryNode &&
                     parent->data(0, kCategoryRole).toInt() == int(LinkCategory::Mail);
    node.sjisText = selectedBytes();
    return node;
}

void LinkPane::focusTreeSelectFirst() {
    trvMain_->setFocus();
    if (trvMain_->topLevelItemCount() > 0) trvMain_->setCurrentItem(trvMain_->topLevelItem(0));
}
