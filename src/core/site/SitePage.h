// One page of a site as the site tools read it: its bytes in Shift-JIS
// (converted from JIS, EUC or UTF-8 when the page is in one of those codes,
// as opening it converts, but with its charset declaration left as it
// stands) and the code it was found in.
//
// Used by the link check and the find, one page at a time on each worker
// thread: a converted page is the only copy made.
#pragma once

#include "text/FileIO.h"

#include <string>
#include <string_view>

namespace pcorn {

class Utf8Screen;

class SitePage {
public:
    // Reads path (UTF-8) and detects its kanji code; on failure the reason
    // is in the result and the page is empty.
    // A page in UTF-8 that screen says cannot hold its word is not
    // converted: its text is then empty and screenedOut() true.
    IoResult load(const std::string& path, const Utf8Screen* screen = nullptr);
    // Takes bytes as the page's content, detecting their code.
    void assign(std::string bytes, const Utf8Screen* screen = nullptr);

    bool screenedOut() const { return screenedOut_; }

    int code() const { return code_; }
    // The page as Shift-JIS bytes.
    std::string_view text() const { return text_; }

private:
    std::string raw_;
    std::string converted_;
    std::string_view text_;
    int code_ = 0;
    bool screenedOut_ = false;
};

} // namespace pcorn
