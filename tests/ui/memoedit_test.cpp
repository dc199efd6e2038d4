#include "editing/EditorOps.h"
#include "platform/MemoEdit.h"
#include "text/Codec.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <random>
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

TEST_F(MemoEditTest, EscapeAndRightButtonSignals) {
    int escapes = 0;
    std::vector<Qt::KeyboardModifiers> rights;
    QObject::connect(&edit, &MemoEdit::escapePressed, [&] { ++escapes; });
    QObject::connect(&edit, &MemoEdit::rightButtonPressed,
                     [&](QPoint, Qt::KeyboardModifiers mods) { rights.push_back(mods); });
    key(Qt::Key_Escape);
    key(Qt::Key_Escape, QString(), Qt::ShiftModifier);
    EXPECT_EQ(escapes, 1);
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
    EXPECT_EQ(now, codec::encode(edit.toPlainText().toStdU16String()));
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
        ASSERT_EQ(edit.text(), codec::encode(edit.toPlainText().toStdU16String()))
            << "step " << step;
        ASSERT_EQ(edit.textLength(), edit.text().size()) << "step " << step;
    }
}

} // namespace
} // namespace pcorn
