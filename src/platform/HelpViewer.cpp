#include "platform/HelpViewer.h"

#include "text/Common.h"
#include "text/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace pcorn {

namespace {

// The help window's browser: pictures, style sheets and pages that the help
// page names are loaded only from regular files inside the help file's
// folder. Anything else (a device such as /dev/zero, a named pipe, a file
// elsewhere on the system) would freeze the window or show what the help
// has no business showing, and is left out.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

    void setRoot(const QString& folder) { root_ = QFileInfo(folder).canonicalFilePath(); }

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == QLatin1String("data")) return QTextBrowser::loadResource(type, name);
        bool text =
            type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource;
        // A refused resource is an empty one, not none: for none the
        // document would read the file itself.
        QVariant refused = text ? QVariant(QString()) : QVariant(QByteArray());
        if (root_.isEmpty() || (!name.scheme().isEmpty() && !name.isLocalFile())) return refused;
        QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
        QString full = QFileInfo(QDir(root_).absoluteFilePath(path)).canonicalFilePath();
        if (full.isEmpty() || !full.startsWith(root_ + '/')) return refused;
        std::string bytes;
        if (!ReadFileBytes(QFile::encodeName(full).toStdString(), bytes).ok) return refused;
        QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (text) return QString::fromUtf8(data);
        return data;
    }

private:
    QString root_;
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this)) {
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
    static_cast<HelpBrowser*>(browser_)->setRoot(QFileInfo(file).absolutePath());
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
