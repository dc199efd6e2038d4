#include "platform/MemoEdit.h"

#include "platform/BlockChangeLayout.h"

#include "editing/FindReplace.h"
#include "editing/GapBuffer.h"
#include "editing/LineLengths.h"
#include "editing/Pieces.h"
#include "editing/UndoRecorder.h"
#include "text/Codec.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <future>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <vector>

namespace pcorn {

namespace {

std::u16string toU16(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<std::size_t>(s.size()));
}

QString toQ(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Encoded length of one character inside a block. A character that
// Shift-JIS cannot hold never stays in the document; should one slip in, it
// counts as the reference that text() writes for it.
int charBytes(char16_t c) {
    if (c >= 0x20 && c < 0x7F) return 1;
    int n = codec::EncodedLength(c);
    if (n > 0) return n;
    int digits = 1;
    for (unsigned v = c; v >= 10; v /= 10)
        ++digits;
    return 3 + digits; // "&#" digits ";"
}

// Whether text[i] is the variation selector that makes text[i - 1] one of
// the duplicate codes: the two are one character of two bytes, all of them
// counted at the base.
template <typename Char> bool joinedAt(const Char* text, std::size_t i) {
    const char16_t c = static_cast<char16_t>(text[i]);
    return i > 0 && codec::IsVariantSelector(c) &&
           codec::JoinsPrevious(static_cast<char16_t>(text[i - 1]), c);
}

int textBytes(const QString& t, qsizetype count) {
    int bytes = 0;
    const char16_t* p = reinterpret_cast<const char16_t*>(t.utf16());
    for (qsizetype i = 0; i < count; ++i)
        if (!joinedAt(p, static_cast<std::size_t>(i))) bytes += charBytes(p[i]);
    return bytes;
}

// Encoded length of a block plus the two bytes of its line break.
int blockBytes(const QTextBlock& b) {
    QString t = b.text();
    return textBytes(t, t.size()) + 2;
}

// Large texts are converted between Shift-JIS and UTF-16 in pieces on
// several threads, split after line breaks (an LF byte, or u'\n'), so that
// the pieces convert to exactly what the whole converts to.
template <typename Char>
std::vector<std::basic_string_view<Char>> splitAfterBreaks(std::basic_string_view<Char> text,
                                                           Char lineBreak) {
    return SplitAfterBreaks(text, lineBreak, std::min(UsableThreads(), 8u));
}

// Converts every piece, the first on this thread and the others on their
// own; an exception in any of them reaches the caller.
template <typename Out, typename In, typename Convert>
std::vector<Out> convertPieces(const std::vector<In>& pieces, Convert convert) {
    std::vector<Out> out(pieces.size());
    RunShares(pieces.size(), [&](std::size_t i) { out[i] = convert(pieces[i]); });
    return out;
}

// Shift-JIS bytes of the given runs of text, one after the other.
std::string encodeRuns(std::initializer_list<std::u16string_view> runs) {
    std::size_t total = 0;
    for (std::u16string_view run : runs)
        total += run.size();
    if (total < kPieceBytes) { // one thread does it quicker: typing, small texts
        if (runs.size() == 1) return codec::Encode(*runs.begin());
        std::u16string all;
        all.reserve(total);
        for (std::u16string_view run : runs)
            all += run;
        return codec::Encode(all);
    }
    std::vector<std::u16string_view> pieces;
    for (std::u16string_view run : runs)
        for (std::u16string_view p : splitAfterBreaks(run, u'\n'))
            if (!p.empty()) pieces.push_back(p);
    if (pieces.empty()) return std::string();
    std::vector<std::string> parts =
        convertPieces<std::string>(pieces, [](std::u16string_view p) { return codec::Encode(p); });
    if (parts.size() == 1) return std::move(parts[0]);
    std::size_t size = 0;
    for (const std::string& p : parts)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (const std::string& p : parts)
        out += p;
    return out;
}

// Byte length of every block (line break included) of a text with u'\n'
// between blocks.
std::vector<int> lineLengths(std::u16string_view text) {
    std::vector<int> lengths;
    int line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u'\n') {
            lengths.push_back(line + 2);
            line = 0;
        } else if (!joinedAt(text.data(), i)) {
            line += charBytes(ch);
        }
    }
    lengths.push_back(line + 2);
    return lengths;
}

// The pieces a text is loaded in: about kPieceBytes each, every one but
// the last ending just after a line break (an LF byte), so that no
// character and no CR LF pair spans two pieces. A line longer than that is
// one piece.
std::vector<std::string_view> loadPieces(std::string_view sjis) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (sjis.size() - start > kPieceBytes) {
        std::size_t at = sjis.find('\n', start + kPieceBytes - 1);
        if (at == std::string_view::npos) break;
        pieces.push_back(sjis.substr(start, at + 1 - start));
        start = at + 1;
    }
    pieces.push_back(sjis.substr(start));
    return pieces;
}

// One decoded piece of a text being loaded: its text and the byte length
// of each of its blocks (the last one the part after its final break).
struct LoadedPiece {
    QString text;
    std::vector<int> lengths;
};

LoadedPiece loadPiece(std::string_view sjis) {
    const std::u16string u = codec::Decode(sjis);
    return {QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size())), lineLengths(u)};
}

// Clipboard and dropped text: every CR LF, lone CR, lone LF and Unicode
// line or paragraph separator becomes one line break.
QString normalizeBreaks(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    s.replace(QChar(0x2028), QChar(u'\n'));
    s.replace(QChar(0x2029), QChar(u'\n'));
    return s;
}

// Whether the two units of text at first form one character: a surrogate
// pair, or a character and its joined selector.
bool twoUnitCharacterAt(const GapBuffer& text, std::size_t first) {
    if (first + 2 > text.size()) return false;
    const std::u16string two = text.substr(first, 2);
    return (QChar::isHighSurrogate(two[0]) && QChar::isLowSurrogate(two[1])) ||
           joinedAt(two.data(), 1);
}

} // namespace

