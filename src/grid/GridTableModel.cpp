/*
 * Stores a grid's cells row by row and tells the attached views what changed. Writes go through
 * record, which turns a grid row into its stored row or null, then replace the row's RowCells
 * value and report through cellsChanged, which either emits at once or widens a held range. Hidden
 * flags are mirrored in a Fenwick tree of shown-row counts, so counting and stepping over hidden
 * rows stay fast. Each change of a flag or of the number of rows must therefore update that tree
 * as well.
 */
#include "grid/GridTableModel.h"

#include "grid/core/RecordText.h"

#include <algorithm>
#include <cstring>
#include <limits>

GridTableModel::GridTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Null for the heading row and for rows outside the grid, so callers test the pointer instead of
// checking the range themselves.
GridTableModel::RowData *GridTableModel::record(int row)
{
    return row >= 1 && row < Rows() ? &m_rows[row - 1] : nullptr;
}

const GridTableModel::RowData *GridTableModel::record(int row) const
{
    return row >= 1 && row < Rows() ? &m_rows[row - 1] : nullptr;
}

void GridTableModel::SetRows(int n)
{
    const int want = std::max(n, 1) - 1;
    const int have = static_cast<int>(m_rows.size());
    if (want > have) {
        // Model rows count from 0 and the end is inclusive: growing from 2 to 5 record rows
        // announces rows 2 to 4.
        beginInsertRows(QModelIndex(), have, want - 1);
        m_rows.resize(want);
        // Must follow the resize, because growShown reads the new rows' flags and shownPrefix
        // clamps to the size of m_rows.
        growShown(size_t(have));
        endInsertRows();
    } else if (want < have) {
        beginRemoveRows(QModelIndex(), want, have - 1);
        m_rows.resize(want);
        m_rows.shrink_to_fit();
        m_shown.resize(size_t(want) + 1); // a tree's first entries never depend on later ones
        if (m_rows.empty())
            m_block.release();
        endRemoveRows();
    }
}

void GridTableModel::growShown(size_t from)
{
    const size_t n = m_rows.size();
    m_shown.resize(n + 1, 0);
    if (from * 2 < n) {
        // Many rows at once (a load): the whole tree is built in one pass.
        std::fill(m_shown.begin(), m_shown.end(), 0);
        // Entry i covers as many rows as its lowest set bit, ending at row i: entry 6 covers rows
        // 5 and 6. It is complete when reached, because its contributors have lower numbers, and
        // is then added to its parent, here entry 8.
        for (size_t i = 1; i <= n; ++i) {
            m_shown[i] += m_rows[i - 1].hidden ? 0 : 1;
            const size_t parent = i + (i & (~i + 1));
            if (parent <= n)
                m_shown[parent] += m_shown[i];
        }
        return;
    }
    // A few rows appended (a record added): each entry sums the shown rows it covers.
    for (size_t i = from + 1; i <= n; ++i) {
        // The row before the first one that entry i covers: for 6 it is 4, so the entry becomes
        // row 6 itself plus the shown rows in 5.
        const int low = static_cast<int>(i - (i & (~i + 1)));
        m_shown[i] = (m_rows[i - 1].hidden ? 0 : 1) + shownPrefix(static_cast<int>(i) - 1) - shownPrefix(low);
    }
}

// Adds delta to each entry covering the row: with 8 rows, row 5 updates entries 5, 6 and 8. The
// row must be at least 1, since 0 has no set bit and the loop would never advance.
void GridTableModel::shownChanged(int row, int delta)
{
    for (size_t i = size_t(row); i < m_shown.size(); i += i & (~i + 1))
        m_shown[i] += delta;
}

int GridTableModel::shownPrefix(int row) const
{
    int sum = 0;
    // Removing the lowest set bit each time adds up adjoining ranges: for row 7 these are entries
    // 7, 6 and 4. Rows out of range are clamped, so one past the end counts all shown rows.
    for (size_t i = size_t(std::clamp(row, 0, static_cast<int>(m_rows.size()))); i > 0; i -= i & (~i + 1))
        sum += m_shown[i];
    return sum;
}

int GridTableModel::ShownRowsUpTo(int row) const { return shownPrefix(row); }

