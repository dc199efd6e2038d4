/*
 * Turns a file's bytes into one page of Shift-JIS text. load() passes what it read to assign(), or
 * an empty string after a failed read, so nothing of the previous page remains.
 */
#include "site/SitePage.h"

#include "kanji/Kanji.h"
#include "site/Utf8Screen.h"

#include <utility>

namespace pcorn {

IoResult SitePage::load(const std::string& path, const Utf8Screen* screen) {
    std::string bytes;
    IoResult read = ReadFileBytes(path, bytes);
    assign(read.ok ? std::move(bytes) : std::string(), screen);
    return read;
}

void SitePage::assign(std::string bytes, const Utf8Screen* screen) {
    raw_ = std::move(bytes);
    converted_.clear();
    code_ = DetectKanjiCode(raw_);
    screenedOut_ = code_ == kKanjiUtf8 && screen != nullptr && !screen->mayHold(raw_);
    if (screenedOut_) {
        text_ = {};
        return;
    }
    if (code_ == kKanjiJis)
        converted_ = JisToSjis(raw_);
    else if (code_ == kKanjiEuc)
        converted_ = EucToSjis(raw_);
    else if (code_ == kKanjiUtf8)
        converted_ = Utf8ToSjis(raw_);
    // text_ is a view of raw_ or converted_, valid only until the next assign().
    text_ = code_ == kKanjiSjis ? std::string_view(raw_) : std::string_view(converted_);
}

} // namespace pcorn
