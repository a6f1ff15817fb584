// The date entry mask, one change at a time.
#include "platform/core/DateEntryMask.h"

#include <gtest/gtest.h>

TEST(DateEntryMask, EachChangeComesOutAsMonthDayYear)
{
    using namespace DateEntryMask;
    // The text and caret are those of the box after the change but before masking, key tells what
    // made the change, and the last two members are what Apply must return.
    struct Case {
        const char *name;
        QString text;
        int caret;
        int key;
        QString masked;
        int maskedCaret;
    };
    // The slashes belong at positions 2 and 5, and the caret steps over one when the part before
    // it is full. Backspace after 12/31/ first takes away the slash, leaving 12/319 with the caret
    // at 5. Apply puts the slash back and blanks the 1 instead, giving 12/3 /9 with the caret at
    // 4. Without that, Backspace could never get past a slash.
    const Case cases[] = {
        {"first digit", "1", 1, '1', "1 /  /  ", 1},
        {"second digit steps over the slash", "12 /  /    ", 2, '2', "12/  /  ", 3},
        {"fifth digit steps over the slash", "12/31 /  ", 5, '1', "12/31/  ", 6},
        {"a slash typed after the month is the mask's", "12//  /    ", 4, SlashKey, "12/  /  ", 3},
        {"a slash typed after the day is the mask's", "12/31//    ", 7, SlashKey, "12/31/  ", 6},
        {"a slash ends a month of one digit", "1/ /  /  ", 2, SlashKey, "01/  /  ", 3},
        {"a slash ends a day of one digit", "01/2/ /  ", 5, SlashKey, "01/02/  ", 6},
        {"a slash typed just before the mask's ends the month", "12//  /  ", 3, SlashKey, "12/  /  ", 3},
        {"a slash in the year is dropped", "12/31/2/ ", 8, SlashKey, "12/31/2 ", 7},
        {"a slash with no digit before it moves nothing", "/  /  /  ", 1, SlashKey, "  /  /  ", 0},
        {"a full date keeps six digits", "12/31/99 ", 8, '9', "12/31/99", 8},
        {"a change not made by a key", "12/31/99", 2, NoKey, "12/31/99", 2},
        {"Backspace over a slash blanks the digit before it", "12/319  ", 5, BackspaceKey, "12/3 /9 ", 4},
        {"Backspace just after a slash", "01/02/03", 5, BackspaceKey, "01/0 /03", 4},
        {"Backspace over the month's slash", "12  /  ", 2, BackspaceKey, "1 /  /  ", 1},
        {"Delete at a slash stays", "12/3199", 2, DeleteKey, "12/31/99", 2},
        {"a point typed before a slash goes past it", "1. /  /  ", 2, '.', "1./  /  ", 3},
        {"empty", "", 0, BackspaceKey, "  /  /  ", 0},
        {"a four-digit year is kept", "12/31/2027", 10, '7', "12/31/2027", 10},
        {"a digit past a full date is kept", "12/31/279", 9, '9', "12/31/279", 9},
    };
    for (const Case &c : cases) {
        const Masked m = Apply(c.text, c.caret, c.key);
        EXPECT_EQ(m.text, c.masked) << c.name;
        EXPECT_EQ(m.caret, c.maskedCaret) << c.name;
    }
}

// Keys typed one by one into an empty box, each inserted at the caret and then masked, as a box
// does: the digits of a date, with or without the slashes, come out the same.
TEST(DateEntryMask, DatesTypedKeyByKey)
{
    using namespace DateEntryMask;
    // In the case with Backspace, 12 leaves the caret behind the slash at 3. Backspace then blanks
    // the 2 and puts the caret at 1, where the next 2 fills the month again.
    const struct {
        const char *keys; // '\b' is Backspace
        const char *text;
        int caret;
    } cases[] = {
        {"010203", "01/02/03", 8},   {"01/02/03", "01/02/03", 8}, {"1/2/03", "01/02/03", 8},
        {"123199", "12/31/99", 8},   {"12//31/99", "12/31/99", 8}, {"12\b2/31/99", "12/31/99", 8},
        {"12/31/2027", "12/31/2027", 10},
    };
    for (const auto &c : cases) {
        QString text;
        int caret = 0;
        for (const char *k = c.keys; *k; ++k) {
            int key = *k;
            if (*k == '\b') {
                key = BackspaceKey;
                // At the start of the box there is nothing to remove, but the mask is still
                // applied.
                if (caret > 0)
                    text.remove(--caret, 1);
            } else {
                // The character is inserted and does not overwrite, so a masked text of eight
                // characters grows to nine, and Apply has to bring it back to its form.
                text.insert(caret++, QLatin1Char(*k));
            }
            // The result is the starting point for the next key, so a wrong caret after one key
            // would misplace the digits that follow.
            const Masked m = Apply(text, caret, key);
            text = m.text;
            caret = m.caret;
        }
        EXPECT_EQ(text, c.text) << c.keys;
        EXPECT_EQ(caret, c.caret) << c.keys;
    }
}
