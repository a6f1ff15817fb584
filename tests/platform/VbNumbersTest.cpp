/*
 * Checks how numbers are read from text, rounded, and written as text again. Rounding comes in two
 * kinds, halves to the even neighbour and halves away from zero, and the tests pin down which
 * function uses which. Whole-number fractions keep amounts exact where a double could not.
 */
#include "platform/core/VbNumbers.h"

#include <gtest/gtest.h>
#include <limits>

using namespace VbNumbers;

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks are skipped even between digits, so 1 2 3 is 123. Reading stops at the first
    // character that does not fit: 12,000 gives 12, and 1e5 gives 1 because exponents are not
    // read.
    const struct { const char *text; double value; } cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  12abc", 12}, {"-3.5", -3.5}, {"+7", 7},
        {"1 2 3", 123}, {"12.5.6", 12.5}, {".5", 0.5}, {"-", 0}, {"1e5", 1}, {"&H10", 0},
        {"0012345", 12345}, {"12,000", 12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Rounding, HalvesGoToEvenOrAway)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfAway(2.5), 3);
    EXPECT_EQ(roundHalfAway(-2.5), -3);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32768 gives no
    // value.
    EXPECT_EQ(toInt16(32767.4).value(), 32767);
    EXPECT_FALSE(toInt16(32768).has_value());
    EXPECT_FALSE(toInt32(3e9).has_value());
}

TEST(Rounding, TwoStepsInExactDecimals)
{
    // The quotient is rounded to two decimals first and then to a whole number. 56040000 / 2204623
    // is about 25.419, so it goes to 25.42 and then to 25.
    const struct { int64_t num, den, whole; } cases[] = {
        {26990, 2000, 14},        // 13.495 -> 13.50 -> 14: binary floating point would give 13
        {56040, 2000, 28},        // 28.02
        {56040 * 1000, 2204623, 25},
        {25000, 2000, 12},        // 12.5 -> 12 (half to even)
        {27000, 2000, 14},        // 13.5 -> 14
        {-26990, 2000, -14},
        {0, 2000, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(twoStepRound(c.num, c.den), c.whole) << c.num << "/" << c.den;
    EXPECT_EQ(decimalText(divideHalfEven(26990, 2000, 2)), "13.50");
    // -0.005 is a half and goes to the even 0.00, which is shown without a minus sign.
    EXPECT_EQ(decimalText(divideHalfEven(-5, 1000, 2)), "0.00");
    EXPECT_EQ(decimalText(divideHalfEven(1, 4, 2)), "0.25");
}

TEST(Formats, PatternsAndGeneralText)
{
    // Patterns round halves away from zero by the decimal value: 2.675 gives 2.68 although the
    // double lies slightly below it. The point in 0.## stays even when no decimals follow.
    const struct { double value; const char *pattern; const char *text; } cases[] = {
        {12345, "####0.00", "12345.00"}, {123.456, "####0.00", "123.46"}, {2.675, "####0.00", "2.68"},
        {-0.004, "####0.00", "0.00"}, {-1.5, "#####0", "-2"}, {0.5, "#####0", "1"},
        {3.01, "0.##", "3.01"}, {3, "0.##", "3."}, {1234567, "#,##0", "1,234,567"},
        {0.25, "0.0", "0.3"}, {99.995, "0.00", "100.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double, and that excess is not shown.
    const struct { double value; const char *text; } general[] = {
        {12.5, "12.5"}, {-3, "-3"}, {0, "0"}, {0.1 + 0.2, "0.3"}, {1e16, "10000000000000000"}, {123.45, "123.45"},
    };
    for (const auto &c : general)
        EXPECT_EQ(generalText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Subnormal doubles once ended the program while being shown; no number ends it.
TEST(Formats, TinyAndEndlessNumbersAreShown)
{
    const QString tiny = QStringLiteral("0.") + QString(309, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(generalText(1e-310), tiny);
    // Only the leading zeros are compared, since so small a double holds few exact digits.
    EXPECT_TRUE(generalText(val(tiny)).startsWith(QStringLiteral("0.") + QString(309, QLatin1Char('0'))));
    // The smallest double is about 4.94e-324, which is shown as a single 5 in the 324th decimal
    // place.
    EXPECT_EQ(generalText(-std::numeric_limits<double>::denorm_min()),
              QStringLiteral("-0.") + QString(323, QLatin1Char('0')) + QStringLiteral("5"));
    // Infinity and NaN have no digits to show and come out as zero.
    EXPECT_EQ(generalText(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "0.00"), "0.00");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), "#0"), "0");
    EXPECT_EQ(formatNumber(1e-310, "0.00"), "0.00");
}
