#include "platform/BlockChangeLayout.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace pcorn {

void BlockChangeLayout::documentChanged(int from, int removed, int added) {
    const QTextBlock block = document()->findBlock(from);
    // The last character of the new text (the change's start when nothing
    // was added) lies in the block the change starts in.
    if (removed > 0 && block.isValid() &&
        from + std::max(added, 1) - 1 < block.position() + block.length())
        removed = 0;
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

} // namespace pcorn