int GridTableModel::NextShownRow(int from, int step) const
{
    const int n = static_cast<int>(m_rows.size());
    // The k-th shown row is found by descending the tree.
    const auto kth = [this, n](int k) {
        int at = 0;
        int bit = 1;
        while (bit * 2 <= n)
            bit *= 2;
        // Skips a block of rows when it holds fewer than k shown ones. With 5 rows of which 2 and
        // 3 are hidden, the search for the second shown row skips rows 1 to 2, then row 3, and
        // returns 4.
        for (; bit > 0; bit /= 2)
            if (at + bit <= n && m_shown[size_t(at + bit)] < k) {
                at += bit;
                k -= m_shown[size_t(at)];
            }
        return at + 1;
    };
    if (step > 0) {
        const int before = shownPrefix(std::max(from, 0));
        return before < shownPrefix(n) ? kth(before + 1) : n + 1;
    }
    // Looking backwards, the wanted row is the last shown one before from, so its rank equals the
    // count of shown rows up to from - 1.
    const int before = shownPrefix(std::min(from, n + 1) - 1);
    return before > 0 ? kth(before) : 0;
}

void GridTableModel::SetCols(int n)
{
    n = std::max(n, 0);
    if (n == Cols())
        return;
    beginResetModel();
    m_header.resize(n);
    m_alignment.resize(n, Qt::AlignLeft | Qt::AlignVCenter);
    // Rows never written stay null, so RowLoaded still tells them apart; with no columns left,
    // written rows become null too.
    for (RowData &r : m_rows)
        if (!r.cells.isNull())
            r.cells = n == 0 ? RowCells() : r.cells.resized(n);
    m_block.release(); // every row now has a buffer of its own: the last block is let go
    endResetModel();
}

QString GridTableModel::TextMatrix(int row, int col) const
{
    if (row == 0)
        return col >= 0 && col < Cols() ? m_header[col] : QString();
    const RowData *r = record(row);
    return r ? r->cells.cell(col) : QString();
}

void GridTableModel::AppendMarkedCells(int row, int count, QString &out) const
{
    if (row != 0) {
        const RowData *r = record(row);
        (r ? r->cells : RowCells()).appendRecordText(out, count);
        return;
    }
    for (int c = 0; c < count; ++c) {
        out += QChar(RecordText::CellMark);
        if (c < Cols())
            RecordText::appendCell(out, m_header[c]);
    }
}

