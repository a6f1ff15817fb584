#pragma once
#include <QList>
#include <algorithm>
#include <QStringView>

// A record as the edit list and the edit log keep it: each cell of the row after the character
// 11 ("\v"), in column order, so that cell c is part c + 1 of the split text.
namespace RecordText {

inline constexpr char16_t CellMark = 11;

// A cell's own mark characters (a data file may hold the byte 11 in a field) stand in a record
// text as blanks, so that the text always splits into its cells.
inline constexpr char16_t MarkInCell = u' ';

// Appends a cell to a record text (after its mark, which the caller appends).
inline void appendCell(QString &text, QStringView cell)
{
    const qsizetype at = text.size();
    text += cell;
    std::replace(text.begin() + at, text.end(), QChar(CellMark), QChar(MarkInCell));
}

// A cell as a record text holds it.
inline QString asCell(QString cell)
{
    cell.replace(QChar(CellMark), QChar(MarkInCell));
    return cell;
}

// The text cut at every cell mark: part 0 is what stands before the first mark (nothing).
inline QList<QStringView> split(QStringView text) { return text.split(QChar(CellMark)); }

// The cells of a record text one after another, as split would give parts 1, 2, ..., without a
// list: each call of next() gives the next cell, and an empty one past the last.
class Cells {
public:
    explicit Cells(QStringView text)
    {
        const qsizetype first = markAt(text);
        m_done = first < 0;
        if (!m_done)
            m_rest = text.sliced(first + 1);
    }
    QStringView next()
    {
        if (m_done)
            return {};
        const qsizetype mark = markAt(m_rest);
        if (mark < 0) {
            m_done = true;
            return m_rest;
        }
        const QStringView cell = m_rest.first(mark);
        m_rest = m_rest.sliced(mark + 1);
        return cell;
    }

private:
    // Cells are short: a plain scan beats a general search.
    static qsizetype markAt(QStringView text)
    {
        const char16_t *begin = text.utf16();
        const char16_t *end = begin + text.size();
        const char16_t *at = std::find(begin, end, CellMark);
        return at == end ? -1 : at - begin;
    }

    QStringView m_rest;
    bool m_done = true;
};

} // namespace RecordText
