#pragma once
#include "grid/core/RowColumns.h"

namespace RecordColumns {

// Re-reads record row `row` of the grid in full, then copies it into `record` by the column map.
// A row that is not a record row (the header, or past the last row) copies nothing and gives false.
template <class Record>
bool loadRow(GridCells &grid, int row, std::span<const RowColumn<Record>> columns, Record &record)
{
    if (row < 1 || row >= grid.Rows())
        return false;
    grid.LoadRecord(row);
    RowColumns::copyRow(grid, row, columns, record);
    return true;
}

} // namespace RecordColumns
