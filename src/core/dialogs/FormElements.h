// Element texts of the form-control and frame dialogs: a one-line input
// field, a radio button or check box, a frame set and a frame.
//
// Field values are document text (Shift-JIS bytes) and are used as typed;
// an empty field leaves its attribute out. Used by TdlgEditBox, TdlgRadio,
// TdlgFrameArea and TdlgFrame through the main window.
#pragma once

#include "dialogs/ElementText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

struct EditBoxFields {
    std::string name{};
    std::string value{};
    std::string size{};
    std::string maxLength{};
    bool password = false;
};

// The input field goes after the selection: the front text is empty.
TagPair BuildEditBoxElement(const EditBoxFields& fields);

struct RadioFields {
    bool checkBoxMode = false; // a check box instead of a radio button
    std::string name{};
    std::string value{};
    bool checked = false;
};

// The radio button or check box goes before the selection: the back text is
// empty.
TagPair BuildRadioElement(const RadioFields& fields);

// The entry that adding typed to the frame set's size list makes: nothing
// for an empty text; otherwise the text, with "%" appended unless it ends
// in "%" or is a lone "*" (so "30" is a percentage and "2*" becomes "2*%").
std::optional<std::string> FrameSizeEntry(std::string_view typed);

// Whether the frame set is divided into rows or into columns.
enum class FrameDivision { Rows, Cols };

// "<FRAMESET ROWS="..." >" (or COLS) with the sizes joined by commas, and a
// line end, before the selection; "</FRAMESET>" after it.
TagPair BuildFrameSetElement(FrameDivision division, const std::vector<std::string>& sizes);

struct FrameFields {
    std::string url{};
    std::string name{};
    std::string marginWidth{};
    std::string marginHeight{};
    bool noResize = false;
};

// Whether the frame can be confirmed: it needs a URL.
inline bool FrameHasUrl(const FrameFields& fields) {
    return !fields.url.empty();
}

// "<FRAME ...>" before the selection; the back text is empty.
TagPair BuildFrameElement(const FrameFields& fields);

} // namespace pcorn
