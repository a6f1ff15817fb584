#include "printing/core/Format.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    const char *value;
    const char *format;
    const char *expected;
};

// Day 46368 is Saturday 12 December 2026; .6 of a day is 2:24 pm.
const Case cases[] = {
    {"12345", "#,##0", "12,345"},
    {"1234567.891", "#,##0.00", "1,234,567.89"},
    {"12", "#,##0", "12"},
    {"-1354.44", "#,##0.00", "-1,354.44"},
    {"1250", "#0\\.00", "12.50"},
    {"5", "#0\\.00", "0.05"},
    {"13.495", "0.00", "13.50"},
    {"2.5", "0", "3"},
    {"-2.5", "0", "-3"},
    {"-0.001", "0.00", "0.00"},
    {"0", "#", ""},
    {"0.5", "#.00", ".50"},
    {"7.10", "0.##", "7.1"},
    {"7", "0.##", "7."},
    {"0.256", "0.0%", "25.6%"},
    {"1234567", "#,##0,", "1,235"},
    {"12.5", "$#,##0.00", "$12.50"},
    {"-12.5", "0.00;(0.00)", "(12.50)"},
    {"0", "0.00;(0.00);\"none\"", "none"},
    {"26990", "0 \"lb\"", "26990 lb"},
    {"46368", "mm/dd/yy", "12/12/26"},
    {"46368", "m/d/yyyy", "12/12/2026"},
    {"46368", "dddd, mmmm d", "Saturday, December 12"},
    {"46368.6", "hh:mm AM/PM", "02:24 PM"},
    {"46368.6", "h:nn", "14:24"},
    {"46368.75", "hh:mm", "18:00"},
    {"", "mm/dd/yy", ""},
    {"abc", "0.00", "abc"},
    {"abc", "", "abc"},
    {"12.50", "", "12.50"},
    {"Quarry", ">", "QUARRY"},
    {"Quarry", "<", "quarry"},
    {"ab", "@@@@", "  ab"},
    {"ab", "!@@@@", "ab  "},
    {"5551234", "@@@-@@@@", "555-1234"},
    {"ab", "&&&&", "ab"},
};
} // namespace

TEST(Format, TableOfLayoutFormats)
{
    for (const Case &c : cases)
        EXPECT_EQ(Format::apply(QString::fromUtf8(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.format;
}