// The blocks whose layouts keep their glyphs: the toolkit shapes a block's
// text again for every question about it (the caret's place after an
// edit, making the caret visible, drawing each line, drawing the caret)
// unless its layout keeps them. The block typed in keeps them, and so do
// the blocks above and below it, whose next lines each key's paint draws
// too: a key then shapes its line once. The memory stays that of three
// lines: a long block does not keep them (one that grew long lets go at
// the next key), and blocks typed beside before let go of theirs, laid out
// again so that the toolkit frees them (a layout that no longer keeps
// glyphs frees them only at its next layout).
class MemoEdit::GlyphKeeper {
public:
    // The caret stands in block, about to type.
    void keepAround(QTextDocument* doc, const QTextBlock& block) {
        if (!typed_.isNull() && typed_.block() == block && block.length() <= kLongBlock) return;
        const QTextBlock wanted[3] = {block.previous(), block, block.next()};
        auto keeps = [&](const QTextBlock& b) {
            return b.isValid() && b.layout() != nullptr && b.length() <= kLongBlock &&
                   std::find(std::begin(wanted), std::end(wanted), b) != std::end(wanted);
        };
        for (const QTextCursor& k : kept_)
            if (!keeps(k.block())) release(doc, k.block());
        kept_.clear();
        for (const QTextBlock& b : wanted)
            if (keeps(b)) {
                b.layout()->setCacheEnabled(true);
                kept_.emplace_back(b);
            }
        typed_ = QTextCursor(block);
    }
    // The document was made anew: no block of it keeps glyphs yet.
    void forget() {
        kept_.clear();
        typed_ = QTextCursor();
    }

private:
    static constexpr int kLongBlock = 2000;

    static void release(QTextDocument* doc, const QTextBlock& block) {
        QTextLayout* layout = block.layout();
        if (layout == nullptr || !layout->cacheEnabled()) return;
        layout->setCacheEnabled(false);
        doc->markContentsDirty(block.position(), block.length());
    }

    // A cursor in each block that keeps its glyphs, which follows it
    // through the edits, and one in the block typed in.
    std::vector<QTextCursor> kept_;
    QTextCursor typed_;
};

class MemoEdit::State {
public:
    GapBuffer mirror;
    LineLengths blocks;
    UndoRecorder<std::u16string> undo;
    Mode mode = Mode::Free;
    int depth = 0;
    bool firstChange = true;
    bool opHadSelection = false;
    bool changed = false;
    // The control's cursor stands right, but its column for vertical moves
    // is that of before the last typed key.
    bool staleColumn = false;
    BulkReplace bulkReplace = BulkReplace::Auto;
    // The input method shows text being composed at the caret.
    bool composing = false;
    int tabWidth = 8;
    EditListener editListener;
    GlyphKeeper glyphs;
};

// One editing operation of the control: sets how its changes are recorded
// and raises the change event once at its end when anything changed.
class MemoEdit::EditOp {
public:
    EditOp(MemoEdit& edit, Mode mode)
        : edit_(edit), s_(*edit.state_), prevMode_(s_.mode), prevFirst_(s_.firstChange),
          prevSelection_(s_.opHadSelection) {
        s_.mode = mode;
        s_.firstChange = true;
        s_.opHadSelection = false;
        ++s_.depth;
    }
    ~EditOp() {
        s_.mode = prevMode_;
        s_.firstChange = prevFirst_;
        s_.opHadSelection = prevSelection_;
        if (--s_.depth == 0 && s_.changed) {
            s_.changed = false;
            edit_.notifyChange();
        }
    }
    EditOp(const EditOp&) = delete;
    EditOp& operator=(const EditOp&) = delete;

private:
    MemoEdit& edit_;
    State& s_;
    Mode prevMode_;
    bool prevFirst_;
    bool prevSelection_;
};

// Sets the recording mode for a scope, without counting as an operation.
class MemoEdit::ModeScope {
public:
    ModeScope(State& s, Mode mode) : s_(s), prev_(s.mode) { s_.mode = mode; }
    ~ModeScope() { s_.mode = prev_; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    State& s_;
    Mode prev_;
};

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent), state_(std::make_unique<State>()) {
    // A document of its own whose layout relays out a changed block alone
    // (a coloured block being typed in repaints that block, not the screen).
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new BlockChangeLayout(doc));
    setDocument(doc);
    setUndoRedoEnabled(false);
    setTabChangesFocus(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The selection stays visible, in the same colours, without focus.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);
    setWordWrap(false);
    state_->blocks.assign({2});
    connect(document(), &QTextDocument::contentsChange, this, &MemoEdit::onContentsChange);
    applyTabWidth();
}

MemoEdit::~MemoEdit() {
    // The document goes with the base class; stop listening first.
    disconnect(document(), &QTextDocument::contentsChange, this, &MemoEdit::onContentsChange);
}

// --- Keeping the mirror, block lengths and undo action up to date --------

