#include "editing/EditorOps.h"
#include "platform/MemoEdit.h"

#include "editing/FindReplace.h"
#include "text/Codec.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace pcorn {
namespace {

const std::string kKanji = "\x8A\xBF"; // a two-byte kanji
const std::string kKana = "\xB1";      // half-width katakana A, one byte

struct MemoEditTest : ::testing::Test {
    MemoEdit edit;
    int changes = 0;
    void SetUp() override {
        edit.resize(400, 300);
        edit.show();
        edit.setChangeHandler([this] { ++changes; });
    }
    void key(int k, const QString& text = QString(), Qt::KeyboardModifiers mods = {}) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(&edit, &press);
    }
    void type(const QString& s) {
        for (QChar c : s)
            key(Qt::Key_unknown, QString(c));
    }
};

// Offsets of the line starts of CR LF text.
std::vector<std::size_t> lineStarts(const std::string& s) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '\r' && s[i + 1] == '\n') starts.push_back(i + 2);
    return starts;
}

TEST_F(MemoEditTest, ByteOffsetsOverMixedText) {
    const std::string doc = "a" + kKanji + kKana + "\r\n" + kKanji + "b\r\n\r\nz";
    edit.setText(doc);
    EXPECT_EQ(edit.textLength(), doc.size());
    struct Case {
        std::size_t start, length, wantStart, wantLength;
    };
    for (Case c : std::vector<Case>{{1, 3, 1, 3},    // kanji and kana
                                    {2, 0, 1, 0},    // inside the kanji
                                    {0, 2, 0, 3},    // end inside the kanji
                                    {5, 0, 4, 0},    // between CR and LF
                                    {6, 3, 6, 3},    // second line
                                    {3, 99, 3, 11}}) // clamped to the end
    {
        edit.setSelection(c.start, c.length);
        EXPECT_EQ(edit.selStart(), c.wantStart) << c.start << "+" << c.length;
        EXPECT_EQ(edit.selLength(), c.wantLength) << c.start << "+" << c.length;
        EXPECT_EQ(edit.caretPos(), c.wantStart + c.wantLength);
        EXPECT_EQ(edit.selectedText(), doc.substr(c.wantStart, c.wantLength));
    }
    const std::vector<std::size_t> starts = lineStarts(doc);
    ASSERT_EQ(edit.lineCount(), 4);
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(edit.lineIndex(line), starts[line]);
        EXPECT_EQ(edit.lineFromChar(starts[line]), line);
    }
    EXPECT_EQ(edit.lineFromChar(5), 0); // the LF
    EXPECT_EQ(edit.lineIndex(4), EditorControl::npos);
}

TEST_F(MemoEditTest, EveryByteValueComesBackUnchanged) {
    std::string doc;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') doc += static_cast<char>(b);
    doc += "\r\n";
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            doc += static_cast<char>(lead);
            doc += static_cast<char>(trail);
        }
        doc += static_cast<char>(lead); // a lead byte before the line break
        doc += "\r\n";
    }
    doc += "\x81 \x82"; // lead bytes before a blank and at the very end
    edit.setText(doc);
    EXPECT_EQ(edit.text(), doc);
    EXPECT_EQ(edit.textLength(), doc.size());
    const std::vector<std::size_t> starts = lineStarts(doc);
    ASSERT_EQ(edit.lineCount(), static_cast<int>(starts.size()));
    for (int line = 0; line < edit.lineCount(); ++line)
        ASSERT_EQ(edit.lineIndex(line), starts[line]) << line;
}

// A text of several megabytes goes in a piece at a time: the result is the
// same document, mirror and line index as one piece would give, with a
// line longer than a piece and no break at the end.
TEST_F(MemoEditTest, LargeTextLoadsAsOneWhole) {
    std::string doc;
    for (int i = 0; doc.size() < (3u << 20); ++i) {
        doc += "<P>" + kKanji + std::to_string(i) + kKana;
        doc += i % 7 == 0 ? std::string(1, '\x81') : std::string(); // lead byte before the break
        doc += "\r\n";
        if (i == 20000) doc += std::string(1300000, 'x') + kKanji + "\r\n";
    }
    doc += kKanji + "end";
    edit.setText(doc);
    EXPECT_EQ(edit.text(), doc);
    EXPECT_EQ(edit.textLength(), doc.size());
    const std::u16string decoded = codec::Decode(doc);
    const QString shown = edit.toPlainText();
    EXPECT_TRUE(shown ==
                QString::fromUtf16(decoded.data(), static_cast<qsizetype>(decoded.size())));
    const std::vector<std::size_t> starts = lineStarts(doc);
    ASSERT_EQ(edit.lineCount(), static_cast<int>(starts.size()));
    for (int line = 0; line < edit.lineCount(); ++line)
        ASSERT_EQ(edit.lineIndex(line), starts[line]) << line;
    // Edits anywhere find the mirror right: the removed text is undone back.
    for (std::size_t at : {std::size_t{1} << 20, (std::size_t{1} << 21) + 7, doc.size() - 3}) {
        const std::size_t start = edit.lineIndex(edit.lineFromChar(at));
        edit.setSelection(start, 5);
        edit.replaceSelection("\r\n" + kKanji);
        std::string want = doc;
        want.replace(start, 5, "\r\n" + kKanji);
        ASSERT_EQ(edit.text(), want) << at;
        edit.undo();
        ASSERT_EQ(edit.text(), doc) << at;
    }
}

