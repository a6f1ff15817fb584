#pragma once
#include <QList>
#include <QString>

#include <utility>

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
    // A record row loaded in part (its first eleven columns) is read in full; a row loaded whole,
    // or one without a record, is left as it is.
    virtual void CompleteRow(int row) = 0;
    // Sets cells of a record row, given by column, and records them as one change of the record,
    // logged with the grid's other edits when they are saved.
    virtual void ChangeRowCells(int row, const QList<std::pair<int, QString>> &cells) = 0;
    // A row of height 0 is hidden (deleted or filtered out).
    virtual bool RowHidden(int row) const = 0;
};
