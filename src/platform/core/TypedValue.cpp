#include "platform/core/TypedValue.h"

#include "platform/core/VbDates.h"

#include <QDate>

namespace TypedValue {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString numberRefusal(QStringView t, int decimals)
{
    qsizetype i = !t.isEmpty() && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    int digits = 0;
    qsizetype point = -1;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            ++digits;
        else if (t[i] == u'.' && point < 0)
            point = i;
        else
            return QStringLiteral("is not a number");
    }
    if (digits == 0)
        return QStringLiteral("is not a number");
    // Decimals beyond the field's are taken only when they are 0: the value is kept exactly.
    for (qsizetype d = point < 0 ? t.size() : point + 1 + decimals; d < t.size(); ++d)
        if (t[d] != u'0')
            return decimals == 0 ? QStringLiteral("is not a whole number")
                                 : QStringLiteral("has more than %1 decimals").arg(decimals);
    return QString();
}

// The two digits at `at` as a number.
int two(const QString &t, qsizetype at) { return (t[at].unicode() - u'0') * 10 + (t[at + 1].unicode() - u'0'); }

bool isDate(QStringView t)
{
    if (t.toString().remove(u'/').trimmed().isEmpty())
        return true; // an emptied date box: its slashes alone
    QString digits;
    if (t.size() == 8 && t[2] == u'/' && t[5] == u'/')
        digits = t.left(2).toString().append(t.mid(3, 2)).append(t.mid(6, 2));
    else if (t.size() == 6)
        digits = t.toString();
    else
        return false;
    for (QChar c : std::as_const(digits))
        if (!isDigit(c))
            return false;
    if (digits == QLatin1String("000000"))
        return true; // the empty date, as a date field shows it
    return QDate::isValid(VbDates::fullYear(two(digits, 4)), two(digits, 0), two(digits, 2));
}

} // namespace

Field FieldOf(QStringView dataFile, QStringView fieldName, bool date, bool numeric, int decimals)
{
    static const QLatin1String truckWeights[] = {QLatin1String("TARE"), QLatin1String("PREV TARE"),
                                                 QLatin1String("GROSS"), QLatin1String("MAX GROSS")};
    const qsizetype slash = std::max(dataFile.lastIndexOf(u'/'), dataFile.lastIndexOf(u'\\'));
    if (dataFile.sliced(slash + 1).compare(QLatin1String("stfTruck.dat"), Qt::CaseInsensitive) == 0)
        for (QLatin1String weight : truckWeights)
            if (fieldName.trimmed().compare(weight, Qt::CaseInsensitive) == 0)
                return {Kind::Weight, 0};
    if (date)
        return {Kind::Date, 0};
    if (numeric)
        return {Kind::Number, decimals};
    return {Kind::Text, 0};
}

QString Refusal(const Field &field, QStringView typed)
{
    const QStringView t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    switch (field.kind) {
    case Kind::Text:
        return QString();
    case Kind::Number:
        return numberRefusal(t, field.decimals);
    case Kind::Date:
        return isDate(t) ? QString()
                         : QStringLiteral("is not a date. Type the month, the day and the year: 12/31/27 or 123127");
    case Kind::Weight:
        return Pounds(t) ? QString() : QStringLiteral("is not a weight: a weight is typed in whole pounds");
    }
    return QString();
}

std::optional<int32_t> Pounds(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int64_t pounds = 0;
    for (QChar c : t) {
        if (!isDigit(c))
            return std::nullopt;
        pounds = pounds * 10 + (c.unicode() - u'0');
        if (pounds > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(pounds);
}

} // namespace TypedValue
