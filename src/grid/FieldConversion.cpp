#include "grid/FieldConversion.h"

#include "platform/VbDates.h"

#include <QVarLengthArray>

namespace {
using Int = __int128;

// A decimal read exactly: value = units / 10^scale.
struct Exact {
    Int units = 0;
    int scale = 0;
    bool tooBig = false;
};

constexpr int maxDigits = 18; // significant digits kept; more integer digits are too big

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The leading numeric value of a text, read exactly: blanks are skipped anywhere, then an
// optional sign, digits and one point; anything else ends the number.
Exact leadingNumber(QStringView t)
{
    Exact e;
    qsizetype i = 0;
    while (i < t.size() && isBlank(t[i]))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    bool point = false;
    int significant = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (significant < maxDigits) {
                e.units = e.units * 10 + (c - u'0');
                if (e.units != 0)
                    ++significant;
                if (point)
                    ++e.scale;
            } else if (!point) {
                e.tooBig = true;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else if (!isBlank(t[i])) {
            break;
        }
    }
    if (negative)
        e.units = -e.units;
    return e;
}

Int pow10(int n)
{
    Int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// units / 10^scale as a whole number of 10^-places, halves to even or away from zero.
Int rescale(const Exact &e, int places, bool halfEven)
{
    if (places >= e.scale)
        return e.units * pow10(places - e.scale);
    const Int div = pow10(e.scale - places);
    const Int magnitude = e.units < 0 ? -e.units : e.units;
    Int q = magnitude / div;
    const Int twice = 2 * (magnitude % div);
    if (twice > div || (twice == div && (!halfEven || q % 2 != 0)))
        ++q;
    return e.units < 0 ? -q : q;
}

// Writes the digits of magnitude, at least minDigits of them, backwards ending at `end`;
// returns the first digit.
char *writeDigits(char *end, Int magnitude, int minDigits)
{
    char *p = end;
    if (magnitude <= Int(UINT64_MAX)) {
        auto m = static_cast<uint64_t>(magnitude); // the usual case: no 128-bit division
        do {
            *--p = static_cast<char>('0' + m % 10);
            m /= 10;
        } while (m != 0 || end - p < minDigits);
    } else {
        do {
            *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
            magnitude /= 10;
        } while (magnitude != 0 || end - p < minDigits);
    }
    return p;
}

// units / 10^places as text with exactly `places` decimals (general: trailing zeros dropped).
QString decimalText(Int units, int places, bool general)
{
    const bool negative = units < 0;
    char digits[64];
    char *end = digits + sizeof digits;
    char *first = writeDigits(end, negative ? -units : units, places + 1);
    char *point = end - places;
    char *fracEnd = end;
    if (general)
        while (fracEnd > point && fracEnd[-1] == '0')
            --fracEnd;
    char out[72];
    int n = 0;
    if (negative) // a negative whole number of units always shows a digit other than 0
        out[n++] = '-';
    for (const char *p = first; p < point; ++p)
        out[n++] = *p;
    if (fracEnd > point || (!general && places > 0)) {
        out[n++] = '.';
        for (const char *p = point; p < fracEnd; ++p)
            out[n++] = *p;
    }
    return QString::fromLatin1(out, n);
}

// A stored number ends in p..y when it is negative: the letter stands for its last digit.
bool overpunch(QStringView value)
{
    return !value.isEmpty() && value.back() >= u'p' && value.back() <= u'y';
}

// The value of a stored number: the whole number it holds (overpunch read as a minus sign and
// its digit) over 10^implied decimals; nullopt beyond 32 bits.
std::optional<Exact> storedNumber(const FieldLayout &col, QStringView value)
{
    Exact e;
    if (overpunch(value)) {
        QVarLengthArray<QChar, 64> text;
        text.append(QLatin1Char('-'));
        text.append(value.constData(), value.size() - 1);
        text.append(QLatin1Char(static_cast<char>('0' + (value.back().unicode() - u'p'))));
        e = leadingNumber(QStringView(text.constData(), text.size()));
    } else {
        e = leadingNumber(value);
    }
    const Int n = rescale(e, 0, true);
    if (e.tooBig || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return Exact{n, col.ImpliedDecimals, false};
}

// A number in the column's format: its decimals, halves away from zero, or the general form.
QString numberText(const FieldLayout &col, const Exact &e)
{
    if (col.DisplayDecimals < 0)
        return decimalText(e.units, e.scale, true);
    return decimalText(rescale(e, col.DisplayDecimals, false), col.DisplayDecimals, false);
}

QStringView trimBlanks(QStringView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == u' ')
        ++b;
    while (e > b && v[e - 1] == u' ')
        --e;
    return v.sliced(b, e - b);
}

// The number of two ASCII digits at `at`, -1 when they are not digits.
int twoDigits(QStringView v, qsizetype at)
{
    if (at + 2 > v.size())
        return -1;
    const char16_t a = v[at].unicode(), b = v[at + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

QString slashed(QStringView a, QStringView b, QStringView c)
{
    QString out;
    out.reserve(a.size() + b.size() + c.size() + 2);
    out.append(a).append(QLatin1Char('/')).append(b).append(QLatin1Char('/')).append(c);
    return out;
}

// Text is stored in capitals, one character for one: a letter without a single capital in the
// code page ("ß", "µ") is kept as it is, so a field never grows past its length.
QString capitals(QString text)
{
    for (QChar &c : text) {
        const QChar upper = c.toUpper();
        const char16_t u = upper.unicode();
        if (u < 0x100 || u == 0x160 || u == 0x152 || u == 0x17D || u == 0x178)
            c = upper;
    }
    return text;
}

void appendTwo(QString &out, int n)
{
    out += QLatin1Char(static_cast<char>('0' + n / 10));
    out += QLatin1Char(static_cast<char>('0' + n % 10));
}
} // namespace

namespace FieldConversion {

std::optional<QString> GetDisplayFromFile(const FieldLayout &col, QStringView Value)
{
    if (col.DateColumn) {
        QString v = Value.toString();
        return DisplayDate(col, v, true);
    }
    if (col.IsNumeric) {
        const auto number = storedNumber(col, Value);
        if (!number)
            return std::nullopt;
        return numberText(col, *number);
    }
    return FormatDisplayValue(col, Value);
}

std::optional<QString> NumberValue(const FieldLayout &col, QString &Value)
{
    if (overpunch(Value)) {
        const char16_t last = Value.back().unicode();
        Value.chop(1);
        Value.append(QLatin1Char(static_cast<char>('0' + (last - u'p'))));
        Value.prepend(QLatin1Char('-'));
    }
    const auto number = storedNumber(col, Value);
    if (!number)
        return std::nullopt;
    return decimalText(number->units, number->scale, true);
}

QString FormatDisplayValue(const FieldLayout &col, QStringView Value)
{
    if (col.DateColumn) {
        // The usual case, "MM/DD/YY" already, needs only a check that it is a real date.
        if (const int y = twoDigits(Value, 6), m = twoDigits(Value, 0), d = twoDigits(Value, 3);
            Value.size() == 8 && Value[2] == u'/' && Value[5] == u'/' && y >= 0 && m >= 0 && d >= 0)
            return QDate::isValid(VbDates::fullYear(y), m, d) ? Value.toString() : QStringLiteral("00/00/00");
        const auto date = VbDates::parse(Value);
        if (!date)
            return QStringLiteral("00/00/00");
        int year = 0, month = 0, day = 0;
        date->getDate(&year, &month, &day);
        QString out;
        out.reserve(8);
        appendTwo(out, month);
        out += QLatin1Char('/');
        appendTwo(out, day);
        out += QLatin1Char('/');
        appendTwo(out, year % 100);
        return out;
    }
    if (col.IsNumeric)
        return numberText(col, leadingNumber(Value));
    return trimBlanks(Value).toString();
}

QString BuildOutputValue(const FieldLayout &col, const QString &Value)
{
    const Int scaled = rescale(leadingNumber(Value), col.ImpliedDecimals, true);
    char digits[48];
    char *end = digits + sizeof digits;
    char *first = writeDigits(end, scaled < 0 ? -scaled : scaled, 1);
    if (scaled < 0)
        end[-1] = static_cast<char>(end[-1] - '0' + 112);
    return QString::fromLatin1(first, end - first);
}

QString Padd(const FieldLayout &col, QStringView Value, QChar padWith, bool display)
{
    if (display)
        return trimBlanks(Value).toString();
    const qsizetype length = col.Length > 0 ? col.Length : 0;
    const QStringView kept = Value.left(length);
    QString out(length, QLatin1Char(' '));
    const qsizetype at = col.IsNumeric ? length - kept.size() : 0;
    for (qsizetype i = 0; i < kept.size(); ++i)
        out[at + i] = kept[i];
    if (padWith != u' ')
        out.replace(QLatin1Char(' '), padWith);
    return out;
}

QString FileOutputValue(const FieldLayout &col, const QString &Value)
{
    QString s = Value;
    if (s.isEmpty())
        s = col.IsNumeric ? QStringLiteral("0") : QStringLiteral(" ");
    if (col.DateColumn)
        return Padd(col, DisplayDate(col, s, false));
    if (col.IsNumeric)
        return Padd(col, BuildOutputValue(col, s), QLatin1Char('0'));
    return capitals(Padd(col, s));
}

QString DisplayDate(const FieldLayout &col, QString &AnyDate, bool ForDisplay)
{
    const QString date = col.YearFirst ? RevDate(AnyDate, ForDisplay) : NormDate(AnyDate, ForDisplay);
    return ForDisplay ? FormatDisplayValue(col, date) : date;
}

QString RevDate(QString &RDate, bool ForDisplay)
{
    if (ForDisplay)
        return slashed(QStringView(RDate).mid(2, 2), QStringView(RDate).mid(4, 2), QStringView(RDate).mid(0, 2));
    RDate.remove(QLatin1Char('/'));
    return RDate.mid(4, 2) + RDate.mid(0, 4);
}

QString NormDate(const QString &NDate, bool ForDisplay)
{
    if (ForDisplay)
        return slashed(QStringView(NDate).mid(0, 2), QStringView(NDate).mid(2, 2), QStringView(NDate).mid(4, 2));
    QString out = NDate;
    out.remove(QLatin1Char('/'));
    return out;
}

} // namespace FieldConversion
