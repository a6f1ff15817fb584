#include "tools/core/EditLogText.h"

#include "tools/core/HelpText.h"

#include <algorithm>

namespace {
const QChar valueMark(11);

qint64 headerCount(QString line)
{
    if (line.startsWith(QLatin1Char('~')))
        line.remove(0, 1);
    line = line.trimmed();
    qsizetype digits = 0;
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
        if (fields.size() > last + 1)
            fields[last] = fields.mid(last).join(QLatin1Char('|'));
        entry.Values = fields.value(4).split(valueMark);
        if (entry.IsChange())
            entry.Before = fields.value(5).split(valueMark);
        log.Entries.append(entry);
    }
    return log;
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
    return std::clamp(HeaderCount, needed, needed + mostEmptyRows) + 1;
}
