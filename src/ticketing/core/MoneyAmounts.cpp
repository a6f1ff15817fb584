/*
 * Holds the arithmetic that keeps money exact: number reads a text as a fraction, times and
 * rounded work it in 64 bits, and fit lets a result through only when it suits 32 bits.
 */
#include "ticketing/core/MoneyAmounts.h"

#include "platform/core/VbNumbers.h"

#include <limits>

namespace MoneyAmounts {

int32_t fit(int64_t value, const char *what)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw OutOfRange{QString::fromLatin1(what)};
    return static_cast<int32_t>(value);
}

int32_t rounded(int64_t numerator, int64_t denominator, const char *what)
{
    return fit(VbNumbers::twoStepRound(numerator, denominator), what);
}

Number number(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    Number n;
    bool point = false;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // isDigit also accepts digits of other scripts, whose codes less '0' would give wrong
        // values, so only ASCII digits count. A second decimal point ends the number here too.
        if (!c.isDigit() || c.unicode() > 0x7f)
            break;
        // Twelve digits are more than any amount of 32 bits, with cents of a cent besides.
        if (++digits > 12)
            throw OutOfRange{QStringLiteral("the number ") + text.toString()};
        n.units = n.units * 10 + (c.unicode() - u'0');
        if (point)
            n.scale *= 10;
    }
    if (negative)
        n.units = -n.units;
    return n;
}

// Multiplies before dividing, so rounding happens once: 400 times "2.5" over 100 is 400 x 25 / (10
// x 100) = 10.
int32_t times(int64_t amount, Number n, int64_t divisor, const char *what)
{
    int64_t product = 0;
    // A wrapped product could fit 32 bits again after the division and pass fit unnoticed, so the
    // overflow is caught here.
    if (__builtin_mul_overflow(amount, n.units, &product))
        throw OutOfRange{QString::fromLatin1(what)};
    return rounded(product, n.scale * divisor, what);
}

int32_t whole(QStringView text)
{
    return VbNumbers::wholeOf(text);
}

bool is(QStringView code, QStringView value)
{
    return code.trimmed().compare(value.trimmed(), Qt::CaseInsensitive) == 0;
}

bool exactly(QStringView code, QStringView value)
{
    return code.trimmed() == value.trimmed();
}

bool isBlank(QStringView code)
{
    return code.trimmed().isEmpty();
}

bool hasLetter(QStringView text, char letter)
{
    return text.contains(QChar::fromLatin1(letter), Qt::CaseInsensitive);
}

} // namespace MoneyAmounts
