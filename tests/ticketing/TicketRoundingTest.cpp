/*
 * Pins weight and money rounding to hundredths first and then to a whole number, both with halves
 * to even, using values where one step or floating point would differ.
 */
#include "ticketing/core/TicketRounding.h"

#include <gtest/gtest.h>

using namespace TicketRounding;

TEST(TicketRounding, TonsAndMetricTonsOfANetWeight)
{
    const struct { int32_t pounds, tons, metric; } cases[] = {
        {26990, 14, 12},  // 13.495 tons: 13.50, then 14 (binary floating point gives 13)
        {56040, 28, 25},  // 79540 - 23500: 28.02 tons, 25.42 metric tons
        {25000, 12, 11},  // 12.5 -> 12, halves to even
        {27000, 14, 12},  // 13.5 -> 14
        {0, 0, 0},
        {-26990, -14, -12},
        {2147483647, 1073742, 974082}, // the largest weight: 1073741.82, 974082.03,
    };
    for (const auto &c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and the streamed pounds tell which
        // row failed.
        EXPECT_EQ(tonsFromPounds(c.pounds), c.tons) << c.pounds;
        EXPECT_EQ(metricTonsFromPounds(c.pounds), c.metric) << c.pounds;
    }
}

TEST(TicketRounding, MoneyRoundsInTwoStepsAndReportsWhatDoesNotFit)
{
    EXPECT_EQ(roundTwoSteps(7 * 35025, 100), 2452);      // 2451.75
    EXPECT_EQ(roundTwoSteps(12450 * 10, 100 * 10), 124); // 124.50 -> 124
    EXPECT_EQ(roundTwoSteps(11205, 10), 1120);           // 1120.5 -> 1120
    // -1121.5 goes to the even -1122; rounding halves upward would give -1121.
    EXPECT_EQ(roundTwoSteps(-11215, 10), -1122);
    // The shift needs a 64-bit operand, since 2^40 overflows a 32-bit int.
    EXPECT_EQ(roundTwoSteps(int64_t{1} << 40, 1), std::nullopt);
    EXPECT_EQ(roundTwoSteps(5, 0), std::nullopt);
}
