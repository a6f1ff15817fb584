#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A data file's edit log as the log viewer reads it. The first line is "~" and a count (or a
// bare count); each further line up to an empty one is an entry "kind|record|when|0|values",
// a change ("C") adding "|values": the row after the change first, then the record as it was
// stored. A value list holds, for each grid column c, the character 11 and the value, so
// column c is element c + 1. Lines with missing fields read them as empty. In the values, "|",
// CR and LF are written as the character 27 and "p", "r" or "n" (the character 27 itself as 27
// and "e"), so every value reads back whole; a log written before holds none of them and reads
// as it always did.
struct EditLogEntry {
    QString Kind;          // "A", "C", "D", "R" (any case), or whatever the line holds
    QString When;          // the date and time of the edit
    QStringList Values;    // the record; for a change, the values after it
    QStringList Before;    // a change only: the values before it

    bool IsChange() const { return Kind.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0; }
    int Rows() const { return IsChange() ? 2 : 1; }
    // Grid column c's value in a list; empty when the list is shorter.
    static QString Value(const QStringList &values, int col);
};

struct EditLogText {
    qint64 HeaderCount = 0; // the count the first line announces; 0 when it holds no number
    QList<EditLogEntry> Entries;

    static EditLogText Parse(const QString &text);
    // The line of one entry, without its line break: `before` is written for a change only.
    static QString EntryLine(const QString &kind, qint64 record, const QString &when, const QString &values,
                             const QString &before = QString());
    // Rows the entries need, one per entry and two per change.
    qint64 RowsNeeded() const;
    // Rows of the viewer's grid, the title row included: enough for the entries, and at least
    // what the header announces (at most 10,000 rows more than needed).
    qint64 GridRows() const;
};
