#pragma once
#include <algorithm>
#include <QString>
#include <QStringView>

// A row as the edit log keeps it: each cell of the row after the character 11 ("\v"), in column
// order, so that cell c is part c + 1 of the split text.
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

} // namespace RecordText
