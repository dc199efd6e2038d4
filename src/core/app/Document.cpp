/*
 * Carries the document's state from one open, save, New or restore to the next: each replaces the
 * name, the saved text and the disk stamp together and sets the modified flag to match. Names
 * passed in go through canonical first. The saved text is replaced by a new pointer and not
 * written through, so others sharing the old text keep it unchanged.
 */
#include "app/Document.h"

#include "app/Caption.h"
#include "app/CommandLine.h"

#include <utility>

namespace pcorn {

namespace {
// The name kept for a file: absolute, without "." and empty parts, climbing
// ".." resolved, so that links made relative to its folder and the
// history's entries name the file the shortest way.
std::string canonical(const std::string& fileName) {
    // A relative name is resolved against the folder current at this call; an empty name stays
    // empty, which leaves the document untitled.
    return MakeAbsolutePath(fileName, CurrentFolder());
}
} // namespace

std::string Document::caption() const {
    return MainCaption(fileName_, modified_);
}

std::string Document::taskBarTitle() const {
    return TaskBarTitle(fileName_, modified_);
}

void Document::opened(const std::string& fileName, std::string text, const FileStamp& stamp,
                      int kanjiCode) {
    opened(fileName, std::make_shared<const std::string>(std::move(text)), stamp, kanjiCode);
}

void Document::opened(const std::string& fileName, std::shared_ptr<const std::string> text,
                      const FileStamp& stamp, int kanjiCode) {
    fileName_ = canonical(fileName);
    // A null text becomes an empty one, since savedText() dereferences the pointer unchecked.
    savedText_ = text ? std::move(text) : std::make_shared<const std::string>();
    diskStamp_ = stamp;
    kanjiCode_ = kanjiCode;
    modified_ = false;
}

void Document::saved(const std::string& fileName, std::string text, const FileStamp& stamp) {
    fileName_ = canonical(fileName);
    savedText_ = std::make_shared<const std::string>(std::move(text));
    diskStamp_ = stamp;
    modified_ = false;
}

void Document::startedNew(std::string text) {
    fileName_.clear();
    savedText_ = std::make_shared<const std::string>(std::move(text));
    diskStamp_ = {};
    kanjiCode_ = kNoKanjiCode;
    modified_ = false;
}

void Document::restored(const std::string& fileName, std::string savedText, const FileStamp& stamp,
                        int kanjiCode) {
    fileName_ = canonical(fileName);
    savedText_ = std::make_shared<const std::string>(std::move(savedText));
    diskStamp_ = stamp;
    kanjiCode_ = kanjiCode;
    modified_ = true;
}

void Document::forgetFileName() {
    fileName_.clear();
    // The saved text, kanji code and modified flag stay as they were.
    diskStamp_ = {};
}

bool Document::markModified() {
    if (modified_) return false;
    modified_ = true;
    return true;
}

} // namespace pcorn
