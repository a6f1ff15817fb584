#pragma once
#include <QString>

// What the rest of the program reads and writes of a data grid: cells by row and column.
// Row 0 holds the column names; rows 1..Rows()-1 hold one record each. The grid form
// implements it; callers that only need cells depend on this alone.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const QString &text) = 0;
    // Re-reads the row's record from the data file into its cells (every column, except in
    // GridLoadMode 1: the first eleven); a pending change of the record is laid over it again.
    virtual void LoadRecord(int row) = 0;
    // A row of height 0 is hidden (deleted or filtered out).
    virtual bool RowHidden(int row) const = 0;
};
