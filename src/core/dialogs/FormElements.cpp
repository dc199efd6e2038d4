/*
 * Builds the insertion texts for form controls and frames from the dialogs' fields. Each builder
 * opens a tag, appends attributes in a fixed order and closes it; which half of the returned pair
 * holds the text decides on which side of the selection it lands.
 */
#include "dialogs/FormElements.h"

namespace pcorn {

TagPair BuildEditBoxElement(const EditBoxFields& f) {
    std::string tag = "<INPUT";
    AppendAttribute(tag, "TYPE", f.password ? "password" : "text");
    AppendOptional(tag, "NAME", f.name);
    AppendOptional(tag, "VALUE", f.value);
    // SIZE and MAXLENGTH are typed text, not checked to be numbers.
    AppendOptional(tag, "SIZE", f.size);
    AppendOptional(tag, "MAXLENGTH", f.maxLength);
    tag += ">";
    return {"", tag};
}

TagPair BuildRadioElement(const RadioFields& f) {
    std::string tag = "<INPUT";
    AppendAttribute(tag, "TYPE", f.checkBoxMode ? "checkbox" : "radio");
    AppendOptional(tag, "NAME", f.name);
    AppendOptional(tag, "VALUE", f.value);
    if (f.checked) tag += " CHECKED";
    tag += ">";
    return {tag, ""};
}

// Prepares one size for the list that BuildFrameSetElement joins; that function adds no "%"
// itself.
std::optional<std::string> FrameSizeEntry(std::string_view typed) {
    if (typed.empty()) return std::nullopt;
    std::string entry(typed);
    // "%" cannot be the second byte of a double-byte character, so the last
    // byte tells whether the text ends in "%".
    if (entry.back() != '%' && entry != "*") entry += '%';
    return entry;
}

// Sizes "30%" and "*" with Rows give ROWS="30%,*". The attribute is written even for an empty
// list, then with an empty value.
TagPair BuildFrameSetElement(FrameDivision division, const std::vector<std::string>& sizes) {
    std::string joined;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) joined += ',';
        joined += sizes[i];
    }
    std::string tag = "<FRAMESET";
    AppendAttribute(tag, division == FrameDivision::Rows ? "ROWS" : "COLS", joined);
    tag += ">\r\n";
    return {tag, "</FRAMESET>"};
}

// An empty URL merely leaves SRC out here; FrameHasUrl is the test for whether the frame can be
// confirmed.
TagPair BuildFrameElement(const FrameFields& f) {
    std::string tag = "<FRAME";
    AppendOptional(tag, "SRC", f.url);
    AppendOptional(tag, "NAME", f.name);
    AppendOptional(tag, "MARGINWIDTH", f.marginWidth);
    AppendOptional(tag, "MARGINHEIGHT", f.marginHeight);
    if (f.noResize) tag += " NORESIZE";
    tag += ">";
    return {tag, ""};
}

} // namespace pcorn
