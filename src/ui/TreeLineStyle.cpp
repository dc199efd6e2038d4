#include "ui/TreeLineStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTreeView>

namespace {

// The proxied style: a fresh instance of the application's, as a proxy
// owns its base style.
QStyle* BaseStyle() {
    QStyle* app = QApplication::style();
    return app ? QStyleFactory::create(app->name()) : nullptr;
}

} // namespace

TreeLineStyle::TreeLineStyle(QTreeView* tree) : tree_(tree) {
    setParent(tree);
}

void TreeLineStyle::setLinesShown(bool shown) {
    if (shown == linesShown_) return;
    linesShown_ = shown;
    if (shown && tree_->style() != this) {
        // Without lines this style draws as the application's does, so the
        // tree takes it (a style of its own, polishing the tree and its
        // parts anew) only when lines are first asked for: the window's
        // empty tree at the start never needs it.
        setBaseStyle(BaseStyle());
        tree_->setStyle(this);
    }
    tree_->viewport()->update();
}

void TreeLineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorBranch || !linesShown_) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // One branch cell: the column of indentation beside a row at one level.
    const QRect r = option->rect;
    const int x = r.left() + r.width() / 2;
    const int y = r.top() + r.height() / 2;
    const QStyle::State state = option->state;
    // Dotted lines: every other pixel, as a 50% pattern anchored to the
    // view, so that the dots of neighbouring rows line up.
    const QBrush dots(option->palette.color(QPalette::Dark), Qt::Dense4Pattern);
    painter->save();
    if (state & State_Item) {
        // The row's own cell: a line to the node, and up to the sibling or
        // parent above; the first node at the top has nothing above it.
        const QModelIndex index = tree_->indexAt(QPoint(x, y));
        const bool first = index.isValid() && !index.parent().isValid() && index.row() == 0;
        painter->fillRect(QRect(x, y, r.right() - x + 1, 1), dots);
        const int top = first ? y : r.top();
        const int bottom = (state & State_Sibling) ? r.bottom() : y;
        painter->fillRect(QRect(x, top, 1, bottom - top + 1), dots);
    } else if (state & State_Sibling) {
        // A cell that a line passes through to a later sibling.
        painter->fillRect(QRect(x, r.top(), 1, r.height()), dots);
    }
    if (state & State_Children) {
        // The expand box: 9 by 9 pixels with a minus, and a plus while
        // collapsed.
        const QRect box(x - 4, y - 4, 8, 8);
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->setBrush(option->palette.base());
        painter->drawRect(box);
        painter->setPen(option->palette.color(QPalette::Text));
        painter->drawLine(x - 2, y, x + 2, y);
        if (!(state & State_Open)) painter->drawLine(x, y - 2, x, y + 2);
    }
    painter->restore();
}
