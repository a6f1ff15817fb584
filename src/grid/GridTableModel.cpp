#include "grid/GridTableModel.h"

#include "grid/core/RecordText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// A row's buffer starts with the end offset of each cell: two bytes each, or four in a row of
// more than 65535 characters.
quint32 getEnd(const char *offsets, int col, bool wide)
{
    if (wide) {
        quint32 end = 0;
        std::memcpy(&end, offsets + 4 * col, 4);
        return end;
    }
    quint16 end = 0;
    std::memcpy(&end, offsets + 2 * col, 2);
    return end;
}

void putEnd(char *offsets, int col, quint32 end, bool wide)
{
    if (wide) {
        std::memcpy(offsets + 4 * col, &end, 4);
    } else {
        const quint16 e16 = static_cast<quint16>(end);
        std::memcpy(offsets + 2 * col, &e16, 2);
    }
}
} // namespace

GridTableModel::GridTableModel(QObject *parent) : QAbstractTableModel(parent) {}

GridTableModel::RowData *GridTableModel::record(int row)
{
    return row >= 1 && row < Rows() ? &m_rows[row - 1] : nullptr;
}

const GridTableModel::RowData *GridTableModel::record(int row) const
{
    return row >= 1 && row < Rows() ? &m_rows[row - 1] : nullptr;
}

void GridTableModel::cellSpan(const RowData &r, int col, quint32 &begin, quint32 &end) const
{
    const char *base = r.data.constData();
    const bool wide = r.flags & WideOffsets;
    begin = col > 0 ? getEnd(base, col - 1, wide) : 0;
    end = getEnd(base, col, wide);
}

const char *GridTableModel::rowChars(const RowData &r) const
{
    return r.data.constData() + Cols() * ((r.flags & WideOffsets) ? 4 : 2);
}

QString GridTableModel::cell(const RowData &r, int col) const
{
    if (r.data.isEmpty() || col < 0 || col >= Cols())
        return QString();
    quint32 begin = 0, end = 0;
    cellSpan(r, col, begin, end);
    const char *chars = rowChars(r);
    if (r.flags & WideChars) {
        QString s(end - begin, Qt::Uninitialized);
        std::memcpy(s.data(), chars + 2 * begin, 2 * (end - begin));
        return s;
    }
    return QString::fromLatin1(chars + begin, end - begin);
}

QStringList GridTableModel::cells(const RowData &r) const
{
    QStringList out;
    out.reserve(Cols());
    for (int c = 0; c < Cols(); ++c)
        out.append(cell(r, c));
    return out;
}

template <typename Text> void GridTableModel::encode(RowData &r, const Text *cells, int count) const
{
    qsizetype total = 0;
    bool wide = false;
    for (int c = 0; c < count; ++c) {
        total += cells[c].size();
        if (!wide)
            for (QChar ch : cells[c])
                if (ch.unicode() > 0xFF) {
                    wide = true;
                    break;
                }
    }
    const bool wideOffsets = total > 0xFFFF;
    const int offsetSize = wideOffsets ? 4 : 2;
    const int charSize = wide ? 2 : 1;
    QByteArray data(count * offsetSize + total * charSize, Qt::Uninitialized);
    char *p = data.data();
    char *chars = p + count * offsetSize;
    quint32 end = 0;
    for (int c = 0; c < count; ++c) {
        const Text &s = cells[c];
        if (wide) {
            std::memcpy(chars + 2 * end, s.constData(), 2 * s.size());
        } else {
            const QChar *src = s.constData();
            char *dst = chars + end;
            for (qsizetype i = 0; i < s.size(); ++i)
                dst[i] = static_cast<char>(src[i].unicode());
        }
        end += static_cast<quint32>(s.size());
        putEnd(p, c, end, wideOffsets);
    }
    r.data = std::move(data);
    r.flags = static_cast<quint8>((r.flags & Hidden) | (wide ? WideChars : 0) | (wideOffsets ? WideOffsets : 0));
}

