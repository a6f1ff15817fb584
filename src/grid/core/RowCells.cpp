/*
 * Packs a row's cells into one buffer and reads them back by column. A new row is sized by
 * allocate, which must know the cell count and both widths first, because the place of the
 * characters follows from them. Its ends and characters are then filled in, and from there on it
 * is only read. Readers turn a column into a character range with begin and end. Rows placed
 * through a Block share its current buffer, and the reference count keeps that buffer until the
 * last holder goes.
 */
#include "grid/core/RowCells.h"

#include "grid/core/RecordText.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
constexpr qsizetype blockSize = 1 << 20;
}

// The ends count characters, not bytes, so 65535 characters still fit two-byte ends and 65536 need
// four. Three cells with 10 Latin-1 characters take 3 * 2 + 10 = 16 bytes. The room is
// uninitialized: the caller must write every end and character.
RowCells RowCells::allocate(int count, qsizetype chars, bool wideChars, Block *room)
{
    RowCells row;
    // A count of zero or less still gets a buffer, so the row has no cells but is not null.
    row.m_count = static_cast<quint32>(std::max(count, 0));
    row.m_wideChars = wideChars;
    row.m_wideOffsets = chars > 0xFFFF;
    const qsizetype size = qsizetype(row.m_count) * (row.m_wideOffsets ? 4 : 2) + chars * (wideChars ? 2 : 1);
    if (room)
        std::tie(row.m_buffer, row.m_at) = room->take(size);
    else
        row.m_buffer = Buffer(size);
    return row;
}

RowCells::Buffer::Buffer(qsizetype size) : m_header(static_cast<Header *>(::operator new(sizeof(Header) + size_t(size))))
{
    // This first reference belongs to the object under construction; copies add theirs, and a move
    // hands it over.
    m_header->refs = 1;
}

RowCells::Buffer::~Buffer()
{
    if (m_header && --m_header->refs == 0)
        ::operator delete(m_header);
}

// When the rest of the buffer is too small it is left unused and a new buffer begins; the old one
// lives on through its rows.
std::pair<RowCells::Buffer, quint32> RowCells::Block::take(qsizetype size)
{
    if (!m_buffer || size > m_length - m_used) {
        m_length = std::max(blockSize, size);
        m_buffer = Buffer(m_length);
        m_used = 0;
    }
    const auto at = static_cast<quint32>(m_used);
    // A size of 7 taken at 0 moves m_used to 8. The limit matters when the padding byte would pass
    // the end of the buffer.
    m_used = std::min(m_length, m_used + size + (size & 1)); // every row starts 2-aligned
    return {m_buffer, at};
}

RowCells RowCells::Block::place(const char *chars, const quint32 *ends, int given, int count)
{
    const quint32 total = given > 0 ? ends[given - 1] : 0;
    RowCells row = allocate(count, total, false, this);
    // Cells past the given ones repeat the last end and so are empty: ends 3, 5 for four cells
    // become 3, 5, 5, 5.
    for (int c = 0; c < count; ++c)
        row.putEnd(c, ends[std::min(c, given - 1)]);
    copyBytes(row.writableChars(), chars, total);
    return row;
}

void RowCells::Block::release()
{
    m_buffer = Buffer();
    m_length = m_used = 0;
}

// Copied with memcpy because a row is only 2-aligned, so a four-byte end may lie at an address
// that is not a multiple of 4.
quint32 RowCells::end(int col) const
{
    if (m_wideOffsets) {
        quint32 e = 0;
        std::memcpy(&e, offsets() + 4 * qsizetype(col), 4);
        return e;
    }
    quint16 e = 0;
    std::memcpy(&e, offsets() + 2 * qsizetype(col), 2);
    return e;
}

void RowCells::putEnd(int col, quint32 end)
{
    if (m_wideOffsets) {
        std::memcpy(writableOffsets() + 4 * qsizetype(col), &end, 4);
    } else {
        // Loses nothing: allocate chooses two-byte ends only when the row's total fits them.
        const quint16 e = static_cast<quint16>(end);
        std::memcpy(writableOffsets() + 2 * qsizetype(col), &e, 2);
    }
}

