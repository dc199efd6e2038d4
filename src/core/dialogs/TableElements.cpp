/*
 * Builds the front and back texts for a table, a row and a cell from what their dialogs hold. Each
 * builder starts an open tag, lets helpers append attributes in a fixed order and only then adds
 * ">", so a new attribute has to go before that step. A position of None or an empty text field
 * adds nothing to the tag, and field values are not checked here.
 */
#include "dialogs/TableElements.h"

namespace pcorn {

namespace {

// The value of ALIGN for a horizontal position; nullptr for none.
const char* AlignValue(HorizontalAlign align) {
    switch (align) {
    case HorizontalAlign::Left:
        return "left";
    case HorizontalAlign::Center:
        return "center";
    case HorizontalAlign::Right:
        return "right";
    case HorizontalAlign::None:
        break;
    }
    return nullptr;
}

// The value of VALIGN for a vertical position; nullptr for none.
const char* VAlignValue(VerticalAlign align) {
    switch (align) {
    case VerticalAlign::Top:
        return "top";
    case VerticalAlign::Middle:
        return "middle";
    case VerticalAlign::Bottom:
        return "bottom";
    case VerticalAlign::BaseLine:
        return "baseline";
    case VerticalAlign::None:
        break;
    }
    return nullptr;
}

// A null value means the attribute is left out: Center with None gives only ALIGN="center".
void AppendAlignments(std::string& tag, HorizontalAlign horizontal, VerticalAlign vertical) {
    if (const char* value = AlignValue(horizontal)) AppendAttribute(tag, "ALIGN", value);
    if (const char* value = VAlignValue(vertical)) AppendAttribute(tag, "VALIGN", value);
}

// ` NAME="value%"` when value is not empty.
void AppendPercent(std::string& tag, std::string_view name, std::string_view value) {
    // The test has to come before the "%" is added, or an empty field would be written as "%"
    // alone; "80" becomes "80%".
    if (!value.empty()) AppendAttribute(tag, name, std::string(value) + "%");
}

} // namespace

TagPair BuildTableElement(const TableFields& f) {
    std::string tag = "<TABLE";
    AppendOptional(tag, "BORDER", f.border);
    AppendOptional(tag, "CELLPADDING", f.cellPadding);
    AppendOptional(tag, "CELLSPACING", f.cellSpacing);
    AppendPercent(tag, "WIDTH", f.width);
    AppendPercent(tag, "HEIGHT", f.height);
    if (f.alignRight) AppendAttribute(tag, "ALIGN", "right");
    tag += ">\r\n";
    return {tag, "</TABLE>"};
}

TagPair BuildTableRowElement(HorizontalAlign horizontal, VerticalAlign vertical) {
    std::string tag = "<TR";
    AppendAlignments(tag, horizontal, vertical);
    tag += ">";
    return {tag, "</TR>"};
}

TagPair BuildCellElement(const CellFields& f) {
    // One name serves both tags, so start and end cannot differ.
    const char* name = f.headerCell ? "TH" : "TD";
    std::string tag = std::string("<") + name;
    AppendAlignments(tag, f.horizontal, f.vertical);
    // NOWRAP takes no value, so it is appended directly, with its own leading blank.
    if (f.noWrap) tag += " NOWRAP";
    AppendOptional(tag, "ROWSPAN", f.rows);
    AppendOptional(tag, "COLSPAN", f.cols);
    AppendOptional(tag, "WIDTH", f.width);
    AppendOptional(tag, "HEIGHT", f.height);
    AppendColor(tag, "BGCOLOR", f.color);
    tag += ">";
    return {tag, std::string("</") + name + ">"};
}

} // namespace pcorn
