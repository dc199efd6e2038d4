// The table the table wizard builds from its grid and options, and the rule
// for the row and column counts typed beside the grid.
//
// Texts are document text (Shift-JIS bytes), used as typed. Used by
// TdlgTableWiz.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The fields of the wizard's options page. Colours are colour value texts;
// an empty field leaves its piece out.
struct WizardOptions {
    std::string caption{};
    bool rowHead = false; // the first data row is made of header cells
    std::string width{};  // percent
    std::string headTextColor{};
    std::string dataTextColor{};
    std::string headColor{};
    std::string dataColor{};
};

// The whole table, one line per row, ending with a line end. cells are the
// grid's data cells, row by row (the fixed row and column are not part of
// them). An empty cell gives an empty cell element without font tags.
std::string BuildWizardTable(const WizardOptions& options,
                             const std::vector<std::vector<std::string>>& cells);

// The most data cells a grid size typed into the count fields may make: a
// larger grid would take more memory than the program has.
constexpr long long kMaxGridCells = 1'000'000;

// Whether a grid of rows x columns data cells stays within kMaxGridCells
// (a file is loaded into the grid only then; each cell of a loaded grid
// takes a few hundred bytes).
constexpr bool FitsWizardGrid(std::size_t rows, std::size_t columns) {
    return columns == 0 || rows <= static_cast<std::size_t>(kMaxGridCells) / columns;
}

// What a change of a count field does to the grid.
enum class GridCountAction {
    None,       // empty text or 0: the grid stays as it is
    Resize,     // the grid gets count data rows (or columns)
    NotANumber, // not a whole number of 0 or more: the grid stays, the user is told
    TooLarge,   // the grid would exceed kMaxGridCells: it stays, the user is told
};
struct GridCountChange {
    GridCountAction action = GridCountAction::None;
    int count = 0;
};

// The change that text typed into a count field asks for. otherCount is the
// number of data columns (or rows) the grid has across; current the number
// it has now in the direction typed. A size above the limit is refused only
// when it grows the grid, so a large grid loaded from a file can shrink.
GridCountChange DecideGridCount(std::string_view text, int otherCount, int current);

} // namespace pcorn
