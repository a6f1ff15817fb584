/*
 * Exercises the chooser dialog on its own, with List1 holding the choices and List2 the chosen
 * entries in order. Adding, removing and moving change List2 and the selection together, and
 * SelectionChanged carries the new numbers while the window is open. SelectionSet is sent on
 * confirming. Selection numbers count from one and rows from zero, so row 2 of the choices is
 * number 3. With single choice a chosen row reads <USED> until it is given back; with multiple
 * choice it can be added again.
 */
#include "screens/frmListDlg.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowInput.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void clickRow(QListWidget *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    WindowInput::click(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
}

// A chooser over the choices Sand, Gravel, Stone, Fill, shown modal as its list button shows it.
struct Chooser {
    explicit Chooser(bool multi, QList<int> selected = {})
    {
        dlg.SetMultiSelect(multi);
        // The choices go in before the selection, because the selected numbers refer to them.
        dlg.SetChoiceList({"Sand", "Gravel", "Stone", "Fill"}, 0);
        dlg.SetSelectedList(selected);
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.show();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    void add(int choiceRow)
    {
        clickRow(dlg.List1, choiceRow);
        WindowInput::click(dlg.cmdAdd);
    }
    frmListDlg dlg;
    // Both spies exist before the constructor body runs, yet tests that start with a selection
    // count from zero: filling the chooser does not send SelectionChanged.
    QSignalSpy changed{&dlg, &frmListDlg::SelectionChanged};
    QSignalSpy set{&dlg, &frmListDlg::SelectionSet};
};

} // namespace

// After an addition the highlight looks for the next free choice downwards and then from the top.
// Adding row 2 moves it to row 3, and adding row 3 wraps it round to row 0.
TEST(ListChooser, SingleChoiceMarksUsedAndMovesToTheNextFreeChoice)
{
    Chooser c(false);
    c.add(2);
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"Sand", "Gravel", "<USED>", "Fill"}));
    EXPECT_EQ(c.dlg.List1->currentRow(), 3);
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Stone"}));
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3}));
    EXPECT_EQ(c.changed.count(), 1);

    // Enter in the choices adds too; from the last choice the search wraps to the top.
    clickRow(c.dlg.List1, c.dlg.List1->currentRow());
    WindowInput::key(c.dlg.List1, Qt::Key_Return);
    EXPECT_EQ(c.dlg.List1->currentRow(), 0);
    EXPECT_TRUE(c.dlg.isVisible()) << "Enter adds; it does not close the window";
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 4}));

    // A used choice cannot be added again.
    c.add(2);
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 4}));
    EXPECT_EQ(c.changed.count(), 2);

    c.add(0);
    c.add(1);
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"<USED>", "<USED>", "<USED>", "<USED>"}));
    EXPECT_EQ(c.dlg.List1->currentRow(), 1) << "nothing free: the highlight stays";

    // Enter on a button presses that button; Enter in the chosen list does nothing.
    clickRow(c.dlg.List2, 0);
    WindowInput::key(c.dlg.List2, Qt::Key_Return);
    EXPECT_TRUE(c.dlg.isVisible());
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 4, 1, 2}));
    // Row 1 of the chosen list is number 4, so removing it leaves 3, 1, 2 and gives Fill its text
    // back in row 3 of the choices.
    clickRow(c.dlg.List2, 1);
    c.dlg.cmdRem->setFocus(); // as Tab leaves it, without pressing it
    WindowInput::key(c.dlg.cmdRem, Qt::Key_Return);
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 1, 2}));
    EXPECT_EQ(c.dlg.List1->item(3)->text(), "Fill");
}

TEST(ListChooser, MultiChoiceAddsTheSameChoiceAgain)
{
    Chooser c(true);
    c.add(1);
    // The highlight stays on Gravel with multiple choice, so pressing Add again repeats it.
    WindowInput::click(c.dlg.cmdAdd);
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"Sand", "Gravel", "Stone", "Fill"}));
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Gravel", "Gravel"}));
    EXPECT_EQ(c.dlg.Selection(), QList<int>({2, 2}));
}

TEST(ListChooser, AddInsertsBeforeTheHighlightedEntry)
{
    Chooser c(true, {1, 2});
    clickRow(c.dlg.List2, 0);
    // The highlight stays with Sand while entries are put in front of it. Fill goes to row 0 and
    // pushes Sand to row 1, then Stone goes between the two.
    c.add(3);
    c.add(2);
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Fill", "Stone", "Sand", "Gravel"}));
    EXPECT_EQ(c.dlg.Selection(), QList<int>({4, 3, 1, 2}));

    // The right button takes the highlight away: the next Add appends.
    clickRow(c.dlg.List2, 1, Qt::RightButton);
    EXPECT_EQ(c.dlg.List2->currentRow(), -1);
    c.dlg.List2->setFocus(); // the focus alone highlights nothing
    c.add(0);
    EXPECT_EQ(c.dlg.Selection(), QList<int>({4, 3, 1, 2, 1}));
}

