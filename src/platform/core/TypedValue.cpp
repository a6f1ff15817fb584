#include "platform/core/TypedValue.h"

#include "platform/core/Prompts.h"
#include "platform/core/VbDates.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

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
    for (QChar c : std::as_const(digits))
        if (!isDigit(c))
            return false;
    if (digits == QLatin1String("000000"))
        return true; // the empty date, as a date field shows it
    return QDate::isValid(VbDates::fullYear(two(digits, 4)), two(digits, 0), two(digits, 2));
}

// An amount with the letters its kind allows after it: the number is the first capture, the
// letter that says how it is charged the second.
const QRegularExpression &amountForm(Kind kind)
{
#define NUMBER "(\\d+(?:\\.\\d*)?|\\.\\d+)"
    static const QRegularExpression money(QStringLiteral("^" NUMBER "()$")),
        price(QStringLiteral("^" NUMBER " *([LEZC]?) *I?$")), fee(QStringLiteral("^" NUMBER " *([L%]?)$")),
        rate(QStringLiteral("^" NUMBER " *(L?) *[IC]?$"));
#undef NUMBER
    switch (kind) {
    case Kind::Price: return price;
    case Kind::Fee: return fee;
    case Kind::Rate: return rate;
    default: return money;
    }
}

// What an amount of the kind is, for the text that is none.
QString notAnAmount(Kind kind)
{
    switch (kind) {
    case Kind::Price:
        return QStringLiteral("is not a price: type whole cents, then L, E, Z or C for the price kind, then I when the "
                              "freight is included");
    case Kind::Fee:
        return QStringLiteral("is not a fee: type cents for each ton, cents then L for a fixed amount, or a percent of "
                              "the material then %");
    case Kind::Rate:
        return QStringLiteral("is not a haul rate: type whole cents, then L for a lump, then I or C when the freight is "
                              "included");
    default:
        return QStringLiteral("is not a number");
    }
}

// A count or an amount of cents, with the letters of its kind after it. Only a fee for each ton
// or a percent has decimals (four at most: what the fee is worked out with).
QString amountRefusal(const Field &field, QStringView t)
{
    const QString text = t.toString();
    const QRegularExpressionMatch form = amountForm(field.kind).match(text);
    if (!form.hasMatch()) {
        static const QRegularExpression letters(QStringLiteral("[ LEZCI%]*$"));
        const QString number = text.left(letters.match(text).capturedStart());
        if (number.startsWith(u'-') && numberRefusal(number.sliced(1), 9).isEmpty())
            return QStringLiteral("is below 0");
        return notAnAmount(field.kind);
    }
    const QString number = form.captured(1);
    if (number.contains(u'.')) {
        if (field.kind != Kind::Fee || form.captured(2) == u"L")
            return QStringLiteral("is not a whole number");
        if (const QString refused = numberRefusal(number, 4); !refused.isEmpty())
            return refused;
    }
    QStringView whole = QStringView(number).left(number.indexOf(u'.') < 0 ? number.size() : number.indexOf(u'.'));
    while (whole.startsWith(u'0'))
        whole = whole.sliced(1);
    if (field.width > 0 && whole.size() > field.width)
        return QStringLiteral("is too large: its field holds %1 digits").arg(field.width);
    if (whole.size() > 10 || whole.toLongLong() > INT32_MAX)
        return QStringLiteral("is too large for any amount");
    return QString();
}

} // namespace

Field FieldOf(QStringView dataFile, QStringView fieldName, bool date, bool numeric, int decimals)
{
    static const QLatin1String truckWeights[] = {QLatin1String("TARE"),       QLatin1String("PREV TARE"),
                                                 QLatin1String("STATE TARE"), QLatin1String("GROSS"),
                                                 QLatin1String("MAX GROSS"),  QLatin1String("TICKET GROSS")};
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
    case Kind::Number:
        return numberRefusal(t, field.decimals);
    case Kind::Date:
        return isDate(t) ? QString()
                         : QStringLiteral("is not a date. Type the month, the day and the year: 12/31/27 or 123127");
    case Kind::Weight:
        if (!Pounds(t))
            return QStringLiteral("is not a weight: a weight is typed in whole pounds");
        if (field.width > 0 && QString::number(*Pounds(t)).size() > field.width)
            return QStringLiteral("is too large: a weight here holds %1 digits").arg(field.width);
        return QString();
    case Kind::Count:
    case Kind::Money:
    case Kind::Price:
    case Kind::Fee:
    case Kind::Rate:
        return amountRefusal(field, t);
    case Kind::Code:
        if (!std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            return QStringLiteral("is not a code: a code is letters and digits");
        [[fallthrough]];
    case Kind::Text:
        if (field.width > 0 && typed.size() > field.width)
            return QStringLiteral("is longer than its %1 characters").arg(field.width);
        return QString();
    }
    return QString();
}

QString Quoted(const QString &box, QStringView typed, const QString &words)
{
    return box + QStringLiteral(": \"") + typed.toString() + QStringLiteral("\" ") + words;
}

void Tell(const QString &refusal)
{
    Prompts::message(refusal + QStringLiteral(". It is not taken."), QStringLiteral("Value Out of Range"),
                     PromptButtons::Ok, PromptIcon::Exclamation);
}

QString DateTyped(QStringView boxText)
{
    if (boxText.size() != 8 || boxText[2] != u'/' || boxText[5] != u'/' || !boxText.contains(u' '))
        return boxText.toString();
    QString typed = boxText.left(2).toString() + boxText.mid(3, 2).toString() + boxText.mid(6).toString();
    return typed.remove(u' ');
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

std::optional<int64_t> Whole(QStringView text)
{
    QStringView t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        t = t.sliced(1);
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), isDigit))
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : t)
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c.unicode() - u'0', &value))
            return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> Amount(const Field &field, QStringView typed)
{
    const QStringView t = typed.trimmed();
    if (t.isEmpty() || !Refusal(field, t).isEmpty())
        return std::nullopt;
    if (field.kind == Kind::Number)
        return t.toDouble(); // a sign, digits and a point: the whole text is the number
    return amountForm(field.kind).match(t.toString()).captured(1).toDouble();
}

} // namespace TypedValue
