// The tag colouring on the display: what is shown is coloured, what is
// stored is not touched, and only the lines on the screen are coloured.
#include "platform/TagHighlighter.h"

#include "platform/BlockChangeLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace pcorn {
namespace {

// The colour of each character of a block: "." for the text's own colour,
// else the first letter of the kind whose colour it has (t tag, n name, v
// value, c comment, r reference).
std::string Paint(const QTextBlock& block, const std::vector<QColor>& kinds) {
    std::string paint(static_cast<std::size_t>(block.length() - 1), '.');
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        const QColor c = r.format.foreground().color();
        char mark = '?';
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k] == c) mark = "tnvcr"[k];
        for (int i = r.start; i < r.start + r.length; ++i)
            paint[static_cast<std::size_t>(i)] = mark;
    }
    return paint;
}

class TagHighlighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The document as the editor control makes it.
        auto* doc = new QTextDocument(&edit);
        doc->setDocumentLayout(new BlockChangeLayout(doc));
        edit.setDocument(doc);
        edit.resize(500, 300);
        edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        highlighter = new TagHighlighter(&edit);
        highlighter->setBackground(Qt::white);
        // The light set: tag names, attribute names, values, comments,
        // references.
        for (unsigned rgb : {0x00008Bu, 0x800080u, 0x8B0000u, 0x005C00u, 0x663300u})
            kinds.push_back(QColor::fromRgb(rgb));
        edit.show();
    }
    void paint() {
        edit.viewport()->repaint();
        QApplication::processEvents();
    }
    QTextBlock block(int n) { return edit.document()->findBlockByNumber(n); }
    // Scrolls block n to the middle of the screen and paints.
    void showBlock(int n) {
        edit.setTextCursor(QTextCursor(block(n)));
        edit.centerCursor();
        paint();
    }

    QPlainTextEdit edit;
    TagHighlighter* highlighter = nullptr;
    std::vector<QColor> kinds;
};

TEST_F(TagHighlighterTest, ShownLinesAreColouredAndTheTextIsNotTouched) {
    QString text = QStringLiteral("<A HREF=\"a.htm\">日本語&amp;</A>\n<!-- x\ny -->z\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<P>line</P>\n");
    edit.setPlainText(text);
    edit.document()->setModified(false);
    paint();
    EXPECT_EQ(Paint(block(0), kinds), "tt.nnnn.vvvvvvvt...rrrrrtttt");
    EXPECT_EQ(Paint(block(1), kinds), "cccccc");
    EXPECT_EQ(Paint(block(2), kinds), "ccccc.");
    EXPECT_EQ(Paint(block(3), kinds), "ttt....tttt");
    // Lines never shown are not coloured.
    EXPECT_TRUE(block(1900).layout()->formats().isEmpty());
    EXPECT_EQ(edit.toPlainText(), text);
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    // Shown at last, a line deep down begins in the state the lines above
    // left (here outside any tag).
    showBlock(1900);
    EXPECT_EQ(Paint(block(1900), kinds), "ttt....tttt");
}

TEST_F(TagHighlighterTest, ColoursFollowTypingAndStatesCarryDownTheLines) {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<B>x</B>\n");
    edit.setPlainText(text);
    paint();
    EXPECT_EQ(Paint(block(2), kinds), "ttt.tttt");

    // An opened comment runs down every line below it, shown or not.
    QTextCursor c(edit.document());
    c.insertText(QStringLiteral("<!--"));
    paint();
    EXPECT_EQ(Paint(block(0), kinds), "cccccccccccc");
    EXPECT_EQ(Paint(block(2), kinds), "cccccccc");
    showBlock(290);
    EXPECT_EQ(Paint(block(290), kinds), "cccccccc");

    // Closed again far below, the lines after it are tags again.
    QTextCursor close(block(280));
    close.insertText(QStringLiteral("-->"));
    showBlock(285);
    EXPECT_EQ(Paint(block(280), kinds), "ccc"
                                        "ttt.tttt");
    EXPECT_EQ(Paint(block(290), kinds), "ttt.tttt");
    showBlock(0);
    EXPECT_EQ(Paint(block(2), kinds), "cccccccc");
}

// A block whose display formats change and whose text changes is laid out
// again alone: the layout asks for that block to be painted, not the whole
// screen (which the toolkit's own layout does for a block given formats).
TEST_F(TagHighlighterTest, AChangedColouredBlockIsLaidOutAndPaintedAlone) {
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("<P CLASS=\"a\">text</P>\n");
    edit.setPlainText(text);
    paint();
    int blocks = 0, screens = 0;
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock,
                     [&](const QTextBlock&) { ++blocks; });
    QObject::connect(layout, &QAbstractTextDocumentLayout::update,
                     [&](const QRectF&) { ++screens; });
    QTextCursor c(block(5));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 15);
    c.insertText(QStringLiteral("xy"));
    edit.document()->markContentsDirty(block(7).position(), block(7).length());
    EXPECT_EQ(Paint(block(5), kinds), "tt.nnnnn.vvvt......tttt");
    EXPECT_EQ(screens, 0);
    EXPECT_EQ(blocks, 2);
}

// A coloured block that typing wraps onto one more row has the rows below
// it painted again (they move down); until then only the block is.
TEST_F(TagHighlighterTest, ATypedColouredBlockThatGrowsARowRepaintsTheRowsBelow) {
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("<P CLASS=\"a\">text</P>\n");
    edit.setPlainText(text);
    paint();
    int screens = 0, blocks = 0;
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    QObject::connect(layout, &QAbstractTextDocumentLayout::update,
                     [&](const QRectF&) { ++screens; });
    QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock,
                     [&](const QTextBlock&) { ++blocks; });
    QTextCursor c(block(3));
    c.movePosition(QTextCursor::EndOfBlock);
    const int rows = block(3).layout()->lineCount();
    int keys = 0;
    while (block(3).layout()->lineCount() == rows && keys < 500) {
        c.insertText(QStringLiteral(" <B>x</B>"));
        ++keys;
    }
    ASSERT_GT(block(3).layout()->lineCount(), rows);
    EXPECT_EQ(Paint(block(3), kinds).substr(0, 13), "tt.nnnnn.vvvt");
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(blocks, keys - 1);
}

TEST_F(TagHighlighterTest, SwitchedOffOrOnADarkBackground) {
    edit.setPlainText(QStringLiteral("<B>x</B>\n"));
    paint();
    EXPECT_EQ(Paint(block(0), kinds), "ttt.tttt");
    highlighter->setEnabled(false);
    paint();
    EXPECT_EQ(Paint(block(0), kinds), "........");
    highlighter->setEnabled(true);
    highlighter->setBackground(QColor(0x1E, 0x1E, 0x1E));
    paint();
    const QColor tagOnDark = block(0).layout()->formats().value(0).format.foreground().color();
    EXPECT_EQ(tagOnDark, QColor::fromRgb(0x6CB0F0));
}

} // namespace
} // namespace pcorn
