#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// Dates as the original program kept them: a day count from 1899-12-30, two-digit years
// read in the window 1930-2029.
namespace VbDates {
int fullYear(int year);                // 0-29 -> 2000s, 30-99 -> 1900s, others unchanged
qint64 serial(const QDate &date);      // days since 1899-12-30
QDate fromSerial(qint64 days);
// Reads "M/D/Y" (also with "-"), two- or four-digit years; nullopt when it is no date.
std::optional<QDate> parse(QStringView text);
// "MM/DD/YY"
QString shortText(const QDate &date);
} // namespace VbDates