TEST_F(MemoEditTest, UnencodableTypedCharacterBecomesReferenceInTheTypedRun) {
    edit.setText("<P>");
    edit.setSelection(3, 0);
    type(QStringLiteral("ab\u00E9c"));
    EXPECT_EQ(edit.text(), "<P>ab&#233;c");
    EXPECT_EQ(edit.caretPos(), 12u);
    edit.undo();
    EXPECT_EQ(edit.text(), "<P>");
    edit.undo();
    EXPECT_EQ(edit.text(), "<P>ab&#233;c");
}

TEST_F(MemoEditTest, TypingRunWithBackspaceAndEnterIsOneUndo) {
    edit.setText("xy");
    edit.setSelection(1, 0);
    type("abc");
    key(Qt::Key_Backspace);
    key(Qt::Key_Return, "\r");
    type(QString::fromUtf16(u"\u6F22")); // the kanji, typed
    EXPECT_EQ(edit.text(), "xab\r\n" + kKanji + "y");
    edit.undo();
    EXPECT_EQ(edit.text(), "xy");
    edit.undo();
    EXPECT_EQ(edit.text(), "xab\r\n" + kKanji + "y");
}

// The caret the user moves on from is where the typing left it: Up goes to
// the typed column, Shift+Left selects the last typed character.
TEST_F(MemoEditTest, CaretKeysGoOnFromWhereTypingLeftTheCaret) {
    edit.setText("abcdef\r\n");
    edit.setSelection(8, 0);
    type("123");
    key(Qt::Key_Up);
    EXPECT_EQ(edit.caretPos(), 3u);
    edit.setSelection(0, 0);
    type("x");
    key(Qt::Key_Left, QString(), Qt::ShiftModifier);
    EXPECT_EQ(edit.selectedText(), "x");
}

TEST_F(MemoEditTest, AltWithALetterTypesNothingAltGrStillTypes) {
    edit.setText("");
    key(Qt::Key_B, "b", Qt::AltModifier);
    key(Qt::Key_B, "B", Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(changes, 1);                                      // only setText
    key(Qt::Key_Q, "@", Qt::AltModifier | Qt::ControlModifier); // AltGr+Q on a German layout
    EXPECT_EQ(edit.text(), "@");
}

TEST_F(MemoEditTest, DeleteKeyWithItsDelTextDeletes) {
    // The window system gives Delete the text DEL (0x7F).
    edit.setText("ab" + kKanji);
    edit.setSelection(1, 0);
    key(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(edit.text(), "a" + kKanji);
    edit.setSelection(1, 2);
    key(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(edit.text(), "a");
}

TEST_F(MemoEditTest, PasteAfterTypingUndoesOnlyThePaste) {
    edit.setText("");
    type("ab");
    QGuiApplication::clipboard()->setText(QStringLiteral("P\nQ\rR\u00E9"));
    key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "abP\r\nQ\r\nR&#233;");
    edit.undo();
    EXPECT_EQ(edit.text(), "ab");
    edit.undo();
    EXPECT_EQ(edit.text(), "abP\r\nQ\r\nR&#233;");
}

TEST_F(MemoEditTest, CutAndCopyUseDecodedText) {
    edit.setText("a" + kKanji + "\r\nb");
    edit.setSelection(1, 5);
    edit.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"\u6F22\nb"));
    edit.cut();
    EXPECT_EQ(edit.text(), "a");
    edit.undo();
    EXPECT_EQ(edit.text(), "a" + kKanji + "\r\nb");
    EXPECT_EQ(edit.selectedText(), kKanji + "\r\nb");
}

TEST_F(MemoEditTest, ReplaceSelectionUndoableOrNot) {
    edit.setText("one two");
    edit.setSelection(4, 3);
    edit.replaceSelection("2\n" + kKanji);
    EXPECT_EQ(edit.text(), "one 2\r\n" + kKanji);
    EXPECT_EQ(edit.caretPos(), 9u);
    EXPECT_EQ(edit.selLength(), 0u);
    edit.undo();
    EXPECT_EQ(edit.text(), "one two");
    EXPECT_EQ(edit.selectedText(), "two");

    edit.setSelection(0, 3);
    edit.replaceSelection("1", false);
    EXPECT_EQ(edit.text(), "1 two");
    EXPECT_FALSE(edit.canUndo());
    type("z");
    edit.setText("fresh");
    EXPECT_FALSE(edit.canUndo());
    EXPECT_EQ(edit.caretPos(), 0u);
}

