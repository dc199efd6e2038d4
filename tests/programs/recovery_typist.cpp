// A Pennacorn window for the recovery tests and the soak: it opens the file
// named by its first argument and types its second argument (UTF-8) at the
// start of the document as the keyboard would, then:
//   (no third argument)  runs until it is ended;
//   save                 saves once, then runs until it is ended;
//   loop                 goes on typing the same text at the start every
//                        20 ms and saving after every fifteenth time, until it
//                        is ended.
// After each step it prints "typed N" (N: how many times the text has been
// typed) or "saved N" (the file holds the text typed N times) on a line of
// its own. The recovery writer gathers edits for PCORN_RECOVERY_DELAY
// milliseconds (default 100). Message boxes are answered Yes.
#include "platform/MemoEdit.h"
#include "settings/SettingsBackend.h"
#include "text/Common.h"
#include "ui/RecoveryKeeper.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3 || argc > 4) return 2;
    const std::string mode = argc == 4 ? argv[3] : "";
    pcorn::SetMessageBoxHandler(
        [](const std::string&, const std::string&, unsigned) { return int(pcorn::IDYES); });
    pcorn::MemorySettingsBackend settings;
    TfrmMain window(settings);
    bool delayGiven = false;
    int delay = qEnvironmentVariableIntValue("PCORN_RECOVERY_DELAY", &delayGiven);
    window.recoveryKeeper().setDelay(delayGiven ? delay : 100);
    window.show();
    QApplication::processEvents();
    window.FormCreate({QString::fromUtf8(argv[1])});
    window.editor()->setFocus();

    int typed = 0;
    auto typeOnce = [&] {
        window.editor()->setSelection(0, 0);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(argv[2]));
        QApplication::sendEvent(window.editor(), &press);
        std::printf("typed %d\n", ++typed);
        std::fflush(stdout);
    };
    auto save = [&] {
        if (window.mnuSaveClick()) std::printf("saved %d\n", typed);
        std::fflush(stdout);
    };
    typeOnce();
    if (mode == "save") save();
    QTimer loop;
    if (mode == "loop") {
        QObject::connect(&loop, &QTimer::timeout, [&] {
            typeOnce();
            if (typed % 15 == 0) save();
        });
        loop.start(20);
    }
    return QApplication::exec();
}
