/*
 * Reduces exact integer fractions and pound weights to rounded whole numbers or display text, with
 * both whole-ton conversions going through roundTwoSteps.
 */
#include "ticketing/core/TicketRounding.h"

#include "platform/core/VbNumbers.h"

#include <limits>

namespace TicketRounding {

std::optional<int32_t> roundTwoSteps(int64_t numerator, int64_t denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const int64_t whole = VbNumbers::twoStepRound(numerator, denominator);
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

// A 32-bit weight over either divisor always fits.
int32_t tonsFromPounds(int32_t pounds)
{
    return *roundTwoSteps(pounds, 2000);
}

int32_t metricTonsFromPounds(int32_t pounds)
{
    // Multiplying by 1000 keeps the divisor 2204.623 a whole number, and widening first keeps the
    // product from overflowing 32 bits.
    return *roundTwoSteps(int64_t{pounds} * 1000, 2204623);
}

QString tonsText(int32_t pounds)
{
    QString text = VbNumbers::decimalText(VbNumbers::divideHalfEven(pounds, 2000, 2));
    // Zeros go only while a point remains: "12.50" gives "12.5", "10.00" gives "10" and not "1".
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

} // namespace TicketRounding
