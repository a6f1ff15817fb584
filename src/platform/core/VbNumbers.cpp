#include "platform/core/VbNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace VbNumbers {

double val(QStringView text)
{
    // Blanks, tabs and line feeds are skipped anywhere inside the number, as the original did.
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            digits += static_cast<char>(c.unicode());
        } else if (c == u'.' && !point) {
            point = true;
            digits += '.';
        } else {
            break;
        }
    }
    if (digits.empty() || digits == ".")
        return 0.0;
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return negative ? -value : value;
}

double roundHalfEven(double value) { return std::nearbyint(value); }

double roundHalfAway(double value) { return std::round(value); }

std::optional<int16_t> toInt16(double value)
{
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> toInt32(double value)
{
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

int32_t wholeOf(QStringView text) { return toInt32(val(text)).value_or(0); }

namespace {
__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// numerator / denominator rounded to a whole number, halves to even.
__int128 divideEven(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    return q;
}
} // namespace

Decimal divideHalfEven(int64_t numerator, int64_t denominator, int places)
{
    return {static_cast<int64_t>(divideEven(static_cast<__int128>(numerator) * pow10(places), denominator)), places};
}

Decimal roundDecimal(Decimal d, int places)
{
    if (places >= d.scale)
        return d;
    return {static_cast<int64_t>(divideEven(d.units, pow10(d.scale - places))), places};
}

int64_t twoStepRound(int64_t numerator, int64_t denominator)
{
    return roundDecimal(divideHalfEven(numerator, denominator, 2), 0).units;
}

QString decimalText(Decimal d)
{
    const bool negative = d.units < 0;
    QString digits = QString::number(negative ? -d.units : d.units);
    if (d.scale > 0) {
        if (digits.size() <= d.scale)
            digits = QString(d.scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - d.scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

namespace {
// The shortest decimal form of a double as digits and the position of the point:
// value = 0.d1d2d3... * 10^pointPos.
struct Digits {
    bool negative = false;
    std::string digits; // no leading zeros, may be empty for 0
    int point = 0;      // number of digits before the decimal point
};

// The digits of a double: the shortest form that reads back as the same double, or
// `significant` digits rounded when it is given. Infinity and NaN give no digits (0).
Digits decimalDigits(double value, int significant = 0)
{
    Digits out;
    if (!std::isfinite(value))
        return out;
    char buf[64];
    const auto res = significant > 0
                         ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1)
                         : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    if (!s.empty() && s[0] == '-') {
        out.negative = true;
        s.erase(0, 1);
    }
    const auto e = s.find('e');
    int exponent = 0;
    const char *exp = s.c_str() + e + 1;
    std::from_chars(exp + (*exp == '+' ? 1 : 0), s.c_str() + s.size(), exponent);
    std::string mantissa = s.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa == "0")
        return out;
    out.digits = mantissa;
    out.point = exponent + 1;
    return out;
}

// Rounds the digits to `decimals` places after the point, halves away from zero.
// Returns the integer digits and the decimal digits.
void roundDigits(const Digits &d, int decimals, std::string &intPart, std::string &fracPart)
{
    // Full digit string with the point at position `point` (may be negative or beyond size).
    std::string all;
    int point = d.point;
    if (point <= 0) {
        all = std::string(-point, '0') + d.digits;
        point = 0;
    } else {
        all = d.digits;
        if (static_cast<int>(all.size()) < point)
            all += std::string(point - all.size(), '0');
    }
    const int keep = point + decimals;
    if (static_cast<int>(all.size()) < keep)
        all += std::string(keep - all.size(), '0');
    bool up = static_cast<int>(all.size()) > keep && all[keep] >= '5';
    all.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && all[i] == '9') {
            all[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++all[i];
        } else {
            all.insert(all.begin(), '1');
            ++point;
        }
    }
    intPart = all.substr(0, point);
    fracPart = all.substr(point);
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}
} // namespace

QString generalText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // At most fifteen significant digits, like the original single conversion of a double to
    // text; the shortest form when it is shorter (a tiny value keeps its few real digits).
    Digits d = decimalDigits(value);
    if (d.digits.size() > 15)
        d = decimalDigits(value, 15);
    std::string intPart, fracPart;
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    roundDigits(d, decimals, intPart, fracPart);
    while (!fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    QString out = QString::fromStdString(intPart.empty() ? "0" : intPart);
    if (!fracPart.empty())
        out += QLatin1Char('.') + QString::fromStdString(fracPart);
    if (d.negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatNumber(double value, const QString &pattern)
{
    const qsizetype pointAt = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = pointAt < 0 ? pattern : pattern.left(pointAt);
    const QString fracPattern = pointAt < 0 ? QString() : pattern.mid(pointAt + 1);
    const int minInt = static_cast<int>(intPattern.count(QLatin1Char('0')));
    const int minFrac = static_cast<int>(fracPattern.count(QLatin1Char('0')));
    const int maxFrac = minFrac + static_cast<int>(fracPattern.count(QLatin1Char('#')));
    const bool grouping = intPattern.contains(QLatin1Char(','));

    const Digits d = decimalDigits(value);
    std::string intPart, fracPart;
    roundDigits(d, maxFrac, intPart, fracPart);
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0')
        fracPart.pop_back();
    if (static_cast<int>(intPart.size()) < minInt)
        intPart = std::string(minInt - intPart.size(), '0') + intPart;
    QString out = QString::fromStdString(intPart);
    if (grouping)
        for (qsizetype i = out.size() - 3; i > 0; i -= 3)
            out.insert(i, QLatin1Char(','));
    // The point stays whenever the pattern has one, even with no decimals shown ("3.").
    if (pointAt >= 0)
        out += QLatin1Char('.') + QString::fromStdString(fracPart);
    const bool isZero = intPart.find_first_not_of('0') == std::string::npos &&
                        fracPart.find_first_not_of('0') == std::string::npos;
    if (d.negative && !isZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace VbNumbers
