#pragma once
#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

// The cells of a data grid. Grid row 0 is the heading row (the model's horizontal header);
// grid row r >= 1 is model row r - 1. Each loaded row is one compact buffer: the end offsets of
// its cells followed by their characters, one byte each when they fit Latin-1, else two. A row
// never written holds nothing. Rows as loaded lie in shared blocks that live as long as a row
// may point into them. A hidden row (height 0) keeps its cells.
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
        QByteArray data; // empty: not loaded
        quint8 flags = 0;
    };
    enum : quint8 { Hidden = 1, WideChars = 2, WideOffsets = 4 };

    RowData *record(int row);
    const RowData *record(int row) const;
    QString cell(const RowData &r, int col) const;
    // Where cell col's characters lie in r: [begin, end) of the row's characters.
    void cellSpan(const RowData &r, int col, quint32 &begin, quint32 &end) const;
    const char *rowChars(const RowData &r) const;
    QStringList cells(const RowData &r) const;
    // Cells are QString or QStringView.
    template <typename Text> void encode(RowData &r, const Text *cells, int count) const;
    static bool fitsLatin1(const QString *texts, int count);
    // Writes cells of a loaded one-byte row without widening the others.
    void spliceLatin1(RowData &r, int firstCol, const QString *texts, int count) const;
    void cellsChanged(int row, int firstCol, int lastCol);

    // Counts of shown rows as a Fenwick tree over grid rows 1 .. Rows() - 1 (index 0 unused).
    void shownChanged(int row, int delta);
    void growShown(size_t from);
    int shownPrefix(int row) const;

    std::vector<RowData> m_rows; // grid rows 1 .. Rows() - 1
    std::vector<int> m_shown{0};
    // Room for the buffer of a loaded row: rows read from the file are packed into large blocks
    // (a row written later gets a buffer of its own), so a load costs no allocation per row.
    char *rowSpace(qsizetype size);
    void releaseBlocks();

    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_blockLength = 0, m_blockUsed = 0; // of the last block
    QStringList m_header;
    QList<Qt::Alignment> m_alignment;
    int m_heldChanges = 0;
    int m_heldFirstRow = std::numeric_limits<int>::max(), m_heldLastRow = -1;
    int m_heldFirstCol = std::numeric_limits<int>::max(), m_heldLastCol = -1;
};
