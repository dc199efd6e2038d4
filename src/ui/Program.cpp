// The program's run: the application, its Japanese toolkit texts, the
// main window and the message loop.
//
// The command line is the program's own: the toolkit is given the program
// name only, so that a file named like a toolkit option (-style, -display,
// -reverse ...) is opened instead of being taken, or aborting the start.
#include "ui/Program.h"

#include "app/Caption.h"
#include "app/CommandLine.h"
#include "platform/IniSettingsBackend.h"
#include "platform/MessageBox.h"
#include "text/Codec.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/AppIdentity.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// Waits for the Shift-JIS codec's tables, built on a worker thread while the
// application object is made, before anything converts text. Without them no
// document can be read or written, so the start ends with a message on the
// terminal and in a box instead of an unexplained abort.
bool codecReady(std::future<void>& tables) {
    try {
        tables.get();
        return true;
    } catch (const std::exception& e) {
        std::string text = std::string("Shift-JIS の変換表を作れないため起動できません。\n") +
                           e.what() +
                           "\n(iconv の CP932 変換が必要です: glibc の gconv モジュール)";
        std::fprintf(stderr, "pcorn: %s\n", text.c_str());
        pcorn::ShowMessageBox(text, pcorn::kProductName, pcorn::MB_OK | pcorn::MB_ICONERROR);
        return false;
    }
}

// Ends the event loop it is given at the first expose of the window it
// watches.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

// The longest the start waits for the display server to expose the window.
constexpr int kFirstFrameWaitMs = 200;

// Handles the start's events until the window's first frame is drawn, which
// happens as the window is first exposed. The display server's expose event
// mostly comes among the events pending once the window is shown, but not
// always: without the wait, the window icon and the document would be made
// before the first frame. A window that is not to be exposed (minimised)
// does not wait, and none waits longer than kFirstFrameWaitMs.
void WaitForFirstFrame(QWidget& window) {
    QApplication::processEvents();
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed() || !window.isVisible() || window.isMinimized()) return;
    QEventLoop loop;
    ExposeWatch watch(loop);
    handle->installEventFilter(&watch);
    QTimer::singleShot(kFirstFrameWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    handle->removeEventFilter(&watch);
}

} // namespace

int RunProgram(int argc, char** argv) {
    // --help and --version answer on the terminal before the application
    // object exists, so they need no display.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (pcorn::ClassifyCommandLine(arguments, pcorn::FileExists)) {
    case pcorn::CommandLineRequest::Help:
        std::fputs(pcorn::UsageText().c_str(), stdout);
        return 0;
    case pcorn::CommandLineRequest::Version:
        std::fputs(pcorn::VersionText(PCORN_VERSION).c_str(), stdout);
        return 0;
    case pcorn::CommandLineRequest::Edit:
        break;
    }

    // The program's locale is Japanese: set before any thread starts, as the
    // toolkit asks.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    // The codec's tables take a few milliseconds to build and need nothing of
    // the toolkit: they are made while the toolkit connects to the display.
    // A conversion before codecReady() would wait for them, as the tables
    // are built once under the codec's own guard.
    std::future<void> codecTables = std::async(std::launch::async, pcorn::codec::Prepare);
    // The toolkit's first text (the window's first widget that measures
    // one) loads the font configuration, reading every configuration file
    // and font cache: milliseconds that need no display either. Loaded here,
    // the toolkit finds it in place. Fontconfig sets its one configuration
    // atomically, so a load that raced this one would only repeat the work;
    // the window, the first user of fonts, is made after the join below.
    std::future<void> fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
    // The window's first widget asks whether an accessibility service runs,
    // and its menu bar whether the desktop shows menus globally: both wait
    // for the session bus, and where no bus address is set that is the bus
    // library's autolaunch, a helper program's milliseconds. Connected on a
    // worker thread while the toolkit connects to the display, the bus is
    // there when they ask; the toolkit keeps one session connection, made
    // once under its own lock, so asking sooner only waits for this one. The
    // toolkit takes the first thread that uses it for its main thread: this
    // one uses it before the worker starts.
    QThread::currentThread();
    std::jthread sessionBus([] { QDBusConnection::sessionBus(); });

    // The Japanese Windows faces that settings and dialogs name stand for the
    // Japanese faces of this system: the fixed-pitch one for the editor, the
    // proportional one for dialogs. Set before the application object,
    // before any widget asks for a face.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans Mono CJK JP"),
                                QStringLiteral("VL Gothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});

    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    // The bus worker is joined before the application object goes, on every
    // way out: never inside the bus library as the toolkit ends.
    struct JoinBeforeApplication {
        std::jthread& worker;
        ~JoinBeforeApplication() {
            if (worker.joinable()) worker.join();
        }
    } joinBus{sessionBus};
    // No worker measures the window's texts ahead: the toolkit keeps font
    // engines and faces for each thread, so the window's thread builds its
    // own all the same, and would wait for the worker's under the font
    // database's lock.
    // The toolkit reads its index of picture format plugins at the first
    // picture it loads (the menu bar's extension button is the first, once
    // the window's widgets are made), and loads every plugin of it to ask
    // which formats each reads. Loading them on a worker thread meanwhile
    // takes those milliseconds off the way to the first paint; the index is
    // guarded, so a picture loaded sooner only waits for it. The icon loader
    // reads its own plugin index under the same lock that the picture index
    // holds while it is read: it is made first (the window's toolbars ask
    // it at once), so that the window does not wait for the worker. The
    // thread is joined before the application object goes.
    QIcon::themeName();
    std::jthread pictureFormats([] { QImageReader::supportedImageFormats(); });
    Q_INIT_RESOURCE(app);
    pcorn::SetApplicationIdentity();

    // The toolkit's own texts (message box buttons, file dialogs) in Japanese,
    // and the texts the toolkit takes from the locale (file type names of
    // the MIME database, dates in the file dialogs) with them: the locale is
    // set at the top, before any of the toolkit's threads.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    pcorn::InstallQtMessageBox();
    if (!codecReady(codecTables)) return 1;
    pcorn::IniSettingsBackend settings;
    fontConfiguration.get();
    TfrmMain window(settings);
    window.show();
    WaitForFirstFrame(window);
    // The icon is drawn from its picture for every size the desktop asks
    // for; the window's first paint does not wait for it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/pcorn.svg")));
    window.formCreateWithBytes(arguments);
    return QApplication::exec();
}
