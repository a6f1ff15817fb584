// The edit-log reader: any text gives entries whose kind and time hold no line break or field
// separator, a grid of rows enough for them, and a log written back from the entries by the
// log's own line writer reads as the same entries, whatever "|" and line breaks the values hold.
#include "support/FuzzSupport.h"
#include "tools/core/EditLogText.h"

namespace {
const QChar valueMark(11);

QString logText(const EditLogText &log)
{
    QString text = QLatin1Char('~') + QString::number(log.HeaderCount) + QStringLiteral("\r\n");
    for (const EditLogEntry &e : log.Entries) {
        text += EditLogText::EntryLine(e.Kind, 0, e.When, e.Values.join(valueMark), e.Before.join(valueMark)) +
                QStringLiteral("\r\n");
    }
    return text;
}

bool sameEntries(const EditLogText &a, const EditLogText &b)
{
    if (a.HeaderCount != b.HeaderCount || a.Entries.size() != b.Entries.size())
        return false;
    for (qsizetype i = 0; i < a.Entries.size(); ++i) {
        const EditLogEntry &x = a.Entries[i], &y = b.Entries[i];
        if (x.Kind != y.Kind || x.When != y.When || x.Values != y.Values || x.Before != y.Before)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QString text = FuzzSupport::text(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const EditLogText log = EditLogText::Parse(text);
    FUZZ_CHECK(log.HeaderCount >= 0, QString::number(log.HeaderCount));
    qint64 rows = 0;
    for (const EditLogEntry &e : log.Entries) {
        FUZZ_CHECK(!e.Kind.contains(u'|') && !e.When.contains(u'|'), e.Kind + QLatin1Char('|') + e.When);
        for (const QString &part : {e.Kind, e.When})
            FUZZ_CHECK(!part.contains(u'\n') && !part.contains(u'\r'), part);
        FUZZ_CHECK(!e.Values.isEmpty() && e.Before.isEmpty() != e.IsChange(), e.Kind);
        // Grid column 0 is the value after the first mark.
        FUZZ_CHECK(EditLogEntry::Value(e.Values, 0) == e.Values.value(1), e.Kind);
        rows += e.IsChange() ? 2 : 1;
    }
    FUZZ_CHECK(log.RowsNeeded() == rows, QString::number(log.RowsNeeded()));
    const qint64 grid = log.GridRows();
    FUZZ_CHECK(grid > rows && grid <= rows + 10001, QString::number(grid));
    if (log.HeaderCount >= rows && log.HeaderCount <= rows + 10000)
        FUZZ_CHECK(grid == log.HeaderCount + 1, QString::number(grid));
    const QString written = logText(log);
    FUZZ_CHECK(sameEntries(EditLogText::Parse(written), log), written);

    // The input's text as the values of a change and an addition: each reads back whole.
    const QString values = valueMark + text;
    const QString kinds[] = {QStringLiteral("C"), QStringLiteral("A")};
    for (const QString &kind : kinds) {
        const QString line = EditLogText::EntryLine(kind, 7, QStringLiteral("1/5/2026 9:30:00 AM"), values, values + values);
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'), line);
        const EditLogText one = EditLogText::Parse(QStringLiteral("~2\r\n") + line + QStringLiteral("\r\n"));
        FUZZ_CHECK(one.Entries.size() == 1, line);
        FUZZ_CHECK(one.Entries[0].Values.join(valueMark) == values, line);
        if (kind == QLatin1String("C"))
            FUZZ_CHECK(one.Entries[0].Before.join(valueMark) == values + values, line);
    }
    return 0;
}
