#include "platform/HelpViewer.h"

#include "text/Common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace pcorn {

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Pennacorn ヘルプ"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpViewer::showContents(const QString& file) {
    QFile page(file);
    QString reason;
    if (QFileInfo(file).isDir())
        reason = QStringLiteral("フォルダです");
    else if (!page.open(QIODevice::ReadOnly))
        reason = page.errorString();
    if (!reason.isEmpty()) {
        ShowMessageBox(QStringLiteral("ヘルプファイル %1 を開けません。\n%2")
                           .arg(QDir::toNativeSeparators(file), reason)
                           .toStdString(),
                       "Pennacorn", MB_OK | MB_ICONERROR);
        return;
    }
    // Pictures and pages that the help page links to lie beside it.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setHtml(QString::fromUtf8(page.readAll()));
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void HelpViewer::closeHelp() {
    if (isVisible()) close();
}

} // namespace pcorn
