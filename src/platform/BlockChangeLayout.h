// The editor's document layout: the toolkit's plain-text layout, told a
// change within one block as a change of that block only, and told a
// block's display formats without losing the block's old size.
//
// The toolkit's layout reads a change of `removed` characters replaced by
// `added` as reaching removed + added characters from its start. A block
// whose display formats change (the tag colouring) reports itself as
// replaced whole, and so seems to reach into the next block: the layout then
// lays out and repaints the whole screen at every keystroke, where one block
// would do. Here a change whose new text lies within one block is passed on
// as that block's change; any other change goes through as it is.
//
// Setting a block's formats discards its lines, and with them the height
// the layout compares the block's new height with after a change: the
// block was then laid out twice (once to find the "old" height), and a
// block that typing made a row taller was taken as unchanged in height, so
// the rows below it were not painted again. setBlockFormats keeps the
// block's size as it was laid out, for the change that follows.
//
// Used by the editor control (MemoEdit), which makes its document with it,
// and by the tag colouring, which sets the formats through it.
#pragma once

#include <QList>
#include <QPlainTextDocumentLayout>
#include <QRectF>
#include <QTextBlock>
#include <QTextLayout>

namespace pcorn {

class BlockChangeLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // Gives block the display formats; its size as laid out now stands
    // until the layout is told of the change (markContentsDirty, or the
    // text change that is being reported).
    void setBlockFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    // The block whose formats were set and its size before, until the
    // change is laid out.
    QTextBlock formatted_;
    QRectF formattedRect_;
};

} // namespace pcorn
