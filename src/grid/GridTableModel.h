#pragma once
#include "grid/core/RowCells.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

// The cells of a data grid. Grid row 0 is the heading row (the model's horizontal header);
// grid row r >= 1 is model row r - 1. Each loaded row is one compact RowCells value, which the
// edit list may share; rows lie in shared blocks. A row never written holds nothing.
// A hidden row (height 0) keeps its cells.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(QObject *parent = nullptr);

    int Rows() const { return static_cast<int>(m_rows.size()) + 1; }
    int Cols() const { return static_cast<int>(m_header.size()); }
    // Rows below n are kept; new rows are empty and visible. At least the heading row stays.
    void SetRows(int n);
    // Columns below n are kept in every row; new columns are empty.
    void SetCols(int n);

    QString TextMatrix(int row, int col) const;
    // Appends cells 0 .. count - 1 of a row to out as a record text (each after the cell mark,
    // a mark within a cell as a blank), without a text of its own per cell; cells past the last
    // column are empty.
    void AppendMarkedCells(int row, int count, QString &out) const;
    void SetTextMatrix(int row, int col, const QString &text);
    // Writes cells firstCol .. firstCol + count - 1 of a record row at once; the others keep
    // their text.
    void SetRowCells(int row, int firstCol, const QString *cells, int count);
    // While held (calls nest), written cells are announced by one dataChanged over all of them
    // when the last hold is released, instead of one per write.
    void HoldChanges();
    void ReleaseChanges();
    // Writes cells 0 .. count - 1 of a record row from Latin-1 text, as a load does: cell c is
    // chars[ends[c - 1] .. ends[c]) (from 0 for cell 0). A row written before keeps the text of
    // its cells from count on; in a row never written they are empty.
    void SetRowLatin1(int row, const char *chars, const quint32 *ends, int count);
    // True once a record row has had cells written.
    bool RowLoaded(int row) const;
    // Every cell of a record row as one value (null for a row never written or no row), and a
    // row's cells put back from one (made to the model's columns).
    RowCells Cells(int row) const;
    void SetRow(int row, const RowCells &cells);

    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    // Hides or shows many record rows in one update (one rowsHiddenChanged).
    void SetRowsHidden(const QList<int> &rows, bool hidden);
    // The hidden record rows, ascending.
    QList<int> HiddenRows() const;
    // The first record row after `from` (step 1) or before it (step -1) that is not hidden:
    // Rows() or 0 when there is none. Takes time logarithmic in the rows, however many are hidden.
    int NextShownRow(int from, int step) const;
    // Record rows 1 .. row that are not hidden.
    int ShownRowsUpTo(int row) const;

    void SetColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int col) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void rowHiddenChanged(int row, bool hidden);
    void rowsHiddenChanged(const QList<int> &rows, bool hidden);

private:
    struct RowData {
        RowCells cells; // null: not loaded
        bool hidden = false;
    };

    RowData *record(int row);
    const RowData *record(int row) const;
    void cellsChanged(int row, int firstCol, int lastCol);

    // Counts of shown rows as a Fenwick tree over grid rows 1 .. Rows() - 1 (index 0 unused).
    void shownChanged(int row, int delta);
    void growShown(size_t from);
    int shownPrefix(int row) const;

    std::vector<RowData> m_rows; // grid rows 1 .. Rows() - 1
    std::vector<int> m_shown{0};
    // Rows read from the file or written are packed into large blocks, so that neither a load nor
    // a pass over many rows costs an allocation per row.
    RowCells::Block m_block;
    QStringList m_header;
    QList<Qt::Alignment> m_alignment;
    int m_heldChanges = 0;
    int m_heldFirstRow = std::numeric_limits<int>::max(), m_heldLastRow = -1;
    int m_heldFirstCol = std::numeric_limits<int>::max(), m_heldLastCol = -1;
};
