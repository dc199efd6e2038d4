#include "platform/HelpViewer.h"

#include "text/Common.h"
#include "text/FileIO.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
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
    std::string page;
    IoResult read = ReadFileBytes(file.toStdString(), page);
    if (!read.ok) {
        ShowMessageBox(QStringLiteral("ヘルプファイル %1 を開けません。\n%2")
                           .arg(QDir::toNativeSeparators(file), QString::fromStdString(read.reason))
                           .toStdString(),
                       "Pennacorn", MB_OK | MB_ICONERROR);
        return;
    }
    // Pictures and pages that the help page links to lie beside it.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    // The browser leaves Esc to its window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::closeHelp() {
    if (isVisible()) close();
}

} // namespace pcorn