void MemoEdit::onContentsChange(int from, int removed, int added) {
    State& s = *state_;
    if (s.mode == Mode::Reset) return; // setText rebuilds everything afterwards
    QTextDocument* doc = document();
    // Qt may report more than changed, and may count the final implicit
    // block separator: clamp, then trim what is equal on both sides.
    long long docLen = doc->characterCount() - 1;
    long long mirrorLen = static_cast<long long>(s.mirror.size());
    long long f = std::clamp<long long>(from, 0, std::min(docLen, mirrorLen));
    long long a = std::clamp<long long>(added, 0, docLen - f);
    long long r = a + (mirrorLen - docLen);
    (void)removed;
    if (r < 0 || f + r > mirrorLen) {
        std::size_t before = textLength();
        resync();
        if (s.editListener) s.editListener(0, before, text());
        s.undo.clear();
        s.changed = true;
        if (s.depth == 0) {
            s.changed = false;
            notifyChange();
        }
        return;
    }
    std::u16string rem = s.mirror.substr(static_cast<std::size_t>(f), static_cast<std::size_t>(r));
    std::u16string add;
    add.reserve(static_cast<std::size_t>(a));
    for (QTextBlock b = doc->findBlock(static_cast<int>(f));
         b.isValid() && add.size() < static_cast<std::size_t>(a); b = b.next()) {
        QString t = b.text();
        qsizetype off = add.empty() ? f - b.position() : 0;
        qsizetype want = static_cast<qsizetype>(a - static_cast<long long>(add.size()));
        qsizetype take = std::min<qsizetype>(want, t.size() - off);
        add.append(reinterpret_cast<const char16_t*>(t.utf16()) + off,
                   static_cast<std::size_t>(take));
        if (static_cast<long long>(add.size()) < a) add.push_back(u'\n');
    }
    std::size_t pre = 0;
    while (pre < rem.size() && pre < add.size() && rem[pre] == add[pre])
        ++pre;
    std::size_t suf = 0;
    while (suf < rem.size() - pre && suf < add.size() - pre &&
           rem[rem.size() - 1 - suf] == add[add.size() - 1 - suf])
        ++suf;
    if (pre == rem.size() && pre == add.size()) return; // nothing really changed
    rem = rem.substr(pre, rem.size() - pre - suf);
    add = add.substr(pre, add.size() - pre - suf);
    int pos = static_cast<int>(f + static_cast<long long>(pre));

    record(pos, rem, add);
    // The listener's piece is widened to whole characters: a surrogate pair
    // or a character with its selector is never cut, so that its bytes are
    // the bytes the whole text has there.
    std::size_t told = static_cast<std::size_t>(pos);
    std::u16string toldAdded;
    long long totalBefore = s.blocks.total();
    if (s.editListener) {
        auto continues = [](char16_t c) {
            return QChar::isLowSurrogate(c) || codec::IsVariantSelector(c);
        };
        std::size_t end = told + rem.size();
        toldAdded = add;
        while (told > 0 && ((!toldAdded.empty() && continues(toldAdded[0])) ||
                            (told < s.mirror.size() && continues(s.mirror.substr(told, 1)[0]))))
            toldAdded.insert(0, s.mirror.substr(--told, 1));
        while (end < s.mirror.size() && continues(s.mirror.substr(end, 1)[0]))
            toldAdded += s.mirror.substr(end++, 1);
    }
    s.mirror.replace(static_cast<std::size_t>(pos), rem.size(), add);

    std::size_t removedBreaks = static_cast<std::size_t>(std::count(rem.begin(), rem.end(), u'\n'));
    std::size_t addedBreaks = static_cast<std::size_t>(std::count(add.begin(), add.end(), u'\n'));
    QTextBlock b = doc->findBlock(pos);
    std::size_t first = static_cast<std::size_t>(b.blockNumber());
    std::vector<int> lengths;
    lengths.reserve(addedBreaks + 1);
    for (std::size_t i = 0; i <= addedBreaks && b.isValid(); ++i, b = b.next())
        lengths.push_back(blockBytes(b));
    s.blocks.splice(first, removedBreaks + 1, lengths);
    if (s.blocks.size() != static_cast<std::size_t>(doc->blockCount())) resync();
    if (s.editListener) {
        std::string inserted = encodeRuns({toldAdded});
        std::size_t removedBytes = static_cast<std::size_t>(
            static_cast<long long>(inserted.size()) + totalBefore - s.blocks.total());
        s.editListener(bytesAt(static_cast<int>(told)), removedBytes, inserted);
    }

    s.changed = true;
    if (s.depth == 0) {
        s.changed = false;
        notifyChange();
    }
}

void MemoEdit::record(int at, const std::u16string& rem, const std::u16string& add) {
    State& s = *state_;
    if (s.mode == Mode::Undoing || s.mode == Mode::Untracked || s.mode == Mode::Reset ||
        s.mode == Mode::Bulk)
        return;
    const bool first = s.depth == 0 || s.firstChange;
    s.firstChange = false;
    s.undo.record(static_cast<std::size_t>(at), rem, add,
                  s.mode == Mode::Typing || s.mode == Mode::Free, first, s.opHadSelection,
                  [&s](std::size_t from, std::size_t n) { return s.mirror.substr(from, n); });
}

void MemoEdit::resync() {
    State& s = *state_;
    std::u16string all;
    std::vector<int> lengths;
    lengths.reserve(static_cast<std::size_t>(document()->blockCount()));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin()) all.push_back(u'\n');
        all += toU16(b.text());
        lengths.push_back(blockBytes(b));
    }
    s.mirror.assign(std::move(all));
    s.blocks.assign(lengths);
}

// --- Byte offsets ---------------------------------------------------------

std::size_t MemoEdit::bytesAt(int pos) const {
    QTextBlock b = document()->findBlock(pos);
    if (!b.isValid()) b = document()->lastBlock();
    std::size_t bytes =
        static_cast<std::size_t>(state_->blocks.prefix(static_cast<std::size_t>(b.blockNumber())));
    QString t = b.text();
    qsizetype within = std::clamp<qsizetype>(pos - b.position(), 0, t.size());
    return bytes + static_cast<std::size_t>(textBytes(t, within));
}

int MemoEdit::positionAt(std::size_t bytes, bool roundUp) const {
    const LineLengths& blocks = state_->blocks;
    bytes = std::min(bytes, textLength());
    std::size_t bn = blocks.find(static_cast<long long>(bytes));
    long long within = static_cast<long long>(bytes) - blocks.prefix(bn);
    QTextBlock b = document()->findBlockByNumber(static_cast<int>(bn));
    QString t = b.text();
    const char16_t* u = reinterpret_cast<const char16_t*>(t.utf16());
    const std::size_t size = static_cast<std::size_t>(t.size());
    // A position never falls between a character and its joined selector.
    auto past = [&](std::size_t i) {
        while (i < size && joinedAt(u, i))
            ++i;
        return b.position() + static_cast<int>(i);
    };
    long long acc = 0;
    std::size_t i = 0;
    for (; i < size && acc < within; ++i) {
        int n = joinedAt(u, i) ? 0 : charBytes(u[i]);
        if (acc + n > within) return roundUp ? past(i + 1) : b.position() + static_cast<int>(i);
        acc += n;
    }
    if (acc < within) // between the CR and the LF of the line break
        return roundUp && b.next().isValid() ? b.next().position()
                                             : b.position() + static_cast<int>(t.size());
    return past(i);
}

// --- The document ------------------------------------------------------------

std::string MemoEdit::text() const {
    return encodeRuns({state_->mirror.before(), state_->mirror.after()});
}

void MemoEdit::setEditListener(EditListener listener) {
    state_->editListener = std::move(listener);
}

void MemoEdit::setText(std::string_view sjis) {
    if (state_->editListener) state_->editListener(0, textLength(), sjis);
    EditOp op(*this, Mode::Reset);
    loadDocument(sjis);
    QTextCursor c(document());
    setTextCursor(c);
    state_->undo.clear();
    state_->changed = true;
}

