#include "ui/SharedDialogs.h"

#include "app/Caption.h"
#include "dialogs/FileFilter.h"
#include "dialogs/RelativePath.h"
#include "settings/Settings.h"
#include "ui/FileTypeNames.h"
#include "ui/ProgramFileFilter.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace {

// Hides the file-name completion list of a file dialog that has closed. A
// list still open when Enter accepted the dialog stays on screen otherwise,
// and takes the keys typed next away from the window below.
void HideCompletionLists(QFileDialog* dialog) {
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup(); list && list->isVisible()) list->hide();
}

// Widens the columns of the dialog's detail view so that the Japanese type
// names and the dates of the locale show whole (the toolkit sizes them for
// short English texts), and returns the width the dialog needs for them.
int WidenColumns(QFileDialog* dialog) {
    const QFontMetrics fm(dialog->font());
    const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
    const QDateTime sample(QDate(2026, 12, 28), QTime(23, 58));
    int dateWidth = 0;
    for (const QLocale& locale : {QLocale(), QLocale::system()})
        dateWidth = std::max(dateWidth,
                             fm.horizontalAdvance(locale.toString(sample, QLocale::ShortFormat)));
    const int widths[4] = {
        fm.horizontalAdvance(QStringLiteral("ＭＭＭＭＭＭＭＭＭＭＭＭＭＭ")) + pad, // name
        fm.horizontalAdvance(QStringLiteral("1,023.99 KiB")) + pad,                 // size
        fm.horizontalAdvance(QStringLiteral("ＭＭＭＭＭＭＭＭＭＭＭＭ")) + pad,     // type
        dateWidth + 2 * pad,                                                        // date
    };
    int total = 0;
    if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        for (int column = 0; column < 4 && column < header->count(); ++column) {
            const int width = std::max(widths[column], header->sectionSizeHint(column));
            header->resizeSection(column, width);
            total += width;
        }
    }
    // The places list beside the view, the scroll bar and the margins.
    return total + fm.horizontalAdvance(QStringLiteral("ＭＭＭＭＭＭＭＭＭ")) + 6 * pad;
}

} // namespace

SharedDialogs::SharedDialogs(QWidget* owner)
    : QObject(owner), owner_(owner), fileTypes_(std::make_unique<FileTypeNames>()) {}

SharedDialogs::~SharedDialogs() {
    // The dialogs use fileTypes_: they go first.
    delete dlgOpen;
    delete dlgSave;
}

QFileDialog* SharedDialogs::makeFileDialog(bool save) {
    auto* dialog = new QFileDialog(owner_);
    dialog->setObjectName(save ? QStringLiteral("dlgSave") : QStringLiteral("dlgOpen"));
    // The toolkit's own dialog on every desktop: it speaks the program's
    // language, and the program names its file types and filters programs.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(fileTypes_.get());
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save) {
        programFilter_ = new ProgramFileFilter(dialog);
        dialog->setProxyModel(programFilter_);
    }
    const int wide = WidenColumns(dialog);
    pcorn::FileDialogSize stored;
    if (sizeStore_) stored = pcorn::LoadFileDialogSize(*sizeStore_);
    if (stored.Width > 0)
        dialog->resize(stored.Width, stored.Height);
    else
        dialog->resize(std::max(wide, dialog->sizeHint().width()),
                       std::max(dialog->sizeHint().height(), wide * 5 / 8));
    return dialog;
}

QString SharedDialogs::openFile(const QString& filter, const QString& folder,
                                const QString& caption) {
    return runFileDialog(false, filter, folder, caption);
}

QString SharedDialogs::saveFile(const QString& filter, const QString& folder,
                                const QString& caption) {
    return runFileDialog(true, filter, folder, caption);
}

QString SharedDialogs::openProgram(const QString& filter) {
    return runFileDialog(false, filter, QString(), QStringLiteral("開く"), true);
}

QString SharedDialogs::runFileDialog(bool save, const QString& filter, const QString& folder,
                                     const QString& caption, bool programs) {
    if (!save) openShown_ = true;
    if (fileHook_) return fileHook_(save, filter, folder);
    QPointer<QFileDialog>& dialog = save ? dlgSave : dlgOpen;
    // Created on first use and kept, so it remembers its folder and view
    // between commands.
    if (!dialog) dialog = makeFileDialog(save);
    QStringList filters;
    for (const std::string& f : pcorn::NameFilters(filter.toStdString()))
        filters << QString::fromStdString(f);
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) dialog->selectNameFilter(filters.first());
    // For a program, the first entry lists what can be run; the others
    // list by name as usual.
    QMetaObject::Connection filterChoice;
    if (!save) {
        programFilter_->setActive(programs);
        if (programs)
            filterChoice = connect(dialog, &QFileDialog::filterSelected, this,
                                   [this, first = filters.value(0)](const QString& chosen) {
                                       programFilter_->setActive(chosen == first);
                                   });
    }
    dialog->setWindowTitle(caption);
    if (!folder.isEmpty()) dialog->setDirectory(folder);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    disconnect(filterChoice);
    HideCompletionLists(dialog);
    if (sizeStore_) {
        // The size the user gave the dialog is the next start's, in this
        // run (both dialogs) and the next.
        const pcorn::FileDialogSize size{dialog->width(), dialog->height()};
        const pcorn::FileDialogSize stored = pcorn::LoadFileDialogSize(*sizeStore_);
        if (size.Width != stored.Width || size.Height != stored.Height)
            pcorn::SaveFileDialogSize(*sizeStore_, size);
        QFileDialog* other = save ? dlgOpen : dlgSave;
        if (other) other->resize(dialog->size());
    }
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