// Replacing many ranges by edits of the document and by building it anew
// gives the same text, caret, offsets and one undo step.
TEST_F(MemoEditTest, ReplaceRangesByEditsOrRebuildAlike) {
    std::string doc;
    for (int i = 0; i < 300; ++i)
        doc += (i % 3 ? "<P>" + kKanji + "key" : std::string("key x")) + "\r\n";
    std::vector<TextRange> ranges;
    for (std::size_t at = doc.find("key"); at != std::string::npos; at = doc.find("key", at + 3))
        ranges.push_back({at, 3});
    std::string expected;
    for (std::size_t pos = 0, i = 0; i <= ranges.size(); ++i) {
        std::size_t end = i < ranges.size() ? ranges[i].start : doc.size();
        expected += doc.substr(pos, end - pos);
        if (i < ranges.size()) expected += kKana + "\r\n";
        pos = end + 3;
    }
    for (MemoEdit::BulkReplace how :
         {MemoEdit::BulkReplace::Edits, MemoEdit::BulkReplace::Rebuild}) {
        edit.setBulkReplace(how);
        edit.setText(doc);
        // The edit listener's pieces, applied to the text, give the result.
        std::string followed = doc;
        edit.setEditListener([&](std::size_t at, std::size_t removed, std::string_view inserted) {
            followed.replace(at, removed, inserted);
        });
        changes = 0;
        edit.replaceRanges(ranges, kKana + "\n");
        edit.setEditListener({});
        EXPECT_EQ(followed, expected);
        EXPECT_EQ(edit.text(), expected);
        EXPECT_EQ(edit.text(), codec::Encode(edit.toPlainText().toStdU16String()));
        EXPECT_EQ(edit.caretPos(), expected.size() - 2); // before the last line break
        const std::vector<std::size_t> starts = lineStarts(expected);
        ASSERT_EQ(edit.lineCount(), static_cast<int>(starts.size()));
        for (int line = 0; line < edit.lineCount(); ++line)
            ASSERT_EQ(edit.lineIndex(line), starts[line]) << line;
        EXPECT_EQ(changes, 1);
        edit.undo();
        EXPECT_EQ(edit.text(), doc);
        edit.undo();
        EXPECT_EQ(edit.text(), expected);
    }
}

// Thousands of ranges (walked on several threads) next to duplicate codes,
// kanji and line breaks, some taking a line break or a whole line, replace
// the bytes they name, by edits and by a rebuild alike.
TEST_F(MemoEditTest, ManyRangesReplaceTheirBytes) {
    const std::string dup = "\xED\x40"; // a duplicate code: a character and a selector
    const std::string line = "a" + dup + "b" + kKanji + "c" + dup + "\r\n";
    std::string doc;
    for (int i = 0; i < 5000; ++i)
        doc += line;
    doc += "end";
    // In each line: the duplicate code, "b", the duplicate code with the line
    // break after it; every 7th line from the break before it to its "b".
    std::vector<TextRange> ranges;
    for (std::size_t at = 0, i = 0; at < doc.size() - 3; at += line.size(), ++i) {
        if (i % 7 == 6) {
            ranges.back().length = at + 4 - ranges.back().start;
        } else {
            ranges.push_back({at + 1, 2});
            ranges.push_back({at + 3, 1});
        }
        ranges.push_back({at + 7, 4});
    }
    ranges.push_back({doc.size() - 3, 3});
    std::string expected;
    std::size_t pos = 0;
    for (const TextRange& r : ranges) {
        expected += doc.substr(pos, r.start - pos) + kKana;
        pos = r.start + r.length;
    }
    expected += doc.substr(pos);
    for (MemoEdit::BulkReplace how :
         {MemoEdit::BulkReplace::Edits, MemoEdit::BulkReplace::Rebuild}) {
        edit.setBulkReplace(how);
        edit.setText(doc);
        edit.replaceRanges(ranges, kKana);
        EXPECT_EQ(edit.text(), expected);
        EXPECT_EQ(edit.caretPos(), expected.size());
        edit.undo();
        EXPECT_EQ(edit.text(), doc);
        EXPECT_EQ(edit.selStart(), 1u);
        EXPECT_EQ(edit.selLength(), doc.size() - 1);
    }
}

// A text of over a megabyte is searched in pieces of whole lines, with the
// matches of one search of the whole text.
TEST_F(MemoEditTest, FindAllInPiecesAsInTheWholeText) {
    const std::string dup = "\xED\x40";
    std::string doc;
    for (int i = 0; doc.size() < 1'500'000; ++i)
        doc += (i % 3 ? "a" + dup + "Key" + kKanji : "kEy" + dup + "b") + "\r\n";
    edit.setText(doc);
    edit.setSelection(doc.size() / 2, 0); // a gap in the middle of the mirror
    edit.replaceSelection("x");
    const std::string text = edit.text();
    for (const std::string& find : {std::string("key"), "y" + kKanji, dup + "b\r\na"}) {
        const std::vector<TextRange> whole = FindAllMatches(text, find, 1);
        const std::vector<TextRange> found = edit.findAll(find);
        ASSERT_GT(whole.size(), 1000u) << find;
        ASSERT_EQ(found.size(), whole.size()) << find;
        for (std::size_t k = 0; k < found.size(); ++k)
            ASSERT_EQ(found[k].start, whole[k].start) << find << " " << k;
    }
}

