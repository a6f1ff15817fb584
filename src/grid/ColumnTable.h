#pragma once
#include "grid/FieldLayout.h"

#include <QHash>
#include <QList>
#include <QString>

// The column table of a data grid: one FieldLayout per accepted line of the record layout
// file, indexed by grid column from 0. A column index outside the table reads as an empty
// column (0, false or "") instead of failing.
class ColumnTable {
public:
    // Reads the whole layout file (looked up ignoring case) against the record size. Errors 1001 and 1002 are reported
    // and skip their line; any other error is reported and ends the program (ProgramEnd). False
    // when the table could not be built (only seen when ending the program returns, in tests).
    bool ReadLayoutFile(const QString &layoutFile, int32_t recLen);
    // Parses one line; true when it defines a column (appended). Throws LayoutError.
    bool AnalyzeLayout(const QString &colStr, int32_t FieldLimit);
    void clear();

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const FieldLayout &column(int col) const;

    int32_t ReadStart(int col) const { return column(col).Start; }
    int32_t ReadLength(int col) const { return column(col).Length; }
    bool ColIsNumeric(int col) const { return column(col).IsNumeric; }
    bool IsDate(int col) const { return column(col).DateColumn; }
    int32_t ColFieldNumber(int col) const { return column(col).FieldNumber; }
    int ColNumberFromField(const QString &Field) const;
    bool IsKeyField(int col) const { return column(col).IsKey; }
    QString ColName(int col) const { return column(col).Name; }
    bool ColIsViewOnly(int col) const { return column(col).ViewOnly; }
    int ColDisplaySize(int col) const { return column(col).DisplaySize; }
    int32_t GetLastCol() const { return ColumnCount() - 1; }
    QString GetFormat(int col) const { return column(col).FormatString; }

    // Characters FromIndx..ToIndx (1-based, inclusive); fewer when the text is shorter.
    static QString Slice(const QString &Strng, int FromIndx, int ToIndx);

private:
    QList<FieldLayout> m_columns;
    QHash<int, int> m_fieldColumns; // field number -> column; the first line wins
};
