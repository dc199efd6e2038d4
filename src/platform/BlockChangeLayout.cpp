#include "platform/BlockChangeLayout.h"

#include <QTextDocument>

#include <algorithm>

namespace pcorn {

void BlockChangeLayout::setBlockFormats(const QTextBlock& block,
                                        const QList<QTextLayout::FormatRange>& formats) {
    QTextLayout* layout = block.layout();
    if (layout == nullptr) return;
    if (layout->lineCount() > 0) {
        formatted_ = block;
        formattedRect_ = QPlainTextDocumentLayout::blockBoundingRect(block);
    } else if (formatted_ != block) {
        // Not laid out: it has no old size to keep.
        formatted_ = QTextBlock();
    }
    layout->setFormats(formats);
}

QRectF BlockChangeLayout::blockBoundingRect(const QTextBlock& block) const {
    // The size it had before its lines were discarded, as long as it is not
    // laid out again.
    if (formatted_.isValid() && block == formatted_ && block.layout() != nullptr &&
        block.layout()->lineCount() == 0)
        return formattedRect_;
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void BlockChangeLayout::documentChanged(int from, int removed, int added) {
    const QTextBlock block = document()->findBlock(from);
    // The last character of the new text (the change's start when nothing
    // was added) lies in the block the change starts in.
    const bool oneBlock =
        block.isValid() && from + std::max(added, 1) - 1 < block.position() + block.length();
    if (removed > 0 && oneBlock) removed = 0;
    // The kept size serves the change of that block alone: the toolkit
    // compares it with the block's new size after laying it out.
    if (!oneBlock || block != formatted_) formatted_ = QTextBlock();
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
    formatted_ = QTextBlock();
}

} // namespace pcorn
