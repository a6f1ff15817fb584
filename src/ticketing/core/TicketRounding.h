#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// The rounding of every computed ticket value: rounded to two places, then to a whole number,
// halves to even, in exact decimals (26990 lb is 13.495 tons, 13.50, then 14).
namespace TicketRounding {

// numerator / denominator rounded in the two steps; nullopt when the denominator is 0 or the
// result does not fit a 32-bit value.
std::optional<int32_t> roundTwoSteps(int64_t numerator, int64_t denominator);

// Whole tons of a weight in pounds: pounds / 2000.
int32_t tonsFromPounds(int32_t pounds);
// Whole metric tons of a weight in pounds: pounds / 2204.623.
int32_t metricTonsFromPounds(int32_t pounds);

// Tons of a weight as the window shows them beside it: pounds / 2000 to two places, halves to
// even, without trailing zeros ("28.02", "12.5", "0").
QString tonsText(int32_t pounds);

} // namespace TicketRounding