QChar RowCells::charAt(quint32 i) const
{
    if (m_wideChars) {
        char16_t ch = 0;
        std::memcpy(&ch, chars() + 2 * qsizetype(i), 2);
        return QChar(ch);
    }
    // Through unsigned char, so that byte 0xE9 becomes U+00E9 and is not sign-extended.
    return QChar(char16_t(static_cast<unsigned char>(chars()[i])));
}

bool RowCells::fitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() <= 0xFF; });
}

QString RowCells::cell(int col) const
{
    if (isNull() || col < 0 || col >= count())
        return QString();
    const quint32 from = begin(col), to = end(col);
    if (m_wideChars) {
        QString s(qsizetype(to - from), Qt::Uninitialized);
        copyBytes(s.data(), chars() + 2 * qsizetype(from), 2 * size_t(to - from));
        return s;
    }
    return QString::fromLatin1(chars() + from, qsizetype(to - from));
}

bool RowCells::cellEquals(int col, QStringView text) const
{
    if (isNull() || col < 0 || col >= count())
        return text.isEmpty();
    const quint32 from = begin(col), to = end(col);
    if (qsizetype(to - from) != text.size())
        return false;
    // Also keeps the null data of an empty text away from memcmp.
    if (text.isEmpty())
        return true;
    if (m_wideChars)
        return std::memcmp(chars() + 2 * qsizetype(from), text.utf16(), 2 * size_t(text.size())) == 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(chars()) + from;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() != p[i])
            return false;
    return true;
}

// A missing cell equals an empty one, so rows of different lengths can be compared column by
// column.
bool RowCells::cellEquals(int col, const RowCells &other) const
{
    const bool here = !isNull() && col >= 0 && col < count();
    const bool there = !other.isNull() && col >= 0 && col < other.count();
    if (!there)
        return !here || begin(col) == end(col);
    if (!here)
        return other.begin(col) == other.end(col);
    const quint32 from = begin(col), to = end(col);
    const quint32 otherFrom = other.begin(col);
    if (to - from != other.end(col) - otherFrom)
        return false;
    if (m_wideChars == other.m_wideChars)
        return std::memcmp(chars() + (m_wideChars ? 2 : 1) * qsizetype(from),
                           other.chars() + (m_wideChars ? 2 : 1) * qsizetype(otherFrom),
                           (m_wideChars ? 2 : 1) * size_t(to - from)) == 0;
    // One character beyond Latin-1 makes its whole row two-byte, so equal cells can be stored in
    // different widths.
    for (quint32 i = 0; i < to - from; ++i)
        if (charAt(from + i) != other.charAt(otherFrom + i))
            return false;
    return true;
}

bool RowCells::operator==(const RowCells &other) const
{
    if (isNull() || other.isNull())
        return isNull() == other.isNull();
    // The count is needed too: a row without cells takes no room, so the next row in the block
    // starts at the same place.
    if (m_buffer == other.m_buffer && m_at == other.m_at && m_count == other.m_count)
        return true; // one buffer
    if (m_count != other.m_count)
        return false;
    for (int c = 0; c < count(); ++c)
        if (!cellEquals(c, other))
            return false;
    return true;
}

