#include "platform/TagHighlighter.h"

#include "editing/TagColouring.h"
#include "platform/BlockChangeLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <string_view>

namespace pcorn {

namespace {

constexpr int kCheckpointEvery = 64;
// A change of more blocks than this leaves every block to be coloured again
// as it is shown, rather than each changed block being marked.
constexpr int kManyBlocks = 512;

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A coloured block's user state: the generation it was coloured in, the
// state it ended in and the state it began in. -1 (the toolkit's default,
// and what a change leaves) is a block to be coloured.
int markOf(int generation, ColourState start, ColourState end) {
    return (generation << 6) | (static_cast<int>(end) << 3) | static_cast<int>(start);
}
ColourState startOf(int mark) {
    return static_cast<ColourState>(mark & 7);
}
ColourState endOf(int mark) {
    return static_cast<ColourState>((mark >> 3) & 7);
}

} // namespace

TagHighlighter::TagHighlighter(QPlainTextEdit* editor)
    : QObject(editor), editor_(editor),
      viewport_(editor->viewport()), checkpoints_{ColourState::Text}, validCheckpoints_(1) {
    setBackground(editor->palette().color(QPalette::Base));
    connect(editor->document(), &QTextDocument::contentsChange, this,
            &TagHighlighter::onContentsChange);
    viewport_->installEventFilter(this);
}

void TagHighlighter::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    recolourAll();
}

void TagHighlighter::setBackground(const QColor& background) {
    const auto rgb = static_cast<std::uint32_t>(background.rgb() & 0xFFFFFF);
    std::vector<QTextCharFormat> formats;
    for (std::uint32_t c : TagColoursFor(rgb).rgb) {
        QTextCharFormat f;
        f.setForeground(QColor::fromRgb(c));
        formats.push_back(f);
    }
    if (formats == formats_) return;
    formats_ = std::move(formats);
    recolourAll();
}

void TagHighlighter::recolourAll() {
    // Blocks are coloured again as they are shown.
    generation_ = (generation_ + 1) & 0xFFFFFF;
    viewport_->update();
}

bool TagHighlighter::eventFilter(QObject* watched, QEvent* event) {
    // Only paints: the viewport also reports its hiding while the editor is
    // being destroyed, when the editor must not be asked anything.
    if (event->type() == QEvent::Paint && watched == viewport_) {
        // Only the blocks this paint covers.
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        QTextBlock first, last;
        shownBlocks(area.top(), area.bottom(), first, last);
        colourBlocks(first, last);
    }
    return false;
}

void TagHighlighter::shownBlocks(int top, int bottom, QTextBlock& first, QTextBlock& last) const {
    // The blocks' heights from the first one shown, as the editor paints
    // them, without asking for a place in the text (which shapes lines).
    // The first block may begin above the viewport's top by up to its own
    // height, which is not known here: the tops are counted as if it began
    // at the top, and the span is widened by its height below, so that
    // every block the area covers is taken.
    // The vertical scroll bar counts display lines: the first one shown is
    // the top line.
    QTextBlock b =
        editor_->document()->findBlockByLineNumber(editor_->verticalScrollBar()->value());
    const QAbstractTextDocumentLayout* layout = editor_->document()->documentLayout();
    if (!b.isValid() || layout == nullptr) return;
    const qreal slack = layout->blockBoundingRect(b).height();
    qreal y = 0;
    for (; b.isValid(); b = b.next()) {
        const qreal height = layout->blockBoundingRect(b).height();
        if (!first.isValid() && y + height > top) first = b;
        if (first.isValid()) last = b;
        y += height;
        if (y > bottom + slack) break;
    }
}

bool TagHighlighter::colourBlocks(QTextBlock first, const QTextBlock& last) {
    if (!first.isValid()) return false;
    bool coloured = false;
    QTextDocument* doc = editor_->document();
    if (!enabled_) {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            QTextLayout* layout = b.layout();
            if (layout != nullptr && !layout->formats().isEmpty()) {
                setFormats(b, {});
                doc->markContentsDirty(b.position(), b.length());
                coloured = true;
            }
            if (b == last) break;
        }
        return coloured;
    }
    // The state the first block begins in, from the text above it; each
    // block after it begins in the state the one before ended in. A block
    // keeps its colours while its text, the state it begins in and the
    // colours are the same as when it was coloured.
    ColourState state = stateBefore(first.blockNumber());
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const int mark = b.userState();
        if (isCurrent(mark) && startOf(mark) == state) {
            state = endOf(mark);
        } else {
            colourBlock(b, state);
            // The toolkit lays the block out again now, with its colours,
            // before the paint draws it.
            doc->markContentsDirty(b.position(), b.length());
            coloured = true;
        }
        if (b == last) break;
    }
    return coloured;
}

