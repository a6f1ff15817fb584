/*
 * Converts dates to and from day counts and reads typed month/day/year texts, two-digit years
 * falling in 1930 to 2029.
 */
#include "platform/core/VbDates.h"

namespace {
// Day 0: 1 January 1900 is 2, and earlier dates than this one are negative.
const QDate epoch(1899, 12, 30);
}

namespace VbDates {

int fullYear(int year)
{
    if (year >= 0 && year < 30)
        return 2000 + year;
    if (year >= 30 && year < 100)
        return 1900 + year;
    return year;
}

qint64 serial(const QDate &date) { return epoch.daysTo(date); }

QDate fromSerial(qint64 days) { return epoch.addDays(days); }

std::optional<QDate> parse(QStringView text)
{
    const QStringView t = text.trimmed();
    int parts[3] = {0, 0, 0};
    int digitsInPart[3] = {0, 0, 0};
    int part = 0;
    for (QChar c : t) {
        if (c.isDigit()) {
            // Four digits at most keep the int from overflowing.
            if (digitsInPart[part] >= 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + c.digitValue();
            ++digitsInPart[part];
        } else if ((c == u'/' || c == u'-') && part < 2 && digitsInPart[part] > 0) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digitsInPart[2] == 0)
        return std::nullopt;
    // The digits typed decide, not the value: "1/1/27" is 2027, "1/1/027" the year 27.
    const int year = digitsInPart[2] <= 2 ? fullYear(parts[2]) : parts[2];
    const QDate d(year, parts[0], parts[1]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString shortText(const QDate &date) { return date.toString(QStringLiteral("MM/dd/yy")); }

} // namespace VbDates
