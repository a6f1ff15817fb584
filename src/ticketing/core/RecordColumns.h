#pragma once
#include "grid/core/RowColumns.h"

#include <initializer_list>

namespace RecordColumns {

// Re-reads record row `row` of the grid, every column of it whatever the grid's load mode, then
// copies it into `record` by the column map. A row that is not a record row (the header, or past
// the last row) copies nothing and gives false.
template <class Record>
bool loadRow(GridCells &grid, int row, std::span<const RowColumn<Record>> columns, Record &record)
{
    if (row < 1 || row >= grid.Rows())
        return false;
    grid.LoadRecord(row);
    grid.CompleteRow(row);
    RowColumns::copyRow(grid, row, columns, record);
    return true;
}

// The inverse of loadRow: writes `record` into record row `row` by the same column map, as one
// recorded change of the row. Only the fields named in `fields` are written (all of them when it
// is empty), and of those only the ones whose cell does not already read as the field's value, so
// that loading a row and writing it back changes nothing. False when nothing was written (no
// field differs, or the row is not a record row).
template <class Record>
bool writeRow(GridCells &grid, int row, std::span<const RowColumn<Record>> columns, const Record &record,
              std::initializer_list<typename RowColumn<Record>::Field> fields = {})
{
    if (row < 1 || row >= grid.Rows())
        return false;
    grid.CompleteRow(row);
    const QList<std::pair<int, QString>> cells = RowColumns::changedCells(grid, row, columns, record, fields);
    if (cells.isEmpty())
        return false;
    grid.ChangeRowCells(row, cells);
    return true;
}

} // namespace RecordColumns
