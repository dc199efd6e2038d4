// What the tag colouring costs: a 20 MB Shift-JIS page opened until its
// first screen is painted, and typing with word wrap where every keystroke
// is painted as a user sees it (the part of the screen the edit changed), in a bare QPlainTextEdit
// and in the editor control with the colouring off and on. The three take turns in every round; the
// times printed are each one's best round and the ratios the median of the rounds' own ratios.
//
// Run: QT_QPA_PLATFORM=offscreen colouring_bench [megabytes]
#include "BenchPage.h"
#include "platform/MemoEdit.h"
#include "platform/TagHighlighter.h"
#include "text/Codec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A page of tags with attributes, comments, references and Japanese text.
std::string buildPage(std::size_t bytes) {
    return bench::RepeatLines(
        {u"<P CLASS=\"note\">\u65E5\u672C\u8A9E\u306E\u6587\u7AE0&amp;\u8A18\u53F7 ",
         u"<TD ALIGN=\"right\" WIDTH=40>\u6F22\u5B57\u304B\u306A</TD><!-- \u6CE8 --> ",
         u"plain text with a <A HREF=\"x.html\" TARGET='_top'>link</A> &#12354; ",
         u"<IMG SRC=\"a.gif\" ALT=\"\u753B\u50CF\" WIDTH=\"10\" HEIGHT=\"10\"> "},
        bytes);
}

void send(QWidget* w, int i) {
    const int key = i % 7 == 6 ? Qt::Key_Backspace : Qt::Key_A + i % 26;
    const QString text = key == Qt::Key_Backspace ? QString() : QString(QChar(u'a' + i % 26));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

double timeMs(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int kRounds = 7;
constexpr int kStrokes = 300;

struct Subject {
    const char* name;
    std::vector<double> openMs = {}, typeMs = {}, unpaintedMs = {};
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20;
    const std::string sjis = buildPage(megabytes * 1000 * 1000);
    const QString text = QString::fromStdU16String(pcorn::codec::Decode(sjis));
    const QFont font(QStringLiteral("IPAGothic"), 10);
    std::printf("page: %zu bytes; %d rounds; typing %d painted keystrokes with word wrap\n",
                sjis.size(), kRounds, kStrokes);

    Subject subjects[3] = {
        {"bare QPlainTextEdit"}, {"ours, colouring off"}, {"ours, colouring on"}};
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            // A fresh editor each round: opening is timed from an empty one.
            std::unique_ptr<QPlainTextEdit> bare;
            std::unique_ptr<pcorn::MemoEdit> ours;
            QPlainTextEdit* edit = nullptr;
            if (k == 0) {
                bare = std::make_unique<QPlainTextEdit>();
                edit = bare.get();
            } else {
                ours = std::make_unique<pcorn::MemoEdit>();
                ours->setWordWrap(true);
                auto* colours = new pcorn::TagHighlighter(ours.get());
                colours->setEnabled(k == 2);
                edit = ours.get();
            }
            edit->setFont(font);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->resize(800, 600);
            edit->show();
            QApplication::processEvents();
            subjects[k].openMs.push_back(timeMs([&] {
                if (k == 0)
                    bare->setPlainText(text);
                else
                    ours->setText(sjis);
                edit->viewport()->repaint();
                QApplication::processEvents();
            }));
            // Typing in the middle of the page without painting, as the
            // editor's typing benchmark measures the edit itself.
            QTextCursor u(edit->document()->findBlockByNumber(edit->document()->blockCount() / 3));
            u.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
            edit->setTextCursor(u);
            edit->centerCursor();
            edit->viewport()->repaint();
            subjects[k].unpaintedMs.push_back(timeMs([&] {
                for (int i = 0; i < kStrokes * 4; ++i)
                    send(edit, i);
            }));
            QApplication::processEvents();
            // Typing in the middle of the page, every key painted.
            QTextCursor c(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
            c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
            edit->setTextCursor(c);
            edit->centerCursor();
            edit->viewport()->repaint();
            subjects[k].typeMs.push_back(timeMs([&] {
                // Each keystroke painted as the toolkit paints it: the part
                // of the screen the edit changed.
                for (int i = 0; i < kStrokes; ++i) {
                    send(edit, i);
                    QApplication::processEvents();
                }
            }));
        }
    }
    auto ratios = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> r;
        for (std::size_t i = 0; i < a.size(); ++i)
            r.push_back(a[i] / b[i]);
        return r;
    };
    for (const Subject& s : subjects)
        std::printf(
            "%-22s open: min %7.1f median %7.1f ms   typing painted: min %7.1f median %7.1f ms"
            "   unpainted: min %7.1f median %7.1f ms\n",
            s.name, *std::min_element(s.openMs.begin(), s.openMs.end()), median(s.openMs),
            *std::min_element(s.typeMs.begin(), s.typeMs.end()), median(s.typeMs),
            *std::min_element(s.unpaintedMs.begin(), s.unpaintedMs.end()), median(s.unpaintedMs));
    const auto openOn = ratios(subjects[2].openMs, subjects[0].openMs);
    const auto typeOn = ratios(subjects[2].typeMs, subjects[0].typeMs);
    const auto openOff = ratios(subjects[1].openMs, subjects[0].openMs);
    const auto typeOff = ratios(subjects[1].typeMs, subjects[0].typeMs);
    std::printf("open, colouring on / bare:   min %.2f median %.2f (goal <= 1.30)\n",
                *std::min_element(openOn.begin(), openOn.end()), median(openOn));
    std::printf("typing painted, colouring on / bare: min %.2f median %.2f (goal <= 1.20)\n",
                *std::min_element(typeOn.begin(), typeOn.end()), median(typeOn));
    const auto unpaintedOn = ratios(subjects[2].unpaintedMs, subjects[0].unpaintedMs);
    std::printf("typing unpainted, colouring on / bare: min %.2f median %.2f (goal <= 1.20)\n",
                *std::min_element(unpaintedOn.begin(), unpaintedOn.end()), median(unpaintedOn));
    std::printf("open, colouring off / bare:  min %.2f median %.2f\n",
                *std::min_element(openOff.begin(), openOff.end()), median(openOff));
    std::printf("typing painted, colouring off / bare: min %.2f median %.2f\n",
                *std::min_element(typeOff.begin(), typeOff.end()), median(typeOff));
    return 0;
}