void TagHighlighter::colourBlock(QTextBlock& b, ColourState& state) {
    const ColourState start = state;
    const QString text = b.text();
    QList<QTextLayout::FormatRange> ranges;
    for (const ColourSpan& span : ColourLine(unitsOf(text), state)) {
        QTextLayout::FormatRange r;
        r.start = static_cast<int>(span.start);
        r.length = static_cast<int>(span.length);
        r.format = formats_[static_cast<std::size_t>(span.kind)];
        ranges.push_back(r);
    }
    QTextLayout* layout = b.layout();
    if (layout != nullptr && !(ranges.isEmpty() && layout->formats().isEmpty()))
        setFormats(b, ranges);
    b.setUserState(markOf(generation_, start, state));
}

void TagHighlighter::setFormats(const QTextBlock& block,
                                const QList<QTextLayout::FormatRange>& ranges) {
    // Through the editor's layout, which keeps the block's size for the
    // relayout that follows.
    if (auto* layout = dynamic_cast<BlockChangeLayout*>(editor_->document()->documentLayout()))
        layout->setBlockFormats(block, ranges);
    else
        block.layout()->setFormats(ranges);
}

bool TagHighlighter::isCurrent(int mark) const {
    return mark >= 0 && (mark >> 6) == generation_;
}

ColourState TagHighlighter::stateBefore(int number) {
    // Paints of the same screen (the caret's blink, every key typed below
    // the block) ask again and again.
    if (number == lastNumber_) return lastState_;
    QTextDocument* doc = editor_->document();
    const auto wanted = static_cast<std::size_t>(number / kCheckpointEvery);
    while (validCheckpoints_ <= wanted) {
        const std::size_t k = validCheckpoints_ - 1;
        ColourState s = checkpoints_[k];
        QTextBlock b = doc->findBlockByNumber(static_cast<int>(k) * kCheckpointEvery);
        for (int i = 0; i < kCheckpointEvery && b.isValid(); ++i, b = b.next())
            s = AdvanceColourState(unitsOf(b.text()), s);
        if (checkpoints_.size() <= k + 1) checkpoints_.resize(k + 2);
        checkpoints_[k + 1] = s;
        ++validCheckpoints_;
    }
    ColourState s = checkpoints_[wanted];
    QTextBlock b = doc->findBlockByNumber(static_cast<int>(wanted) * kCheckpointEvery);
    for (int n = static_cast<int>(wanted) * kCheckpointEvery; n < number && b.isValid();
         ++n, b = b.next())
        s = AdvanceColourState(unitsOf(b.text()), s);
    lastNumber_ = number;
    lastState_ = s;
    return s;
}

void TagHighlighter::onContentsChange(int from, int, int added) {
    QTextDocument* doc = editor_->document();
    QTextBlock first = doc->findBlock(from);
    if (!first.isValid()) first = doc->lastBlock();
    // The state last given holds while the text above its block, and so
    // the block's number, is the same.
    if (first.blockNumber() < lastNumber_) lastNumber_ = -1;
    // The states kept below the change no longer hold.
    validCheckpoints_ = std::min<std::size_t>(
        validCheckpoints_, static_cast<std::size_t>(first.blockNumber() / kCheckpointEvery) + 1);
    const QTextBlock last = doc->findBlock(from + added);
    if (!last.isValid() || last.blockNumber() - first.blockNumber() > kManyBlocks) {
        recolourAll();
        return;
    }
    // The changed blocks are coloured at once when they are few (typing):
    // the toolkit lays them out after this signal, so each is laid out once,
    // with its colours. Otherwise they are coloured when shown.
    const bool now = enabled_ && last.blockNumber() - first.blockNumber() < kCheckpointEvery;
    // A block coloured before began in a state its own change does not
    // alter; a wrong one (a change above it not yet shown) is mended when
    // the block is painted, which checks the state from the text above.
    ColourState state = ColourState::Text;
    if (now)
        state = isCurrent(first.userState()) ? startOf(first.userState())
                                             : stateBefore(first.blockNumber());
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (now)
            colourBlock(b, state);
        else
            b.setUserState(-1);
        if (b == last) break;
    }
}

} // namespace pcorn
