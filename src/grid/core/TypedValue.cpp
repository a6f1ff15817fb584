/*
 * Judges what a user typed into a box by the kind of field it fills, and words the refusal.
 * FieldOf picks the kind, Refusal applies that kind's rule and gives an empty string when the text
 * is taken, Quoted puts the box's name and the typed text in front of the words, and Tell shows
 * the finished sentence. The functions keep no state between calls.
 */
#include "grid/core/TypedValue.h"

#include "platform/core/Prompts.h"
#include "platform/core/VbDates.h"

#include <QDate>

namespace TypedValue {
namespace {

// ASCII digits only. The arithmetic in two() and Pounds subtracts "0", which would give wrong
// values for the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Empty when the text is taken. With 2 decimals "1.250" has its point at 1, so the check for zeros
// starts at index 4 and finds "0": taken. "1.255" finds "5" there and is refused. A short "1.2"
// ends before index 4 and passes.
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
    // Catches a sign or a point standing alone, which the loop lets through.
    if (digits == 0)
        return QStringLiteral("is not a number");
    // A field without decimals takes no decimal point: "14.00" in a field of cents is no 14.
    if (decimals == 0 && point >= 0)
        return QStringLiteral("is not a whole number");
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
    // MMDDYY, or month/day/year with one or two digits for the month and the day and two for
    // the year (the year a date field keeps).
    QString digits;
    QList<QStringView> parts = t.split(u'/');
    for (QStringView &part : parts)
        part = part.trimmed(); // a part the box's mask padded with a blank
    if (parts.size() == 1 && t.size() == 6)
        digits = t.toString();
    else if (parts.size() == 3 && parts[0].size() >= 1 && parts[0].size() <= 2 && parts[1].size() >= 1 &&
             parts[1].size() <= 2 && parts[2].size() == 2)
        digits = parts[0].toString().rightJustified(2, u'0') + parts[1].toString().rightJustified(2, u'0') +
                 parts[2].toString();
    else
        return false;
    // This must come before two(), which does no check of its own. At this point there are exactly
    // six characters.
    for (QChar c : std::as_const(digits))
        if (!isDigit(c))
            return false;
    if (digits == QLatin1String("000000"))
        return true; // the empty date, as a date field shows it
    // The digits stand as month, day, year, while QDate takes year, month, day. "1/5/27" has
    // become "010527": month 1, day 5, year from 27. A day the month lacks, such as 02/30, is
    // refused here.
    return QDate::isValid(VbDates::fullYear(two(digits, 4)), two(digits, 0), two(digits, 2));
}

} // namespace

// The first rule that fits wins: a listed weight of the truck file is a Weight even when the date
// or numeric flag is set.
Field FieldOf(QStringView dataFile, QStringView fieldName, bool date, bool numeric, int decimals)
{
    static const QLatin1String truckWeights[] = {QLatin1String("TARE"),         QLatin1String("PREV TARE"),
                                                 QLatin1String("STATE TARE"),   QLatin1String("GROSS"),
                                                 QLatin1String("MAX GROSS"),    QLatin1String("TICKET GROSS")};
    // Without a separator both searches give -1, and slicing from 0 keeps the whole name.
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
    // A blank box is taken for every kind. Pounds gives no value for blank text, so without this
    // step an empty weight would be refused.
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
    // Tests whether there is a value, not what it is: a typed 0 is a weight.
    case Kind::Weight:
        return Pounds(t) ? QString() : QStringLiteral("is not a weight: a weight is typed in whole pounds");
    }
    return QString();
}

// The words from Refusal start with a verb, so the parts read as one sentence. The full stop is
// left to Tell.
QString Quoted(const QString &box, QStringView typed, const QString &words)
{
    return box + QStringLiteral(": \"") + typed.toString() + QStringLiteral("\" ") + words;
}

void Tell(const QString &refusal)
{
    Prompts::message(refusal + QStringLiteral(". It is not taken."), QStringLiteral("Value Out of Range"),
                     PromptButtons::Ok, PromptIcon::Exclamation);
}

// Text laid out as "12/31/27" with a blank left in it loses slashes and blanks: "12/3 /27" gives
// "12327". Anything else, a full date included, comes back unchanged.
QString DateTyped(QStringView boxText)
{
    if (boxText.size() != 8 || boxText[2] != u'/' || boxText[5] != u'/' || !boxText.contains(u' '))
        return boxText.toString();
    QString typed = boxText.left(2).toString() + boxText.mid(3, 2).toString() + boxText.mid(6).toString();
    return typed.remove(u' ');
}

// No value for blank text, a sign, a point or more than INT32_MAX: "2147483647" is taken,
// "2147483648" is not.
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
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        if (pounds > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(pounds);
}

} // namespace TypedValue
