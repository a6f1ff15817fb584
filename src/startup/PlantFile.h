#pragma once
#include "grid/ColumnTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// One data file of a plant with its record layout, described column by column and written in
// the program's own formats: the layout file as lines the column table reads, every record as
// two bytes (CR LF) and the fields, each field written by the grid's own conversion of a cell
// back to the file. Layout and data therefore always agree.
//
// Columns that are not described are text columns of the default width. Fields are placed one
// after the other in column order from position 1; they must fit the record data (the record
// length less the two leading bytes).
class PlantFile {
public:
    PlantFile(const QString &datFile, const QString &layoutFile, int recordLength, int columns,
              const QString &namePrefix, int defaultWidth = 4);

    // Describe column `column` (0-based). `key` marks a key field of the layout.
    PlantFile &text(int column, const QString &name, int width, bool key = false);
    PlantFile &whole(int column, const QString &name, int width);
    PlantFile &date(int column, const QString &name);
    // Unnamed whole-number columns.
    PlantFile &wholes(std::initializer_list<int> columns, int width);

    // A record: the cells as the grid shows them ("" for an empty field, dates as MM/DD/YY).
    QStringList blankRow() const { return QStringList(m_columns.size()); }
    void addRow(const QStringList &cells);
    // A record of the given cells on top of a blank row.
    void addRow(std::initializer_list<std::pair<int, QString>> cells);

    const QString &datFile() const { return m_datFile; }
    const QString &layoutFile() const { return m_layoutFile; }
    int recordLength() const { return m_recordLength; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The control file has no header; every other data file has 128 bytes of it.
    bool hasHeader() const;
    // Bytes of record data the fields take.
    int dataWidth() const;

    QByteArray layoutBytes() const;
    QByteArray dataBytes() const;
    // Writes both files into `folder`; false (with the reason) when the fields do not fit or a
    // file cannot be written.
    bool write(const QString &folder, QString *error = nullptr) const;

private:
    enum class Kind { Text, Whole, Date };
    struct Column {
        QString name;
        Kind kind = Kind::Text;
        int width = 0;
        bool key = false;
    };
    PlantFile &describe(int column, const QString &name, Kind kind, int width, bool key);
    QString layoutLine(int column, int start) const;
    // The column table as the grid reads it from layoutBytes().
    ColumnTable table() const;

    QString m_datFile;
    QString m_layoutFile;
    int m_recordLength;
    QList<Column> m_columns;
    QList<QStringList> m_rows;
};
