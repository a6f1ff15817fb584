// Field texts read straight from the data file, whatever the grid shows.
#include "grid/TickGridForm.h"

#include "grid/FieldConversion.h"
#include "platform/Cp1252.h"

QString TickGridForm::fieldText(int col, QStringView stored) const
{
    // A number too large to show keeps its stored text: the file is read here to log and
    // compare edits, which must not fail the grid.
    if (auto text = FieldConversion::GetDisplayFromFile(m_columns.column(col), stored))
        return *text;
    return stored.trimmed().toString();
}

QString TickGridForm::recordFieldText(int col, QStringView record) const
{
    return fieldText(col, record.mid(ReadStart(col) - 1, std::max<int>(0, ReadLength(col))));
}

QString TickGridForm::FileText(qint32 Row, int Col) const
{
    const qint32 length = std::max<qint32>(0, ReadLength(Col));
    QByteArray bytes(length, ' ');
    if (Row >= 1 && Row <= FileRows())
        readBytes(qint64(Row - 1) * RecLen + BeginReadFile + ReadStart(Col) - 1, bytes.data(), length);
    return fieldText(Col, Cp1252::decode(bytes));
}
