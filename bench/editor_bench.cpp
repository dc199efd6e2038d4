// Typing in the middle of a 20 MB Shift-JIS document: a bare QPlainTextEdit
// against the editor control with byte offsets and its own undo, alone and
// in the main window (where every key press and release also passes the
// window's key handling and relabels the function-key bar). After each
// keystroke all read the selection start and length, the caret's display
// line and its column, as the status bar does. Prints the times and their
// ratios to the bare control.
//
// Run: QT_QPA_PLATFORM=offscreen editor_bench [megabytes]
#include "platform/MemoEdit.h"
#include "settings/SettingsBackend.h"
#include "text/Codec.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSize>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
        doc += pcorn::codec::Encode(lines[n % 4]);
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

// As the window system delivers a key: the shortcut check, press, release.
void send(QWidget* w, const Stroke& s) {
    QKeyEvent override(QEvent::ShortcutOverride, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w, &override);
    QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w, &release);
}

constexpr int kStrokes = 2000;
// The editors take turns: each round times kStrokes keystrokes in every
// editor, one right after the other. A round is short and the machine's
// other work easily disturbs one, so the times printed are each editor's
// best round and the median round, and the ratios the median of the
// rounds' own ratios (editors timed side by side are disturbed alike).
constexpr int kWarmUp = 50;
constexpr int kRounds = 15;

// One editor under test: a keystroke and what the status bar reads after it.
struct Subject {
    const char* name;
    double loadMs = 0;
    double bestMs = 0;
    std::vector<double> roundMs = {};
    long long check = 0;
    std::function<void(int)> stroke = {};
    QWidget* editor = nullptr;
};

// The editor about to be timed gets the focus in the active window, as the
// user's editor has it: the caret blinks and the input method follows it.
void focus(QWidget* editor) {
    QApplication::setActiveWindow(editor->window());
    editor->setFocus();
    QApplication::processEvents();
}

double timeMs(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Every editor gets the size of the one in the main window, so that all
// wrap their lines alike.
void prepare(QWidget& edit, QSize size) {
    edit.resize(size);
    edit.show();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The main window reads its program folder and settings from a folder
    // of its own.
    QTemporaryDir home;
    qputenv("PCORN_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20;
    std::string sjis = buildDocument(megabytes * 1000 * 1000);
    QString text = QString::fromStdU16String(pcorn::codec::Decode(sjis));
    QFont font(QStringLiteral("IPAGothic"), 10);
    std::printf("document: %zu bytes, %lld characters, best of %d rounds of %d keystrokes\n",
                sjis.size(), static_cast<long long>(text.size()), kRounds, kStrokes);
    for (bool wrap : {false, true}) {
        const char* mode = wrap ? "wrap" : "no wrap";
        // Bare editors, with and without Qt's undo stack (without it, the
        // editing core is the same as ours, so that ratio shows what the byte
        // offsets and our own undo cost).
        QPlainTextEdit bare, bareNoUndo;
        pcorn::MemoEdit ours;
        pcorn::MemorySettingsBackend settings;
        TfrmMain window(settings);
        Subject subjects[4] = {{"bare"}, {"bare without Qt undo"}, {"ours"}, {"window"}};
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        window.FormCreate({});
        pcorn::MemoEdit& inWindow = *window.editor();
        inWindow.setFont(font);
        inWindow.setWordWrap(wrap);
        QApplication::processEvents();
        const QSize size = inWindow.size();
        for (int k = 0; k < 2; ++k) {
            QPlainTextEdit& edit = k == 0 ? bare : bareNoUndo;
            edit.setUndoRedoEnabled(k == 0);
            edit.setFont(font);
            edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            prepare(edit, size);
            subjects[k].loadMs = timeMs([&] {
                edit.setPlainText(text);
                QApplication::processEvents();
            });
            // Every editor types at the start of the same middle line.
            QTextCursor c = edit.textCursor();
            c.setPosition(
                edit.document()->findBlockByNumber(edit.document()->blockCount() / 2).position());
            edit.setTextCursor(c);
            Subject& subject = subjects[k];
            subject.editor = &edit;
            subject.stroke = [&edit, &subject](int i) {
                send(&edit, strokeAt(i));
                QTextCursor cur = edit.textCursor();
                // The caret's display line, as ours reports it: wrapped rows
                // count.
                QTextBlock block = cur.block();
                QTextLine row = block.layout()->lineForTextPosition(cur.positionInBlock());
                int line = block.firstLineNumber() + (row.isValid() ? row.lineNumber() : 0);
                subject.check += cur.selectionStart() +
                                 (cur.selectionEnd() - cur.selectionStart()) + line +
                                 cur.positionInBlock();
            };
        }
        ours.setFont(font);
        ours.setWordWrap(wrap);
        prepare(ours, size);
        for (int k = 2; k < 4; ++k) {
            pcorn::MemoEdit& edit = k == 2 ? ours : inWindow;
            subjects[k].loadMs = timeMs([&] {
                edit.setText(sjis);
                QApplication::processEvents();
            });
            edit.setSelection(edit.lineIndex(edit.document()->blockCount() / 2), 0);
            edit.setFocus();
            subjects[k].editor = &edit;
            subjects[k].stroke = [&edit, &subject = subjects[k]](int i) {
                send(&edit, strokeAt(i));
                std::size_t start = edit.selStart();
                std::size_t length = edit.selLength();
                std::size_t caret = edit.caretPos();
                int line = edit.lineFromChar(caret);
                std::size_t column = caret - edit.lineIndex(line);
                subject.check += static_cast<long long>(start + length + column) + line;
            };
        }
        QApplication::processEvents();

        for (Subject& subject : subjects) {
            focus(subject.editor);
            for (int i = 0; i < kWarmUp; ++i)
                subject.stroke(i);
        }
        // Each round begins with another editor, so that none is always
        // timed right after the same one.
        for (int round = 0; round < kRounds; ++round)
            for (int turn = 0; turn < 4; ++turn) {
                Subject& subject = subjects[(round + turn) % 4];
                focus(subject.editor);
                double ms = timeMs([&] {
                    for (int i = 0; i < kStrokes; ++i)
                        subject.stroke(i);
                });
                subject.bestMs = subject.roundMs.empty() ? ms : std::min(subject.bestMs, ms);
                subject.roundMs.push_back(ms);
            }
        auto medianRatio = [](const Subject& a, const Subject& b) {
            std::vector<double> r;
            for (std::size_t i = 0; i < a.roundMs.size(); ++i)
                r.push_back(a.roundMs[i] / b.roundMs[i]);
            std::sort(r.begin(), r.end());
            return r[r.size() / 2];
        };

        auto medianMs = [](const Subject& a) {
            std::vector<double> r = a.roundMs;
            std::sort(r.begin(), r.end());
            return r[r.size() / 2];
        };
        std::printf("%-8s load: bare %8.1f ms  ours %8.1f ms\n", mode, subjects[0].loadMs,
                    subjects[2].loadMs);
        for (int k : {0, 1, 2, 3})
            std::printf("%-8s typing: %-22s min %7.1f ms  median %7.1f ms  ratio to bare %.2f\n",
                        mode, subjects[k].name, subjects[k].bestMs, medianMs(subjects[k]),
                        medianRatio(subjects[k], subjects[0]));
        std::printf("%-8s goal: window / bare <= 1.05 with wrap\n", mode);
        if (subjects[0].check == 0 || subjects[2].check == 0 || subjects[3].check == 0)
            std::printf("(checksum zero)\n");
    }
    return 0;
}
