/*
 * Checks the ScreenValues conversions of colours, check box pairs, padded texts, list entries,
 * order numbers and macros. Input that cannot be converted yields an empty result, -1 or the
 * unchanged text, and such cases stand beside the good ones. The tests share no state of their
 * own, so their order does not matter.
 */
#include "screens/core/ScreenValues.h"

#include <gtest/gtest.h>

using namespace ScreenValues;

TEST(ScreenValues, ColoursOfTheFile)
{
    EXPECT_EQ(TranslateColor(QStringLiteral("Q4")), (ScreenColour{false, 0x000080}));
    EXPECT_EQ(TranslateColor(QStringLiteral("q15")), (ScreenColour{false, 0xFFFFFF}));
    EXPECT_EQ(TranslateColor(QStringLiteral("0000FF")), (ScreenColour{false, 0x0000FF}));
    // Eight F digits are a case apart: the flag is set and the number is 0. The high bit alone
    // does not do this, as the next check shows.
    EXPECT_EQ(TranslateColor(QStringLiteral("ffffffff")), (ScreenColour{true, 0}));
    EXPECT_EQ(TranslateColor(QStringLiteral("8000000F")), (ScreenColour{false, 0x8000000F}));
    // The Q numbers end at 15, and nine hex digits are one too many.
    for (const char *bad : {"Q16", "Q-1", "Qx", "", "GG", "123456789"})
        EXPECT_FALSE(TranslateColor(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(HexColor(QStringLiteral("Q4")));
    EXPECT_EQ(UnTranslateColor(0x000080), "Q4");
    EXPECT_EQ(UnTranslateColor(0xC0C0C0), "Q7");
    EXPECT_EQ(UnTranslateColor(0x12AB34), "12AB34");
    // Leading zeros are not written: 0x000081 gives "81", not "000081".
    EXPECT_EQ(UnTranslateColor(0x000081), "81");
}

TEST(ScreenValues, CheckBoxPairsConvertBothWays)
{
    // An on- or off-text turns into "1" or "0", and "1" or "0" into the text. Case is ignored, an
    // empty pair stands for Y;N, and {} means no match.
    const struct {
        const char *value, *pair;
        std::optional<QString> result;
    } cases[] = {
        {"Yes", "Yes;No", "1"}, {"no", "Yes;No", "0"},   {"1", "Yes;No", "Yes"},
        {"0", "Yes;No", "No"},  {"Maybe", "Yes;No", {}}, {"y", "", "1"},
        {"1", "", "Y"},         {"", "Yes;No", {}},      {"1", "1;0", "1"}, // the on-text is tested first
        {"B", "A;B;C", {}},     {"B;C", "A;B;C", "0"}, // cut at the first ";"
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckConvert(QString::fromLatin1(c.value), QString::fromLatin1(c.pair)), c.result)
            << c.value << " with " << c.pair;
    EXPECT_EQ(CheckValMessage(QStringLiteral("Maybe"), QString()),
              "Error in CheckVal: Maybe is not a valid value for this CheckBox. Use Y;N.");
}

TEST(ScreenValues, PaddingEntriesAndOrderNumbers)
{
    EXPECT_EQ(Pad(QStringLiteral("I"), 3), "I  ");
    EXPECT_EQ(Pad(QStringLiteral("ABCD"), 3), "ABC");
    EXPECT_EQ(Pad(QStringLiteral("ABCD"), 0), "ABCD"); // no width: the value as it is
    EXPECT_EQ(FindEntry({"A", "I"}, QStringLiteral(" i ")), 1);
    // Blanks around a text do not count, so an empty value finds the blank entry.
    EXPECT_EQ(FindEntry({" ", "CASH"}, QString()), 0);
    EXPECT_EQ(FindEntry({"A"}, QStringLiteral("Z")), -1);
    EXPECT_EQ(OrderNumber(QStringLiteral("05")), 5);
    // A decimal point is accepted as long as the value is whole.
    EXPECT_EQ(OrderNumber(QStringLiteral("5.0")), 5);
    EXPECT_EQ(OrderNumber(QStringLiteral("-2")), -2);
    for (const char *bad : {"", "5.5", "x", "1e99", "nan", "inf"})
        EXPECT_FALSE(OrderNumber(QString::fromLatin1(bad))) << bad;
}

TEST(ScreenValues, MacrosOfAShownValue)
{
    const QDateTime when(QDate(2025, 6, 3), QTime(14, 35));
    const QString folder = QStringLiteral("/plant");
    EXPECT_EQ(ExpandMacros(QStringLiteral("<Path>/logo.bmp"), folder, when), "/plant/logo.bmp");
    // Within a date macro mm is the month and nn the minutes.
    EXPECT_EQ(ExpandMacros(QStringLiteral("<PATH> <mm/dd/yy> at <hh:nn>"), folder, when), "/plant 06/03/25 at 14:35");
    // A name with no date parts is its own text.
    EXPECT_EQ(ExpandMacros(QStringLiteral("a < b > c"), folder, when), "a  b  c");
    // Without a closing bracket nothing is replaced.
    EXPECT_EQ(ExpandMacros(QStringLiteral("no <end"), folder, when), "no <end");
}
