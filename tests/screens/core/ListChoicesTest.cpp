/*
 * Checks a list of choices kept as two parallel lists, shown texts and output values, plus a
 * selection that names choices by position. Choices and outputs are counted from 0, but the
 * numbers in a selection, and the places SelList reads, are counted from 1. A position that holds
 * nothing raises error 9. Each test starts from the same three choices.
 */
#include "screens/core/ListChoices.h"
#include "screens/core/ControlError.h"

#include <gtest/gtest.h>

namespace {

ListChoices threeChoices()
{
    ListChoices l;
    l.AddChoice("Sand", "01");
    l.AddChoice("Gravel", "02");
    l.AddChoice("Stone", "03");
    return l;
}

// Gives the number of the ControlError the call raises, or 0 when it raises none, so expecting 9
// also fails if the call goes through.
template <typename F> int errorOf(F &&f)
{
    try {
        f();
    } catch (const ControlError &e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(ListChoices, InsertionTakesThePositionOrAppends)
{
    const struct { int index; QStringList choices; } cases[] = {
        {0, {"New", "Sand", "Gravel", "Stone"}},
        {1, {"Sand", "New", "Gravel", "Stone"}},
        {2, {"Sand", "Gravel", "New", "Stone"}},
        {-1, {"Sand", "Gravel", "Stone", "New"}},
        {3, {"Sand", "Gravel", "Stone", "New"}},
        {32767, {"Sand", "Gravel", "Stone", "New"}},
    };
    for (const auto &c : cases) {
        ListChoices l = threeChoices();
        // Text and output go in by separate calls, so both need the same index to stay paired; -1,
        // 3 (the count) and 32767 all append.
        l.AddItem("New", c.index);
        l.AddOutput("99", c.index);
        EXPECT_EQ(l.Choices(), c.choices) << c.index;
        EXPECT_EQ(l.OutputList(c.choices.indexOf("New")), "99") << c.index;
    }
}

TEST(ListChoices, ReplacingAndReadingByPosition)
{
    ListChoices l = threeChoices();
    l.SetList(1, "Pea Gravel");
    l.SetOutputList(2, "33");
    EXPECT_EQ(l.List(0), "Sand");
    EXPECT_EQ(l.List(1), "Pea Gravel");
    EXPECT_EQ(l.OutputList(2), "33");
    EXPECT_EQ(l.ListCount(), 3);
    EXPECT_EQ(errorOf([&] { l.List(3); }), 9);
    EXPECT_EQ(errorOf([&] { l.SetOutputList(-1, "x"); }), 9);
    EXPECT_EQ(errorOf([&] { l.SelList(1); }), 9);

    l.SetSelection({2});
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.SelCount(), 0);
}

TEST(ListChoices, RemoveItemChecksFirstAndKeepsTheSelectionTrue)
{
    ListChoices l = threeChoices();
    l.AddItem("Fill"); // a choice without an output value
    l.SetSelection({4, 2, 3, 2, 1});

    EXPECT_EQ(errorOf([&] { l.RemoveItem(3); }), 9);
    EXPECT_EQ(l.ListCount(), 4) << "nothing removed when the output is missing";
    EXPECT_EQ(errorOf([&] { l.RemoveItem(-1); }), 9);

    // Index 1 is number 2 in the selection: from {4, 2, 3, 2, 1} both 2s go, 4 becomes 3 and 3
    // becomes 2.
    l.RemoveItem(1); // Gravel
    EXPECT_EQ(l.Choices(), QStringList({"Sand", "Stone", "Fill"}));
    EXPECT_EQ(l.OutputList(1), "03");
    EXPECT_EQ(l.Selection(), QList<int>({3, 2, 1})) << "Gravel's entries dropped, later numbers moved down";
    EXPECT_EQ(l.SelList(2), "03");
    EXPECT_EQ(l.SelList(3), "01");
}

TEST(ListChoices, OutputsOfARepeatedSelection)
{
    ListChoices l = threeChoices();
    l.SetSelection({3, 3, 1});
    QStringList out;
    l.GetOutput(out);
    EXPECT_EQ(out, QStringList({"03", "03", "01"}));

    l.AddItem("Fill");
    l.SetSelection({1, 4});
    QStringList partial{"kept"};
    // Choice 1 has an output and choice 4 has none; the list passed in must not receive even the
    // first.
    EXPECT_EQ(errorOf([&] { l.GetOutput(partial); }), 9);
    EXPECT_EQ(partial, QStringList({"kept"})) << "nothing added when an output is missing";
}
