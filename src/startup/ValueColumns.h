#pragma once
#include "grid/GridCells.h"

#include <QString>

#include <cstdint>
#include <span>
#include <variant>

// One shared value and the grid column it is copied from. A text takes the cell exactly as it
// stands (not trimmed); a whole number takes the cell read as a 32-bit whole number.
template <class Values>
struct ValueColumn {
    int column;
    std::variant<QString Values::*, int32_t Values::*> field;
};

namespace ValueColumns {

// The cell's leading number rounded with halves to even; 0 when it holds no number or one
// beyond 32 bits (the loaders take a bad cell as 0 rather than stop the program).
int32_t cellToLong(const QString &cell);

// Copies row `row` of the grid into `values`, in the order of `columns`. A column beyond the
// grid reads as empty.
template <class Values>
void copyRow(const GridCells &grid, int row, std::span<const ValueColumn<Values>> columns, Values &values)
{
    const int cols = grid.Cols();
    for (const ValueColumn<Values> &c : columns) {
        const QString cell = c.column < cols ? grid.TextMatrix(row, c.column) : QString();
        if (const auto text = std::get_if<QString Values::*>(&c.field))
            values.**text = cell;
        else
            values.*std::get<int32_t Values::*>(c.field) = cellToLong(cell);
    }
}

} // namespace ValueColumns
