/*
 * Decides whether a typed text is a value its field can hold, and words the reason when it is not.
 * FieldOf picks the Kind, Refusal trims the text and sends it to the check for that Kind, and an
 * empty result means the text is taken. Amount, RefusedAnswer and Ask build on Refusal, so a
 * prompt and a later conversion follow the same rules. The reasons are fragments without a full
 * stop, which Quoted, AskAgain and Tell complete.
 */
#include "platform/core/TypedValue.h"

#include "platform/core/Prompts.h"
#include "platform/core/VbDates.h"
#include "platform/core/WholeNumberPrompt.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace TypedValue {
namespace {

// ASCII digits only. QChar::isDigit also takes digits of other scripts, which the subtraction of
// u'0' in two(), Pounds and Whole would turn into wrong numbers.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// With two decimals, "1.500" passes because the last scan starts at the third decimal and finds a
// 0, while "1.505" is refused there. Without a point that scan starts at the end of the text and
// does nothing.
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
    // A lone sign or a lone point gets through the loop and is caught here.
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

// The six digits MMDDYY of a typed date: MMDDYY, or month/day/year with one or two digits for
// the month and the day and two for the year (the year a date field keeps); a part the box's
// mask padded with a blank is read without it. Nothing for any other text.
std::optional<QString> dateDigits(QStringView t)
{
    QString digits;
    QList<QStringView> parts = t.split(u'/');
    for (QStringView &part : parts)
        part = part.trimmed();
    if (parts.size() == 1 && t.size() == 6)
        digits = t.toString();
    else if (parts.size() == 3 && parts[0].size() >= 1 && parts[0].size() <= 2 && parts[1].size() >= 1 &&
             parts[1].size() <= 2 && parts[2].size() == 2)
        digits = parts[0].toString().rightJustified(2, u'0') + parts[1].toString().rightJustified(2, u'0') +
                 parts[2].toString();
    else
        return std::nullopt;
    // Has to come before two(), which does arithmetic on the characters without checking them.
    for (QChar c : std::as_const(digits))
        if (!isDigit(c))
            return std::nullopt;
    // Has to come before the calendar test, which would refuse month 0.
    if (digits == QLatin1String("000000"))
        return digits; // the empty date, as a date field shows it
    // The century matters for 29 February: "022900" is taken, as 00 becomes the leap year 2000,
    // and "022927" is refused.
    if (!QDate::isValid(VbDates::fullYear(two(digits, 4)), two(digits, 0), two(digits, 2)))
        return std::nullopt;
    return digits;
}

bool isDate(QStringView t)
{
    // dateDigits gives nothing for such a box, so MonthDayYear does too, although Refusal takes
    // it.
    if (t.toString().remove(u'/').trimmed().isEmpty())
        return true; // an emptied date box: its slashes alone
    return dateDigits(t).has_value();
}

// An amount with the letters its kind allows after it: the number is the first capture, the
// letter that says how it is charged the second.
const QRegularExpression &amountForm(Kind kind)
{
// The number may end in a point ("5.") or start with one (".5"). Each pattern has the same two
// captures, so amountRefusal and Amount can read them whatever the kind. The letters of a price,
// fee or rate match in capitals only, those of an add-on or discount in either case.
#define NUMBER "(\\d+(?:\\.\\d*)?|\\.\\d+)"
    static const QRegularExpression money(QStringLiteral("^" NUMBER "()$")),
        price(QStringLiteral("^" NUMBER " *([LEZC]?) *I?$")), fee(QStringLiteral("^" NUMBER " *([L%]?)$")),
        rate(QStringLiteral("^" NUMBER " *(L?) *[IC]?$")), addon(QStringLiteral("^" NUMBER " *([L%M]?)$"), QRegularExpression::CaseInsensitiveOption),
        discount(QStringLiteral("^" NUMBER " *(L?)$"), QRegularExpression::CaseInsensitiveOption);
#undef NUMBER
    // Count and Money, which allow no letters, share the default pattern.
    switch (kind) {
    case Kind::Price: return price;
    case Kind::Fee: return fee;
    case Kind::Rate: return rate;
    case Kind::Addon: return addon;
    case Kind::Discount: return discount;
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
    case Kind::Addon:
        return QStringLiteral("is not an add-on: type cents for each ton, cents then L for a fixed amount, cents then M "
                              "for each metric ton, or a whole percent of the material then %");
    case Kind::Discount:
        return QStringLiteral("is not a zone discount: type whole cents off the rate, or a percent of the rate then L");
    default:
        return QStringLiteral("is not a number");
    }
}

// A count or an amount of cents, with the letters of its kind after it. Only a percent (a fee's
// for each ton too) has decimals, four at most: what it is worked out with.
QString amountRefusal(const Field &field, QStringView t)
{
    const QString text = t.toString();
    const QRegularExpressionMatch form = amountForm(field.kind).match(text);
    if (!form.hasMatch()) {
        // The trailing letters are cut off so that a negative amount gets its own words: "-5L"
        // leaves "-5" and is below 0, while "-L" leaves a bare "-" and gets the words of its kind.
        static const QRegularExpression letters(QStringLiteral("[ LEZCIM%]*$"), QRegularExpression::CaseInsensitiveOption);
        const QString number = text.left(letters.match(text).capturedStart());
        if (number.startsWith(u'-') && numberRefusal(number.sliced(1), 9).isEmpty())
            return QStringLiteral("is below 0");
        return notAnAmount(field.kind);
    }
    const QString number = form.captured(1);
    // The point itself is what counts: "14.0" and even "14." are refused unless the amount is a
    // percent.
    if (number.contains(u'.')) {
        const bool letterL = form.captured(2).compare(u"L", Qt::CaseInsensitive) == 0;
        // L means opposite things here: a fixed amount for a fee, a percent for a discount. So
        // "2.5L" is taken as a discount but not as a fee, where "2.5%" and "2.5" are.
        const bool percent = field.kind == Kind::Fee ? !letterL : field.kind == Kind::Discount && letterL;
        if (!percent)
            return QStringLiteral("is not a whole number");
        if (const QString refused = numberRefusal(number, 4); !refused.isEmpty())
            return refused;
    }
    // The width limits the digits before the point, without leading zeros: "00125" needs a width
    // of 3.
    QStringView whole = QStringView(number).left(number.indexOf(u'.') < 0 ? number.size() : number.indexOf(u'.'));
    while (whole.startsWith(u'0'))
        whole = whole.sliced(1);
    if (field.width > 0 && whole.size() > field.width)
        return QStringLiteral("is too large: its field holds %1 digits").arg(field.width);
    // The length is tested first because toLongLong gives 0 for a number beyond 64 bits, which
    // would pass as small. 2147483647 is the largest amount taken.
    if (whole.size() > 10 || whole.toLongLong() > INT32_MAX)
        return QStringLiteral("is too large for any amount");
    return QString();
}

} // namespace

