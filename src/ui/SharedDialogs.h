// The standard dialogs that the main window owns once and every command
// shares: the open dialog dlgOpen (whose filter each caller sets before
// use), the save dialog, the colour dialog dlgColor (which opens on the
// colour chosen last) and the font dialog dlgFont.
//
// The element dialogs, the attribute popup and the settings dialogs reach
// them through the main window; none of them creates a standard dialog of
// its own. Tests answer them through the hooks instead of showing them.
#pragma once

#include "dialogs/ColorValue.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QWidget;
class FileTypeNames;
class ProgramFileFilter;

namespace pcorn {
class SettingsBackend;
}

class SharedDialogs : public QObject {
    Q_OBJECT

public:
    explicit SharedDialogs(QWidget* owner);
    ~SharedDialogs() override;

    // Shows the open dialog with filter (in the "description|patterns|..."
    // form of dialogs/FileFilter.h) and starting in folder (when not
    // empty); returns the chosen file's full path, or an empty string on
    // Cancel.
    QString openFile(const QString& filter, const QString& folder = QString(),
                     const QString& caption = QStringLiteral("開く"));
    // The open dialog for a program: as openFile, but while the filter's
    // first entry is chosen only folders and executable files are listed.
    QString openProgram(const QString& filter);

    // Where the file dialogs keep the size the user gives them (section
    // "FileDialog"); without a store they open at their default size each
    // run. The default is wide enough for every column in the dialog font.
    void setSizeStore(pcorn::SettingsBackend* store) { sizeStore_ = store; }
    // A file chosen through the open dialog for a reference from the
    // document: its full path, and the path relative to the document's
    // folder (MakeRelativePath; the whole path for a document never saved).
    // The open dialog's first showing in the run starts in the document's
    // folder.
    struct ChosenFile {
        QString fullPath;
        QString relative;
    };
    std::optional<ChosenFile> chooseFileForDocument(const QString& filter);
    // Where chooseFileForDocument takes the document's full path from (the
    // main window's current file name, UTF-8; empty when never saved).
    void setDocumentPathSource(std::function<std::string()> source) {
        documentPath_ = std::move(source);
    }

    // The same for the save dialog.
    QString saveFile(const QString& filter, const QString& folder = QString(),
                     const QString& caption = QStringLiteral("名前を付けて保存"));

    // Shows the colour dialog on the colour chosen last; the chosen colour,
    // or nothing on Cancel. The colour chosen becomes the next start.
    std::optional<QColor> chooseColor();
    // The same, opening on initial instead of the colour chosen last.
    std::optional<QColor> chooseColor(const QColor& initial);
    // chooseColor as a colour value text ("FF0000").
    std::optional<std::string> chooseColorValueText();
    QColor lastColor() const { return lastColor_; }

    // Shows the font dialog on initial; the chosen font, or nothing on
    // Cancel.
    std::optional<QFont> chooseFont(const QFont& initial);

    // Test hooks. The file hook gets whether the save dialog is asked for,
    // the filter as the caller gave it and the starting folder, and returns
    // the path chosen or an empty string for Cancel.
    using FileHook =
        std::function<QString(bool save, const QString& filter, const QString& folder)>;
    using ColorHook = std::function<std::optional<QColor>(const QColor& initial)>;
    using FontHook = std::function<std::optional<QFont>(const QFont& initial)>;
    void setFileHook(FileHook hook) { fileHook_ = std::move(hook); }
    void setColorHook(ColorHook hook) { colorHook_ = std::move(hook); }
    void setFontHook(FontHook hook) { fontHook_ = std::move(hook); }

private:
    QString runFileDialog(bool save, const QString& filter, const QString& folder,
                          const QString& caption, bool programs = false);
    QFileDialog* makeFileDialog(bool save);

    QWidget* owner_;
    QPointer<QFileDialog> dlgOpen;
    QPointer<QFileDialog> dlgSave;
    QPointer<QColorDialog> dlgColor;
    QPointer<QFontDialog> dlgFont;
    // Both file dialogs name file types through this; it outlives them.
    std::unique_ptr<FileTypeNames> fileTypes_;
    // The open dialog's filter for programs (owned by the dialog).
    ProgramFileFilter* programFilter_ = nullptr;
    pcorn::SettingsBackend* sizeStore_ = nullptr;
    // Until a colour is chosen the dialog opens on black, colour value 0.
    QColor lastColor_ = Qt::black;
    // Whether the open dialog has been asked for in this run.
    bool openShown_ = false;
    std::function<std::string()> documentPath_;
    FileHook fileHook_;
    ColorHook colorHook_;
    FontHook fontHook_;
};

// The colour as the program's 0x00BBGGRR value.
inline pcorn::ColorRef ToColorRef(const QColor& c) {
    return pcorn::MakeColorRef(c.red(), c.green(), c.blue());
}
