#include "grid/FieldConversion.h"

#include "platform/Cp1252.h"
#include "platform/core/VbDates.h"

#include <QDate>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
using Int = __int128;

// A decimal read exactly: value = units / 10^scale, plus `dropped` when digits beyond those kept
// were not all 0 (the value is then a little more than units / 10^scale in magnitude).
struct Exact {
    Int units = 0;
    int scale = 0;
    bool tooBig = false;
    bool dropped = false;
};

constexpr int maxWholeDigits = 18; // more digits before the point: too big for any field
constexpr int maxDigits = 36;      // significant digits kept, and decimals kept
constexpr uint64_t pow10Table[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL,
                                   10000000000000000000ULL};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The leading numeric value of a text, read exactly: blanks are skipped anywhere, then an
// optional sign, digits and one point; anything else ends the number. At most 18 whole digits
// and 36 decimals count (units stays below 10^36); more whole digits make the value too big,
// more decimals only decide a rounding tie.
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
            if (!point && significant >= maxWholeDigits) {
                e.tooBig = true;
            } else if (!point || (significant < maxDigits && e.scale < maxDigits)) {
                e.units = e.units * 10 + (c - u'0');
                if (e.units != 0)
                    ++significant;
                if (point)
                    ++e.scale;
            } else if (c != u'0') {
                e.dropped = true;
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
    if (n < int(std::size(pow10Table)))
        return pow10Table[n];
    Int p = pow10Table[std::size(pow10Table) - 1];
    for (n -= int(std::size(pow10Table)) - 1; n > 0; --n)
        p *= 10;
    return p;
}

// units / 10^scale as a whole number of 10^-places, halves to even or away from zero. Both
// scales are at most 36, so nothing here exceeds 128 bits.
Int rescale(const Exact &e, int places, bool halfEven)
{
    if (places >= e.scale)
        return e.units * pow10(places - e.scale);
    const Int magnitude = e.units < 0 ? -e.units : e.units;
    const int shift = e.scale - places;
    Int q = 0, rest = 0, div = 0;
    if (magnitude <= Int(UINT64_MAX) && shift < int(std::size(pow10Table))) {
        const uint64_t m = static_cast<uint64_t>(magnitude), d = pow10Table[shift];
        q = m / d; // the usual case: no 128-bit division
        rest = m % d;
        div = d;
    } else {
        div = pow10(shift);
        q = magnitude / div;
        rest = magnitude % div;
    }
    const Int twice = 2 * rest;
    if (twice > div || (twice == div && (e.dropped || !halfEven || q % 2 != 0)))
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

// units / 10^places as text with exactly `places` decimals (general: trailing zeros dropped),
// written to `out` (room for maxNumberChars); returns the count of characters.
int decimalChars(char *out, Int units, int places, bool general)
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
    return n;
}

