// Replace-all on a 20 MB document with 200,000 matches, through the real
// editor control, printed beside GNU sed doing the same replacement on the
// same bytes in the same run. The goal is to stay within 5x of sed.
// The control searches and builds on up to 8 threads (as many as the
// process may run on): run it on several processors, e.g.
// `build/bin/replace_bench 7`; held to one, the toolkit's own building of
// its document alone takes some 4-5 times sed.
#include "editing/FindReplace.h"
#include "editing/MemoryEditor.h"
#include "editing/TextCommands.h"
#include "platform/MemoEdit.h"
#include "text/Codec.h"
#include "text/Common.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// 200,000 lines of about 100 bytes, Shift-JIS text with one "target" each.
std::string MakeDocument() {
    // "日本語のテキスト" in Shift-JIS.
    const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
    std::string line =
        "<P>" + kanji + " some words before the target, and " + kanji + " more words after it.</P>";
    while (line.size() < 98)
        line += ' ';
    line += "\r\n";
    std::string doc;
    doc.reserve(line.size() * 200000);
    for (int i = 0; i < 200000; ++i)
        doc += line;
    return doc;
}

} // namespace

// A document of lineCount lines of about 100 bytes, one "target" on every
// step-th line.
std::string MakeSparseDocument(int lineCount, int step) {
    const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
    std::string doc;
    doc.reserve(static_cast<std::size_t>(lineCount) * 100);
    for (int i = 0; i < lineCount; ++i) {
        std::string line = "<P>" + kanji + (i % step == 0 ? " the target" : " no match") +
                           ", and " + kanji + " more words after it.</P>";
        while (line.size() < 98)
            line += ' ';
        doc += line + "\r\n";
    }
    return doc;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// sed on a temporary file with the same bytes; its result, or empty when
// it failed. seconds receives its time.
std::string RunSed(const std::string& doc, double& seconds) {
    char path[] = "/tmp/pcorn_replace_benchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return std::string();
    close(fd);
    std::ofstream(path, std::ios::binary).write(doc.data(), std::streamsize(doc.size()));
    const std::string outPath = std::string(path) + ".out";
    const std::string command =
        "LC_ALL=C sed 's/target/REPLACED/g' '" + std::string(path) + "' > '" + outPath + "'";
    auto t0 = Clock::now();
    const int rc = std::system(command.c_str());
    seconds = Seconds(t0);
    std::ifstream in(outPath, std::ios::binary);
    std::string result((std::istreambuf_iterator<char>(in)), {});
    std::remove(path);
    std::remove(outPath.c_str());
    return rc == 0 ? result : std::string();
}

// Runs sed, the editor control's automatic choice and its two ways of
// replacing (edits of the toolkit's document, and building it anew) on doc,
// taking turns, runs times; prints min and median of each and the ratios to
// sed. Returns false when a result differs from sed's.
bool Compare(const char* title, const std::string& doc, std::size_t expectedCount, int runs) {
    using How = pcorn::MemoEdit::BulkReplace;
    struct Subject {
        const char* name;
        How how;
        std::vector<double> seconds;
    };
    std::vector<Subject> subjects = {
        {"auto", How::Auto, {}}, {"edits", How::Edits, {}}, {"rebuild", How::Rebuild, {}}};
    std::vector<double> sed, ratios[3];
    bool same = true;
    pcorn::MemoEdit editor;
    editor.resize(800, 600);
    for (int run = 0; run < runs; ++run) {
        double sedSeconds = 0;
        const std::string sedResult = RunSed(doc, sedSeconds);
        sed.push_back(sedSeconds);
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            editor.setBulkReplace(subjects[k].how);
            editor.setText(doc);
            const auto t0 = Clock::now();
            const std::size_t count = pcorn::ReplaceAllMatches(editor, "target", "REPLACED");
            const double s = Seconds(t0);
            subjects[k].seconds.push_back(s);
            ratios[k].push_back(s / sedSeconds);
            same = same && count == expectedCount && editor.text() == sedResult;
            // Undo brings the document back, all in one step.
            editor.undo();
            same = same && editor.text() == doc;
        }
    }
    std::printf("%s: %.1f MB, %zu matches, %d runs\n", title, doc.size() / 1e6, expectedCount,
                runs);
    std::printf("  sed                 min %7.3f s  median %7.3f s\n",
                *std::min_element(sed.begin(), sed.end()), Median(sed));
    for (std::size_t k = 0; k < subjects.size(); ++k)
        std::printf("  MemoEdit, %-8s  min %7.3f s  median %7.3f s  ratio to sed: min %5.2f  "
                    "median %5.2f  max %5.2f\n",
                    subjects[k].name,
                    *std::min_element(subjects[k].seconds.begin(), subjects[k].seconds.end()),
                    Median(subjects[k].seconds),
                    *std::min_element(ratios[k].begin(), ratios[k].end()), Median(ratios[k]),
                    *std::max_element(ratios[k].begin(), ratios[k].end()));
    std::printf("  results equal to sed's: %s\n", same ? "yes" : "NO");
    return same;
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    pcorn::SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) {
        return static_cast<int>(pcorn::IDOK);
    });

    const std::string doc = MakeDocument();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("goal: every run of \"auto\" on the dense document within 5x of sed\n");
    bool same = Compare("dense", doc, 200000, runs);
    same =
        Compare("sparse (one match in 100 lines)", MakeSparseDocument(200000, 100), 2000, runs) &&
        same;
    same = Compare("sparse (one match in 10 lines)", MakeSparseDocument(200000, 10), 20000, runs) &&
           same;
    const char* find = "target";
    const char* repl = "REPLACED";

    // The core alone, on the in-memory control.
    pcorn::MemoryEditor memory;
    memory.setText(doc);
    auto t0 = Clock::now();
    const std::size_t memoryCount = pcorn::ReplaceAllMatches(memory, find, repl);
    const double memorySeconds = Seconds(t0);

    pcorn::MemoEdit editor;
    editor.resize(800, 600);
    editor.setText(doc);
    const std::size_t count = pcorn::ReplaceAllMatches(editor, find, repl);

    // Where the control's time goes: reading the text and setting the
    // result, which ReplaceAllMatches cannot do without.
    t0 = Clock::now();
    const std::string readBack = editor.text();
    const double readSeconds = Seconds(t0);
    t0 = Clock::now();
    editor.setText(readBack);
    const double setSeconds = Seconds(t0);

    // The floor under setText(): a bare QPlainTextEdit taking the same text,
    // already decoded, in place of a document of the same size.
    const std::u16string decoded = pcorn::codec::Decode(readBack);
    const QString plain = QString::fromUtf16(decoded.data(), qsizetype(decoded.size()));
    QPlainTextEdit bare;
    bare.setUndoRedoEnabled(false);
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(800, 600);
    bare.setPlainText(plain);
    t0 = Clock::now();
    bare.setPlainText(plain);
    const double bareSeconds = Seconds(t0);

    t0 = Clock::now();
    const std::string rebuilt = pcorn::RebuildLines(doc);
    const double rebuildSeconds = Seconds(t0);

    std::printf("ReplaceAllMatches, MemoryEditor: %.3f s  (%zu replacements)\n", memorySeconds,
                memoryCount);
    std::printf("  of which the control:   text() %.3f s, setText() %.3f s\n", readSeconds,
                setSeconds);
    std::printf("  bare QPlainTextEdit::setPlainText of the same text: %.3f s\n", bareSeconds);
    std::printf("RebuildLines of the text: %8.3f s  (%s)\n", rebuildSeconds,
                rebuilt == doc ? "unchanged, as it should be" : "CHANGED");
    return same && count == 200000 && memoryCount == 200000 ? 0 : 1;
}