char *GridTableModel::rowSpace(qsizetype size)
{
    constexpr qsizetype blockSize = 1 << 20;
    if (m_blocks.empty() || size > m_blockLength - m_blockUsed) {
        m_blockLength = std::max(blockSize, size);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockLength));
        m_blockUsed = 0;
    }
    char *p = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += size;
    return p;
}

void GridTableModel::SetRows(int n)
{
    const int want = std::max(n, 1) - 1;
    const int have = static_cast<int>(m_rows.size());
    if (want > have) {
        beginInsertRows(QModelIndex(), have, want - 1);
        m_rows.resize(want);
        growShown(size_t(have));
        endInsertRows();
    } else if (want < have) {
        beginRemoveRows(QModelIndex(), want, have - 1);
        m_rows.resize(want);
        m_rows.shrink_to_fit();
        m_shown.resize(size_t(want) + 1); // a tree's first entries never depend on later ones
        if (m_rows.empty())
            releaseBlocks();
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
        for (size_t i = 1; i <= n; ++i) {
            m_shown[i] += (m_rows[i - 1].flags & Hidden) ? 0 : 1;
            const size_t parent = i + (i & (~i + 1));
            if (parent <= n)
                m_shown[parent] += m_shown[i];
        }
        return;
    }
    // A few rows appended (a record added): each entry sums the shown rows it covers.
    for (size_t i = from + 1; i <= n; ++i) {
        const int low = static_cast<int>(i - (i & (~i + 1)));
        m_shown[i] = ((m_rows[i - 1].flags & Hidden) ? 0 : 1) + shownPrefix(static_cast<int>(i) - 1) - shownPrefix(low);
    }
}

void GridTableModel::shownChanged(int row, int delta)
{
    for (size_t i = size_t(row); i < m_shown.size(); i += i & (~i + 1))
        m_shown[i] += delta;
}

int GridTableModel::shownPrefix(int row) const
{
    int sum = 0;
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
    const int before = shownPrefix(std::min(from, n + 1) - 1);
    return before > 0 ? kth(before) : 0;
}

void GridTableModel::releaseBlocks()
{
    m_blocks.clear();
    m_blockLength = m_blockUsed = 0;
}

void GridTableModel::SetCols(int n)
{
    n = std::max(n, 0);
    if (n == Cols())
        return;
    beginResetModel();
    QList<QStringList> loaded;
    for (RowData &r : m_rows)
        if (!r.data.isEmpty()) {
            QStringList texts = cells(r);
            texts.resize(n);
            loaded.append(texts);
        }
    m_header.resize(n);
    m_alignment.resize(n, Qt::AlignLeft | Qt::AlignVCenter);
    qsizetype next = 0;
    for (RowData &r : m_rows)
        if (!r.data.isEmpty()) {
            if (n == 0)
                r.data.clear();
            else
                encode(r, loaded[next].constData(), n);
            ++next;
        }
    releaseBlocks(); // every row now has a buffer of its own
    endResetModel();
}

QString GridTableModel::TextMatrix(int row, int col) const
{
    if (row == 0)
        return col >= 0 && col < Cols() ? m_header[col] : QString();
    const RowData *r = record(row);
    return r ? cell(*r, col) : QString();
}

void GridTableModel::AppendMarkedCells(int row, int count, QString &out) const
{
    using RecordText::appendCell;
    const QChar mark(RecordText::CellMark);
    const RowData *r = row == 0 ? nullptr : record(row);
    const bool stored = r && !r->data.isEmpty();
    const int cols = std::min(count, Cols());
    if (row == 0 || !stored || (r->flags & WideChars) || cols <= 0) {
        for (int c = 0; c < count; ++c) {
            out += mark;
            if (c >= Cols())
                continue;
            if (row == 0)
                appendCell(out, m_header[c]);
            else if (stored)
                appendCell(out, cell(*r, c));
        }
        return;
    }
    // One-byte characters: the whole text is sized once and widened in place.
    quint32 begin = 0, total = 0;
    cellSpan(*r, cols - 1, begin, total);
    const unsigned char *chars = reinterpret_cast<const unsigned char *>(rowChars(*r));
    const char *ends = r->data.constData();
    const bool wideOffsets = r->flags & WideOffsets;
    const qsizetype at = out.size();
    out.reserve(at + count + qsizetype(total)); // exactly: edit lists keep many of these texts
    out.resize(at + count + qsizetype(total));
    QChar *d = out.data() + at;
    begin = 0;
    for (int c = 0; c < count; ++c) {
        *d++ = mark;
        if (c >= cols)
            continue;
        const quint32 end = getEnd(ends, c, wideOffsets);
        for (quint32 i = begin; i < end; ++i)
            *d++ = QChar(chars[i] == RecordText::CellMark ? RecordText::MarkInCell : char16_t(chars[i]));
        begin = end;
    }
}