void MemoEdit::loadDocument(std::string_view sjis) {
    // A piece at a time, the next one decoded on another thread while this
    // one goes into the toolkit's document and the mirror: the decoded text
    // never exists whole beside the document's copy and the mirror. One
    // edit block, so that the document is laid out and coloured once, as
    // setPlainText does.
    const std::vector<std::string_view> pieces = loadPieces(sjis);
    std::u16string all;
    // A byte never decodes to more than one UTF-16 unit; the room left over
    // is never touched, so it costs no memory.
    all.reserve(sjis.size() + sjis.size() / 16 + 4096);
    std::vector<int> lengths{2};
    {
        ModeScope reset(*state_, Mode::Reset);
        setPlainText(QString());
        state_->glyphs.forget();
        QTextCursor c(document());
        c.beginEditBlock();
        std::future<LoadedPiece> next;
        LoadedPiece piece = loadPiece(pieces[0]);
        for (std::size_t i = 0;;) {
            if (i + 1 < pieces.size())
                next = std::async(std::launch::async, loadPiece, pieces[i + 1]);
            c.insertText(piece.text);
            all.append(reinterpret_cast<const char16_t*>(piece.text.utf16()),
                       static_cast<std::size_t>(piece.text.size()));
            // The block the piece begins in goes on from the last one.
            lengths.back() += piece.lengths.front() - 2;
            lengths.insert(lengths.end(), piece.lengths.begin() + 1, piece.lengths.end());
            if (++i == pieces.size()) break;
            piece = next.get();
        }
        c.endEditBlock();
    }
    State& s = *state_;
    s.mirror.assign(std::move(all));
    s.blocks.assign(lengths);
    if (s.blocks.size() != static_cast<std::size_t>(document()->blockCount())) resync();
}

void MemoEdit::setBulkReplace(BulkReplace how) {
    state_->bulkReplace = how;
}

bool MemoEdit::replacesByEdits(std::size_t count) const {
    switch (state_->bulkReplace) {
    case BulkReplace::Edits:
        return true;
    case BulkReplace::Rebuild:
        return false;
    case BulkReplace::Auto:
        break;
    }
    // One edit of the toolkit's document, in one edit block with the others,
    // costs about as much as building kBytesPerEdit bytes of it anew
    // (measured by bench/replace_bench: some 5 microseconds an edit, with
    // the mirror and block lengths that follow it, against 25 nanoseconds a
    // byte, nearly all of it the toolkit's own setPlainText).
    constexpr std::size_t kBytesPerEdit = 200;
    return count * kBytesPerEdit < textLength();
}

namespace {

// The mirror's units read in place, across its gap.
class MirrorText {
public:
    explicit MirrorText(const GapBuffer& mirror) : a_(mirror.before()), b_(mirror.after()) {}

    std::size_t size() const { return a_.size() + b_.size(); }
    // Position of the first u'\n' at or after from; size() when there is none.
    std::size_t nextBreak(std::size_t from) const {
        if (from < a_.size()) {
            const std::size_t at = a_.find(u'\n', from);
            if (at != std::u16string_view::npos) return at;
            from = a_.size();
        }
        const std::size_t at = b_.find(u'\n', from - a_.size());
        return at == std::u16string_view::npos ? size() : a_.size() + at;
    }
    // Copies the units from..to to out; returns the end of what it wrote.
    char16_t* copy(std::size_t from, std::size_t to, char16_t* out) const {
        if (from < a_.size()) {
            const std::size_t e = std::min(to, a_.size());
            out = std::copy(a_.begin() + static_cast<std::ptrdiff_t>(from),
                            a_.begin() + static_cast<std::ptrdiff_t>(e), out);
            from = e;
        }
        if (from < to)
            out = std::copy(b_.begin() + static_cast<std::ptrdiff_t>(from - a_.size()),
                            b_.begin() + static_cast<std::ptrdiff_t>(to - a_.size()), out);
        return out;
    }

private:
    std::u16string_view a_, b_;
};

// Turns increasing byte offsets into document positions exactly as
// MemoEdit::positionAt does, walking the mirror forward from one block's
// start, character by character (the block lengths in bytes follow the
// same rule): a run of offsets costs one pass over the text it spans, where
// positionAt looks each offset's block up anew. Reads only, so that several
// walks can go on at once on other threads.
class PositionWalk {
public:
    // Walks text (the whole mirror) from the block that starts at position
    // blockStart and byte offset blockBytes.
    PositionWalk(std::u16string_view text, std::size_t blockStart, long long blockBytes,
                 std::size_t textLength)
        : text_(text), start_(blockStart), p_(blockStart), blockBytes_(blockBytes),
          textLength_(static_cast<long long>(textLength)) {}

    std::size_t at(std::size_t bytes, bool roundUp) {
        const long long target = std::min(static_cast<long long>(bytes), textLength_);
        const char16_t* u = text_.data();
        const std::size_t size = text_.size();
        for (;;) {
            const long long within = target - blockBytes_;
            for (; p_ < size && u[p_] != u'\n' && acc_ < within; ++p_) {
                const char16_t c = u[p_];
                const int n = c >= 0x20 && c < 0x7F ? 1 : joinedAt(p_) ? 0 : charBytes(c);
                if (acc_ + n > within) return roundUp ? past(p_ + 1) : p_;
                acc_ += n;
            }
            if (acc_ >= within) return past(p_);
            const bool lineBreak = p_ < size;
            if (lineBreak && within >= acc_ + 2) { // in a later block
                blockBytes_ += acc_ + 2;
                start_ = p_ = p_ + 1;
                acc_ = 0;
                continue;
            }
            // Between the CR and the LF of the line break.
            return roundUp && lineBreak ? p_ + 1 : p_;
        }
    }

private:
    bool joinedAt(std::size_t p) const {
        const char16_t c = text_[p];
        return p > start_ && codec::IsVariantSelector(c) && codec::JoinsPrevious(text_[p - 1], c);
    }
    // A position never falls between a character and its joined selector.
    std::size_t past(std::size_t p) const {
        while (p < text_.size() && text_[p] != u'\n' && joinedAt(p))
            ++p;
        return p;
    }

    std::u16string_view text_;
    std::size_t start_;    // the block's first position
    std::size_t p_;        // the position walked to in it ...
    long long blockBytes_; // (the block's first byte offset)
    long long acc_ = 0;    // ... and its bytes from the block's start
    long long textLength_;
};

// Replace-all on fewer ranges than this stays on the calling thread.
constexpr std::size_t kRangesPerThread = 4096;

// The number of threads to share count ranges.
std::size_t threadsFor(std::size_t count) {
    return std::clamp<std::size_t>(count / kRangesPerThread, 1, std::min(UsableThreads(), 8u));
}

} // namespace