void RowCells::appendRecordText(QString &out, int cells) const
{
    const int have = isNull() ? 0 : std::min(cells, count());
    const quint32 total = have > 0 ? end(have - 1) : 0;
    const qsizetype at = out.size();
    // One mark per requested cell plus the characters: "ab", "c" as three cells takes 3 + 3 = 6,
    // the last cell being its mark alone.
    out.resize(at + std::max(cells, 0) + qsizetype(total)); // exactly: many of these texts are kept
    char16_t *d = reinterpret_cast<char16_t *>(out.data()) + at;
    const auto copy = [&](const auto *chars) {
        quint32 from = 0;
        for (int c = 0; c < cells; ++c) {
            *d++ = RecordText::CellMark;
            if (c >= have)
                continue;
            const quint32 to = end(c);
            for (quint32 i = from; i < to; ++i) {
                const char16_t ch = chars[i];
                *d++ = ch == RecordText::CellMark ? RecordText::MarkInCell : ch;
            }
            from = to;
        }
    };
    if (m_wideChars) {
        copy(reinterpret_cast<const char16_t *>(chars())); // each row starts 2-aligned, its offsets too
    } else {
        copy(reinterpret_cast<const unsigned char *>(chars()));
    }
}

QString RowCells::text() const
{
    QString out;
    appendRecordText(out, count());
    return out;
}

RowCells RowCells::withCells(int firstCol, const QString *texts, int n, Block *room) const
{
    const int cols = count();
    firstCol = std::clamp(firstCol, 0, cols);
    // Cut at the row's end: five texts from column 3 of a four-cell row write one cell.
    n = std::clamp(n, 0, cols - firstCol);
    if (isNull() || n == 0)
        return *this;
    const int lastCol = firstCol + n - 1;
    bool wide = m_wideChars;
    qsizetype added = 0;
    for (int i = 0; i < n; ++i) {
        added += texts[i].size();
        // A two-byte row stays so even if its last wide character is replaced, so copyOld may have
        // to widen but never to narrow.
        wide = wide || !fitsLatin1(texts[i]);
    }
    const quint32 oldFirst = begin(firstCol), oldLast = end(lastCol), total = totalChars();
    RowCells row = allocate(cols, qsizetype(total) - qsizetype(oldLast - oldFirst) + added, wide, room);
    // The characters before the written cells, the new texts, those after; the ends shifted by
    // the change in length from the first written cell on.
    char *d = row.writableChars();
    const auto copyOld = [&](quint32 from, quint32 to) {
        if (m_wideChars == wide) {
            const int charSize = wide ? 2 : 1;
            copyBytes(d, chars() + charSize * qsizetype(from), charSize * size_t(to - from));
            d += charSize * qsizetype(to - from);
            return;
        }
        for (quint32 i = from; i < to; ++i, d += 2) { // Latin-1 widened
            const char16_t ch = charAt(i).unicode();
            std::memcpy(d, &ch, 2);
        }
    };
    copyOld(0, oldFirst);
    for (int i = 0; i < n; ++i) {
        const QString &s = texts[i];
        if (wide) {
            copyBytes(d, s.utf16(), 2 * size_t(s.size()));
            d += 2 * s.size();
        } else {
            for (const QChar ch : s)
                *d++ = static_cast<char>(ch.unicode());
        }
    }
    copyOld(oldLast, total);
    // With "ab", "c", "def" (ends 2, 3, 6), writing "wxyz" to column 1 gives a shift of 4 - 1 = 3
    // and ends 2, 6, 9. It is signed because the new texts may be shorter.
    const qsizetype shift = added - qsizetype(oldLast - oldFirst);
    quint32 written = oldFirst;
    for (int c = 0; c < cols; ++c) {
        if (c < firstCol) {
            row.putEnd(c, end(c));
        } else if (c <= lastCol) {
            written += static_cast<quint32>(texts[c - firstCol].size());
            row.putEnd(c, written);
        } else {
            row.putEnd(c, static_cast<quint32>(qsizetype(end(c)) + shift));
        }
    }
    return row;
}

// Rebuilt through fromCells, so the character width is chosen afresh from the kept cells. A null
// row becomes a row of empty cells, no longer null.
RowCells RowCells::resized(int cellCount) const
{
    std::vector<QString> cells(size_t(std::max(cellCount, 0)));
    for (int c = 0; c < cellCount && c < count(); ++c)
        cells[size_t(c)] = cell(c);
    return fromCells(cells.data(), cellCount);
}
