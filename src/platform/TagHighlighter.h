// Colours tag names, attribute names and values, comments and character
// references in the lines an editor shows (the rule of TagColouring). The
// colours are the block layouts' display formats only: the document's text,
// its undo and its modified state never see them.
//
// Only what is painted is coloured: before each paint of the editor's
// viewport the blocks on screen that are new, changed or begun in another
// state are coloured, so opening or typing in a large document costs no
// more than the lines on the screen. The state a block begins in (inside a
// tag, a quoted value or a comment) comes from the blocks above it, kept
// at every 64th block and walked from the nearest one.
//
// Owned by the editor control (MemoEdit), which it watches; the main window
// switches it and gives it the background colour through the control.
#pragma once

#include <QColor>
#include <QObject>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdint>
#include <vector>

class QPlainTextEdit;

namespace pcorn {

enum class ColourState : std::uint8_t;

class TagHighlighter : public QObject {
public:
    explicit TagHighlighter(QPlainTextEdit* editor);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The editor's background, which picks the light or the dark colours.
    void setBackground(const QColor& background);

    // Colours the blocks from first to last (both on screen) that need it;
    // true when any was coloured.
    bool colourBlocks(QTextBlock first, const QTextBlock& last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onContentsChange(int from, int removed, int added);
    // The first and last blocks shown between the viewport's rows top and
    // bottom (invalid when none is).
    void shownBlocks(int top, int bottom, QTextBlock& first, QTextBlock& last) const;
    // Colours one block begun in state; state becomes the state it ends in.
    void colourBlock(QTextBlock& block, ColourState& state);
    void setFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges);
    // Whether a block's user state is a mark of this generation.
    bool isCurrent(int mark) const;
    // The state the block numbered number begins in.
    ColourState stateBefore(int number);
    void recolourAll();

    QPlainTextEdit* editor_;
    QWidget* viewport_;
    bool enabled_ = true;
    // The display formats of the five kinds, in the order of ColourKind.
    std::vector<QTextCharFormat> formats_;
    // A block's user state holds, once coloured, the generation it was
    // coloured in and the states it began and ended in; a changed block's
    // is cleared, and a new generation (other colours, switched on again, a
    // change of many blocks) leaves every block to be coloured again.
    int generation_ = 0;
    // The states at the start of blocks 0, 64, 128 ...; the first
    // validCheckpoints_ of them are known.
    std::vector<ColourState> checkpoints_;
    std::size_t validCheckpoints_ = 0;
    // The last state stateBefore gave, and for which block (-1: none).
    int lastNumber_ = -1;
    ColourState lastState_{};
};

} // namespace pcorn