std::vector<std::pair<std::size_t, std::size_t>>
MemoEdit::rangePositions(const std::vector<TextRange>& ranges) {
    State& s = *state_;
    // The gap goes to the end (an empty replacement there), so that the
    // walks read one run of text.
    const std::u16string_view text = s.mirror.whole();
    const std::size_t length = textLength();
    std::vector<std::pair<std::size_t, std::size_t>> at(ranges.size());
    // Each share of the ranges is walked from the block of its first range.
    const std::size_t shares = threadsFor(ranges.size());
    std::vector<std::pair<std::size_t, long long>> origins;
    for (std::size_t k = 0; k < shares; ++k) {
        const std::size_t first = ranges.size() * k / shares;
        const std::size_t bn = s.blocks.find(static_cast<long long>(ranges[first].start));
        origins.emplace_back(static_cast<std::size_t>(
                                 document()->findBlockByNumber(static_cast<int>(bn)).position()),
                             s.blocks.prefix(bn));
    }
    RunShares(shares, [&](std::size_t k) {
        PositionWalk walk(text, origins[k].first, origins[k].second, length);
        const std::size_t last = ranges.size() * (k + 1) / shares;
        for (std::size_t i = ranges.size() * k / shares; i < last; ++i) {
            const TextRange& r = ranges[i];
            const std::size_t from = walk.at(r.start, false);
            at[i] = {from, r.length == 0 ? from : walk.at(r.start + r.length, true)};
        }
    });
    // Spans that overlap or go backwards (ranges out of order) are cut to
    // follow each other, so that the new text is always written within its
    // size.
    std::size_t end = 0;
    for (std::pair<std::size_t, std::size_t>& span : at) {
        span.first = std::max(span.first, end);
        span.second = end = std::max(span.second, span.first);
    }
    return at;
}

std::vector<TextRange> MemoEdit::findAll(std::string_view findText) const {
    const State& s = *state_;
    // Pieces of whole lines end just after line feeds: the same matches as
    // in the whole text when the find text has none (FindAllMatches).
    const std::size_t shares = std::min<std::size_t>(
        {textLength() / kPieceBytes + 1, UsableThreads(), 8, s.blocks.size()});
    if (shares < 2 || findText.find('\n') != std::string_view::npos)
        return EditorControl::findAll(findText);
    std::vector<std::size_t> starts;
    std::vector<std::size_t> bases;
    for (std::size_t k = 0; k < shares; ++k) {
        const std::size_t bn = s.blocks.size() * k / shares;
        starts.push_back(static_cast<std::size_t>(
            document()->findBlockByNumber(static_cast<int>(bn)).position()));
        bases.push_back(static_cast<std::size_t>(s.blocks.prefix(bn)));
    }
    starts.push_back(s.mirror.size());
    const MirrorText text(s.mirror);
    std::vector<std::vector<TextRange>> found(shares);
    RunShares(shares, [&](std::size_t k) {
        std::u16string piece(starts[k + 1] - starts[k], u'\0');
        text.copy(starts[k], starts[k + 1], piece.data());
        found[k] = FindAllMatches(codec::Encode(piece), findText, 1);
        for (TextRange& r : found[k])
            r.start += bases[k];
    });
    std::vector<TextRange> matches;
    for (const std::vector<TextRange>& f : found)
        matches.insert(matches.end(), f.begin(), f.end());
    return matches;
}

void MemoEdit::replaceRanges(const std::vector<TextRange>& ranges, std::string_view sjis) {
    if (ranges.empty()) return;
    State& s = *state_;
    const std::u16string rep = codec::ToEncodable(toU16(normalizeBreaks(toQ(codec::Decode(sjis)))));
    const std::vector<std::pair<std::size_t, std::size_t>> at = rangePositions(ranges);
    const std::size_t first = at.front().first;
    const std::size_t end = at.back().second;
    const std::size_t tail = s.mirror.size() - end; // unchanged after the last range
    EditOp op(*this, Mode::Bulk);
    std::u16string removed, inserted;
    if (replacesByEdits(ranges.size())) {
        removed = s.mirror.substr(first, end - first);
        const long long totalBefore = s.blocks.total();
        // From the last range back, so that the earlier ones stay where they
        // are; in one edit block, so that the toolkit lays the changed lines
        // out once, not at every edit. The mirror and the block lengths
        // follow each edit here, by the lines it touched: the toolkit reports
        // the whole span from the first edit to the last as one change.
        const QString q = toQ(rep);
        {
            ModeScope followed(s, Mode::Reset);
            QTextCursor c(document());
            c.beginEditBlock();
            for (auto it = at.rbegin(); it != at.rend(); ++it) {
                const auto [from, to] = *it;
                const QTextBlock b = document()->findBlock(static_cast<int>(from));
                const std::size_t lineStart = static_cast<std::size_t>(b.position());
                c.setPosition(static_cast<int>(from));
                c.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
                c.insertText(q);
                const std::u16string gone = s.mirror.substr(from, to - from);
                s.mirror.replace(from, to - from, rep);
                // The lines from the first one changed to the end of the one
                // the replacement ends in.
                const std::size_t lineEnd = MirrorText(s.mirror).nextBreak(from + rep.size());
                s.blocks.splice(
                    static_cast<std::size_t>(b.blockNumber()),
                    static_cast<std::size_t>(std::count(gone.begin(), gone.end(), u'\n')) + 1,
                    lineLengths(s.mirror.substr(lineStart, lineEnd - lineStart)));
            }
            c.endEditBlock();
        }
        if (s.blocks.size() != static_cast<std::size_t>(document()->blockCount())) resync();
        inserted = s.mirror.substr(first, s.mirror.size() - tail - first);
        if (s.editListener) {
            const std::string bytes = encodeRuns({inserted});
            s.editListener(bytesAt(static_cast<int>(first)),
                           static_cast<std::size_t>(static_cast<long long>(bytes.size()) +
                                                    totalBefore - s.blocks.total()),
                           bytes);
        }
    } else {
        rebuildWith(at, rep, removed, inserted);
    }
    QTextCursor c(document());
    c.setPosition(static_cast<int>(s.mirror.size() - tail));
    setTextCursor(c);
    ensureCursorVisible();
    s.undo.set(
        UndoAction<std::u16string>{true, false, first, std::move(removed), std::move(inserted)});
    s.changed = true;
}

