// The attribute catalogue: for every tag the attribute popup knows, the
// items it offers, in menu order, and the popup's menu model built from
// them. The window turns the model into its popup menu.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// What choosing an item does (the action itself belongs to its item tag).
enum class AttributeKind {
    Submenu,   // opens the submenu of the rows that follow it
    Value,     // asks for a text in the input box
    Colour,    // asks for a colour in the colour dialog
    ImageFile, // asks for an image file in the open dialog
    Font,      // asks for a font face in the font dialog
    Choice,    // writes the value its submenu row names
    Flag,      // writes a bare attribute word
    Fixed,     // writes a fixed value, without a submenu
};

// One row of a tag's table.
struct AttributeRow {
    const char* label; // with its access key ("幅(&W)...")
    const char* right; // the right-hand part: attribute name or value written
    int tag;           // item tag 1001..1066; 0 for a submenu parent
    AttributeKind kind;
    bool sub; // a row of the submenu opened by the last row before it with tag 0
};

// The rows of name (upper case: "IMG"); empty for a name the catalogue does
// not know. TD and TH share one table, and so do P, DIV and H1 to H6.
std::span<const AttributeRow> CatalogueRows(std::string_view name);

// Every tag name the catalogue knows, in the catalogue's order.
std::vector<std::string> CatalogueNames();

// One item of the popup menu.
struct AttributeMenuItem {
    // Label, one tab, right-hand part (the part after the tab is shown
    // right-aligned, like a shortcut); "(不明)" for the unknown item.
    std::string caption;
    int tag = 0;
    bool enabled = true;
    std::vector<AttributeMenuItem> subitems; // a submenu parent's choices
};

// The caption of the single disabled item for an unknown or empty name.
inline constexpr const char* kUnknownTagCaption = "(不明)";

// The popup's items for the tag name: its table's rows with the submenu
// rows below their parents; for an unknown or empty name the single
// disabled item "(不明)".
std::vector<AttributeMenuItem> AttributeMenuFor(std::string_view name);

} // namespace pcorn
