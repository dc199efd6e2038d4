// A look at a UTF-8 page before the site find converts it to Shift-JIS: a
// page that holds none of the UTF-8 forms of one of the word's characters
// cannot hold the word once converted, so it need not be converted at all.
//
// The forms of a character are every UTF-8 character that the page's
// conversion (Utf8ToSjis) turns into it, found by converting each
// character of the Basic Multilingual Plane once (characters beyond it
// become numeric character references); for a letter, those of both
// cases. A conversion writes its output character by character, so a
// converted page holds the character only where its page held one of its
// forms. Characters that numeric character references and line-end repair
// also write ("&", "#", ";", digits, CR, LF) screen nothing. Used by
// SiteFind, one screen for the whole find.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

class Utf8Screen {
public:
    explicit Utf8Screen(std::string_view sjisWord);

    // False only when the page (UTF-8 bytes, as detection found them: valid
    // UTF-8 throughout) converted to Shift-JIS cannot hold the word. A page
    // that starts with a byte-order mark may hold any bytes and is never
    // screened out.
    bool mayHold(std::string_view utf8Page) const;

private:
    bool screens_ = false;
    std::vector<std::string> forms_; // the UTF-8 forms of the screening character
};

} // namespace pcorn