void MemoEdit::rebuildWith(const std::vector<std::pair<std::size_t, std::size_t>>& at,
                           const std::u16string& rep, std::u16string& removed,
                           std::u16string& inserted) {
    State& s = *state_;
    const MirrorText old(s.mirror);
    // The new text, straight from the mirror and the replacement, each share
    // of the ranges written to its own place by a thread of its own.
    const std::size_t count = at.size();
    std::vector<std::size_t> outAt(count); // where the text before range k begins
    std::size_t size = 0, prev = 0;
    for (std::size_t k = 0; k < count; ++k) {
        outAt[k] = size;
        size += at[k].first - prev + rep.size();
        prev = at[k].second;
    }
    size += old.size() - prev;
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const std::size_t shares = threadsFor(count);
    RunShares(shares, [&](std::size_t k) {
        const std::size_t from = count * k / shares, to = count * (k + 1) / shares;
        char16_t* o = out + outAt[from];
        std::size_t pos = from == 0 ? 0 : at[from - 1].second;
        for (std::size_t i = from; i < to; ++i) {
            o = old.copy(pos, at[i].first, o);
            o = std::copy(rep.begin(), rep.end(), o);
            pos = at[i].second;
        }
        if (to == count) old.copy(pos, old.size(), o);
    });
    const std::u16string_view u(out, size);
    const std::size_t first = at.front().first;
    const std::size_t insertedEnd = size - (old.size() - at.back().second);

    // While the toolkit builds its document, other threads build the mirror,
    // the block lengths, both texts of the undo action and, for the
    // listener, the new bytes; all of them only read the old mirror and the
    // new text.
    GapBuffer mirror;
    std::vector<int> lengths;
    std::string bytes;
    std::vector<std::future<void>> side;
    side.push_back(std::async(std::launch::async, [&] {
        mirror.assign(u);
        lengths = lineLengths(u);
    }));
    side.push_back(std::async(std::launch::async, [&] {
        removed.resize(at.back().second - first);
        old.copy(first, at.back().second, removed.data());
        inserted.assign(u.substr(first, insertedEnd - first));
    }));
    if (s.editListener)
        side.push_back(std::async(std::launch::async, [&] { bytes = encodeRuns({u}); }));
    const std::size_t oldLength = textLength();
    {
        // The document's own setPlainText: the widget's would also set the
        // insertion format on every fragment, which a plain text leaves
        // as it is.
        ModeScope reset(s, Mode::Reset);
        struct Join {
            std::vector<std::future<void>>& side;
            ~Join() {
                for (std::future<void>& f : side)
                    if (f.valid()) f.wait();
            }
        } join{side};
        document()->setPlainText(text);
        for (std::future<void>& f : side)
            f.get();
    }
    s.mirror = std::move(mirror);
    s.blocks.assign(lengths);
    if (s.blocks.size() != static_cast<std::size_t>(document()->blockCount())) resync();
    // Not followed piece by piece: the listener takes the whole text.
    if (s.editListener) s.editListener(0, oldLength, bytes);
}

std::size_t MemoEdit::textLength() const {
    return static_cast<std::size_t>(state_->blocks.total() - 2);
}

EditorControl::Bytes MemoEdit::textRange(std::size_t start, std::size_t length) const {
    const std::size_t size = textLength();
    start = std::min(start, size);
    const std::size_t end = length > size - start ? size : start + length;
    const int from = positionAt(start, false);
    const int to = std::max(from, positionAt(end, true));
    // The mirror holds each line break as one LF; the codec writes it as
    // CR LF, as text() does.
    return {bytesAt(from),
            codec::Encode(state_->mirror.substr(static_cast<std::size_t>(from),
                                                static_cast<std::size_t>(to - from)))};
}

std::size_t MemoEdit::selStart() const {
    return bytesAt(textCursor().selectionStart());
}

std::size_t MemoEdit::selLength() const {
    QTextCursor c = textCursor();
    if (!c.hasSelection()) return 0;
    return bytesAt(c.selectionEnd()) - bytesAt(c.selectionStart());
}

std::size_t MemoEdit::caretPos() const {
    return bytesAt(textCursor().position());
}

