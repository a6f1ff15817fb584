#pragma once
// The baseline the grid benchmarks measure against: a data file read at once and the fields of
// each record converted once, with the grid's own conversion, into a plain vector of texts.
#include "grid/ColumnTable.h"
#include "grid/FieldConversion.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

// The display texts of columns 0 to columns - 1 of every record (every column when columns is
// negative), appended to `cells`.
inline void ConvertFields(const QString &datFile, const ColumnTable &table, int recordLength, int header, int columns,
                          std::vector<QString> &cells)
{
    QFile f(datFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const int count = columns < 0 ? table.ColumnCount() : std::min(columns, table.ColumnCount());
    for (qint64 at = header + 2; at + recordLength - 2 <= bytes.size(); at += recordLength) {
        const QString record = Cp1252::decode(QByteArrayView(bytes).sliced(at, recordLength - 2));
        for (int c = 0; c < count; ++c) {
            const FieldLayout &field = table.column(c);
            cells.push_back(
                FieldConversion::GetDisplayFromFile(field, QStringView(record).mid(field.Start - 1, field.Length))
                    .value_or(QString()));
        }
    }
}
