/*
 * Turns an edit log's text into entries and builds the line of a new entry. Parse cuts a line at
 * "|" before it takes the escapes off, and EntryLine puts them on before it joins the fields, so a
 * "|" inside a value does not split the line. The row counts come from the parsed entries and the
 * header's count.
 */
#include "tools/core/EditLogText.h"

#include "tools/core/HelpText.h"

#include <algorithm>

namespace {
const QChar valueMark(11);
const QChar escape(27);

// The character each escaped one is written as, after the escape.
constexpr struct {
    char16_t value;
    char16_t written;
} escapes[] = {{27, u'e'}, {u'|', u'p'}, {u'\r', u'r'}, {u'\n', u'n'}};

QString escaped(const QString &values)
{
    QString text;
    text.reserve(values.size());
    for (const QChar c : values) {
        const auto *e = std::find_if(std::begin(escapes), std::end(escapes), [c](const auto &x) { return x.value == c; });
        if (e == std::end(escapes)) {
            text += c;
        } else {
            text += escape;
            text += QChar(e->written);
        }
    }
    return text;
}

// An escape that is none of the four stays as it is.
QString unescaped(const QString &text)
{
    if (!text.contains(escape))
        return text;
    QString values;
    values.reserve(text.size());
    // One pass from left to right: 27 followed by "p" is written 27, "e", "p" and reads back
    // whole, where replacing one code after another could turn it into "|".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == escape && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            const auto *e =
                std::find_if(std::begin(escapes), std::end(escapes), [next](const auto &x) { return x.written == next; });
            if (e != std::end(escapes)) {
                values += QChar(e->value);
                ++i;
                continue;
            }
        }
        values += text[i];
    }
    return values;
}

qint64 headerCount(QString line)
{
    if (line.startsWith(QLatin1Char('~')))
        line.remove(0, 1);
    line = line.trimmed();
    qsizetype digits = 0;
    // At most 15 digits are read, so the number fits a qint64; a line that starts with anything
    // else, a minus sign included, gives 0.
    while (digits < line.size() && digits < 15 && line[digits].isDigit())
        ++digits;
    return line.left(digits).toLongLong();
}
} // namespace

QString EditLogEntry::Value(const QStringList &values, int col)
{
    return col + 1 < values.size() ? values[col + 1] : QString();
}

EditLogText EditLogText::Parse(const QString &text)
{
    EditLogText log;
    const QStringList lines = HelpText::WithLineFeeds(text).split(QLatin1Char('\n'));
    log.HeaderCount = headerCount(lines.first());
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        QStringList fields = lines[i].split(QLatin1Char('|'));
        EditLogEntry entry;
        entry.Kind = fields.value(0);
        entry.When = fields.value(2);
        // A "|" inside a value does not shift the fields: the values run to the line's end
        // (for a change, the stored values do).
        const qsizetype last = entry.IsChange() ? 5 : 4;
        // "C|7|t|0|a|b|c" splits into 7 fields and last is 5, so field 5 becomes "b|c" while field
        // 4 stays "a".
        if (fields.size() > last + 1)
            fields[last] = fields.mid(last).join(QLatin1Char('|'));
        entry.Values = unescaped(fields.value(4)).split(valueMark);
        if (entry.IsChange())
            entry.Before = unescaped(fields.value(5)).split(valueMark);
        log.Entries.append(entry);
    }
    return log;
}

QString EditLogText::EntryLine(const QString &kind, qint64 record, const QString &when, const QString &values,
                               const QString &before)
{
    QString line = kind + QLatin1Char('|') + QString::number(record) + QLatin1Char('|') + when +
                   QStringLiteral("|0|") + escaped(values);
    // The same test as IsChange, so the reader looks for a second list where one is written.
    if (kind.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        line += QLatin1Char('|') + escaped(before);
    return line;
}

qint64 EditLogText::RowsNeeded() const
{
    qint64 rows = 0;
    for (const EditLogEntry &e : Entries)
        rows += e.Rows();
    return rows;
}

qint64 EditLogText::GridRows() const
{
    // A damaged header cannot ask for millions of empty rows.
    constexpr qint64 mostEmptyRows = 10000;
    const qint64 needed = RowsNeeded();
    // With 5 rows needed, a header of 50 gives 51 rows, a header of 2 gives 6 and a header of
    // 900000 gives 10006.
    return std::clamp(HeaderCount, needed, needed + mostEmptyRows) + 1;
}