Field FieldOf(QStringView dataFile, QStringView fieldName, bool date, bool numeric, int decimals)
{
    // The fields whose kind their layout does not tell, by file.
    static const struct {
        QLatin1String file, field;
        Kind kind;
    } kinds[] = {
        {QLatin1String("stfTruck.dat"), QLatin1String("TARE"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("PREV TARE"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("STATE TARE"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("GROSS"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("MAX GROSS"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("TICKET GROSS"), Kind::Weight},
        {QLatin1String("stfTruck.dat"), QLatin1String("TICKET NO"), Kind::Count},
        {QLatin1String("stfsales.dat"), QLatin1String("TICKET"), Kind::Count},
        {QLatin1String("stfjpd.dat"), QLatin1String("ADDON 1"), Kind::Addon},
        {QLatin1String("stfjpd.dat"), QLatin1String("ADDON 2"), Kind::Addon},
        {QLatin1String("stfzone.dat"), QLatin1String("RATE"), Kind::Rate},
        {QLatin1String("stfzone.dat"), QLatin1String("HAULER RATE"), Kind::Rate},
        {QLatin1String("stfzone.dat"), QLatin1String("DISCOUNT"), Kind::Discount},
    };
    // Without a separator both searches give -1, so slash + 1 is 0 and the whole name is kept.
    const qsizetype slash = std::max(dataFile.lastIndexOf(u'/'), dataFile.lastIndexOf(u'\\'));
    const QStringView file = dataFile.sliced(slash + 1);
    // Searched before the flags are looked at, so an entry here overrides the layout. The width
    // stays 0, any length, unless the caller sets it.
    for (const auto &k : kinds)
        if (file.compare(k.file, Qt::CaseInsensitive) == 0 &&
            fieldName.trimmed().compare(k.field, Qt::CaseInsensitive) == 0)
            return {k.kind, 0};
    // A column flagged both date and numeric is a date.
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
    // Each Kind returns from its own case. There is no default, so a compiler that warns of
    // unhandled enumerators points here when a Kind is added.
    switch (field.kind) {
    case Kind::Number:
        return numberRefusal(t, field.decimals);
    case Kind::Date:
        return isDate(t) ? QString()
                         : QStringLiteral("is not a date. Type the month, the day and the year: 12/31/27 or 123127");
    case Kind::Weight:
        // A sign, a point, a letter and a number beyond 32 bits all give nothing, so they share
        // this answer.
        if (!Pounds(t))
            return QStringLiteral("is not a weight: a weight is typed in whole pounds");
        // Measured on the number and not on the text, so "00500" fits a width of 3.
        if (field.width > 0 && QString::number(*Pounds(t)).size() > field.width)
            return QStringLiteral("is too large: a weight here holds %1 digits").arg(field.width);
        return QString();
    case Kind::Count:
    case Kind::Money:
    case Kind::Price:
    case Kind::Fee:
    case Kind::Rate:
    case Kind::Addon:
    case Kind::Discount:
        return amountRefusal(field, t);
    case Kind::Code:
        // isLetterOrNumber covers all of Unicode; the limit of 128 narrows it to ASCII. A blank
        // inside the code is refused too.
        if (!std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            return QStringLiteral("is not a code: a code is letters and digits");
        // A code has a length limit as well, checked with the Text kind's.
        [[fallthrough]];
    case Kind::Text:
        // Uses the untrimmed text, so blanks around it count: " AB " is four characters long.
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
    // Adds the full stop itself, so the refusal must come without one.
    Prompts::message(refusal + QStringLiteral(". It is not taken."), QStringLiteral("Value Out of Range"),
                     PromptButtons::Ok, PromptIcon::Exclamation);
}

std::optional<QString> MonthDayYear(QStringView typed)
{
    const std::optional<QString> digits = dateDigits(typed);
    if (!digits)
        return std::nullopt;
    // "1/5/27" arrives as "010527" and leaves as "01/05/27".
    return digits->left(2) + u'/' + digits->mid(2, 2) + u'/' + digits->mid(4);
}

QString AskAgain(const QString &name, QStringView typed, const QString &why)
{
    return (name.isEmpty() ? QString() : name + QLatin1Char(' ')) + QLatin1Char('"') + typed.toString() +
           QStringLiteral("\" ") + why + QStringLiteral(". Please type it again, or Cancel.");
}

QString RefusedAnswer(const QString &name, const Field &field, const QString &answer)
{
    const QString why = Refusal(field, answer);
    return why.isEmpty() ? QString() : AskAgain(name, answer, why);
}

std::optional<QString> Ask(const QString &prompt, const QString &title, const QString &defaultText, const QString &name,
                           const Field &field)
{
    // The check holds references to name and field, so it is good only while this call lasts.
    return WholeNumberPrompt::askText(prompt, title, defaultText,
                                      [&](const QString &answer) { return RefusedAnswer(name, field, answer); });
}

QString DateTyped(QStringView boxText)
{
    // A date filled in has no blank and is returned here with its slashes.
    if (boxText.size() != 8 || boxText[2] != u'/' || boxText[5] != u'/' || !boxText.contains(u' '))
        return boxText.toString();
    // "1 /31/27" becomes "13127": fit for showing what was typed, not for reading as a date.
    QString typed = boxText.left(2).toString() + boxText.mid(3, 2).toString() + boxText.mid(6).toString();
    return typed.remove(u' ');
}

std::optional<int32_t> Pounds(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Wider than the result and checked after each digit, so it never passes 21474836479 and a
    // long text can't overflow it.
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
    // A lone sign leaves an empty text, for which all_of would be true, so emptiness needs its own
    // test. Only one sign was removed, so "+-5" fails on the second.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), isDigit))
        return std::nullopt;
    int64_t value = 0;
    // The digits build up a positive value, so the negation at the end can't overflow.
    for (QChar c : t)
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c.unicode() - u'0', &value))
            return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> Amount(const Field &field, QStringView typed)
{
    const QStringView t = typed.trimmed();
    // Refusal runs first, so no part of a refused text is converted.
    if (t.isEmpty() || !Refusal(field, t).isEmpty())
        return std::nullopt;
    if (field.kind == Kind::Number)
        return t.toDouble(); // a sign, digits and a point: the whole text is the number
    // Matches the pattern Refusal used, so the first capture is the bare number: "125 L" as a
    // price gives 125.
    return amountForm(field.kind).match(t.toString()).captured(1).toDouble();
}

} // namespace TypedValue
