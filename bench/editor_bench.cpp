// Typing in the middle of a 20 MB Shift-JIS document: a bare QPlainTextEdit
// against the editor control with byte offsets and its own undo. After each
// keystroke both read the selection start and length, the caret's line and
// its column, as the status bar does. Prints both times and their ratio.
//
// Run: QT_QPA_PLATFORM=offscreen editor_bench [megabytes]
#include "platform/MemoEdit.h"
#include "text/Codec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string buildDocument(std::size_t bytes) {
    const std::u16string lines[] = {
        u"<P>\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3068 ASCII text, number ",
        u"<TD ALIGN=\"right\">\u6F22\u5B57\u304B\u306A\u30AB\u30CA\uFF71\uFF72\uFF73</TD> ",
        u"plain English line with some words and a <A HREF=\"x.html\">link</A> ",
        u"\u3000\u5168\u89D2\u7A7A\u767D\u3068\u8A18\u53F7\u300C\u300D\u3002 "};
    std::string doc;
    doc.reserve(bytes + 200);
    for (int n = 0; doc.size() < bytes; ++n) {
        doc += pcorn::codec::encode(lines[n % 4]);
        doc += std::to_string(n);
        doc += "\r\n";
    }
    return doc;
}

// The keystrokes: letters and kanji, an Enter now and then, some Backspace.
struct Stroke {
    int key;
    QString text;
};

Stroke strokeAt(int i) {
    if (i % 40 == 39) return {Qt::Key_Return, QStringLiteral("\r")};
    if (i % 15 == 14) return {Qt::Key_Backspace, QString()};
    if (i % 5 == 4) return {Qt::Key_unknown, QString(QChar(0x6F22))};
    return {Qt::Key_A + i % 26, QString(QChar(u'a' + i % 26))};
}

void send(QWidget* w, const Stroke& s) {
    QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w, &release);
}

constexpr int kStrokes = 2000;

struct Result {
    double loadMs;
    double typeMs;
    long long check;
};

Result runBare(const QString& text, const QFont& font, bool wrap, bool undo) {
    QPlainTextEdit edit;
    edit.setUndoRedoEnabled(undo);
    edit.setFont(font);
    edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    edit.setPlainText(text);
    QApplication::processEvents();
    double load = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // Both editors type at the start of the same middle line.
    QTextCursor c = edit.textCursor();
    c.setPosition(edit.document()->findBlockByNumber(edit.document()->blockCount() / 2).position());
    edit.setTextCursor(c);
    QApplication::processEvents();
    long long check = 0;
    t.restart();
    for (int i = 0; i < kStrokes; ++i) {
        send(&edit, strokeAt(i));
        QTextCursor cur = edit.textCursor();
        check += cur.selectionStart() + (cur.selectionEnd() - cur.selectionStart()) +
                 cur.blockNumber() + cur.positionInBlock();
    }
    return {load, static_cast<double>(t.nsecsElapsed()) / 1e6, check};
}

Result runOurs(const std::string& sjis, const QFont& font, bool wrap) {
    pcorn::MemoEdit edit;
    edit.setFont(font);
    edit.setWordWrap(wrap);
    edit.resize(800, 600);
    edit.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    edit.setText(sjis);
    QApplication::processEvents();
    double load = static_cast<double>(t.nsecsElapsed()) / 1e6;
    edit.setSelection(edit.lineIndex(edit.document()->blockCount() / 2), 0);
    QApplication::processEvents();
    long long check = 0;
    t.restart();
    for (int i = 0; i < kStrokes; ++i) {
        send(&edit, strokeAt(i));
        std::size_t start = edit.selStart();
        std::size_t length = edit.selLength();
        std::size_t caret = edit.caretPos();
        int line = edit.lineFromChar(caret);
        std::size_t column = caret - edit.lineIndex(line);
        check += static_cast<long long>(start + length + column) + line;
    }
    return {load, static_cast<double>(t.nsecsElapsed()) / 1e6, check};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20;
    std::string sjis = buildDocument(megabytes * 1000 * 1000);
    QString text = QString::fromStdU16String(pcorn::codec::decode(sjis));
    QFont font(QStringLiteral("IPAGothic"), 10);
    std::printf("document: %zu bytes, %lld characters, %d keystrokes\n", sjis.size(),
                static_cast<long long>(text.size()), kStrokes);
    for (bool wrap : {false, true}) {
        const char* mode = wrap ? "wrap" : "no wrap";
        Result bare = runBare(text, font, wrap, true);
        // Without Qt's undo stack: the same editing core as ours, so this
        // ratio shows what the byte offsets and our own undo cost.
        Result bareNoUndo = runBare(text, font, wrap, false);
        Result ours = runOurs(sjis, font, wrap);
        std::printf("%-8s load: bare %8.1f ms  ours %8.1f ms\n", mode, bare.loadMs, ours.loadMs);
        std::printf("%-8s typing: bare %8.1f ms  ours %8.1f ms  ratio %.2f (goal <= 1.20)\n", mode,
                    bare.typeMs, ours.typeMs, ours.typeMs / bare.typeMs);
        std::printf("%-8s typing: bare without Qt undo %8.1f ms  ratio %.2f\n", mode,
                    bareNoUndo.typeMs, ours.typeMs / bareNoUndo.typeMs);
        if (bare.check == 0 || ours.check == 0) std::printf("(checksum zero)\n");
    }
    return 0;
}