TEST_F(MemoEditTest, ChangeEventOncePerChange) {
    edit.setText("abc");
    EXPECT_EQ(changes, 1);
    edit.setSelection(3, 0);
    type("d");
    EXPECT_EQ(changes, 2);
    edit.setSelection(0, 2);
    edit.replaceSelection("XY"); // replaces a selection by an equal text too
    EXPECT_EQ(changes, 3);
    edit.undo();
    EXPECT_EQ(changes, 4);
    key(Qt::Key_Left); // no change
    EXPECT_EQ(changes, 4);
    SendEditorKey(edit, 0x2E);
    EXPECT_EQ(changes, 5);
}

TEST_F(MemoEditTest, SendKeyDeletesAndMoves) {
    edit.setText("a" + kKanji + "b");
    edit.setSelection(1, 0);
    SendEditorKey(edit, 0x27); // Right, over the kanji
    EXPECT_EQ(edit.caretPos(), 3u);
    SendEditorKey(edit, 0x25);
    SendEditorKey(edit, 0x2E); // Delete the kanji
    EXPECT_EQ(edit.text(), "ab");
    SendEditorKey(edit, 0x2E);
    EXPECT_EQ(edit.text(), "a");
    edit.undo(); // one deletion run
    EXPECT_EQ(edit.text(), "a" + kKanji + "b");
}

TEST_F(MemoEditTest, RightButtonSignal) {
    std::vector<Qt::KeyboardModifiers> rights;
    QObject::connect(&edit, &MemoEdit::rightButtonPressed,
                     [&](QPoint, Qt::KeyboardModifiers mods) { rights.push_back(mods); });
    edit.setText("hello world");
    edit.setSelection(2, 0);
    QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, edit.viewport()->mapToGlobal(at),
                      Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    QApplication::sendEvent(edit.viewport(), &press);
    ASSERT_EQ(rights.size(), 1u);
    EXPECT_EQ(rights[0], Qt::ControlModifier);
    EXPECT_EQ(edit.caretPos(), 2u);
}

TEST_F(MemoEditTest, DroppedFilesAreReportedAndNeverInserted) {
    QStringList dropped;
    QObject::connect(&edit, &MemoEdit::filesDropped, [&](QStringList paths) { dropped = paths; });
    edit.setText("abc");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/page.html"))});
    data.setText(QStringLiteral("file:///tmp/page.html"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/page.html")});
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(changes, 1);
}

// Many small edits across chunk boundaries of the block index: the offsets
// must always agree with the text.
TEST_F(MemoEditTest, OffsetsStayExactAcrossManyEdits) {
    std::string doc;
    for (int i = 0; i < 3000; ++i)
        doc += (i % 3 ? "line " + kKanji : std::string("x")) + "\r\n";
    edit.setText(doc);
    std::mt19937 rng(7);
    const std::vector<std::string> pieces{"a", kKanji, "\n", "\r\n" + kKana + "\r\n", ""};
    for (int step = 0; step < 400; ++step) {
        std::size_t len = edit.textLength();
        std::size_t at = rng() % (len + 1);
        switch (rng() % 4) {
        case 0:
            edit.setSelection(at, rng() % 8);
            edit.replaceSelection(pieces[rng() % pieces.size()]);
            break;
        case 1:
            edit.setSelection(at, 0);
            key(Qt::Key_Backspace);
            break;
        case 2:
            edit.setSelection(at, 0);
            key(Qt::Key_Return, "\r");
            break;
        default:
            edit.setSelection(at, rng() % 3000);
            SendEditorKey(edit, 0x2E);
            break;
        }
    }
    std::string now = edit.text();
    EXPECT_EQ(now, codec::Encode(edit.toPlainText().toStdU16String()));
    EXPECT_EQ(edit.textLength(), now.size());
    const std::vector<std::size_t> starts = lineStarts(now);
    ASSERT_EQ(edit.lineCount(), static_cast<int>(starts.size()));
    for (int line = 0; line < edit.lineCount(); ++line) {
        ASSERT_EQ(edit.lineIndex(line), starts[line]) << line;
        ASSERT_EQ(edit.lineFromChar(starts[line]), line);
    }
}

TEST_F(MemoEditTest, WrappedLinesCountRows) {
    edit.setWordWrap(true);
    edit.setText(std::string(3000, 'a') + "\r\nend");
    QApplication::processEvents();
    EXPECT_TRUE(edit.wordWrap());
    int last = edit.lineFromChar(2999);
    ASSERT_GT(last, 0);
    EXPECT_EQ(edit.lineFromChar(3002), last + 1);
    EXPECT_EQ(edit.lineIndex(last + 1), 3002u);
    std::size_t rowStart = edit.lineIndex(last);
    EXPECT_GT(rowStart, 0u);
    EXPECT_LE(rowStart, 2999u);
    EXPECT_EQ(edit.lineFromChar(rowStart), last);
    EXPECT_EQ(edit.lineCount(), last + 2);
}

// The block typed in and the blocks beside it keep their glyphs, and only
// they (a long block never does); what is drawn is what a plain editor
// draws for the same text.
TEST_F(MemoEditTest, KeptGlyphsStayBesideTheCaretAndDrawAsAPlainEditorDraws) {
    edit.setWordWrap(true);
    std::string text;
    for (int i = 0; i < 300; ++i)
        text +=
            i == 5 ? std::string(3000, 'x') + "\r\n" : "<P>line " + std::to_string(i) + "</P>\r\n";
    edit.setText(text);
    auto kept = [&] {
        std::vector<int> blocks;
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            if (b.layout()->cacheEnabled()) blocks.push_back(b.blockNumber());
        return blocks;
    };
    for (int line : {200, 100, 6, 2}) {
        QTextCursor c(edit.document()->findBlockByNumber(line));
        edit.setTextCursor(c);
        type(QStringLiteral("ab"));
    }
    EXPECT_EQ(kept(), (std::vector<int>{1, 2, 3}));
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(5)));
    type(QStringLiteral("y"));
    EXPECT_EQ(kept(), (std::vector<int>{4, 6}));
    // A block typed in that grows long lets go of them too.
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(7)));
    type(QStringLiteral("z"));
    edit.replaceSelection(std::string(2500, 'w'));
    type(QStringLiteral("z"));
    EXPECT_EQ(kept(), (std::vector<int>{6, 8}));

    QTextCursor c(edit.document()->findBlockByNumber(3));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    edit.setTextCursor(c);
    type(QStringLiteral(" typed until the line wraps onto the next row of the view, twice over"));
    key(Qt::Key_Backspace);
    QApplication::processEvents();

    QPlainTextEdit plain;
    plain.setFont(edit.font());
    plain.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.resize(edit.size());
    plain.setPlainText(QString::fromStdU16String(codec::Decode(edit.text())).replace("\r\n", "\n"));
    plain.show();
    ASSERT_EQ(plain.viewport()->size(), edit.viewport()->size());
    edit.clearFocus(); // no caret in either
    edit.scrollLines(-1000);
    EXPECT_EQ(edit.viewport()->grab().toImage(), plain.viewport()->grab().toImage());
}

