#pragma once
#include "grid/GridCells.h"

#include <QString>

#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

// One field of a master record and the grid column that fills it. The field's type decides the
// conversion: a text takes the cell as it stands (not trimmed), a 16- or 32-bit number takes the
// cell read as a whole number.
template <class Record>
struct RecordColumn {
    int column;
    std::variant<QString Record::*, int16_t Record::*, int32_t Record::*> field;
};

namespace RecordColumns {

// The cell read as a whole number: its leading number, halves to even. A cell without a number,
// or with one that does not fit the field, gives 0 (the loaders have no message of their own).
int16_t cellToInt16(const QString &cell);
int32_t cellToInt32(const QString &cell);

// Re-reads record row `row` of the grid in full, then copies it into `record` by the column map.
// Fields without a column keep their value. A row that is not a record row (the header, or past
// the last row) copies nothing and gives false; a column beyond the grid reads as empty.
template <class Record>
bool loadRow(GridCells &grid, int row, std::span<const RecordColumn<Record>> columns, Record &record)
{
    if (row < 1 || row >= grid.Rows())
        return false;
    grid.LoadRecord(row);
    const int cols = grid.Cols();
    for (const RecordColumn<Record> &c : columns) {
        const QString cell = c.column < cols ? grid.TextMatrix(row, c.column) : QString();
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    record.*member = cell;
                else if constexpr (std::is_same_v<Field, int16_t>)
                    record.*member = cellToInt16(cell);
                else
                    record.*member = cellToInt32(cell);
            },
            c.field);
    }
    return true;
}

} // namespace RecordColumns
