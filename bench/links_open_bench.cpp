// Opening a large page in the editor against the bare control: the time
// from the start of the open until the event queue is empty with the link
// tree filled, and the peak memory of the process, for the main window
// opening the file and for a bare QPlainTextEdit given the same text. Each
// measurement runs in a child process of its own (peak memory is per
// process), the two kinds interleaved, five runs each; the report gives
// the best and the median and their ratio, and the worst ratio of an
// editor run to the bare run before it.
//
// Also the marker-link dialog, from its command until it is shown and idle,
// over a page of 20,000 markers and a line of 300 KB.
//
// Pages: 12.6 MB with 500,000 distinct links, ten a line (the link tree's size
// matters), and 20 MB of Japanese text with 50,000 distinct links beside
// files that exist (the file tests matter).
//
// Run: links_open_bench [runs]
#include "links/LinkScanner.h"
#include "settings/SettingsBackend.h"
#include "text/Codec.h"
#include "text/FileIO.h"
#include "ui/LinkPane.h"
#include "ui/QtText.h"
#include "ui/TfrmMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 日本語のリンク in Shift-JIS.
const std::string kLinkText = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x8A\x83\x93\x83\x4E";

// About 12.6 MB, ten links a line, 500,000 distinct ones of every kind.
std::string ManyLinksPage() {
    const char* forms[] = {"d%d/%d.htm", "i%d/%d.png",      "http://x.jp/%d/%d",
                           "a%d/%d.zip", "mailto:%d@%d.jp", "s%d/%d.mp3"};
    std::string text = "<HTML><HEAD><TITLE>links</TITLE></HEAD><BODY>\r\n";
    char buf[96];
    for (int i = 0; i < 500000; ++i) {
        std::snprintf(buf, sizeof buf, forms[i % 6], i % 97, i);
        text += "<A HREF=\"";
        text += buf;
        text += i % 10 == 9 ? "\">\r\n" : "\"> ";
    }
    text += "</BODY></HTML>\r\n";
    return text;
}

// About 20 MB of Japanese text; every fourth line holds a link, 50,000
// distinct ones in 20 folders, a tenth of whose files exist.
std::string TextPage(const fs::path& folder) {
    const std::string filler = "\x8D\xA1\x93\xFA\x82\xCD\x97\xC7\x82\xA2\x93\x56\x8B\x43\x82\xC5"
                               "\x82\xB7\x81\x42";
    std::string text = "<HTML><HEAD><TITLE>text</TITLE></HEAD><BODY>\r\n";
    char buf[96];
    for (int d = 0; d < 20; ++d)
        fs::create_directories(folder / ("d" + std::to_string(d)));
    for (int i = 0; text.size() < (20u << 20); ++i) {
        if (i % 4 == 0) {
            int n = (i / 4) % 50000;
            std::snprintf(buf, sizeof buf, n % 2 ? "d%d/p%d.htm" : "d%d/i%d.gif", n % 20, n);
            if (n % 10 == 0 && i / 4 < 50000) std::ofstream(folder / buf) << "x";
            text += "<A HREF=\"";
            text += buf;
            text += "\">" + kLinkText + "</A>";
        }
        for (int k = 0; k < 4; ++k)
            text += filler;
        text += "\r\n";
    }
    text += "</BODY></HTML>\r\n";
    return text;
}

