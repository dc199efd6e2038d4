// The link tree's connecting lines: a proxy of the application's style that
// draws dotted lines from each node to its parent and its siblings, and a
// box with "+" or "-" on each node that has children. The desktop styles
// of this system draw only an arrow there.
//
// One instance per tree view (owned by the tree, and its style from the
// first time lines are shown); the tree's owner switches the lines on and
// off as the tree's content asks (the link tree shows them, the marker list
// does not).
#pragma once

#include <QProxyStyle>

class QTreeView;

class TreeLineStyle : public QProxyStyle {
public:
    // A child of tree; becomes its style when lines are first shown.
    explicit TreeLineStyle(QTreeView* tree);

    bool linesShown() const { return linesShown_; }
    void setLinesShown(bool shown);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    QTreeView* tree_;
    bool linesShown_ = false;
};
