// The date entry mask, one change at a time.
#include "tools/core/DateEntryMask.h"

#include <gtest/gtest.h>

TEST(DateEntryMask, EachChangeComesOutAsMonthDayYear)
{
    using namespace DateEntryMask;
    // Text and caret are what the field holds once the key has acted but before the mask is
    // applied, so a slash just deleted is already gone from the text.
    struct Case {
        const char *name;
        QString text;
        int caret;
        int key;
        QString masked;
        int maskedCaret;
    };
    // In the Backspace row the second slash has just been removed from "12/31/9  ", leaving
    // "12/319  " with the caret at 5. The mask puts the slash back, blanks the 1 at index 4 and
    // leaves the caret there; with the slash alone restored, the key would have changed nothing.
    const Case cases[] = {
        {"first digit", "1", 1, '1', "1 /  /    ", 1},
        {"second digit steps over the slash", "12 /  /    ", 2, '2', "12/  /  ", 3},
        {"fifth digit steps over the slash", "12/31 /  ", 5, '1', "12/31/  ", 6},
        {"a slash typed after the month is the mask's", "12//  /    ", 4, SlashKey, "12/  /  ", 3},
        {"a slash typed after the day is the mask's", "12/31//    ", 7, SlashKey, "12/31/  ", 6},
        {"a slash typed elsewhere is dropped", "1/ /  /    ", 2, SlashKey, "1 /  / ", 3},
        {"a full date keeps six digits", "12/31/99 ", 8, '9', "12/31/99", 8},
        {"a change not made by a key", "12/31/99", 2, NoKey, "12/31/99", 2},
        {"Backspace over a slash blanks the digit before it", "12/319  ", 5, BackspaceKey, "12/3 /9  ", 4},
        {"Delete at a slash stays", "12/3199", 2, DeleteKey, "12/31/99 ", 2},
        {"a point typed before a slash goes past it", "1. /  /  ", 2, '.', "1./  /  ", 3},
        {"empty", "", 0, BackspaceKey, "  /  /    ", 0},
        {"a four-digit year is kept", "12/31/2027", 10, '7', "12/31/2027", 10},
        {"a digit past a full date is kept", "12/31/279", 9, '9', "12/31/279", 9},
    };
    for (const Case &c : cases) {
        const Masked m = Apply(c.text, c.caret, c.key);
        EXPECT_EQ(m.text, c.masked) << c.name;
        EXPECT_EQ(m.caret, c.maskedCaret) << c.name;
    }
}