TEST_F(MemoEditTest, MirrorFollowsTheWidgetThroughTypingPastingAndUndo) {
    // Whatever mix of editing actions, the bytes the control hands out are
    // always exactly the widget's own text, and undo twice is no change.
    std::string doc;
    for (int i = 0; i < 200; ++i)
        doc += (i % 2 ? kKanji + "text" : std::string("<P>")) + "\r\n";
    edit.setText(doc);
    edit.setFocus();
    std::mt19937 rng(11);
    const QStringList typed{"a", QString::fromUtf8("漢"), QString::fromUtf8("é"), "\r"};
    for (int step = 0; step < 300; ++step) {
        std::size_t at = rng() % (edit.textLength() + 1);
        switch (rng() % 6) {
        case 0:
            edit.setSelection(at, rng() % 6);
            key(Qt::Key_unknown, typed[rng() % typed.size()]);
            break;
        case 1:
            edit.setSelection(at, 0);
            key(Qt::Key_Backspace);
            break;
        case 2:
            QGuiApplication::clipboard()->setText(QString::fromUtf8("x\ny\r\nｱ漢😀"));
            edit.setSelection(at, rng() % 10);
            edit.paste();
            break;
        case 3:
            edit.setSelection(at, rng() % 10);
            edit.cut();
            break;
        case 4: {
            std::string before = edit.text();
            edit.undo();
            edit.undo();
            EXPECT_EQ(edit.text(), before) << "step " << step;
            break;
        }
        default:
            edit.undo();
            break;
        }
        ASSERT_EQ(edit.text(), codec::Encode(edit.toPlainText().toStdU16String()))
            << "step " << step;
        ASSERT_EQ(edit.textLength(), edit.text().size()) << "step " << step;
    }
}

// The text a keyboard sends with a key, as the X server gives it: control
// characters for Ctrl+letter, Enter, Tab, Backspace, Delete and Esc.
QString keyText(int key, Qt::KeyboardModifiers mods) {
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    if (!(mods & (Qt::ControlModifier | Qt::MetaModifier)) && key >= Qt::Key_Space &&
        key <= Qt::Key_AsciiTilde)
        return QString(QChar(key)).toLower();
    return QString();
}

