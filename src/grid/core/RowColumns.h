#pragma once
#include "grid/core/GridCells.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <variant>

// One field of a record or value set and the grid column that fills it. The field's type decides
// the conversion: a text takes the cell exactly as it stands (not trimmed), a 16- or 32-bit number
// takes the cell read as a whole number.
template <class Target>
struct RowColumn {
    using Field = std::variant<QString Target::*, int16_t Target::*, int32_t Target::*>;
    int column;
    Field field;
};

namespace RowColumns {

// The cell's leading number, halves to even. A cell without a number, or with one that does not
// fit the field, gives 0: the copies have no message of their own.
int16_t cellToInt16(const QString &cell);
int32_t cellToInt32(const QString &cell);

// Copies row `row` of the grid into `target` by the column map. Fields without a column keep
// their value; a column beyond the grid reads as empty.
template <class Target>
void copyRow(const GridCells &grid, int row, std::span<const RowColumn<Target>> columns, Target &target)
{
    const int cols = grid.Cols();
    for (const RowColumn<Target> &c : columns) {
        const QString cell = c.column < cols ? grid.TextMatrix(row, c.column) : QString();
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(target.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    target.*member = cell;
                else if constexpr (std::is_same_v<Field, int16_t>)
                    target.*member = cellToInt16(cell);
                else
                    target.*member = cellToInt32(cell);
            },
            c.field);
    }
}

// The cells that would make row `row` read as `target` by the column map: for each field (of
// `fields` only, when it is not empty) whose column is in the grid and whose cell does not read
// as the field's value, the column and the field as text (a number in decimal digits).
template <class Target>
QList<std::pair<int, QString>> changedCells(const GridCells &grid, int row, std::span<const RowColumn<Target>> columns,
                                            const Target &target,
                                            std::initializer_list<typename RowColumn<Target>::Field> fields)
{
    QList<std::pair<int, QString>> cells;
    const int cols = grid.Cols();
    for (const RowColumn<Target> &c : columns) {
        if (c.column >= cols || (fields.size() != 0 && std::find(fields.begin(), fields.end(), c.field) == fields.end()))
            continue;
        const QString cell = grid.TextMatrix(row, c.column);
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(target.*member)>;
                const Field &value = target.*member;
                if constexpr (std::is_same_v<Field, QString>) {
                    if (cell != value)
                        cells.append({c.column, value});
                } else if constexpr (std::is_same_v<Field, int16_t>) {
                    if (cellToInt16(cell) != value)
                        cells.append({c.column, QString::number(value)});
                } else {
                    if (cellToInt32(cell) != value)
                        cells.append({c.column, QString::number(value)});
                }
            },
            c.field);
    }
    return cells;
}

} // namespace RowColumns
