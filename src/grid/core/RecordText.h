#pragma once
#include <QList>
#include <QStringView>

// A record as the edit list and the edit log keep it: each cell of the row after the character
// 11 ("\v"), in column order, so that cell c is part c + 1 of the split text.
namespace RecordText {

inline constexpr char16_t CellMark = 11;

// The text cut at every cell mark: part 0 is what stands before the first mark (nothing).
inline QList<QStringView> split(QStringView text) { return text.split(QChar(CellMark)); }

} // namespace RecordText
