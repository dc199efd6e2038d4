// Start to first paint: the editor (the program's whole start, as main()
// runs it, with fresh settings and no file) against a bare QMainWindow, and
// against a bare QMainWindow that holds a plain text control and a menu bar
// with the editor's top-level menus, each a new process of this program,
// run in turn (interleaved) so that all see the same machine. The time runs
// from just before the process is started to the end of the first frame of
// its main window, all of its widgets painted. Prints each run, then the
// minimum and median of each and the ratios of the editor to each.
//
// Run: start_bench [runs]   (on the X server of DISPLAY, else offscreen;
//      runs at least 5, 9 when not given)
#include "app/MenuTable.h"
#include "ui/Program.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Writes the time at which the first frame of a main window is painted in
// full (every widget of it drawn and flushed, not only the first one to get
// a paint event) to the pipe the driver gave, and ends the process at once.
// The window's expose and update requests are what paint a frame: each is
// handed on here and the time taken when it returns, if it painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(int fd) : fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            painted_ = true;
            // A paint outside an expose or update request: its frame ends
            // with this widget.
            if (framing_ == 0) {
                watched->event(event);
                done();
            }
            return false;
        }
        if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && isMainWindow(watched)) {
            ++framing_;
            watched->event(event);
            --framing_;
            if (painted_ && framing_ == 0) done();
            return true;
        }
        return false;
    }

private:
    static bool isMainWindow(QObject* object) {
        if (qobject_cast<QMainWindow*>(object)) return true;
        if (!object->isWindowType()) return false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == object) return qobject_cast<QMainWindow*>(top) != nullptr;
        return false;
    }
    void done() {
        long long at = nowNs();
        if (::write(fd_, &at, sizeof at) != sizeof at) std::_Exit(2);
        std::_Exit(0);
    }

    int fd_;
    int framing_ = 0;
    bool painted_ = false;
};

int paintFd = -1;

// Runs in the application's constructor, before anything is shown.
void watchFirstPaint() {
    qApp->installEventFilter(new FirstPaint(paintFd));
}

// One child run: "bare", "textmenu" or "editor"; returns nanoseconds to
// first paint.
long long runChild(const char* self, const char* mode, const std::string& home) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    long long start = nowNs();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        ::execl(self, self, "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    long long at = 0;
    bool got = ::read(fds[0], &at, sizeof at) == sizeof at;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got) {
        std::fprintf(stderr, "%s run gave no paint\n", mode);
        std::exit(1);
    }
    return at - start;
}

double ms(long long ns) {
    return static_cast<double>(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        paintFd = std::atoi(argv[3]);
        qAddPreRoutine(watchFirstPaint);
        if (std::strcmp(argv[2], "editor") == 0) {
            char* args[] = {argv[0], nullptr};
            return RunProgram(1, args);
        }
        QApplication app(argc, argv);
        QMainWindow window;
        if (std::strcmp(argv[2], "textmenu") == 0) {
            // The toolkit's own text control, and the editor's top-level
            // menus (their captions only) in a menu bar.
            window.setCentralWidget(new QPlainTextEdit(&window));
            int depth = 0;
            for (const auto& e : pcorn::MainMenuEntries()) {
                if (e.kind == pcorn::MenuEntryKind::SubmenuBegin) {
                    if (depth++ == 0 && !e.hidden)
                        window.menuBar()->addMenu(QString::fromStdString(e.caption));
                } else if (e.kind == pcorn::MenuEntryKind::SubmenuEnd) {
                    --depth;
                }
            }
        }
        // The size the editor takes on a first start: two thirds of the screen.
        QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        window.resize(area.width() / 3 * 2, area.height() / 3 * 2);
        window.show();
        return QApplication::exec();
    }

    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = std::max(5, argc > 1 ? std::atoi(argv[1]) : 9);
    QTemporaryDir home;
    std::vector<long long> bare, textMenu, editor;
    const std::string dir = home.path().toStdString();
    // One of each first, not counted: the disk cache warms for all.
    for (const char* mode : {"bare", "textmenu", "editor"})
        runChild(argv[0], mode, dir);
    for (int i = 0; i < runs; ++i) {
        bare.push_back(runChild(argv[0], "bare", dir));
        textMenu.push_back(runChild(argv[0], "textmenu", dir));
        editor.push_back(runChild(argv[0], "editor", dir));
        std::printf("run %d: bare %.1f ms, text+menu %.1f ms, editor %.1f ms\n", i + 1,
                    ms(bare.back()), ms(textMenu.back()), ms(editor.back()));
    }
    auto report = [](const char* name, std::vector<long long> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-9s min %.1f ms, median %.1f ms\n", name, ms(v.front()), ms(v[v.size() / 2]));
        return std::pair{v.front(), v[v.size() / 2]};
    };
    std::printf("start to first paint, %d runs each (%s)\n", runs,
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qgetenv("QT_QPA_PLATFORM").constData()
                    : ("X server " + qgetenv("DISPLAY")).constData());
    auto [bareMin, bareMedian] = report("bare", bare);
    auto [textMin, textMedian] = report("text+menu", textMenu);
    auto [editorMin, editorMedian] = report("editor", editor);
    auto ratio = [](long long a, long long b) { return static_cast<double>(a) / b; };
    std::printf("ratio editor/bare: min %.2f, median %.2f\n", ratio(editorMin, bareMin),
                ratio(editorMedian, bareMedian));
    std::printf("ratio editor/text+menu: min %.2f, median %.2f\n", ratio(editorMin, textMin),
                ratio(editorMedian, textMedian));
    return 0;
}
