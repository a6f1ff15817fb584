#pragma once
#include "printing/core/SalesRecord.h"

#include <QStringList>

// The sales table ("stfsales.dat"): column 0 is the deleted mark, columns 1 to 3 hold sales
// record fields 1 to 3 and column c from 4 on holds field c + 1 (the unnamed field 4 has no
// column). Cells are the grid's display texts: numbers as decimal text, the sale date as
// "MM/DD/YY".
namespace SalesColumns {

constexpr int ColumnCount = 145;

// The cells of a new row of the table for the record (the deleted mark " ").
QStringList cellsOf(const SalesRecord &sales);

// The record of a row's cells; a missing cell is empty, a number cell without a whole number of
// its size gives 0.
SalesRecord recordOf(const QStringList &cells);

} // namespace SalesColumns
