#include "grid/FieldConversion.h"

#include "platform/VbDates.h"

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

void appendDigits(QString &out, Int magnitude)
{
    char buf[48];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0)
        out += QLatin1Char(buf[--n]);
}

// units / 10^places as text with exactly `places` decimals (general: trailing zeros dropped).
QString decimalText(Int units, int places, bool general)
{
    const bool negative = units < 0;
    const Int magnitude = negative ? -units : units;
    const Int div = pow10(places);
    Int frac = magnitude % div;
    int fracDigits = places;
    if (general)
        while (fracDigits > 0 && frac % 10 == 0) {
            frac /= 10;
            --fracDigits;
        }
    QString out;
    out.reserve(24);
    if (negative && magnitude != 0)
        out += QLatin1Char('-');
    appendDigits(out, magnitude / div);
    if (fracDigits > 0 || (!general && places > 0)) {
        out += QLatin1Char('.');
        QString digits;
        appendDigits(digits, frac);
        out += QString(fracDigits - digits.size(), QLatin1Char('0'));
        out += digits;
    }
    return out;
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
        QString v = Value.toString();
        const auto number = NumberValue(col, v);
        if (!number)
            return std::nullopt;
        return FormatDisplayValue(col, *number);
    }
    return FormatDisplayValue(col, Value);
}

std::optional<QString> NumberValue(const FieldLayout &col, QString &Value)
{
    if (!Value.isEmpty()) {
        const char16_t last = Value.back().unicode();
        if (last >= u'p' && last <= u'y') {
            Value.chop(1);
            Value.append(QLatin1Char(static_cast<char>('0' + (last - u'p'))));
            Value.prepend(QLatin1Char('-'));
        }
    }
    const Exact e = leadingNumber(Value);
    const Int n = rescale(e, 0, true);
    if (e.tooBig || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return decimalText(n, col.ImpliedDecimals, true);
}

QString FormatDisplayValue(const FieldLayout &col, QStringView Value)
{
    if (col.DateColumn) {
        const auto date = VbDates::parse(Value);
        if (!date)
            return QStringLiteral("00/00/00");
        QString out;
        out.reserve(8);
        appendTwo(out, date->month());
        out += QLatin1Char('/');
        appendTwo(out, date->day());
        out += QLatin1Char('/');
        appendTwo(out, date->year() % 100);
        return out;
    }
    if (col.IsNumeric) {
        const Exact e = leadingNumber(Value);
        if (col.DisplayDecimals < 0)
            return decimalText(e.units, e.scale, true);
        return decimalText(rescale(e, col.DisplayDecimals, false), col.DisplayDecimals, false);
    }
    return trimBlanks(Value).toString();
}

QString BuildOutputValue(const FieldLayout &col, const QString &Value)
{
    const Int scaled = rescale(leadingNumber(Value), col.ImpliedDecimals, true);
    QString out;
    appendDigits(out, scaled < 0 ? -scaled : scaled);
    if (scaled < 0)
        out.back() = QChar(out.back().unicode() - u'0' + 112);
    return out;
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
    return Padd(col, s).toUpper();
}

QString DisplayDate(const FieldLayout &col, QString &AnyDate, bool ForDisplay)
{
    const QString date = col.YearFirst ? RevDate(AnyDate, ForDisplay) : NormDate(AnyDate, ForDisplay);
    return ForDisplay ? FormatDisplayValue(col, date) : date;
}

QString RevDate(QString &RDate, bool ForDisplay)
{
    if (ForDisplay)
        return RDate.mid(2, 2) + QLatin1Char('/') + RDate.mid(4, 2) + QLatin1Char('/') + RDate.mid(0, 2);
    RDate.remove(QLatin1Char('/'));
    return RDate.mid(4, 2) + RDate.mid(0, 4);
}

QString NormDate(const QString &NDate, bool ForDisplay)
{
    if (ForDisplay)
        return NDate.mid(0, 2) + QLatin1Char('/') + NDate.mid(2, 2) + QLatin1Char('/') + NDate.mid(4, 2);
    QString out = NDate;
    out.remove(QLatin1Char('/'));
    return out;
}

} // namespace FieldConversion
