// The one open document's state beside its text: the file name, the text
// as last loaded or saved, the file's stamp on disk as last read or
// written, the kanji code detected when it was read and whether it has
// been changed since. The main window keeps one, shows the caption and
// title it gives and asks it whether edits would be lost; the editor
// control keeps the text itself.
#pragma once

#include "text/FileIO.h"

#include <memory>
#include <string>

namespace pcorn {

class Document {
public:
    // No kanji code: a document made by New, or restored from a copy whose
    // file could not be read.
    static constexpr int kNoKanjiCode = -1;

    // The full path of the document file, canonical (see MakeAbsolutePath)
    // whatever name it was opened or saved under; "" for an untitled
    // document.
    const std::string& fileName() const { return fileName_; }
    // The text right after the last open, New, save or save-as.
    const std::string& savedText() const { return *savedText_; }
    // The same text, for keepers that share it instead of copying it (the
    // link pane's scan and the recovery copy of a file just opened).
    std::shared_ptr<const std::string> sharedSavedText() const { return savedText_; }
    // The file as last read or written; unknown for an untitled document.
    const FileStamp& diskStamp() const { return diskStamp_; }
    // 0 Shift-JIS, 1 JIS, 2 EUC, 3 UTF-8 as detected when the file was read, or
    // kNoKanjiCode.
    int kanjiCode() const { return kanjiCode_; }
    bool modified() const { return modified_; }
    bool untitled() const { return fileName_.empty(); }

    // The window caption and the task-bar title for the present state.
    std::string caption() const;
    std::string taskBarTitle() const;

    // A file was read: titled and clean.
    void opened(const std::string& fileName, std::string text, const FileStamp& stamp,
                int kanjiCode);
    // The same with the text shared with its other keepers.
    void opened(const std::string& fileName, std::shared_ptr<const std::string> text,
                const FileStamp& stamp, int kanjiCode);
    // The text was written to fileName: titled and clean; the kanji code
    // detected at opening stays.
    void saved(const std::string& fileName, std::string text, const FileStamp& stamp);
    // A new document from the template: untitled, clean, no kanji code.
    void startedNew(std::string text);
    // Unsaved work put back over the file as it is on disk (savedText and
    // stamp from the file, or empty and unknown): modified.
    void restored(const std::string& fileName, std::string savedText, const FileStamp& stamp,
                  int kanjiCode);
    // The start named a file that does not exist: untitled, the rest kept.
    void forgetFileName();
    // The whole text was converted to Shift-JIS: its code is now that.
    void convertedToShiftJis() { kanjiCode_ = 0; }

    // The text changed; true when that made a clean document modified (the
    // caption must then be shown again). Going back to the saved text by
    // editing does not make it clean again.
    bool markModified();
    // The saved text was put back: clean, name kept.
    void markClean() { modified_ = false; }

private:
    std::string fileName_;
    // Never null.
    std::shared_ptr<const std::string> savedText_ = std::make_shared<const std::string>();
    FileStamp diskStamp_;
    int kanjiCode_ = kNoKanjiCode;
    bool modified_ = false;
};

} // namespace pcorn
