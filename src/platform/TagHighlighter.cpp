#include "platform/TagHighlighter.h"

#include "editing/TagColouring.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <string_view>

namespace pcorn {

namespace {

constexpr int kCheckpointEvery = 64;
// More changed blocks than this in one change colour everything again
// rather than each block being looked at.
constexpr int kManyBlocks = 512;

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A coloured block's user state: the generation it was coloured in, the
// state it ended in and the state it began in. -1 (the toolkit's default)
// is a block not coloured.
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
    : QObject(editor), editor_(editor), checkpoints_{ColourState::Text}, validCheckpoints_(1) {
    setBackground(editor->palette().color(QPalette::Base));
    connect(editor->document(), &QTextDocument::contentsChange, this,
            &TagHighlighter::onContentsChange);
    editor->viewport()->installEventFilter(this);
}

void TagHighlighter::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    recolourAll();
}

void TagHighlighter::setBackground(const QColor& background) {
    const auto rgb = static_cast<std::uint32_t>(background.rgb() & 0xFFFFFF);
    const TagColours& colours = TagColoursFor(rgb);
    std::vector<QTextCharFormat> formats;
    for (std::uint32_t c : colours.rgb) {
        QTextCharFormat f;
        f.setForeground(QColor::fromRgb(c));
        formats.push_back(f);
    }
    if (formats.size() == formats_.size() &&
        std::equal(formats.begin(), formats.end(), formats_.begin()))
        return;
    formats_ = std::move(formats);
    recolourAll();
}

void TagHighlighter::recolourAll() {
    // Blocks are coloured again as they are shown.
    generation_ = (generation_ + 1) & 0xFFFFFF;
    editor_->viewport()->update();
}

bool TagHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport() && event->type() == QEvent::Paint) {
        // Only the blocks this paint covers.
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        const QTextBlock first = editor_->cursorForPosition(QPoint(0, area.top())).block();
        const QTextBlock last = editor_->cursorForPosition(QPoint(0, area.bottom())).block();
        // A block coloured by a paint of part of it (the caret's blink) is
        // painted again whole.
        if (colourBlocks(first, last) && area != editor_->viewport()->rect())
            editor_->viewport()->update();
    }
    return false;
}

bool TagHighlighter::colourBlocks(QTextBlock first, const QTextBlock& last) {
    if (!first.isValid()) return false;
    bool known = false, coloured = false;
    ColourState state = ColourState::Text;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        QTextLayout* layout = b.layout();
        if (!enabled_) {
            if (layout != nullptr && !layout->formats().isEmpty()) {
                layout->clearFormats();
                coloured = true;
            }
        } else {
            const int mark = b.userState();
            const bool current = mark >= 0 && (mark >> 6) == generation_;
            if (!known && current) {
                state = startOf(mark);
                known = true;
            }
            if (!known) {
                const QTextBlock above = b.previous();
                const int aboveMark = above.isValid() ? above.userState() : -1;
                state = aboveMark >= 0 && (aboveMark >> 6) == generation_
                            ? endOf(aboveMark)
                            : stateBefore(b.blockNumber());
                known = true;
            }
            if (current && startOf(mark) == state) {
                state = endOf(mark);
            } else {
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
                // Setting the formats drops the block's lines; the paint
                // that follows lays the block out again, with its colours.
                if (layout != nullptr && !(ranges.isEmpty() && layout->formats().isEmpty()))
                    layout->setFormats(ranges);
                b.setUserState(markOf(generation_, start, state));
                coloured = true;
            }
        }
        if (b == last) break;
    }
    return coloured;
}

ColourState TagHighlighter::stateBefore(int number) {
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
    return s;
}

void TagHighlighter::onContentsChange(int from, int, int added) {
    QTextDocument* doc = editor_->document();
    QTextBlock first = doc->findBlock(from);
    if (!first.isValid()) first = doc->lastBlock();
    const QTextBlock last = doc->findBlock(from + added);
    const int firstNumber = first.blockNumber();
    // The states kept below the change no longer hold.
    validCheckpoints_ = std::min<std::size_t>(
        validCheckpoints_, static_cast<std::size_t>(firstNumber / kCheckpointEvery) + 1);
    if (!last.isValid() || last.blockNumber() - firstNumber > kManyBlocks) {
        recolourAll();
        return;
    }
    // The changed blocks are coloured again. Those below keep their colours
    // when the change ends in the state they were coloured to begin in;
    // otherwise every block is coloured again as it is shown.
    const QTextBlock above = first.previous();
    const int aboveMark = above.isValid() ? above.userState() : markOf(generation_, {}, {});
    const QTextBlock below = last.next();
    const int belowMark = below.isValid() ? below.userState() : -1;
    const bool aboveKnown = aboveMark >= 0 && (aboveMark >> 6) == generation_;
    const bool belowKnown = belowMark >= 0 && (belowMark >> 6) == generation_;
    ColourState state = aboveKnown && above.isValid() ? endOf(aboveMark) : ColourState::Text;
    for (QTextBlock b = first;; b = b.next()) {
        if (aboveKnown) state = AdvanceColourState(unitsOf(b.text()), state);
        b.setUserState(-1);
        if (b == last) break;
    }
    if (below.isValid() && !(aboveKnown && belowKnown && startOf(belowMark) == state))
        recolourAll();
}

} // namespace pcorn
