// Program start: the application, its Japanese toolkit texts, the main
// window and the message loop.
#include "app/CommandLine.h"
#include "platform/IniSettingsBackend.h"
#include "platform/MessageBox.h"
#include "text/FileIO.h"
#include "ui/AppIdentity.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(app);
    pcorn::SetApplicationIdentity();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/pcorn.svg")));

    // The Japanese Windows faces that settings and dialogs name stand for the
    // Japanese faces of this system: the fixed-pitch one for the editor, the
    // proportional one for dialogs.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans Mono CJK JP"),
                                QStringLiteral("VL Gothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});

    // The toolkit's own texts (message box buttons, file dialogs) in Japanese,
    // and the texts the toolkit takes from the locale (file type names of
    // the MIME database, dates in the file dialogs) with them.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    pcorn::InstallQtMessageBox();
    pcorn::IniSettingsBackend settings;
    TfrmMain window(settings);
    window.show();
    QApplication::processEvents();
    window.FormCreate(QApplication::arguments().mid(1));
    return QApplication::exec();
}