TEST(ListChooser, RemoveGivesTheChoiceBackAndMovesTheHighlight)
{
    // There are four choices, so 9 and 0 name none and are dropped, while the rest keep their
    // order.
    Chooser c(false, {2, 4, 9, 0, 1});
    EXPECT_EQ(c.dlg.Selection(), QList<int>({2, 4, 1})) << "numbers naming no choice are skipped";
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Gravel", "Fill", "Sand"}));
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"<USED>", "<USED>", "Stone", "<USED>"}));

    clickRow(c.dlg.List2, 2);
    WindowInput::click(c.dlg.cmdRem);
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"Sand", "<USED>", "Stone", "<USED>"}));
    EXPECT_EQ(c.dlg.List2->currentRow(), 1) << "the new last entry";
    EXPECT_EQ(c.changed.count(), 1);
    EXPECT_EQ(c.changed[0][0].value<QList<int>>(), QList<int>({2, 4}));

    // Delete in the chosen list removes too.
    clickRow(c.dlg.List2, 0);
    // Gravel goes and Fill moves up to row 0, where the highlight stays. Only when the last entry
    // is removed does the highlight move back a row.
    WindowInput::key(c.dlg.List2, Qt::Key_Delete);
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Fill"}));
    EXPECT_EQ(c.dlg.List2->currentRow(), 0);

    WindowInput::click(c.dlg.cmdRem);
    EXPECT_EQ(c.dlg.List2->count(), 0);
    EXPECT_EQ(c.dlg.List2->currentRow(), -1) << "removing the only entry leaves no highlight";
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"Sand", "Gravel", "Stone", "Fill"}));

    WindowInput::click(c.dlg.cmdRem);
    EXPECT_EQ(c.changed.count(), 3) << "nothing highlighted: nothing happens";
}

TEST(ListChooser, RemoveAllAsksFirst)
{
    ScriptedPrompts prompts;
    Chooser c(false, {3, 1});
    // The answer is scripted before the click, which opens the question and waits for it. No
    // leaves the selection alone and sends no signal.
    prompts.no();
    WindowInput::click(c.dlg.cmdRemAll);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Remove all selected items?");
    EXPECT_EQ(prompts.seen()[0].title, "Remove All");
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Question);
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 1}));
    EXPECT_EQ(c.changed.count(), 0);

    prompts.yes();
    WindowInput::click(c.dlg.cmdRemAll);
    EXPECT_EQ(c.dlg.List2->count(), 0);
    EXPECT_EQ(texts(c.dlg.List1), QStringList({"Sand", "Gravel", "Stone", "Fill"}));
    // Two entries are removed, but the change is reported once, with an empty list.
    ASSERT_EQ(c.changed.count(), 1);
    EXPECT_TRUE(c.changed[0][0].value<QList<int>>().isEmpty());
}

// Moving carries the highlight along, so repeated clicks keep moving the same entry. Stone climbs
// from row 2 to row 0 in two steps, and at either end a further click changes nothing.
TEST(ListChooser, MoveUpAndDownSwapEntriesAndSelection)
{
    Chooser c(true, {1, 2, 3});
    clickRow(c.dlg.List2, 2);
    WindowInput::click(c.dlg.cmdMoveUp);
    WindowInput::click(c.dlg.cmdMoveUp);
    WindowInput::click(c.dlg.cmdMoveUp); // already first
    EXPECT_EQ(texts(c.dlg.List2), QStringList({"Stone", "Sand", "Gravel"}));
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 1, 2}));
    EXPECT_EQ(c.dlg.List2->currentRow(), 0);

    // Row 1 is now Sand, number 1; a single step down turns 3, 1, 2 into 3, 2, 1.
    clickRow(c.dlg.List2, 1);
    WindowInput::click(c.dlg.cmdMoveDwn);
    WindowInput::click(c.dlg.cmdMoveDwn); // already last
    EXPECT_EQ(c.dlg.Selection(), QList<int>({3, 2, 1}));
    EXPECT_EQ(c.dlg.List2->currentRow(), 2);
}

TEST(ListChooser, F12ConfirmsAndCancelReportsNothing)
{
    Chooser confirmed(true);
    confirmed.add(1);
    confirmed.add(3);
    WindowInput::key(confirmed.dlg.List1, Qt::Key_F12);
    ASSERT_EQ(confirmed.set.count(), 1);
    EXPECT_EQ(confirmed.set[0][0].value<QList<int>>(), QList<int>({2, 4}));
    EXPECT_FALSE(confirmed.dlg.isVisible());
    EXPECT_EQ(confirmed.dlg.result(), QDialog::Accepted);

    Chooser cancelled(true);
    QSignalSpy clicked(&cancelled.dlg, &frmListDlg::ClickChange);
    cancelled.add(2);
    cancelled.add(0);
    EXPECT_EQ(clicked.count(), 2);
    // ClickChange carries the row that was clicked, counted from zero: 2 for Stone, whose number
    // in the selection would be 3.
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    WindowInput::click(cancelled.dlg.cmdCancel);
    // Two entries had been added, but cancelling closes the window without sending SelectionSet,
    // so the caller keeps what it had.
    EXPECT_EQ(cancelled.set.count(), 0);
    EXPECT_FALSE(cancelled.dlg.isVisible());
}
