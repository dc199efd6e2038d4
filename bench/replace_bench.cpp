// Replace-all on a 20 MB document with 200,000 matches, through the real
// editor control, printed beside GNU sed doing the same replacement on the
// same bytes in the same run. The goal is to stay within 5x of sed.
#include "editing/FindReplace.h"
#include "editing/MemoryEditor.h"
#include "editing/TextCommands.h"
#include "platform/MemoEdit.h"
#include "text/Codec.h"
#include "text/Common.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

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

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    pcorn::SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) {
        return static_cast<int>(pcorn::IDOK);
    });

    const std::string doc = MakeDocument();
    const char* find = "target";
    const char* repl = "REPLACED";
    std::printf("document: %.1f MB, replacing \"%s\" by \"%s\"\n", doc.size() / 1e6, find, repl);

    // sed on a temporary file with the same bytes.
    char path[] = "/tmp/pcorn_replace_benchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 1;
    close(fd);
    std::ofstream(path, std::ios::binary).write(doc.data(), std::streamsize(doc.size()));
    const std::string outPath = std::string(path) + ".out";
    const std::string command =
        "LC_ALL=C sed 's/target/REPLACED/g' '" + std::string(path) + "' > '" + outPath + "'";
    auto t0 = Clock::now();
    const int rc = std::system(command.c_str());
    const double sedSeconds = Seconds(t0);
    std::ifstream in(outPath, std::ios::binary);
    const std::string sedResult((std::istreambuf_iterator<char>(in)), {});
    std::remove(path);
    std::remove(outPath.c_str());
    if (rc != 0) {
        std::printf("sed failed (%d)\n", rc);
        return 1;
    }

    // The core alone, on the in-memory control.
    pcorn::MemoryEditor memory;
    memory.setText(doc);
    t0 = Clock::now();
    const std::size_t memoryCount = pcorn::ReplaceAllMatches(memory, find, repl);
    const double memorySeconds = Seconds(t0);

    // The real editor control.
    pcorn::MemoEdit editor;
    editor.resize(800, 600);
    editor.setText(doc);
    t0 = Clock::now();
    const std::size_t count = pcorn::ReplaceAllMatches(editor, find, repl);
    const double editorSeconds = Seconds(t0);
    const bool same = editor.text() == sedResult && memory.text() == sedResult;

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
    const std::u16string decoded = pcorn::codec::decode(readBack);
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

    std::printf("sed:                      %8.3f s\n", sedSeconds);
    std::printf("ReplaceAllMatches, memory:%8.3f s  (%zu replacements)\n", memorySeconds,
                memoryCount);
    std::printf("ReplaceAllMatches, MemoEdit:%8.3f s  (%zu replacements)\n", editorSeconds, count);
    std::printf("ratio MemoEdit / sed:     %8.2f  (goal: within 5)\n", editorSeconds / sedSeconds);
    std::printf("results equal to sed's:   %s\n", same ? "yes" : "NO");
    std::printf("  of which the control:   text() %.3f s, setText() %.3f s\n", readSeconds,
                setSeconds);
    std::printf("  bare QPlainTextEdit::setPlainText of the same text: %.3f s\n", bareSeconds);
    std::printf("RebuildLines of the text: %8.3f s  (%s)\n", rebuildSeconds,
                rebuilt == doc ? "unchanged, as it should be" : "CHANGED");
    return same && count == 200000 ? 0 : 1;
}
