#include "ui/SharedDialogs.h"

#include "app/Caption.h"
#include "dialogs/FileFilter.h"
#include "dialogs/RelativePath.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QStringList>

namespace {

// Hides the file-name completion list of a file dialog that has closed. A
// list still open when Enter accepted the dialog stays on screen otherwise,
// and takes the keys typed next away from the window below.
void HideCompletionLists(QFileDialog* dialog) {
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup(); list && list->isVisible()) list->hide();
}

} // namespace

SharedDialogs::SharedDialogs(QWidget* owner) : QObject(owner), owner_(owner) {}

SharedDialogs::~SharedDialogs() = default;

QString SharedDialogs::openFile(const QString& filter, const QString& folder,
                                const QString& caption) {
    return runFileDialog(false, filter, folder, caption);
}

QString SharedDialogs::saveFile(const QString& filter, const QString& folder,
                                const QString& caption) {
    return runFileDialog(true, filter, folder, caption);
}

QString SharedDialogs::runFileDialog(bool save, const QString& filter, const QString& folder,
                                     const QString& caption) {
    if (!save) openShown_ = true;
    if (fileHook_) return fileHook_(save, filter, folder);
    QPointer<QFileDialog>& dialog = save ? dlgSave : dlgOpen;
    if (!dialog) {
        // Created on first use and kept, so it remembers its folder and
        // view between commands.
        dialog = new QFileDialog(owner_);
        dialog->setObjectName(save ? QStringLiteral("dlgSave") : QStringLiteral("dlgOpen"));
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    QStringList filters;
    for (const std::string& f : pcorn::NameFilters(filter.toStdString()))
        filters << QString::fromStdString(f);
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) dialog->selectNameFilter(filters.first());
    dialog->setWindowTitle(caption);
    if (!folder.isEmpty()) dialog->setDirectory(folder);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    HideCompletionLists(dialog);
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    if (chosen.isEmpty()) return QString();
    // The next use starts in the folder of this file with its name in the
    // name field, also when its path was typed in full.
    dialog->setDirectory(QFileInfo(chosen.first()).absolutePath());
    dialog->selectFile(QFileInfo(chosen.first()).fileName());
    return chosen.first();
}

std::optional<SharedDialogs::ChosenFile>
SharedDialogs::chooseFileForDocument(const QString& filter) {
    const std::string document = documentPath_ ? documentPath_() : std::string();
    // The first browse of the run starts in the document's folder, where
    // the files it refers to usually are, rather than wherever the program
    // was started; later ones start where the last file was chosen.
    QString folder;
    if (!openShown_) folder = QString::fromStdString(pcorn::FolderPart(document));
    QString full = openFile(filter, folder);
    if (full.isEmpty()) return std::nullopt;
    return ChosenFile{
        full, QString::fromStdString(pcorn::MakeRelativePath(document, full.toStdString()))};
}

std::optional<QColor> SharedDialogs::chooseColor() {
    return chooseColor(lastColor_);
}

std::optional<QColor> SharedDialogs::chooseColor(const QColor& initial) {
    std::optional<QColor> chosen;
    if (colorHook_) {
        chosen = colorHook_(initial);
    } else {
        if (!dlgColor) {
            dlgColor = new QColorDialog(owner_);
            dlgColor->setObjectName(QStringLiteral("dlgColor"));
        }
        dlgColor->setCurrentColor(initial);
        if (dlgColor->exec() == QDialog::Accepted) chosen = dlgColor->currentColor();
    }
    // A colour naming a display element would be resolved by the palette;
    // QColor always holds the mixture itself, in RGB here.
    if (chosen) {
        chosen = chosen->toRgb();
        lastColor_ = *chosen;
    }
    return chosen;
}

std::optional<std::string> SharedDialogs::chooseColorValueText() {
    std::optional<QColor> c = chooseColor();
    if (!c) return std::nullopt;
    return pcorn::ColorValueText(ToColorRef(*c));
}

std::optional<QFont> SharedDialogs::chooseFont(const QFont& initial) {
    if (fontHook_) return fontHook_(initial);
    if (!dlgFont) {
        dlgFont = new QFontDialog(owner_);
        dlgFont->setObjectName(QStringLiteral("dlgFont"));
    }
    dlgFont->setCurrentFont(initial);
    if (dlgFont->exec() != QDialog::Accepted) return std::nullopt;
    return dlgFont->selectedFont();
}
