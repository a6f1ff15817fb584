#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Number rules shared by the whole program: the leading numeric value of a text, rounding with
// halves to even, and exact decimal arithmetic for weights and money.
namespace VbNumbers {

// The leading numeric value of a text: blanks are skipped, then an optional sign, digits and
// one decimal point; anything else ends the number. No number gives 0.
double val(QStringView text);

// Rounds to a whole number, halves to the even number.
double roundHalfEven(double value);
// Rounds to a whole number, halves away from zero (display formats).
double roundHalfAway(double value);
// Whole number of a value that must fit 16 or 32 bits; nullopt when it does not.
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);
// The leading number of a text as a whole number, halves to even; 0 when there is none or it
// does not fit 32 bits.
int32_t wholeOf(QStringView text);

// An exact decimal: value = units / 10^scale.
struct Decimal {
    int64_t units = 0;
    int scale = 0;
};
// Divides exactly to `places` decimals with halves to even: numerator / denominator.
Decimal divideHalfEven(int64_t numerator, int64_t denominator, int places);
// Rounds a decimal to `places` decimals (places < scale), halves to even.
Decimal roundDecimal(Decimal d, int places);
// "Rounded to two places, then to a whole number, halves to even": pounds / divisor.
// Example: 26990 lb / 2000 = 13.495, 13.50, then 14.
int64_t twoStepRound(int64_t numerator, int64_t denominator);
// The text of a decimal with exactly its scale's decimals ("13.50").
QString decimalText(Decimal d);

// Number text in the general format of the original program: no exponent, no trailing zeros
// ("12.5", "-3", "0.25").
QString generalText(double value);
// Formats with a pattern of "#", "0", "." and "," as the original number formats do, for
// example "####0.00" or "0.##"; halves round away from zero. Always "." for the point.
QString formatNumber(double value, const QString &pattern);

} // namespace VbNumbers
