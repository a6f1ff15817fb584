#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>

// The arithmetic and the code comparisons of the money chain. Amounts are whole cents in 32 bits;
// products and sums are worked in 64 bits, and a result that does not fit 32 bits throws
// OutOfRange instead of wrapping.
namespace MoneyAmounts {

struct OutOfRange {
    QString what;
};

// The value itself, when it fits 32 bits.
int32_t fit(int64_t value, const char *what);
// numerator / denominator rounded to two places, then to a whole number, halves to even.
int32_t rounded(int64_t numerator, int64_t denominator, const char *what);

// The leading number of a text exactly as written: value = units / scale ("2.5%" is 25 / 10).
// Blanks are skipped, then a sign, digits and one decimal point; no number is 0.
struct Number {
    int64_t units = 0;
    int64_t scale = 1;
};
Number number(QStringView text);
// amount x number / divisor, rounded.
int32_t times(int64_t amount, Number n, int64_t divisor, const char *what);
// The leading number of a text as a whole number, halves to even ("450L" is 450).
int32_t whole(QStringView text);

// Codes are compared without the blanks around them (a blank code and an empty code are alike)
// and without regard to case; `exactly` keeps the case.
bool is(QStringView code, QStringView value);
bool exactly(QStringView code, QStringView value);
bool isBlank(QStringView code);
// The text holds the letter, in either case.
bool hasLetter(QStringView text, char letter);

} // namespace MoneyAmounts