void GridTableModel::SetTextMatrix(int row, int col, const QString &text)
{
    if (col < 0 || col >= Cols())
        return;
    if (row == 0) {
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
    if (!r || firstCol < 0 || count <= 0 || firstCol + count > n)
        return;
    if (firstCol == 0 && count == n) {
        encode(*r, texts, n);
    } else if (!r->data.isEmpty() && !(r->flags & WideChars) && fitsLatin1(texts, count)) {
        spliceLatin1(*r, firstCol, texts, count);
    } else {
        // The other cells are kept as views of one copy of the row's characters.
        std::vector<QStringView> all(static_cast<size_t>(n));
        QString kept;
        if (!r->data.isEmpty()) {
            quint32 begin = 0, total = 0;
            cellSpan(*r, n - 1, begin, total);
            const char *chars = rowChars(*r);
            if (r->flags & WideChars) {
                kept = QString(qsizetype(total), Qt::Uninitialized);
                std::memcpy(kept.data(), chars, 2 * size_t(total));
            } else {
                kept = QString::fromLatin1(chars, qsizetype(total));
            }
            for (int c = 0; c < n; ++c) {
                quint32 end = 0;
                cellSpan(*r, c, begin, end);
                all[size_t(c)] = QStringView(kept).sliced(begin, end - begin);
            }
        }
        for (int i = 0; i < count; ++i)
            all[size_t(firstCol + i)] = texts[i];
        encode(*r, all.data(), n);
    }
    cellsChanged(row, firstCol, firstCol + count - 1);
}

bool GridTableModel::fitsLatin1(const QString *texts, int count)
{
    for (int i = 0; i < count; ++i)
        for (const QChar ch : texts[i])
            if (ch.unicode() > 0xFF)
                return false;
    return true;
}

void GridTableModel::spliceLatin1(RowData &r, int firstCol, const QString *texts, int count) const
{
    const int n = Cols();
    const int lastCol = firstCol + count - 1;
    quint32 begin = 0, oldFirst = 0, oldLast = 0, total = 0;
    cellSpan(r, firstCol, oldFirst, begin);
    cellSpan(r, lastCol, begin, oldLast);
    cellSpan(r, n - 1, begin, total);
    qsizetype added = 0;
    for (int i = 0; i < count; ++i)
        added += texts[i].size();
    const qsizetype newTotal = qsizetype(total) - qsizetype(oldLast - oldFirst) + added;
    const bool wideOffsets = newTotal > 0xFFFF;
    const int offsetSize = wideOffsets ? 4 : 2;
    QByteArray data(n * offsetSize + newTotal, Qt::Uninitialized);
    char *p = data.data();
    char *chars = p + n * offsetSize;
    const char *old = rowChars(r);
    // The characters: those before the written cells, the new texts, those after.
    std::memcpy(chars, old, oldFirst);
    char *d = chars + oldFirst;
    for (int i = 0; i < count; ++i)
        for (const QChar ch : texts[i])
            *d++ = static_cast<char>(ch.unicode());
    std::memcpy(d, old + oldLast, total - oldLast);
    // The end offsets: shifted by the change in length from the first written cell on.
    const qsizetype shift = added - qsizetype(oldLast - oldFirst);
    quint32 written = oldFirst;
    for (int c = 0; c < n; ++c) {
        quint32 end = 0;
        if (c < firstCol) {
            cellSpan(r, c, begin, end);
        } else if (c <= lastCol) {
            written += static_cast<quint32>(texts[c - firstCol].size());
            end = written;
        } else {
            cellSpan(r, c, begin, end);
            end = static_cast<quint32>(qsizetype(end) + shift);
        }
        putEnd(p, c, end, wideOffsets);
    }
    r.data = std::move(data);
    r.flags = static_cast<quint8>((r.flags & Hidden) | (wideOffsets ? WideOffsets : 0));
}

void GridTableModel::cellsChanged(int row, int firstCol, int lastCol)
{
    if (m_heldChanges == 0) {
        emit dataChanged(index(row - 1, firstCol), index(row - 1, lastCol), {Qt::DisplayRole});
        return;
    }
    m_heldFirstRow = std::min(m_heldFirstRow, row);
    m_heldLastRow = std::max(m_heldLastRow, row);
    m_heldFirstCol = std::min(m_heldFirstCol, firstCol);
    m_heldLastCol = std::max(m_heldLastCol, lastCol);
}

void GridTableModel::HoldChanges() { ++m_heldChanges; }

void GridTableModel::ReleaseChanges()
{
    if (m_heldChanges == 0 || --m_heldChanges > 0 || m_heldFirstRow > m_heldLastRow)
        return;
    const QModelIndex from = index(m_heldFirstRow - 1, m_heldFirstCol);
    const QModelIndex to = index(std::min(m_heldLastRow, Rows() - 1) - 1, std::min(m_heldLastCol, Cols() - 1));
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
    if (count < n && !r->data.isEmpty()) {
        std::vector<QString> texts(count);
        for (int c = 0; c < count; ++c) {
            const quint32 begin = c > 0 ? ends[c - 1] : 0;
            texts[c] = QString::fromLatin1(chars + begin, ends[c] - begin);
        }
        SetRowCells(row, 0, texts.data(), count);
        return;
    }
    const quint32 total = ends[count - 1];
    const bool wideOffsets = total > 0xFFFF;
    const int offsetSize = wideOffsets ? 4 : 2;
    const qsizetype size = n * offsetSize + qsizetype(total);
    char *p = rowSpace(size);
    for (int c = 0; c < n; ++c) {
        const quint32 end = ends[std::min(c, count - 1)];
        putEnd(p, c, end, wideOffsets);
    }
    std::memcpy(p + n * offsetSize, chars, total);
    r->data = QByteArray::fromRawData(p, size);
    r->flags = static_cast<quint8>((r->flags & Hidden) | (wideOffsets ? WideOffsets : 0));
    cellsChanged(row, 0, count - 1);
}

bool GridTableModel::RowLoaded(int row) const
{
    const RowData *r = record(row);
    return r && !r->data.isEmpty();
}

bool GridTableModel::RowHidden(int row) const
{
    const RowData *r = record(row);
    return r && (r->flags & Hidden);
}

void GridTableModel::SetRowHidden(int row, bool hidden)
{
    RowData *r = record(row);
    if (!r || bool(r->flags & Hidden) == hidden)
        return;
    r->flags = static_cast<quint8>(hidden ? (r->flags | Hidden) : (r->flags & ~Hidden));
    shownChanged(row, hidden ? -1 : 1);
    emit rowHiddenChanged(row, hidden);
}

void GridTableModel::SetRowsHidden(const QList<int> &rows, bool hidden)
{
    QList<int> changed;
    changed.reserve(rows.size());
    for (const int row : rows) {
        RowData *r = record(row);
        if (!r || bool(r->flags & Hidden) == hidden)
            continue;
        r->flags = static_cast<quint8>(hidden ? (r->flags | Hidden) : (r->flags & ~Hidden));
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
        if (m_rows[i].flags & Hidden)
            out.append(static_cast<int>(i) + 1);
    return out;
}

void GridTableModel::SetColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_alignment[col] = alignment;
    if (!m_rows.empty())
        emit dataChanged(index(0, col), index(Rows() - 2, col), {Qt::TextAlignmentRole});
}

Qt::Alignment GridTableModel::ColumnAlignment(int col) const
{
    return col >= 0 && col < Cols() ? m_alignment[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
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
    return section + 1;
}
