// Element texts of the table structure dialogs: the table, a row and a
// data or header cell, each built around the selection.
//
// Field values are document text (Shift-JIS bytes) and are used as typed;
// an empty field leaves its attribute out. Used by TdlgTable,
// TdlgTableLine and TdlgCell through the main window.
#pragma once

#include "dialogs/ElementText.h"

#include <string>

namespace pcorn {

// The horizontal position chosen in a row or cell dialog.
enum class HorizontalAlign { None, Left, Center, Right };
// The vertical position; BaseLine is offered by the row dialog only.
enum class VerticalAlign { None, Top, Middle, Bottom, BaseLine };

// The fields of the table dialog.
struct TableFields {
    std::string border{};
    std::string cellPadding{};
    std::string cellSpacing{};
    std::string width{};  // percent, written with "%"
    std::string height{}; // percent, written with "%"
    bool alignRight = false;
};

// "<TABLE ...>" and a line end before the selection, "</TABLE>" after it.
TagPair BuildTableElement(const TableFields& fields);

// "<TR ...>" before the selection, "</TR>" after it; no line end.
TagPair BuildTableRowElement(HorizontalAlign horizontal, VerticalAlign vertical);

// The fields of the cell dialog; headerCell makes a TH cell instead of TD.
struct CellFields {
    bool headerCell = false;
    HorizontalAlign horizontal = HorizontalAlign::None;
    VerticalAlign vertical = VerticalAlign::None;
    bool noWrap = false;
    std::string rows{};
    std::string cols{};
    std::string width{};
    std::string height{};
    std::string color{}; // colour value text, "#" is put before it
};

// "<TD ...>" or "<TH ...>" before the selection and the matching end tag
// after it; no line end.
TagPair BuildCellElement(const CellFields& fields);

} // namespace pcorn
