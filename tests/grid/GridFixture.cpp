/*
 * Builds fixed-column test input as bytes: layout lines start blank and are overwritten field by
 * field at 1-based columns, while data records are padded or cut to one length.
 */
#include "GridFixture.h"

#include "grid/core/CReplacement.h"

namespace {
void put(QByteArray &line, int column, const QByteArray &text)
{
    if (line.size() < column - 1 + text.size())
        line.append(QByteArray(column - 1 + text.size() - line.size(), ' '));
    line.replace(column - 1, text.size(), text);
}

// Digits beyond width are kept, so a wider value runs into the next column.
QByteArray rightAligned(int value, int width) { return QByteArray::number(value).rightJustified(width, ' '); }
} // namespace

QByteArray rlfLine(const RlfField &f)
{
    // With 99 blanks in place, the type appended last starts at column 100.
    QByteArray line(99, ' ');
    put(line, 1, rightAligned(f.number, 4));
    put(line, 5, f.name.toLatin1().leftJustified(30, ' ', true));
    put(line, 35, f.numeric ? "9" : " ");
    put(line, 78, QByteArray(1, f.viewOnly.toLatin1()));
    put(line, 79, QByteArray(1, f.key.toLatin1()));
    put(line, 80, QByteArray(1, f.marker.toLatin1()));
    put(line, 81, rightAligned(f.start, 6));
    put(line, 87, rightAligned(f.length, 4));
    put(line, 96, rightAligned(f.displaySize, 4));
    return line + f.type.toLatin1();
}

QByteArray rlfFile(const QList<RlfField> &fields)
{
    QByteArray out = "* record layout\r\n";
    for (const RlfField &f : fields)
        out += rlfLine(f) + "\r\n";
    return out;
}

QByteArray recordData(int length, const QList<QPair<int, QByteArray>> &fields)
{
    QByteArray data(length, ' ');
    for (const auto &[start, text] : fields)
        data.replace(start - 1, text.size(), text);
    // A text running past the end lengthens data, so the surplus is cut.
    return data.left(length);
}

QByteArray datBytes(const QList<QByteArray> &records, int recLen, bool withHeader)
{
    QByteArray out = withHeader ? QByteArray(128, 'H') : QByteArray();
    out.reserve(out.size() + records.size() * recLen);
    // CR LF counts towards recLen: with 10, each record keeps 8 data bytes, and record n, from 0,
    // starts n * 10 bytes after any header.
    for (const QByteArray &r : records)
        out += "\r\n" + r.leftJustified(recLen - 2, ' ', true);
    return out;
}

std::shared_ptr<CReplacement> replacement(int col, const QString &text)
{
    auto r = std::make_shared<CReplacement>();
    r->Field = static_cast<qint16>(col);
    r->RepText = text;
    return r;
}