// 20,000 markers, one a line, and a line of 300 KB: ordinary text, or the
// start of a marker whose name runs to the end of the line.
std::string MarkerPage(bool longName) {
    std::string page = "<HTML><BODY>\r\n";
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(buf, sizeof buf, "<A NAME=\"m%d\">\x8C\x8E</A>\r\n", i);
        page += buf;
    }
    std::string line = longName ? "<A NAME=\"long" : "<P>";
    while (line.size() < 300000)
        line += longName ? "<B>\x93\xFA\x96\x7B</B>" : "<B CLASS=\"x\">\x93\xFA\x96\x7B</B>";
    return page + line + "\r\n</BODY></HTML>\r\n";
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Spins the event loop until it has nothing left to do and done() holds.
template <typename Done> void UntilIdle(Done done) {
    for (;;) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (done() &&
            !QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// One measurement in this process: prints "<ms> <peak kB>".
int Child(const char* kind, const char* file) {
    int argc = 1;
    char name[] = "links_open_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QElapsedTimer clock;
    if (std::strcmp(kind, "bare") == 0) {
        QPlainTextEdit edit;
        edit.resize(1000, 800);
        edit.show();
        QApplication::processEvents();
        clock.start();
        std::string bytes;
        pcorn::ReadFileBytes(file, bytes);
        edit.setPlainText(fromSjis(bytes));
        UntilIdle([] { return true; });
    } else if (std::strcmp(kind, "marker") == 0) {
        // The marker-link dialog (command 141) over the opened page, from
        // the command until the dialog is shown and idle.
        pcorn::MemorySettingsBackend settings;
        TfrmMain window(settings);
        window.resize(1000, 800);
        window.show();
        QApplication::processEvents();
        window.FormCreate({});
        window.OpenDocument(file);
        UntilIdle([] { return true; });
        qint64 shown = -1;
        QTimer::singleShot(0, [&] {
            UntilIdle([] { return true; });
            shown = clock.elapsed();
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        clock.start();
        window.RunCommand(141);
        std::printf("%lld %ld\n", static_cast<long long>(shown), PeakKb());
        return 0;
    } else {
        pcorn::MemorySettingsBackend settings;
        TfrmMain window(settings);
        window.resize(1000, 800);
        window.show();
        QApplication::processEvents();
        window.FormCreate({});
        UntilIdle([] { return true; });
        clock.start();
        window.OpenDocument(file);
        UntilIdle([&] { return window.linkPane()->trvMain()->model()->rowCount() > 0; });
    }
    std::printf("%lld %ld\n", static_cast<long long>(clock.elapsed()), PeakKb());
    return 0;
}

struct Sample {
    double ms;
    double mb;
};

Sample RunChild(const std::string& self, const char* kind, const std::string& file) {
    std::string out = file + "." + kind + ".out";
    std::string command[] = {self, "--child", kind, file};
    char* argv[] = {command[0].data(), command[1].data(), command[2].data(), command[3].data(),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    int status = 0;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) < 0 || status != 0) {
        std::fprintf(stderr, "child %s failed\n", kind);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    long long ms = 0;
    long kb = 0;
    std::ifstream(out) >> ms >> kb;
    return {static_cast<double>(ms), kb / 1024.0};
}

struct Stats {
    double best, median;
};
Stats Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

void Compare(const std::string& self, const char* title, const std::string& file, int runs) {
    std::vector<double> bareMs, bareMb, mainMs, mainMb;
    for (int i = 0; i < runs; ++i) {
        Sample b = RunChild(self, "bare", file);
        Sample m = RunChild(self, "main", file);
        bareMs.push_back(b.ms);
        bareMb.push_back(b.mb);
        mainMs.push_back(m.ms);
        mainMb.push_back(m.mb);
    }
    Stats bt = Of(bareMs), bm = Of(bareMb), mt = Of(mainMs), mm = Of(mainMb);
    // The worst of the runs: the ratio of each editor run to the bare run
    // just before it.
    double worstMs = 0, worstMb = 0;
    for (int i = 0; i < runs; ++i) {
        worstMs = std::max(worstMs, mainMs[i] / bareMs[i]);
        worstMb = std::max(worstMb, mainMb[i] / bareMb[i]);
    }
    std::printf("%s (%d runs each, interleaved)\n", title, runs);
    std::printf("  open until idle: editor %.0f ms (median %.0f), bare %.0f ms (median %.0f): "
                "ratio %.2f (median %.2f, worst run %.2f)\n",
                mt.best, mt.median, bt.best, bt.median, mt.best / bt.best, mt.median / bt.median,
                worstMs);
    std::printf("  peak memory:     editor %.0f MB (median %.0f), bare %.0f MB (median %.0f): "
                "ratio %.2f (median %.2f, worst run %.2f)\n",
                mm.best, mm.median, bm.best, bm.median, mm.best / bm.best, mm.median / bm.median,
                worstMb);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir home;
    if (!home.isValid()) return 1;
    // The main window's program folder and settings stay inside home.
    qputenv("PCORN_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    const fs::path dir = home.path().toStdString();
    pcorn::WriteFileAtomic((dir / "PCORN.TPL").string(), "<HTML>\r\n</HTML>\r\n");
    const std::string many = (dir / "links.htm").string();
    pcorn::WriteFileAtomic(many, ManyLinksPage());
    const std::string text = (dir / "text.htm").string();
    pcorn::WriteFileAtomic(text, TextPage(dir));

    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("page of 500,000 distinct links: %.1f MB\n", fs::file_size(many) / 1048576.0);
    Compare(self, "links page", many, runs);
    std::printf("page of Japanese text with 50,000 distinct links: %.1f MB\n",
                fs::file_size(text) / 1048576.0);
    Compare(self, "text page", text, runs);

    for (bool longName : {false, true}) {
        const std::string page = (dir / (longName ? "markers2.htm" : "markers.htm")).string();
        pcorn::WriteFileAtomic(page, MarkerPage(longName));
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i)
            ms.push_back(RunChild(self, "marker", page).ms);
        Stats s = Of(ms);
        std::printf("marker-link dialog, 20,000 markers and a 300 KB line%s: shown after %.0f ms "
                    "(median %.0f; goal <= 100)\n",
                    longName ? " that is a marker's name" : "", s.best, s.median);
    }
    return 0;
}
