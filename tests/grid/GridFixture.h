#pragma once
// Builds record layout lines, data file bytes and find panel replacements for grid tests.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class CReplacement;

struct RlfField {
    int number = 0;
    QString name;
    int start = 1;
    int length = 1;
    QString type;         // columns 100-104, written as given
    bool numeric = false; // "9" in column 35
    int displaySize = 0;
    QChar viewOnly = QLatin1Char(' ');
    QChar key = QLatin1Char(' ');
    QChar marker = QLatin1Char('Y');
};

// One layout line with every field at its column.
QByteArray rlfLine(const RlfField &f);
// Layout file text: a comment line, then one line per field, CR LF after each.
QByteArray rlfFile(const QList<RlfField> &fields);
// Record data of `length` blanks with each text placed at its 1-based start.
QByteArray recordData(int length, const QList<QPair<int, QByteArray>> &fields);
// A data file: a 128-byte header (unless withHeader is false), then per record CR LF and its
// data, blank-padded to recLen - 2.
QByteArray datBytes(const QList<QByteArray> &records, int recLen, bool withHeader = true);
// A replacement of the advanced find panel: the column and its new text.
std::shared_ptr<CReplacement> replacement(int col, const QString &text);
