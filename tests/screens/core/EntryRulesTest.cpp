#include "screens/core/EntryRules.h"

#include <gtest/gtest.h>

using namespace EntryRules;

TEST(EntryRules, ChangesOfNumbersAndText)
{
    EXPECT_FALSE(FieldChanged(true, QStringLiteral("5"), QStringLiteral("005")));
    EXPECT_FALSE(FieldChanged(true, QStringLiteral(""), QStringLiteral("0")));
    EXPECT_TRUE(FieldChanged(true, QStringLiteral("6"), QStringLiteral("005")));
    EXPECT_TRUE(FieldChanged(true, QStringLiteral("ABC"), QStringLiteral("")));
    EXPECT_TRUE(FieldChanged(false, QStringLiteral("own"), QStringLiteral("OWN")));
    EXPECT_FALSE(FieldChanged(false, QStringLiteral("OWN"), QStringLiteral("OWN")));
}

// Scrolling to a control always ends: above, below, taller than the view, no step, at the ends.
TEST(EntryRules, ScrollingToAControlEnds)
{
    const ScrollState s{0, 500, 32767, 1000, 300};
    // A control at the foot of the page comes into view.
    int value = ScrollValueToShow(s, 900, 20);
    int top = 900 + PageTopFor(s, value);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + 20, 300);
    // Back to one at the top.
    ScrollState down = s;
    down.value = value;
    value = ScrollValueToShow(down, 10, 20);
    EXPECT_GE(10 + PageTopFor(down, value), 0);
    // Taller than the view: stops with its top in view.
    value = ScrollValueToShow(s, 500, 400);
    top = 500 + PageTopFor(s, value);
    EXPECT_GE(top, 0);
    EXPECT_LE(top, 300);
    // No small change: nothing moves.
    ScrollState still = s;
    still.smallChange = 0;
    EXPECT_EQ(ScrollValueToShow(still, 900, 20), 0);
    // Below the page's end: stops at the maximum.
    EXPECT_EQ(ScrollValueToShow(s, 5000, 20), 32767);
}