QString decimalText(Int units, int places, bool general)
{
    char out[FieldConversion::maxNumberChars];
    return QString::fromLatin1(out, decimalChars(out, units, places, general));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
int numberChars(char *out, const FieldLayout &col, const Exact &e)
{
    if (col.DisplayDecimals < 0)
        return decimalChars(out, e.units, e.scale, true);
    return decimalChars(out, rescale(e, col.DisplayDecimals, false), col.DisplayDecimals, false);
}

QString numberText(const FieldLayout &col, const Exact &e)
{
    char out[FieldConversion::maxNumberChars];
    return QString::fromLatin1(out, numberChars(out, col, e));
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

int DisplayChars(const FieldLayout &col, QByteArrayView stored, char *out)
{
    const char *p = stored.data();
    const qsizetype n = stored.size();
    if (col.DateColumn) {
        if (n < 6 || !std::all_of(p, p + 6, isDigit))
            return -1;
        const auto two = [p](int at) { return (p[at] - '0') * 10 + (p[at + 1] - '0'); };
        const int month = col.YearFirst ? 2 : 0, day = month + 2, year = col.YearFirst ? 0 : 4;
        if (!QDate::isValid(VbDates::fullYear(two(year)), two(month), two(day))) {
            std::memcpy(out, "00/00/00", 8);
            return 8;
        }
        const char text[8] = {p[month], p[month + 1], '/', p[day], p[day + 1], '/', p[year], p[year + 1]};
        std::memcpy(out, text, 8);
        return 8;
    }
    if (col.IsNumeric) {
        // Blanks and digits, the last one perhaps overpunched: at most ten digits that count.
        const bool negative = n > 0 && p[n - 1] >= 'p' && p[n - 1] <= 'y';
        uint64_t units = 0;
        int significant = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = negative && i == n - 1 ? char('0' + (p[i] - 'p')) : p[i];
            if (isDigit(c)) {
                units = units * 10 + uint64_t(c - '0');
                if (units != 0 && ++significant > 10)
                    return -1;
            } else if (c != ' ') {
                return -1;
            }
        }
        if (units > (negative ? uint64_t(1) << 31 : uint64_t(INT32_MAX)))
            return -1; // beyond 32 bits: GetDisplayFromFile says so
        return numberChars(out, col, Exact{negative ? -Int(units) : Int(units), col.ImpliedDecimals});
    }
    qsizetype b = 0, e = n;
    while (b < e && p[b] == ' ')
        ++b;
    while (e > b && p[e - 1] == ' ')
        --e;
    for (qsizetype i = b; i < e; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80 && static_cast<unsigned char>(p[i]) < 0xA0)
            return -1; // characters of the code page beyond Latin-1
    std::memcpy(out, p + b, e - b);
    return static_cast<int>(e - b);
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

std::optional<QString> BuildOutputValue(const FieldLayout &col, const QString &Value)
{
    const Exact e = leadingNumber(Value);
    if (e.tooBig)
        return std::nullopt;
    // What is written must read back: a stored number is a 32-bit whole number.
    const Int scaled = rescale(e, col.ImpliedDecimals, true);
    if (scaled < INT32_MIN || scaled > INT32_MAX)
        return std::nullopt;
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
    // A date's six digits stand first, where they are read, whether or not it is numeric.
    const qsizetype at = col.IsNumeric && !col.DateColumn ? length - kept.size() : 0;
    for (qsizetype i = 0; i < kept.size(); ++i)
        out[at + i] = kept[i];
    if (padWith != u' ')
        out.replace(QLatin1Char(' '), padWith);
    return out;
}

std::optional<QString> FileOutputValue(const FieldLayout &col, const QString &Value)
{
    QString s = Value;
    if (s.isEmpty())
        s = col.IsNumeric ? QStringLiteral("0") : QStringLiteral(" ");
    const QChar digitPad = QLatin1Char('0');
    if (col.DateColumn) // an emptied numeric date is "0": all zeros, "00/00/00"
        return Padd(col, DisplayDate(col, s, false), col.IsNumeric ? digitPad : QLatin1Char(' '));
    if (col.IsNumeric) {
        const auto digits = BuildOutputValue(col, s);
        if (!digits || digits->size() > col.Length)
            return std::nullopt;
        return Padd(col, *digits, digitPad);
    }
    // A text is never cut to its field nor written with a character the file cannot store.
    qsizetype used = s.size();
    while (used > 0 && s[used - 1] == u' ')
        --used;
    if (used > col.Length || Cp1252::unencodable(s) >= 0)
        return std::nullopt;
    return Cp1252::toUpper(Padd(col, s));
}

QString Refusal(const FieldLayout &col, const QString &Value)
{
    if (FileOutputValue(col, Value))
        return QString();
    if (col.IsNumeric)
        return QStringLiteral("is too large for its field");
    if (const qsizetype at = Cp1252::unencodable(Value); at >= 0)
        return QStringLiteral("holds \"%1\", a character the data file cannot store")
            .arg(Value.mid(at, Value[at].isHighSurrogate() ? 2 : 1));
    return QStringLiteral("is longer than its %1 characters").arg(col.Length);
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
