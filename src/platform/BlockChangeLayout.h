// The editor's document layout: the toolkit's plain-text layout, told a
// change within one block as a change of that block only.
//
// The toolkit's layout reads a change of `removed` characters replaced by
// `added` as reaching removed + added characters from its start. A block
// whose display formats change (the tag colouring) reports itself as
// replaced whole, and so seems to reach into the next block: the layout then
// lays out and repaints the whole screen at every keystroke, where one block
// would do. Here a change whose new text lies within one block is passed on
// as that block's change; any other change goes through as it is.
//
// Used by the editor control (MemoEdit), which makes its document with it.
#pragma once

#include <QPlainTextDocumentLayout>

namespace pcorn {

class BlockChangeLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int removed, int added) override;
};

} // namespace pcorn