// The keys with which the Windows edit control changes the text: Delete,
// Backspace, Enter, Tab (Shift makes no difference to them), and cut,
// paste and undo.
bool changesText(int key, Qt::KeyboardModifiers mods) {
    mods &= ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Backspace:
        return (mods & ~Qt::ShiftModifier) == 0 || mods == Qt::AltModifier;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return (mods & ~Qt::ShiftModifier) == 0;
    case Qt::Key_Delete:
        return mods == Qt::NoModifier || mods == Qt::ShiftModifier;
    case Qt::Key_Insert:
        return mods == Qt::ShiftModifier;
    case Qt::Key_X:
    case Qt::Key_V:
    case Qt::Key_Z:
        return mods == Qt::ControlModifier;
    default:
        return false;
    }
}

// Every key of the toolkit's standard bindings (those of this platform's
// theme), and every editing, caret and letter key with every combination of
// Shift, Ctrl, Alt and Meta (so that the bindings of the other schemes, such
// as Ctrl+D and Ctrl+K of X11, are covered too): only the keys of the
// Windows edit control change the text. Each is tried with and without a
// selection, with an undoable action behind it and text on the clipboard,
// so that any edit would show.
TEST_F(MemoEditTest, OnlyTheEditControlsKeysChangeTheText) {
    std::vector<QKeyCombination> keys;
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        for (const QKeySequence& seq :
             QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(k)))
            for (int i = 0; i < seq.count(); ++i)
                keys.push_back(seq[i]);
    ASSERT_GT(keys.size(), 50u);
    std::vector<int> plain = {Qt::Key_Delete,   Qt::Key_Backspace, Qt::Key_Insert,  Qt::Key_Return,
                              Qt::Key_Enter,    Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Escape,
                              Qt::Key_Space,    Qt::Key_Left,      Qt::Key_Right,   Qt::Key_Up,
                              Qt::Key_Down,     Qt::Key_Home,      Qt::Key_End,     Qt::Key_PageUp,
                              Qt::Key_PageDown, Qt::Key_F1,        Qt::Key_F14,     Qt::Key_Undo,
                              Qt::Key_Redo,     Qt::Key_Cut,       Qt::Key_Paste,   Qt::Key_Clear};
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        plain.push_back(k);
    for (int k : plain)
        for (int m = 0; m < 16; ++m) {
            Qt::KeyboardModifiers mods;
            if (m & 1) mods |= Qt::ShiftModifier;
            if (m & 2) mods |= Qt::ControlModifier;
            if (m & 4) mods |= Qt::AltModifier;
            if (m & 8) mods |= Qt::MetaModifier;
            // Letters and the space with no modifier but Shift are typing.
            if ((k == Qt::Key_Space || (k >= Qt::Key_A && k <= Qt::Key_Z)) &&
                (mods & ~Qt::ShiftModifier) == 0)
                continue;
            keys.push_back(QKeyCombination(mods, static_cast<Qt::Key>(k)));
        }

    const std::string doc = "one two\r\nthree " + kKanji + " four\r\nfive";
    for (const QKeyCombination& combo : keys) {
        const int k = combo.key();
        const Qt::KeyboardModifiers mods = combo.keyboardModifiers();
        for (std::size_t selected : {0u, 3u}) {
            edit.setText(doc);
            edit.setSelection(0, 3);
            edit.replaceSelection("ONE"); // something to undo
            edit.setSelection(13, selected);
            QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
            key(k, keyText(k, mods), mods);
            const std::string after = edit.text();
            if (!changesText(k, mods)) {
                EXPECT_EQ(after, "ONE two\r\nthree " + kKanji + " four\r\nfive")
                    << QKeySequence(combo).toString().toStdString() << " selected " << selected;
            }
        }
    }
}

