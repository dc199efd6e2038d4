// The status bar's line and column on an idle editor whose caret stands at
// the end of a 1 MB line (a minified page): the cost of one timer tick when
// the value is worked out at every tick, against reading it through
// CaretLineColumn, which works it out only after a change. Prints the time
// per tick and what two ticks a second cost of one CPU.
//
// Run: QT_QPA_PLATFORM=offscreen status_bench [megabytes]
#include "platform/MemoEdit.h"
#include "ui/CaretLineColumn.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    // One line of markup with Japanese text in it (Shift-JIS あ is 82 A0).
    std::string line;
    while (line.size() < megabytes * 1000 * 1000)
        line += "<p class=\"x\">\x82\xA0\x82\xA2\x82\xA4</p>";
    pcorn::MemoEdit editor;
    editor.resize(800, 600);
    editor.show();
    editor.setText(line);
    editor.setSelection(line.size(), 0);
    QApplication::processEvents();

    constexpr int kTicks = 200;
    long sink = 0;
    auto perTickUs = [&](auto&& tick) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kTicks; ++i)
            sink += tick();
        return static_cast<double>(t.nsecsElapsed()) / 1e3 / kTicks;
    };
    // What the timer did before: the whole computation at every tick.
    double everyTick = perTickUs([&] {
        std::size_t lineStart = editor.lineIndex(editor.lineFromChar(editor.caretPos()));
        std::size_t end = editor.selStart() + editor.selLength();
        return editor.lineFromChar(editor.selStart()) + static_cast<long>(end - lineStart);
    });
    CaretLineColumn cached(&editor);
    cached.read(); // the first read works it out, as after any change
    double throughCache = perTickUs([&] {
        CaretLineColumn::Value v = cached.read();
        return v.line + v.column;
    });

    std::printf("line of %zu bytes, caret at its end, %d ticks (checksum %ld)\n", line.size(),
                kTicks, sink);
    std::printf("worked out at every tick: %9.1f us per tick, %.3f%% of a CPU at 2 ticks/s\n",
                everyTick, everyTick * 2 / 1e4);
    std::printf("CaretLineColumn:          %9.1f us per tick, %.3f%% of a CPU at 2 ticks/s\n",
                throughCache, throughCache * 2 / 1e4);
    return 0;
}
