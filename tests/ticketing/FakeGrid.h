#pragma once
#include "grid/core/GridCells.h"

#include <QList>
#include <QStringList>

// A master grid in memory. Each record row has its full record "on file"; the grid itself holds
// only the first `loadedColumns` cells of it, as a hidden table loads them: LoadRecord re-reads
// those, CompleteRow the rest. Changes made with ChangeRowCells are kept in `changes`.
class FakeGrid : public GridCells {
public:
    FakeGrid(int cols, int loadedColumns) : cols_(cols), loaded_(loadedColumns)
    {
        rows_.append(QStringList(cols, QStringLiteral("name")));
        file_.append(rows_.first());
    }

    // Adds a record whose cells are given by column; the others are empty. Returns its row.
    int addRecord(const QList<std::pair<int, QString>> &cells)
    {
        QStringList full(cols_);
        for (const auto &[col, text] : cells)
            full[col] = text;
        file_.append(full);
        rows_.append(full.mid(0, loaded_) + QStringList(cols_ - qMin(loaded_, cols_)));
        return rows_.size() - 1;
    }

    int Rows() const override { return rows_.size(); }
    int Cols() const override { return cols_; }
    QString TextMatrix(int row, int col) const override { return rows_.at(row).at(col); }
    void SetTextMatrix(int row, int col, const QString &text) override { rows_[row][col] = text; }
    void LoadRecord(int row) override
    {
        reloaded.append(row);
        for (int c = 0; c < qMin(loaded_, cols_); ++c)
            rows_[row][c] = file_.at(row).at(c);
    }
    void CompleteRow(int row) override
    {
        for (int c = loaded_; c < cols_; ++c)
            rows_[row][c] = file_.at(row).at(c);
    }
    void ChangeRowCells(int row, const QList<std::pair<int, QString>> &cells) override
    {
        for (const auto &[col, text] : cells)
            SetTextMatrix(row, col, text);
        changes.append({row, cells});
    }
    bool RowHidden(int) const override { return false; }

    QList<int> reloaded;
    QList<std::pair<int, QList<std::pair<int, QString>>>> changes;

private:
    int cols_;
    int loaded_;
    QList<QStringList> rows_;
    QList<QStringList> file_;
};