TEST_F(MemoEditTest, EditControlKeysDoWhatTheyDo) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::size_t start, length; // selection before the key
        std::string result;
        std::size_t caret;
    };
    const std::string doc = "ab" + kKanji + "cd";
    const Case cases[] = {
        {Qt::Key_Delete, {}, "\x7f", 2, 0, "abcd", 2},
        {Qt::Key_Backspace, {}, "\b", 4, 0, "abcd", 2},
        {Qt::Key_Backspace, shift, "\b", 4, 0, "abcd", 2},
        {Qt::Key_Delete, shift, "", 1, 3, "acd", 1}, // cut
        {Qt::Key_X, ctrl, "\x18", 1, 3, "acd", 1},
        {Qt::Key_Insert, shift, "", 0, 2, "clip" + kKanji + "cd", 4}, // paste
        {Qt::Key_V, ctrl, "\x16", 6, 0, doc + "clip", 10},
        {Qt::Key_Return, {}, "\r", 1, 0, "a\r\nb" + kKanji + "cd", 3},
        {Qt::Key_Return, shift, "\r", 1, 0, "a\r\nb" + kKanji + "cd", 3},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 1, 0, "a\r\nb" + kKanji + "cd", 3},
        {Qt::Key_Tab, {}, "\t", 1, 0, "a\tb" + kKanji + "cd", 2},
        {Qt::Key_Backtab, shift, "", 1, 0, "a\tb" + kKanji + "cd", 2},
        {Qt::Key_unknown, {}, "x", 2, 2, "abxcd", 3},
        {Qt::Key_5, Qt::KeypadModifier, "5", 0, 0, "5" + doc, 1},
        {Qt::Key_Q, ctrl | Qt::AltModifier, "@", 0, 0, "@" + doc, 1}, // AltGr
        {Qt::Key_Q, Qt::AltModifier, "q", 0, 0, doc, 0},
        {Qt::Key_Right, {}, "", 2, 0, doc, 4},
        {Qt::Key_Right, shift, "", 2, 0, doc, 4},
        {Qt::Key_End, ctrl, "", 0, 0, doc, 6},
        {Qt::Key_Home, ctrl | shift, "", 6, 0, doc, 0},
    };
    for (const Case& c : cases) {
        edit.setText(doc);
        edit.setSelection(c.start, c.length);
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        key(c.key, c.text, c.mods);
        EXPECT_EQ(edit.text(), c.result) << c.key << " " << c.mods.toInt();
        EXPECT_EQ(edit.caretPos(), c.caret) << c.key << " " << c.mods.toInt();
    }
    // Ctrl+Up and Ctrl+Down leave the selection (a command may have made
    // it) as it is.
    edit.setText("one\r\ntwo\r\nthree");
    edit.setSelection(5, 3);
    key(Qt::Key_Down, QString(), ctrl);
    key(Qt::Key_Up, QString(), ctrl);
    EXPECT_EQ(edit.selectedText(), "two");
    // Shift extends the selection; Ctrl+A selects all; Ctrl+C and
    // Ctrl+Insert copy.
    edit.setText(doc);
    edit.setSelection(2, 0);
    key(Qt::Key_Right, QString(), shift);
    EXPECT_EQ(edit.selectedText(), kKanji);
    key(Qt::Key_Insert, QString(), ctrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"\u6F22"));
    key(Qt::Key_A, "\x01", ctrl);
    EXPECT_EQ(edit.selLength(), doc.size());
    key(Qt::Key_C, "\x03", ctrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdU16String(codec::Decode(doc)));
    // Ctrl+Z undoes, and undoes the undo; so does Alt+Backspace.
    edit.setSelection(0, 0);
    type("z");
    key(Qt::Key_Z, "\x1a", ctrl);
    EXPECT_EQ(edit.text(), doc);
    key(Qt::Key_Z, "\x1a", ctrl);
    EXPECT_EQ(edit.text(), "z" + doc);
    key(Qt::Key_Backspace, "\b", Qt::AltModifier);
    EXPECT_EQ(edit.text(), doc);
}

// A duplicate code (0xED40, 纊 of the NEC-selected IBM extensions) shows as
// its character with a variation selector. The two are one character of two
// bytes: the caret never stops between them, Delete and Backspace remove
// both, and copying and pasting keeps the code.
TEST_F(MemoEditTest, DuplicateCodeIsOneCharacter) {
    const std::string dup = "\xED\x40", canonical = "\xFA\x5C";
    const std::string doc = "a" + dup + "b\r\n" + dup + "\r\n\xEE\xE0\xED\x95" + canonical;
    edit.setText(doc);
    EXPECT_EQ(edit.text(), doc);
    EXPECT_EQ(edit.textLength(), doc.size());
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf16(u"a\u7E8A\uFE00b\n\u7E8A\uFE00\n"
                                                     u"\u9AD9\uFE00\uFA11\uFE00\u7E8A"));
    const std::vector<std::size_t> starts = lineStarts(doc);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(edit.lineIndex(line), starts[line]);
    struct Case {
        std::size_t start, length, wantStart, wantLength;
    };
    for (Case c : std::vector<Case>{{1, 2, 1, 2}, // the pair
                                    {3, 0, 3, 0}, // after it
                                    {2, 0, 1, 0}, // inside: before it
                                    {0, 2, 0, 3}, // end inside: after it
                                    {6, 2, 6, 2}, // a pair that ends its line
                                    {10, 4, 10, 4}}) {
        edit.setSelection(c.start, c.length);
        EXPECT_EQ(edit.selStart(), c.wantStart) << c.start << "+" << c.length;
        EXPECT_EQ(edit.selLength(), c.wantLength) << c.start << "+" << c.length;
        EXPECT_EQ(edit.selectedText(), doc.substr(c.wantStart, c.wantLength));
        EXPECT_FALSE(edit.textCursor().position() == 2 || edit.textCursor().anchor() == 2);
    }
    // A click anywhere on the first line never puts the caret between the
    // character and its selector.
    edit.setSelection(0, 0);
    const int y = edit.cursorRect().center().y();
    std::set<int> reached;
    for (int x = 0; x < 80; ++x) {
        QPointF at(x, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, edit.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &release);
        reached.insert(edit.textCursor().position());
    }
    EXPECT_EQ(reached, (std::set<int>{0, 1, 3, 4})); // before and after each character
    // The caret steps over the pair both ways.
    edit.setSelection(1, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(edit.caretPos(), 3u);
    EXPECT_EQ(edit.textCursor().position(), 3);
    key(Qt::Key_Left);
    EXPECT_EQ(edit.textCursor().position(), 1);
    key(Qt::Key_Right, QString(), Qt::ShiftModifier);
    EXPECT_EQ(edit.selectedText(), dup);
    // Delete and Backspace take the pair whole; undo brings it back.
    edit.setSelection(1, 0);
    key(Qt::Key_Delete, "\x7f");
    EXPECT_EQ(edit.text(), "ab" + doc.substr(4));
    edit.undo();
    EXPECT_EQ(edit.text(), doc);
    edit.setSelection(3, 0);
    key(Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit.text(), "ab" + doc.substr(4));
    EXPECT_EQ(edit.caretPos(), 1u);
    edit.undo();
    EXPECT_EQ(edit.text(), doc);
    // Copied and pasted, the code stays the duplicate; the character typed
    // alone takes its own code, and a selector typed alone is a reference.
    edit.setSelection(1, 2);
    edit.copy();
    edit.setSelection(edit.textLength(), 0);
    edit.paste();
    type(QString::fromUtf16(u"\u7E8A"));
    type(QString::fromUtf16(u"\uFE00"));
    EXPECT_EQ(edit.text(), doc + dup + canonical + "&#65024;");
}

