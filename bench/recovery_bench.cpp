// Keeping the recovery copy of a 20 MB page while the user types 10 keys a
// second for 30 seconds: the journal (RecoveryKeeper: one full copy, then
// the edits, synced in batches) against whole copies taken as before (the
// window thread encodes the whole text for each copy, taken after 2 s of
// quiet or 10 s of continuous typing, and a writer thread writes it whole).
// Time is compressed tenfold (a key every 10 ms, the writer's batch delay
// and the old waits a tenth), which leaves the number of keys per batch and
// per copy, and so the bytes written, as in real time.
//
// Reports, for each scheme, the bytes written after the first full copy and
// the longest wait of a key for the copy (the keeper's share of the key:
// handing over the edit, or taking the snapshot), over interleaved runs:
// min and median. Also the machine's load.
//
// Run: QT_QPA_PLATFORM=offscreen recovery_bench [runs]
#include "BenchPage.h"
#include "app/Recovery.h"
#include "platform/MemoEdit.h"
#include "text/Codec.h"
#include "ui/RecoveryKeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kKeys = 300;          // 30 s at 10 keys a second
constexpr int kKeyEveryMs = 10;     // a tenth of 100 ms
constexpr int kBatchMs = 50;        // a tenth of the keeper's 500 ms
constexpr int kOldQuietMs = 200;    // a tenth of the former 2 s
constexpr int kOldLongestMs = 1000; // a tenth of the former 10 s

std::string buildDocument(std::size_t bytes) {
    return bench::RepeatLines(
        {u"<P>\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3068 ASCII text, number ",
         u"<TD ALIGN=\"right\">\u6F22\u5B57\u304B\u306A\u30AB\u30CA</TD> ",
         u"plain English line with some words and a <A HREF=\"x.html\">link</A> "},
        bytes);
}

// Bytes this process has passed to write() so far.
long long writtenBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

void typeKey(pcorn::MemoEdit& editor, int i) {
    QString text = i % 5 == 4 ? QString(QChar(0x6F22)) : QString(QChar(u'a' + i % 26));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
}

void waitUntil(const QElapsedTimer& clock, qint64 ms) {
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

struct Result {
    double bytes = 0;
    double longestWaitMs = 0;
};

// The journal, as the main window keeps it.
Result runJournal(pcorn::MemoEdit& editor, const std::string& doc, const QString& folder) {
    editor.setText(doc);
    RecoveryKeeper keeper((folder + "/journal/").toStdString(), nullptr);
    keeper.setDelay(kBatchMs);
    double longest = 0;
    editor.setEditListener([&](std::size_t offset, std::size_t removed, std::string_view ins) {
        QElapsedTimer t;
        t.start();
        keeper.edited(offset, removed, ins);
        keeper.documentModified("/site/index.htm");
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    });
    editor.setSelection(doc.size() / 2, 0);
    typeKey(editor, 0);
    keeper.keepNow(); // the first full copy
    long long before = writtenBytes();
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i < kKeys; ++i) {
        waitUntil(clock, static_cast<qint64>(i) * kKeyEveryMs);
        typeKey(editor, i);
    }
    keeper.keepNow();
    Result r{static_cast<double>(writtenBytes() - before), longest};
    editor.setEditListener({});
    keeper.finish();
    return r;
}

// Whole copies as before: the window thread takes the text, a writer
// thread writes it whole.
Result runWholeCopies(pcorn::MemoEdit& editor, const std::string& doc, const QString& folder) {
    editor.setText(doc);
    pcorn::RecoveryCopy copy((folder + "/whole/").toStdString());
    std::thread writer;
    double longest = 0;
    auto take = [&] {
        QElapsedTimer t;
        t.start();
        std::string snapshot = editor.text();
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
        if (writer.joinable()) writer.join();
        writer =
            std::thread([&copy, s = std::move(snapshot)] { copy.WriteFull("/site/index.htm", s); });
    };
    editor.setSelection(doc.size() / 2, 0);
    typeKey(editor, 0);
    take(); // the first full copy
    writer.join();
    long long before = writtenBytes();
    QElapsedTimer clock;
    clock.start();
    qint64 waitingSince = -1, lastKey = 0;
    for (int i = 1; i < kKeys; ++i) {
        qint64 at = static_cast<qint64>(i) * kKeyEveryMs;
        waitUntil(clock, at);
        typeKey(editor, i);
        if (waitingSince < 0) waitingSince = at;
        lastKey = at;
        if (at - waitingSince >= kOldLongestMs) {
            take();
            waitingSince = -1;
        }
    }
    waitUntil(clock, lastKey + kOldQuietMs);
    if (waitingSince >= 0) take();
    if (writer.joinable()) writer.join();
    Result r{static_cast<double>(writtenBytes() - before), longest};
    copy.Finish();
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const std::string doc = buildDocument(20u << 20);
    pcorn::MemoEdit editor;
    editor.resize(800, 600);
    editor.show();

    std::vector<double> journalBytes, journalWait, wholeBytes, wholeWait;
    for (int run = 0; run < runs; ++run) {
        Result j = runJournal(editor, doc, dir.path());
        Result w = runWholeCopies(editor, doc, dir.path());
        journalBytes.push_back(j.bytes);
        journalWait.push_back(j.longestWaitMs);
        wholeBytes.push_back(w.bytes);
        wholeWait.push_back(w.longestWaitMs);
        std::printf("run %d: journal %.2f MB, longest wait %.3f ms; whole copies %.1f MB, "
                    "longest wait %.1f ms\n",
                    run + 1, j.bytes / 1e6, j.longestWaitMs, w.bytes / 1e6, w.longestWaitMs);
    }
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    std::printf("\n%d keys on a %.1f MB page (30 s at 10 keys/s, time compressed tenfold), "
                "%d runs interleaved\n",
                kKeys, doc.size() / 1e6, runs);
    std::printf("  written after the first full copy: journal min %.2f MB median %.2f MB; "
                "whole copies min %.1f MB median %.1f MB (%.0fx less)\n",
                minimum(journalBytes) / 1e6, median(journalBytes) / 1e6, minimum(wholeBytes) / 1e6,
                median(wholeBytes) / 1e6, median(wholeBytes) / std::max(1.0, median(journalBytes)));
    std::printf("  longest wait of a key for the copy: journal min %.3f ms median %.3f ms; "
                "whole copies min %.1f ms median %.1f ms\n",
                minimum(journalWait), median(journalWait), minimum(wholeWait), median(wholeWait));
    std::printf("  load average: %s %s %s\n", one.c_str(), five.c_str(), fifteen.c_str());
    return 0;
}
