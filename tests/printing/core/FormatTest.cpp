/*
 * Checks number, date and text formatting through two calls on Format. The apply test walks one
 * table, turning a value and a format into the printed text, so a new behaviour is pinned by
 * adding a row. The problem test passes the format alone and expects an empty string or a sentence
 * saying what is wrong with it. The two meet on bad formats: apply gives the value back as it
 * came, while problem gives the reason.
 */
#include "printing/core/Format.h"

#include <gtest/gtest.h>

namespace {
// Values are text because their spelling can decide the outcome: with an empty format "12.50"
// stays "12.50", and "abc" comes through a number format unchanged. An empty value under a date
// format prints nothing instead of counting as day 0.
struct Case {
    const char *value;
    // A doubled backslash here reaches the engine as one, which makes the point literal. Digits
    // then fill the placeholders from the right without scaling, so 1250 gives 12.50 and 5 is
    // padded to 0.05.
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
    // The hour 12 is noon, PM, and midnight is 12 AM: 0.52 of a day is 12:28:48, 0.01 is 00:14:24.
    {"46368.5", "hh:mm AM/PM", "12:00 PM"},
    {"46368.52", "h:nn AM/PM", "12:28 PM"},
    {"46368.01", "h:nn am/pm", "12:14 am"},
    {"0.52", "h:nn a/p", "12:28 p"},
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
    // Letters in a number format print as they stand.
    {"56040", "#,##0 lbs", "56,040 lbs"},
    {"28.02", "0.00 tons", "28.02 tons"},
    {"3", "0 \"Each\"", "3 Each"},
    // Thousands of 3- and 6-digit values; with a literal point, the digits before it are grouped.
    {"750", "#,##0", "750"},
    {"105500", "#,##0", "105,500"},
    {"750", "#,##0\\.00", "7.50"},
    {"105500", "#,##0\\.00", "1,055.00"},
    {"1234567", "#,##0\\.00", "12,345.67"},
    {"-1234567", "#,##0\\.00", "-12,345.67"},
    {"5", "#,##0\\.00", "0.05"},
    {"5551234", "000-0000", "555-1234"},
    // Scientific: one integer digit per integer placeholder.
    {"12345", "0.00E+00", "1.23E+04"},
    {"-12345", "0.00E+00", "-1.23E+04"},
    {"0.000123", "0.00E+00", "1.23E-04"},
    {"0", "0.00E+00", "0.00E+00"},
    {"9.996", "0.00E+00", "1.00E+01"},
    {"12345", "0.0E-0", "1.2E4"},
    {"0.5", "0.0E-0", "5.0E-1"},
    // Named formats, in any case.
    {"1234.5", "Currency", "$1,234.50"},
    {"-1234.5", "Currency", "($1,234.50)"},
    {"0", "currency", "$0.00"},
    {"1234.567", "Fixed", "1234.57"},
    {"1234.567", "Standard", "1,234.57"},
    {"105500", "Standard", "105,500.00"},
    {"0.125", "Percent", "12.50%"},
    {"12345", "Scientific", "1.23E+04"},
    {"3.3000000000000003", "General Number", "3.3"},
    {"1", "Yes/No", "Yes"},
    {"0", "Yes/No", "No"},
    {"-1", "True/False", "True"},
    {"0", "On/Off", "Off"},
    {"46368", "Short Date", "12/12/26"},
    {"46368", "Medium Date", "12-Dec-26"},
    {"46368", "Long Date", "Saturday, December 12, 2026"},
    {"46368.6", "General Date", "12/12/26 2:24:00 PM"},
    {"46368", "General Date", "12/12/26"},
    {"0.75", "General Date", "6:00:00 PM"},
    {"46368.6", "Long Time", "2:24:00 PM"},
    {"46368.6", "Medium Time", "02:24 PM"},
    {"46368.6", "Short Time", "14:24"},
    {"abc", "Currency", "abc"},
    // Quoted text in a date stays literal.
    {"46368", "dd \"of\" mmmm", "12 of December"},
    // A format the engine cannot give shows the value as it is.
    {"12.5", "Money", "12.5"},
    {"12.5", "0.00E+", "12.5"},
};
} // namespace

// Rounding goes half away from zero (2.5 gives 3, -2.5 gives -3), and a value that rounds to zero
// loses its sign, so -0.001 gives 0.00. A comma after the last digit placeholder divides by a
// thousand: 1234567 becomes 1234.567 and prints as 1,235. In date formats mm is the month, but
// after hh it is the minutes.
TEST(Format, TableOfLayoutFormats)
{
    // A mismatch does not stop the loop, so the streamed value and format are what tell one
    // failing row from another.
    for (const Case &c : cases)
        EXPECT_EQ(Format::apply(QString::fromUtf8(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.format;
}

// Money fails at "o" and not at "M", because m is itself a date code. The misspelt Curency matches
// no named format, so it is read as a date and fails on its first letter.
TEST(Format, FormatsTheEngineCannotGiveAreNamed)
{
    const struct {
        const char *format;
        const char *problem; // "" when the engine gives it
    } cases[] = {
        {"0.00 tons", ""},
        {"#,##0\\.00", ""},
        {"Currency", ""},
        {"SHORT DATE", ""},
        {"hh:mm AM/PM", ""},
        {"dd \"of\" mmmm", ""},
        {"0.00E+00", ""},
        {"Money", "the letter \"o\" is no part of a date or time: put literal text in double quotes, or use a "
                  "named format such as Currency or Short Date"},
        {"Curency", "the letter \"C\" is no part of a date or time: put literal text in double quotes, or use a "
                    "named format such as Currency or Short Date"},
        {"0.00E+", "the exponent (E+ or E-) needs its digit placeholders (0 #) right after it"},
        {"0E+0E+0", "a number has one exponent (E+ or E-)"},
        {"@@ 0", "it mixes text placeholders (@ & < > !) with digit placeholders (0 #)"},
        {"0;0;0;0;0", "a format has at most four sections, separated by \";\""},
    };
    // Whole sentences are compared, so rewording a message in the engine means changing it here
    // too.
    for (const auto &c : cases)
        EXPECT_EQ(Format::problem(QString::fromUtf8(c.format)), QString::fromUtf8(c.problem)) << c.format;
}