// The input method: what it composes shows at the caret, underlined, and is
// not in the document; keys change nothing meanwhile; the commit goes in
// through the codec as one typing run; a commit may replace text before the
// caret.
TEST_F(MemoEditTest, InputMethodComposesAtTheCaretAndCommitsThroughTheCodec) {
    auto im = [&](const QString& preedit, const QString& commit = QString(), int from = 0,
                  int length = 0) {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(commit, from, length);
        QApplication::sendEvent(&edit, &e);
    };
    edit.setText("<P></P>");
    edit.setSelection(3, 0);
    im(QString::fromUtf16(u"\u304B\u3093\u3058"));
    EXPECT_TRUE(edit.composing());
    EXPECT_EQ(edit.text(), "<P></P>");
    QTextLayout* layout = edit.document()->firstBlock().layout();
    EXPECT_EQ(layout->preeditAreaText(), QString::fromUtf16(u"\u304B\u3093\u3058"));
    EXPECT_EQ(layout->preeditAreaPosition(), 3);
    bool underlined = false;
    for (const QTextLayout::FormatRange& r : layout->formats())
        underlined = underlined || (r.start <= 3 && r.start + r.length >= 6 &&
                                    r.format.underlineStyle() != QTextCharFormat::NoUnderline);
    EXPECT_TRUE(underlined);
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Y, Qt::ControlModifier, "\x19");
    QApplication::sendEvent(&edit, &override);
    EXPECT_TRUE(override.isAccepted()); // no shortcut takes a key now
    for (int k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Escape})
        key(k, k == Qt::Key_Return ? "\r" : k == Qt::Key_Space ? " " : "");
    EXPECT_EQ(edit.text(), "<P></P>");
    EXPECT_EQ(edit.caretPos(), 3u);

    im(QString(), QString::fromUtf16(u"\u6F22\u5B57\U0001F600"));
    EXPECT_FALSE(edit.composing());
    EXPECT_EQ(edit.text(), "<P>\x8A\xBF\x8E\x9A&#128512;</P>");
    EXPECT_EQ(edit.caretPos(), 16u);
    im(QString(), QString::fromUtf16(u"\u5B57"), -9, 9); // the reference gives way
    EXPECT_EQ(edit.text(), "<P>\x8A\xBF\x8E\x9A\x8E\x9A</P>");
    type("a");
    // The commit that replaced text is an action of its own, as typing over
    // a selection is, and the typing after it goes on with it.
    edit.undo();
    EXPECT_EQ(edit.text(), "<P>\x8A\xBF\x8E\x9A&#128512;</P>");
    edit.undo(); // redone
    edit.setSelection(10, 0);
    im(QStringLiteral("x"));
    im(QString(), QStringLiteral("x"));
    EXPECT_EQ(edit.text(), "<P>\x8A\xBF\x8E\x9A\x8E\x9A"
                           "ax</P>");
    edit.undo();
    EXPECT_EQ(edit.text(), "<P>\x8A\xBF\x8E\x9A\x8E\x9A"
                           "a</P>");
}

// Characters that other programs give for JIS characters show at once as
// what will be saved.
TEST_F(MemoEditTest, JisCharactersFromOtherProgramsShowAsSaved) {
    edit.setText("");
    type(QString::fromUtf16(u"\u301C"));
    QGuiApplication::clipboard()->setText(
        QString::fromUtf16(u"\u2212\u2016\u00A2\u00A3\u00AC\u2014"));
    edit.paste();
    EXPECT_EQ(edit.toPlainText(),
              QString::fromUtf16(u"\uFF5E\uFF0D\u2225\uFFE0\uFFE1\uFFE2\u2015"));
    EXPECT_EQ(edit.text(), "\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C");
    EXPECT_EQ(edit.textLength(), 14u);
}

} // namespace
} // namespace pcorn
