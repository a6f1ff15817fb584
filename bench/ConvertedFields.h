#pragma once
// The baselines the grid benchmarks measure against: a data file read at once and the fields of
// each record converted once, with the grid's own conversion, into a plain vector of texts, or,
// the floor of a load, into compact storage (one buffer of characters and the end of each cell).
#include "grid/ColumnTable.h"
#include "grid/FieldConversion.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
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

struct CompactCells {
    QByteArray chars;
    std::vector<quint32> ends; // one per cell: where its characters end in `chars`
};

// The display texts of every column of every record, appended to `cells` in compact storage.
inline void ConvertFieldsCompact(const QString &datFile, const ColumnTable &table, int recordLength, int header,
                                 CompactCells &cells)
{
    QFile f(datFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const int count = table.ColumnCount();
    cells.chars.resize(bytes.size());
    qsizetype used = 0;
    for (qint64 at = header + 2; at + recordLength - 2 <= bytes.size(); at += recordLength) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at, recordLength - 2);
        for (int c = 0; c < count; ++c) {
            const FieldLayout &field = table.column(c);
            const qsizetype start = std::min<qsizetype>(field.Start - 1, record.size());
            const QByteArrayView stored = record.sliced(start, std::clamp<qsizetype>(field.Length, 0, record.size() - start));
            const qsizetype room = used + std::max<qsizetype>(stored.size(), FieldConversion::maxNumberChars);
            if (cells.chars.size() < room)
                cells.chars.resize(2 * room);
            int n = FieldConversion::DisplayChars(field, stored, cells.chars.data() + used);
            if (n < 0) {
                const QByteArray text =
                    FieldConversion::GetDisplayFromFile(field, Cp1252::decode(stored)).value_or(QString()).toLatin1();
                if (cells.chars.size() < used + text.size())
                    cells.chars.resize(2 * (used + text.size()));
                std::memcpy(cells.chars.data() + used, text.constData(), text.size());
                n = static_cast<int>(text.size());
            }
            used += n;
            cells.ends.push_back(static_cast<quint32>(used));
        }
    }
    cells.chars.resize(used);
}
