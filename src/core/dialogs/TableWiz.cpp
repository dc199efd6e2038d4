/*
 * Writes the wizard's grid as a complete table and decides what a typed row or column count does
 * to that grid. The two jobs share no state. The table text is made in one pass over the rows,
 * with the header and data styles prepared beforehand. The count rule only returns a decision;
 * resizing and telling the user are left to the caller.
 */
#include "dialogs/TableWiz.h"

#include "dialogs/ElementText.h"

#include <algorithm>
#include <charconv>

namespace pcorn {

namespace {

// The pieces of one kind of cell: the background attribute and the font tags
// around a text that is not empty.
struct CellStyle {
    std::string background;
    std::string fontStart;
    std::string fontEnd;
};

CellStyle StyleOf(std::string_view background, std::string_view textColor) {
    CellStyle style;
    AppendColor(style.background, "BGCOLOR", background);
    // Both font tags are filled together or stay empty together, so cells can add them without a
    // test.
    if (!textColor.empty()) {
        style.fontStart = "<FONT";
        AppendColor(style.fontStart, "COLOR", textColor);
        style.fontStart += ">";
        style.fontEnd = "</FONT>";
    }
    return style;
}

} // namespace

std::string BuildWizardTable(const WizardOptions& o,
                             const std::vector<std::vector<std::string>>& cells) {
    std::string text = "<TABLE BORDER";
    if (!o.width.empty()) AppendAttribute(text, "WIDTH", o.width + "%");
    text += ">\r\n";
    if (!o.caption.empty()) text += "<CAPTION>" + o.caption + "</CAPTION>\r\n";

    const CellStyle head = StyleOf(o.headColor, o.headTextColor);
    const CellStyle data = StyleOf(o.dataColor, o.dataTextColor);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Only the first row can be a header row, and only when the option is set.
        const bool headerRow = o.rowHead && i == 0;
        const CellStyle& style = headerRow ? head : data;
        const char* name = headerRow ? "TH" : "TD";
        text += "<TR>";
        for (const std::string& cell : cells[i]) {
            text += std::string("<") + name + style.background + ">";
            if (!cell.empty()) text += style.fontStart + cell + style.fontEnd;
            text += std::string("</") + name + ">";
        }
        text += "</TR>\r\n";
    }
    text += "</TABLE>\r\n";
    return text;
}

GridCountChange DecideGridCount(std::string_view text, int otherCount, int current) {
    if (text.empty()) return {};
    // A whole number: an optional sign and decimal digits, nothing else.
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept "+".
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The first-digit test refuses "+-5", since from_chars would accept the second sign. "-0"
    // passes as zero, while a number too long for long long counts as NotANumber.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' || error != std::errc() ||
        end != digits.data() + digits.size() || (negative && n != 0))
        return {GridCountAction::NotANumber, 0};
    if (n == 0) return {};
    // Dividing the limit avoids a product that could overflow, and max avoids dividing by zero.
    // With 3 columns the limit is 333333 rows.
    if (n > current && n > kMaxGridCells / std::max(otherCount, 1))
        return {GridCountAction::TooLarge, 0};
    // The cast cannot overflow: n is at most current or kMaxGridCells.
    return {GridCountAction::Resize, static_cast<int>(n)};
}

} // namespace pcorn