void GridTableModel::SetTextMatrix(int row, int col, const QString &text)
{
    if (col < 0 || col >= Cols())
        return;
    if (row == 0) {
        // Headings have their own signal, which goes out at once even while changes are held.
        m_header[col] = text;
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    SetRowCells(row, col, &text, 1);
}

void GridTableModel::SetRowCells(int row, int firstCol, const QString *texts, int count)
{
    RowData *r = record(row);
    const int n = Cols();
    // A range that does not fit the columns is refused as a whole; nothing is cut off and written
    // in part.
    if (!r || firstCol < 0 || count <= 0 || firstCol + count > n)
        return;
    // Written rows are packed into the blocks too: a pass that writes every row allocates nothing
    // per row.
    if (r->cells.isNull()) {
        // A first write builds the row at full width, so the cells outside the given range start
        // out empty.
        std::vector<QString> all(static_cast<size_t>(n));
        std::copy(texts, texts + count, all.begin() + firstCol);
        r->cells = RowCells::fromCells(all.data(), n, &m_block);
    } else if (firstCol == 0 && count == n) {
        r->cells = RowCells::fromCells(texts, n, &m_block);
    } else {
        r->cells = r->cells.withCells(firstCol, texts, count, &m_block);
    }
    cellsChanged(row, firstCol, firstCol + count - 1);
}

RowCells GridTableModel::Cells(int row) const
{
    const RowData *r = record(row);
    return r ? r->cells : RowCells();
}

void GridTableModel::SetRow(int row, const RowCells &cells)
{
    RowData *r = record(row);
    const int n = Cols();
    if (!r || n == 0)
        return;
    r->cells = cells.count() == n ? cells : cells.resized(n);
    cellsChanged(row, 0, n - 1);
}

void GridTableModel::cellsChanged(int row, int firstCol, int lastCol)
{
    if (m_heldChanges == 0) {
        emit dataChanged(index(row - 1, firstCol), index(row - 1, lastCol), {Qt::DisplayRole});
        return;
    }
    // Only the enclosing rectangle is kept: writes to row 3, column 5 and row 7, column 2 are
    // announced as rows 3 to 7, columns 2 to 5.
    m_heldFirstRow = std::min(m_heldFirstRow, row);
    m_heldLastRow = std::max(m_heldLastRow, row);
    m_heldFirstCol = std::min(m_heldFirstCol, firstCol);
    m_heldLastCol = std::max(m_heldLastCol, lastCol);
}

void GridTableModel::HoldChanges() { ++m_heldChanges; }

void GridTableModel::ReleaseChanges()
{
    // Goes on only for the outermost release, and only if something was written; an untouched
    // range still has its first row above its last.
    if (m_heldChanges == 0 || --m_heldChanges > 0 || m_heldFirstRow > m_heldLastRow)
        return;
    const QModelIndex from = index(m_heldFirstRow - 1, m_heldFirstCol);
    // Rows or columns may have been removed during the hold, so the end is clamped to the present
    // grid; if the start has gone too, its index is invalid and no signal is sent.
    const QModelIndex to = index(std::min(m_heldLastRow, Rows() - 1) - 1, std::min(m_heldLastCol, Cols() - 1));
    // Cleared before the signal, so a slot that holds and writes again starts with an empty range.
    m_heldFirstRow = m_heldFirstCol = std::numeric_limits<int>::max();
    m_heldLastRow = m_heldLastCol = -1;
    if (from.isValid() && to.isValid())
        emit dataChanged(from, to, {Qt::DisplayRole});
}

void GridTableModel::SetRowLatin1(int row, const char *chars, const quint32 *ends, int count)
{
    RowData *r = record(row);
    const int n = Cols();
    if (!r || count <= 0 || count > n)
        return;
    // A partial write to a loaded row must keep its later cells, so it goes through SetRowCells.
    // The ends are running totals: 3, 3, 7 mean cells of 3, 0 and 4 characters.
    if (count < n && !r->cells.isNull()) {
        std::vector<QString> texts(count);
        for (int c = 0; c < count; ++c) {
            const quint32 begin = c > 0 ? ends[c - 1] : 0;
            texts[c] = QString::fromLatin1(chars + begin, ends[c] - begin);
        }
        SetRowCells(row, 0, texts.data(), count);
        return;
    }
    r->cells = m_block.place(chars, ends, count, n);
    cellsChanged(row, 0, count - 1);
}

bool GridTableModel::RowLoaded(int row) const
{
    const RowData *r = record(row);
    return r && !r->cells.isNull();
}

bool GridTableModel::RowHidden(int row) const
{
    const RowData *r = record(row);
    return r && r->hidden;
}

void GridTableModel::SetRowHidden(int row, bool hidden)
{
    RowData *r = record(row);
    // Leaving early when the flag already matches keeps the tree right, since a second delta for
    // the same row would miscount it.
    if (!r || r->hidden == hidden)
        return;
    r->hidden = hidden;
    shownChanged(row, hidden ? -1 : 1);
    emit rowHiddenChanged(row, hidden);
}

void GridTableModel::SetRowsHidden(const QList<int> &rows, bool hidden)
{
    QList<int> changed;
    changed.reserve(rows.size());
    for (const int row : rows) {
        RowData *r = record(row);
        // A row listed twice is counted once, because its flag already matches the second time.
        if (!r || r->hidden == hidden)
            continue;
        r->hidden = hidden;
        shownChanged(row, hidden ? -1 : 1);
        changed.append(row);
    }
    if (!changed.isEmpty())
        emit rowsHiddenChanged(changed, hidden);
}

QList<int> GridTableModel::HiddenRows() const
{
    QList<int> out;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].hidden)
            out.append(static_cast<int>(i) + 1);
    return out;
}

void GridTableModel::SetColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_alignment[col] = alignment;
    // The last model row is Rows() - 2, as Rows() includes the heading; without record rows there
    // is no cell to announce.
    if (!m_rows.empty())
        emit dataChanged(index(0, col), index(Rows() - 2, col), {Qt::TextAlignmentRole});
}

Qt::Alignment GridTableModel::ColumnAlignment(int col) const
{
    return col >= 0 && col < Cols() ? m_alignment[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent, being a cell, has no children.
    return parent.isValid() ? 0 : Rows() - 1;
}

int GridTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Cols(); }

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return TextMatrix(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(ColumnAlignment(index.column()));
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return TextMatrix(0, section);
    // The vertical header shows the grid row number: model row 0 is labelled 1.
    return section + 1;
}