void MemoEdit::setSelection(std::size_t start, std::size_t length) {
    std::size_t len = textLength();
    start = std::min(start, len);
    std::size_t end = length > len - start ? len : start + length;
    int from = positionAt(start, false);
    int to = length == 0 ? from : positionAt(end, true);
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string MemoEdit::selectedText() const {
    QTextCursor c = textCursor();
    return codec::Encode(
        state_->mirror.substr(static_cast<std::size_t>(c.selectionStart()),
                              static_cast<std::size_t>(c.selectionEnd() - c.selectionStart())));
}

void MemoEdit::insertPlain(const QString& text, Mode mode) {
    std::u16string u = codec::ToEncodable(toU16(normalizeBreaks(text)));
    EditOp op(*this, mode);
    State& s = *state_;
    QTextCursor c = textCursor();
    std::size_t start = static_cast<std::size_t>(c.selectionStart());
    std::u16string old = s.mirror.substr(start, static_cast<std::size_t>(c.selectionEnd()) - start);
    c.insertText(toQ(u));
    setTextCursor(c);
    ensureCursorVisible();
    if (mode == Mode::Action && s.firstChange) // pasted over an equal text
        s.undo.set(UndoAction<std::u16string>{true, false, start, old, u});
    if (mode == Mode::Untracked) s.undo.clear();
}

void MemoEdit::replaceSelection(std::string_view sjis, bool undoable) {
    EditOp op(*this, undoable ? Mode::Action : Mode::Untracked);
    insertPlain(toQ(codec::Decode(sjis)), undoable ? Mode::Action : Mode::Untracked);
    state_->changed = true;
}

bool MemoEdit::canUndo() const {
    return state_->undo.canUndo();
}

void MemoEdit::undo() {
    State& s = *state_;
    if (!s.undo.canUndo()) return;
    const UndoAction<std::u16string> act = s.undo.action();
    // The action must still describe the document; otherwise drop it rather
    // than write wrong text.
    if (act.pos + act.inserted.size() > s.mirror.size() ||
        s.mirror.substr(act.pos, act.inserted.size()) != act.inserted) {
        s.undo.clear();
        return;
    }
    {
        EditOp op(*this, Mode::Undoing);
        int pos = static_cast<int>(act.pos);
        QTextCursor c(document());
        c.setPosition(pos);
        c.setPosition(pos + static_cast<int>(act.inserted.size()), QTextCursor::KeepAnchor);
        c.insertText(toQ(act.removed));
        // The restored text stands selected.
        c.setPosition(pos);
        c.setPosition(pos + static_cast<int>(act.removed.size()), QTextCursor::KeepAnchor);
        setTextCursor(c);
        ensureCursorVisible();
        s.undo.undone();
        s.changed = true;
    }
}

void MemoEdit::cut() {
    if (!textCursor().hasSelection()) return;
    copy();
    EditOp op(*this, Mode::Action);
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

void MemoEdit::copy() {
    QTextCursor c = textCursor();
    if (!c.hasSelection()) return;
    QGuiApplication::clipboard()->setText(toQ(
        state_->mirror.substr(static_cast<std::size_t>(c.selectionStart()),
                              static_cast<std::size_t>(c.selectionEnd() - c.selectionStart()))));
}

void MemoEdit::paste() {
    QString t = QGuiApplication::clipboard()->text();
    if (t.isEmpty()) return;
    insertPlain(t, Mode::Action);
}

void MemoEdit::selectAll() {
    QPlainTextEdit::selectAll();
}

// --- Lines and view ----------------------------------------------------------

int MemoEdit::lineCount() const {
    return wordWrap() ? document()->lineCount() : document()->blockCount();
}

int MemoEdit::lineFromChar(std::size_t offset) const {
    offset = std::min(offset, textLength());
    if (!wordWrap()) return static_cast<int>(state_->blocks.find(static_cast<long long>(offset)));
    int pos = positionAt(offset, false);
    QTextBlock b = document()->findBlock(pos);
    int line = b.firstLineNumber();
    // A block not laid out yet counts as one row.
    if (QTextLayout* layout = b.layout(); layout && layout->lineCount() > 0) {
        QTextLine tl = layout->lineForTextPosition(pos - b.position());
        if (tl.isValid()) line += tl.lineNumber();
    }
    return line;
}

std::size_t MemoEdit::lineIndex(int line) const {
    if (line < 0 || line >= lineCount()) return npos;
    if (!wordWrap())
        return static_cast<std::size_t>(state_->blocks.prefix(static_cast<std::size_t>(line)));
    QTextBlock b = document()->findBlockByLineNumber(line);
    if (!b.isValid()) return npos;
    int pos = b.position();
    int rel = line - b.firstLineNumber();
    if (QTextLayout* layout = b.layout(); rel > 0 && layout && rel < layout->lineCount())
        pos += layout->lineAt(rel).textStart();
    return bytesAt(pos);
}

int MemoEdit::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void MemoEdit::scrollLines(int delta) {
    QScrollBar* bar = verticalScrollBar();
    long long target = static_cast<long long>(bar->value()) + delta;
    bar->setValue(static_cast<int>(
        std::clamp<long long>(target, bar->minimum(), std::max(bar->minimum(), bar->maximum()))));
}

void MemoEdit::setTabWidth(int width) {
    state_->tabWidth = width;
    applyTabWidth();
}

void MemoEdit::applyTabWidth() {
    setTabStopDistance(state_->tabWidth * QFontMetricsF(font()).averageCharWidth());
    viewport()->update();
}

void MemoEdit::setWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

bool MemoEdit::wordWrap() const {
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void MemoEdit::sendKey(EditorKey key) {
    int qtKey = Qt::Key_Delete;
    switch (key) {
    case EditorKey::Delete:
        qtKey = Qt::Key_Delete;
        break;
    case EditorKey::Up:
        qtKey = Qt::Key_Up;
        break;
    case EditorKey::Down:
        qtKey = Qt::Key_Down;
        break;
    case EditorKey::Left:
        qtKey = Qt::Key_Left;
        break;
    case EditorKey::Right:
        qtKey = Qt::Key_Right;
        break;
    }
    // Shift held now extends the selection; Delete stays a plain Delete
    // (Shift+Delete would cut).
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (key != EditorKey::Delete && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier))
        mods = Qt::ShiftModifier;
    QKeyEvent ev(QEvent::KeyPress, qtKey, mods);
    keyPressEvent(&ev);
}

// --- Keys and other events -----------------------------------------------------

MemoEdit::KeyAction MemoEdit::keyActionFor(const QKeyEvent* e) {
    // The keypad and the layout group switch do not count as modifiers.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                         Qt::AltModifier | Qt::MetaModifier);
    const Qt::KeyboardModifiers besidesShift = mods & ~Qt::ShiftModifier;
    const bool withCtrlOnly = mods == Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return (besidesShift & ~Qt::ControlModifier) == 0 ? KeyAction::Move : KeyAction::None;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return besidesShift == 0 ? KeyAction::Move : KeyAction::None;
    case Qt::Key_Delete:
        return mods == Qt::NoModifier      ? KeyAction::Delete
               : mods == Qt::ShiftModifier ? KeyAction::Cut
                                           : KeyAction::None;
    case Qt::Key_Insert:
        return withCtrlOnly                ? KeyAction::Copy
               : mods == Qt::ShiftModifier ? KeyAction::Paste
                                           : KeyAction::None;
    case Qt::Key_Backspace:
        return besidesShift == 0         ? KeyAction::Backspace
               : mods == Qt::AltModifier ? KeyAction::Undo
                                         : KeyAction::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return besidesShift == 0 ? KeyAction::Enter : KeyAction::None;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return besidesShift == 0 ? KeyAction::Tab : KeyAction::None;
    case Qt::Key_C:
        if (withCtrlOnly) return KeyAction::Copy;
        break;
    case Qt::Key_X:
        if (withCtrlOnly) return KeyAction::Cut;
        break;
    case Qt::Key_V:
        if (withCtrlOnly) return KeyAction::Paste;
        break;
    case Qt::Key_Z:
        if (withCtrlOnly) return KeyAction::Undo;
        break;
    case Qt::Key_A:
        if (withCtrlOnly) return KeyAction::SelectAll;
        break;
    default:
        break;
    }
    // Typing: printable text, without Ctrl or Alt; Ctrl and Alt together are
    // AltGr as Windows reports it.
    const QString t = e->text();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (!t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F && ctrl == alt &&
        !(mods & Qt::MetaModifier))
        return KeyAction::Type;
    return KeyAction::None;
}

bool MemoEdit::event(QEvent* e) {
    // The control claims, ahead of any shortcut, exactly the keys it acts on.
    if (e->type() == QEvent::ShortcutOverride) {
        // While the input method composes, every key is its own.
        e->setAccepted(state_->composing ||
                       keyActionFor(static_cast<QKeyEvent*>(e)) != KeyAction::None);
        return true;
    }
    return QPlainTextEdit::event(e);
}

void MemoEdit::keyPressEvent(QKeyEvent* e) {
    if (state_->composing) {
        // Enter, Space, the arrows, Esc and the rest belong to the input
        // method while it composes; one it let through changes nothing.
        e->accept();
        return;
    }
    const KeyAction action = keyActionFor(e);
    switch (action) {
    case KeyAction::None:
        e->ignore();
        return;
    // Clipboard and undo keys go through the control's own operations.
    case KeyAction::Cut:
        cut();
        break;
    case KeyAction::Copy:
        copy();
        break;
    case KeyAction::Paste:
        paste();
        break;
    case KeyAction::Undo:
        undo();
        break;
    case KeyAction::SelectAll:
        selectAll();
        break;
    case KeyAction::Move:
        if (state_->staleColumn && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                                    e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
            // Placing the cursor again takes its column from where it stands.
            QTextCursor c = textCursor();
            const int pos = c.position();
            c.setPosition(c.anchor());
            c.setPosition(pos, QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
        state_->staleColumn = false;
        QPlainTextEdit::keyPressEvent(e);
        return;
    default:
        typeKey(action, e->text());
        break;
    }
    e->accept();
}

void MemoEdit::adoptCursor(const QTextCursor& c) {
    // The document edit has already moved the control's own cursor along
    // with the text; setting it again costs a good part of a keystroke. Its
    // column for Up and Down is then still the one before the edit, which
    // the next vertical move sets right (keyPressEvent).
    const QTextCursor now = textCursor();
    if (now.position() != c.position() || now.anchor() != c.anchor()) {
        setTextCursor(c);
        state_->staleColumn = false;
    } else {
        state_->staleColumn = true;
    }
}

void MemoEdit::typeKey(KeyAction action, const QString& text) {
    EditOp op(*this, Mode::Typing);
    State& s = *state_;
    QTextCursor c = textCursor();
    s.opHadSelection = c.hasSelection();
    s.glyphs.keepAround(document(), c.block());
    switch (action) {
    case KeyAction::Delete:
    case KeyAction::Backspace:
        if (!c.hasSelection()) {
            // One character: a code point (a surrogate pair is one), or a
            // character with its joined selector, never half of either.
            const std::size_t pos = static_cast<std::size_t>(c.position());
            std::size_t from = pos, to = pos;
            if (action == KeyAction::Delete) {
                if (pos >= s.mirror.size()) return;
                to = pos + (twoUnitCharacterAt(s.mirror, pos) ? 2 : 1);
            } else {
                if (pos == 0) return;
                from = pos - (pos >= 2 && twoUnitCharacterAt(s.mirror, pos - 2) ? 2 : 1);
            }
            c.setPosition(static_cast<int>(from));
            c.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
        break;
    case KeyAction::Enter:
        c.insertText(QStringLiteral("\n"));
        break;
    case KeyAction::Tab:
        c.insertText(QStringLiteral("\t"));
        break;
    default:
        // What Shift-JIS cannot hold is typed as its reference.
        c.insertText(toQ(codec::ToEncodable(toU16(text))));
        break;
    }
    adoptCursor(c);
    ensureCursorVisible();
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* e) {
    state_->glyphs.keepAround(document(), textCursor().block());
    EditOp op(*this, Mode::Typing);
    state_->opHadSelection = textCursor().hasSelection();
    state_->composing = !e->preeditString().isEmpty();
    // What is being composed shows at the caret, underlined, also when the
    // input method gives it no format of its own.
    QList<QInputMethodEvent::Attribute> attributes = e->attributes();
    const bool formatted = std::any_of(attributes.begin(), attributes.end(), [](const auto& a) {
        return a.type == QInputMethodEvent::TextFormat && a.length > 0;
    });
    std::u16string commit = toU16(e->commitString());
    const bool references = codec::NeedsReferences(commit);
    if (!state_->composing || formatted) {
        if (!references) {
            QPlainTextEdit::inputMethodEvent(e);
            return;
        }
    } else {
        QTextCharFormat underline;
        underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0,
                                                       static_cast<int>(e->preeditString().size()),
                                                       underline));
    }
    // The committed text goes in as Shift-JIS can hold it.
    QInputMethodEvent fixed(e->preeditString(), attributes);
    fixed.setCommitString(references ? toQ(codec::ToEncodable(commit)) : e->commitString(),
                          e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fixed);
    e->accept();
}

bool MemoEdit::composing() const {
    return state_->composing;
}

void MemoEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // Only a press of the right button alone counts: with another
        // button held down nothing opens.
        if (e->buttons() == Qt::RightButton)
            emit rightButtonPressed(e->globalPosition().toPoint(), e->modifiers());
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

void MemoEdit::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit singleClicked();
}

void MemoEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* e) {
    // The main window shows its own popup on rightButtonPressed.
    e->accept();
}

namespace {
QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}
} // namespace

void MemoEdit::dragEnterEvent(QDragEnterEvent* e) {
    // Only local files may be dropped; text is never dragged into the text.
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void MemoEdit::dragMoveEvent(QDragMoveEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void MemoEdit::dropEvent(QDropEvent* e) {
    QStringList paths = localFiles(e->mimeData());
    if (paths.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit filesDropped(paths);
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

QMimeData* MemoEdit::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    QTextCursor c = textCursor();
    data->setText(toQ(
        state_->mirror.substr(static_cast<std::size_t>(c.selectionStart()),
                              static_cast<std::size_t>(c.selectionEnd() - c.selectionStart()))));
    return data;
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    // Plain text only, as one paste.
    if (source && source->hasText()) insertPlain(source->text(), Mode::Action);
}

void MemoEdit::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) applyTabWidth();
}

} // namespace pcorn
