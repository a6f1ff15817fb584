/*
 * Turns a description of columns and rows of cell text into a layout file and a fixed-length data
 * file that belong together. The describing calls set each column's name, kind and width, addRow
 * collects the records, and write renders both files. Data fields are not placed from the column
 * list directly: the layout text is built first and read back through the column table, and the
 * positions found there place the cells. Columns therefore have to be described before anything is
 * rendered.
 */
#include "startup/PlantFile.h"

#include "grid/FieldConversion.h"
#include "grid/LayoutError.h"
#include "platform/Cp1252.h"
#include "platform/core/WholeFile.h"

#include <QDir>

namespace {
constexpr int headerLength = 128;
// Counted in the record length, so a record of 128 leaves 126 bytes for fields.
constexpr int leadingBytes = 2;

QString rightAligned(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')); }
} // namespace

PlantFile::PlantFile(const QString &datFile, const QString &layoutFile, int recordLength, int columns,
                     const QString &namePrefix, int defaultWidth)
    : m_datFile(datFile), m_layoutFile(layoutFile), m_recordLength(recordLength)
{
    m_columns.resize(columns);
    // Names count from 1 and indexes from 0: with the prefix "T ", column 0 becomes "T FIELD 1".
    for (int c = 0; c < columns; ++c)
        m_columns[c] = Column{namePrefix + QStringLiteral("FIELD ") + QString::number(c + 1), Kind::Text, defaultWidth};
}

PlantFile &PlantFile::describe(int column, const QString &name, Kind kind, int width, bool key)
{
    // The column must lie within the count given to the constructor, as the list is indexed
    // directly.
    Column &c = m_columns[column];
    // An empty name keeps the generated one; wholes relies on this.
    if (!name.isEmpty())
        c.name = name;
    c.kind = kind;
    // A date takes 6 bytes in the record whatever width is passed.
    c.width = kind == Kind::Date ? 6 : width;
    c.key = key;
    return *this;
}

PlantFile &PlantFile::text(int column, const QString &name, int width, bool key)
{
    return describe(column, name, Kind::Text, width, key);
}

PlantFile &PlantFile::whole(int column, const QString &name, int width)
{
    return describe(column, name, Kind::Whole, width, false);
}

PlantFile &PlantFile::date(int column, const QString &name) { return describe(column, name, Kind::Date, 6, false); }

PlantFile &PlantFile::wholes(std::initializer_list<int> columns, int width)
{
    for (int c : columns)
        describe(c, QString(), Kind::Whole, width, false);
    return *this;
}

void PlantFile::addRow(const QStringList &cells)
{
    QStringList row = cells;
    // Short rows are padded with empty cells and surplus cells are dropped, so dataBytes finds a
    // cell for each column.
    row.resize(m_columns.size());
    m_rows.append(row);
}

void PlantFile::addRow(std::initializer_list<std::pair<int, QString>> cells)
{
    QStringList row = blankRow();
    // When a column is given twice, the later cell replaces the earlier one.
    for (const auto &[column, text] : cells)
        row[column] = text;
    m_rows.append(row);
}

bool PlantFile::hasHeader() const { return m_datFile.compare(QLatin1String("stfcf.dat"), Qt::CaseInsensitive) != 0; }

int PlantFile::dataWidth() const
{
    int width = 0;
    for (const Column &c : m_columns)
        width += c.width;
    return width;
}

// Field number, name, numeric flag, key mark, the column marker "Y", start, length, display
// size and type code, each in the character columns the layout reader takes them from.
QString PlantFile::layoutLine(int column, int start) const
{
    const Column &c = m_columns[column];
    // The 99 blanks fix the position of the type code, which is appended behind them at index 99.
    QString line(99, QLatin1Char(' '));
    line.replace(0, 4, rightAligned(column + 1, 4));
    // Cut to 30 characters so that a long name cannot run into the numeric flag at index 34.
    line.replace(4, 30, c.name.left(30).leftJustified(30, QLatin1Char(' ')));
    if (c.kind == Kind::Whole)
        line[34] = QLatin1Char('9');
    if (c.key)
        line[78] = QLatin1Char('K');
    line[79] = QLatin1Char('Y');
    line.replace(80, 6, rightAligned(start, 6));
    line.replace(86, 4, rightAligned(c.width, 4));
    // A date shows as MM/DD/YY, so its 6 stored bytes need 8 characters on screen; other columns
    // show at least 3, so a width of 1 gives 3.
    line.replace(95, 4, rightAligned(c.kind == Kind::Date ? 8 : qMax(c.width, 3), 4));
    switch (c.kind) {
    case Kind::Date: line += QStringLiteral("DATE"); break;
    case Kind::Whole: line += QStringLiteral("RJ"); break;
    case Kind::Text: line += QStringLiteral("LJ"); break;
    }
    return line;
}

QByteArray PlantFile::layoutBytes() const
{
    QString text = QStringLiteral("* %1  record layout of %2, record length %3\r\n")
                       .arg(m_layoutFile, m_datFile)
                       .arg(m_recordLength);
    // A heading over the character columns; a line without "Y" in column 80 is no field.
    QString heading(99, QLatin1Char(' '));
    heading.replace(0, 4, QStringLiteral("*  #"));
    heading.replace(4, 10, QStringLiteral("FIELD NAME"));
    heading[34] = QLatin1Char('9');
    heading.replace(77, 3, QStringLiteral("VK*"));
    heading.replace(80, 10, QStringLiteral(" START LEN"));
    heading.replace(95, 4, QStringLiteral("SIZE"));
    text += heading + QStringLiteral("TYPE\r\n");
    // Starts count from 1 and grow by the widths: widths 4, 6 and 4 give starts 1, 5 and 11.
    int start = 1;
    for (int c = 0; c < m_columns.size(); ++c) {
        text += layoutLine(c, start) + QStringLiteral("\r\n");
        start += m_columns[c].width;
    }
    return Cp1252::encode(text);
}

ColumnTable PlantFile::table() const
{
    ColumnTable table;
    for (const QByteArray &line : Cp1252::splitLines(layoutBytes()))
        table.AnalyzeLayout(Cp1252::decode(line), m_recordLength);
    return table;
}

QByteArray PlantFile::dataBytes() const
{
    const ColumnTable columns = table();
    const int dataLength = m_recordLength - leadingBytes;
    QByteArray bytes;
    bytes.reserve((hasHeader() ? headerLength : 0) + m_rows.size() * m_recordLength);
    if (hasHeader())
        bytes += Cp1252::encode(QStringLiteral("%1 RECORD LENGTH %2 RECORDS %3")
                                    .arg(m_datFile.toUpper())
                                    .arg(m_recordLength)
                                    .arg(m_rows.size())
                                    .leftJustified(headerLength, QLatin1Char(' ')));
    for (const QStringList &row : m_rows) {
        QString record(dataLength, QLatin1Char(' '));
        for (int c = 0; c < columns.ColumnCount(); ++c) {
            // Start counts from 1 and string positions from 0. A cell that converts to no value
            // becomes blanks of the field's length, which keeps the following fields in place.
            const FieldLayout &field = columns.column(c);
            // The sample plant's values all fit their fields.
            record.replace(field.Start - 1, field.Length,
                           FieldConversion::FileOutputValue(field, row.at(c)).value_or(QString(field.Length, u' ')));
        }
        // The line break comes before the record, so the file ends with the last field and not
        // with CR LF.
        bytes += "\r\n";
        bytes += Cp1252::encode(record);
    }
    return bytes;
}

bool PlantFile::write(const QString &folder, QString *error) const
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (dataWidth() > m_recordLength - leadingBytes)
        return fail(QStringLiteral("%1: the fields take %2 bytes, more than the %3 bytes of record data")
                        .arg(m_datFile)
                        .arg(dataWidth())
                        .arg(m_recordLength - leadingBytes));
    // Both contents are built before the first file is written, so a LayoutError from reading the
    // layout back leaves the folder untouched.
    try {
        const std::pair<QString, QByteArray> files[] = {{m_layoutFile, layoutBytes()}, {m_datFile, dataBytes()}};
        for (const auto &[name, bytes] : files) {
            const QString path = QDir(folder).filePath(name);
            QString why;
            if (!WholeFile::write(path, bytes, why))
                return fail(QStringLiteral("%1: %2").arg(path, why));
        }
    } catch (const LayoutError &e) {
        return fail(QStringLiteral("%1: %2").arg(m_layoutFile, e.description));
    }
    return true;
}
