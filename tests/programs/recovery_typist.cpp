// A Pennacorn window for the recovery test: it opens the file named by its
// first argument, types its second argument (UTF-8) at the start of the
// document as the keyboard would, and then runs until it is killed. The
// recovery copy it keeps is what the test finds after the kill.
#include "platform/MemoEdit.h"
#include "settings/SettingsBackend.h"
#include "ui/RecoveryKeeper.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QKeyEvent>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    pcorn::MemorySettingsBackend settings;
    TfrmMain window(settings);
    window.recoveryKeeper().setDelay(100);
    window.show();
    QApplication::processEvents();
    window.FormCreate({QString::fromUtf8(argv[1])});
    window.editor()->setFocus();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(argv[2]));
    QApplication::sendEvent(window.editor(), &press);
    return QApplication::exec();
}
