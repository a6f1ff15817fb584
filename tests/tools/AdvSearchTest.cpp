// The search and replace set-up window and the replace prompt driven as a user drives them,
// on a File Maintenance window over a few hundred records.
#include "grid/GridFixture.h"

#include "grid/FileMaintTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"
#include "tools/AdvSearch.h"
#include "tools/ToolEntries.h"
#include "tools/frmReplace.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {
// The last field starts at byte 28 and is 6 long, so the data ends at byte 33. The other 2 bytes
// of the length lie outside what record() fills.
constexpr int recLen = 35; // 33 bytes of data

// Record i: code i, a name by i % 3 (RED STONE, SAND, ASTER), quantity i, opened 01/dd/24 with
// dd = 1 + i % 28.
QByteArray record(int i)
{
    // Numbers are padded with zeros to the full width of their field. Record 102 has 102 % 3 = 0
    // and is therefore a RED STONE with quantity 0000102.
    static const QByteArray names[] = {"RED STONE", "SAND", "ASTER"};
    const QByteArray day = QByteArray::number(1 + i % 28).rightJustified(2, '0');
    return recordData(recLen - 2, {{1, QByteArray::number(i).rightJustified(6, '0')},
                                   {7, names[i % 3]},
                                   {21, QByteArray::number(i).rightJustified(7, '0')},
                                   {28, "01" + day + "24"}});
}

// Answers the replace prompts one after the other, each with the next action, and notes the
// cell text each prompt showed. A prompt beyond the script is noted and left alone.
class PromptScript : public QObject {
public:
    // The click that starts the replacing does not return until the prompts have been answered, so
    // the test cannot answer them in line. A timer looks for an open prompt every 5 ms and runs
    // while the prompt is waiting.
    explicit PromptScript(QList<std::function<void(frmReplace &)>> actions)
        : m_actions(std::move(actions))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_poll.start();
    }
    QStringList shownOld;
    int unexpected = 0;

private:
    void step()
    {
        // The mark on the prompt keeps a later tick from answering it twice while it is still
        // closing. It is set before the action runs and never taken off, so each prompt has to be
        // a window of its own for the next action to be reached.
        frmReplace *prompt = frmReplace::Showing();
        if (!prompt || !prompt->isVisible() || prompt->property("answered").toBool())
            return;
        prompt->setProperty("answered", true);
        shownOld.append(prompt->txtOld->text());
        // A prompt with no action left is counted and cancelled, which ends the pass. Without that
        // the test would wait for an answer that never comes.
        if (m_actions.isEmpty()) {
            ++unexpected;
            WindowInput::click(prompt->cmdCancel);
            return;
        }
        // The action is taken off the list before it runs, so a timer tick during its click cannot
        // start the same one again.
        m_actions.takeFirst()(*prompt);
    }
    QList<std::function<void(frmReplace &)>> m_actions;
    QTimer m_poll;
};

void click(QAbstractButton *button) { WindowInput::click(button); }

// The click lands 6 pixels from the left edge, on the box itself. The middle of a wide check box
// may lie beyond its label, where a click does nothing.
void clickCheck(QAbstractButton *box) { WindowInput::click(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Chooses an entry of a drop-down list through its list.
void choose(QComboBox *combo, const QString &text)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // failed choice still run and may fail as well.
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // The position of an entry can be relied on only once the list is showing, so the click waits
    // for that. The second wait lets the list close before the next click, which it would
    // otherwise swallow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    const QRect r = view->visualRect(view->model()->index(i, 0));
    WindowInput::click(view->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    ASSERT_EQ(combo->currentIndex(), i);
}

void clickTab(QTabBar *tabs, int index) { WindowInput::click(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); }

void clickLine(QListWidget *list, int row)
{
    // Item rectangles are measured from the viewport, so the click must go to the viewport and not
    // to the list around it.
    WindowInput::click(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void typeInto(QLineEdit *box, const QString &text)
{
    WindowInput::retype(box, text);
}

class SearchAndReplaceSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These objects are shared by the whole process, so whatever an earlier test left in them
        // is cleared before the grid is loaded. ShowGridsOnLoad has to be set before the load to
        // have the window visible.
        GridShared::instance().reset();
        GridShared::instance().ShowGridsOnLoad = true;
        FileMaintTools::instance().reset();
        ToolEntries::Install();
        // Settings saved by an earlier run would change how the window starts, so the file is
        // removed first.
        QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("davuvava/FileMnt.cfg"));
        // The start positions and lengths must match those used in record(). OPENED is stored in 6
        // characters and shown in 8, with its slashes.
        folder.write("stdmat.rlf", rlfFile({
                                       {1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
                                       {2, "NAME", 7, 14, "", false, 14},
                                       {3, "QTY", 21, 7, "", true, 7},
                                       {4, "OPENED", 28, 6, "DATE", false, 8},
                                   }));
        // Counting starts at 1 because row 0 is the heading, so record i stands in row i and the
        // tests can use one number for both.
        QList<QByteArray> recs;
        for (int i = 1; i <= 300; ++i)
            recs.append(record(i));
        folder.write("stfmat.dat", datBytes(recs, recLen));
        grid.LoadProgGrid("stfmat.dat", "stdmat.rlf", recLen);
        ASSERT_TRUE(grid.isVisible());
        // Rows may still be loading after the window appears. Waiting for the last one keeps the
        // searches and cell checks from meeting rows that are not there yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.RowLoaded(grid.Rows() - 1); }));
        // The advanced panel, searching and replacing.
        click(grid.cmdFind);
        click(grid.optAdvSearch);
        ASSERT_TRUE(grid.frmAdvFind->isVisible());
        click(grid.optSearchReplace);
    }
    void TearDown() override
    {
        // The set-up window is a single shared object that outlives the grid of this test, so it
        // is hidden before the grid is destroyed.
        AdvSearch::instance().hide();
        GridShared::instance().reset();
        FileMaintTools::instance().reset();
    }

    // Opens the set-up window from the panel's "&Search Setup" button.
    AdvSearch &openSetup()
    {
        click(grid.cmdSetupSearch);
        AdvSearch &w = AdvSearch::instance();
        // This has to be an EXPECT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(w.isVisible());
        return w;
    }

    TempFolder folder;
    TickGridForm grid;
};

} // namespace

// The test follows one set of lists from the set-up window to the grid and into a replace pass.
// Both requirements must hold: the name picks every third record, and the quantity narrows those
// to the ones from 100 to 200.
TEST_F(SearchAndReplaceSetup, TwoRequirementsAndAReplacementThenReplaceAllAnsweredAtEachPrompt)
{
    AdvSearch &w = openSetup();
    EXPECT_EQ(w.tabSearchRep->currentIndex(), 0);
    EXPECT_TRUE(w.frmSearch->isVisible());

    // NAME: any word beginning with ST.
    click(w.cmdAddSearch);
    ASSERT_TRUE(w.frmEdit->isVisible());
    EXPECT_EQ(w.lblExplain->text(), "First select a field to search.\nThen select the type of search: word, numeric or date "
                                    "search.\nFinally choose the search options.");
    choose(w.cmbField, "NAME");
    choose(w.cmbType, "Word Search");
    choose(w.cmbOptions, "Search for a Single Value");
    choose(w.cmbWord, "Beginning Any Word With");
    EXPECT_EQ(w.lblExplain->text(),
              "Any word in the field you are searching for must begin with the letters you type into the text box below.");
    // The blanks around the letters are dropped when the entry is saved: the list line and the
    // search handed to the grid both hold ST.
    typeInto(w.txtSearch1, " ST ");
    click(w.cmdSearchOK);
    EXPECT_FALSE(w.frmEdit->isVisible());

    // QTY: from 100 to 200.
    click(w.cmdAddSearch);
    choose(w.cmbField, "QTY");
    choose(w.cmbType, "Numeric Comparison");
    choose(w.cmbOptions, "Search for a Range of Values");
    // A range needs a second value and no comparison, so one box appears and the other control
    // goes.
    EXPECT_TRUE(w.txtSearch2->isVisible());
    EXPECT_FALSE(w.cmbNumeric->isVisible());
    typeInto(w.txtSearch1, "100");
    typeInto(w.txtSearch2, "200");
    click(w.cmdSearchOK);

    ASSERT_EQ(w.lstSearches->count(), 2);
    EXPECT_EQ(w.lstSearches->item(0)->text(), "In Field NAME: The value must be Beginning Any Word With ST");
    EXPECT_EQ(w.lstSearches->item(1)->text(), "In Field QTY: The value must be from 100 to 200");

    // NAME becomes CRUSHED STONE.
    clickTab(w.tabSearchRep, 1);
    ASSERT_TRUE(w.frmReplace->isVisible());
    click(w.cmdAddRep);
    ASSERT_TRUE(w.frmRepEdit->isVisible());
    choose(w.cmbRepField, "NAME");
    typeInto(w.txtRep, "CRUSHED STONE");
    click(w.cmdRepOK);
    ASSERT_EQ(w.lstReps->count(), 1);
    EXPECT_EQ(w.lstReps->item(0)->text(), "The value in field NAME will be changed to CRUSHED STONE");

    click(w.cmdDone);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(grid.NumSearches(), 2);
    ASSERT_EQ(grid.NumReps(), 1);
    // NextSearch counts from 1, while Field is the grid column counted from 0: CODE is 0, NAME 1
    // and QTY 2.
    EXPECT_EQ(grid.NextSearch(1)->txt1, "ST");
    EXPECT_EQ(grid.NextSearch(2)->Field, 2);

    // Rows 102, 105, 108 ... 198 match: the first is replaced, the second kept, and the third
    // stops the pass.
    clickCheck(grid.chkPromptRep);
    ASSERT_TRUE(grid.chkPromptRep->isChecked());
    // The script must exist before Replace All is clicked, since the prompts appear during that
    // click.
    PromptScript script({[](frmReplace &p) { click(p.cmdReplace); }, [](frmReplace &p) { click(p.cmdNoReplace); },
                         [](frmReplace &p) { click(p.cmdCancel); }});
    {
        ScriptedPrompts prompts; // no message of any kind
        click(grid.cmdRepAll);
    }
    EXPECT_EQ(script.unexpected, 0);
    EXPECT_EQ(script.shownOld, QStringList({"RED STONE", "RED STONE", "RED STONE"}));
    EXPECT_EQ(grid.TextMatrix(102, 1), "CRUSHED STONE");
    // Row 99 has the right name, but its quantity is just below the range. Row 105 was declined,
    // 108 was on show when the pass was cancelled, and 111 and 198 were never reached.
    for (int row : {99, 105, 108, 111, 198})
        EXPECT_EQ(grid.TextMatrix(row, 1), "RED STONE") << row;
    ASSERT_EQ(grid.EditList().size(), 2u); // element 0 is never used
    EXPECT_EQ(grid.EditList()[1].RecordNumber, 102);
    EXPECT_EQ(grid.EditList()[1].EditType, "C");
}

TEST_F(SearchAndReplaceSetup, DoneWithoutRequirementsSaysSoAndStillHandsTheListsOver)
{
    // A replacement with nothing filled in is enough here, because the test needs only one line
    // that can be cleared.
    grid.PassReps({std::make_shared<CReplacement>()});
    AdvSearch &w = openSetup();
    EXPECT_EQ(w.lstReps->count(), 1);
    clickTab(w.tabSearchRep, 1); // the replacements
    click(w.cmdClearReps);
    EXPECT_EQ(w.lstReps->count(), 0);
    EXPECT_EQ(grid.NumReps(), 1); // only Done hands the new list over
    ScriptedPrompts prompts;
    prompts.ok();
    click(w.cmdDone);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "No Search Fields were created.");
    EXPECT_EQ(prompts.seen()[0].title, "No Search Fields Created");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(grid.NumReps(), 0);

    // With "Match All" ticked in the window there is nothing to say.
    w.hide();
    // The window opens again with empty lists. Only one ok was scripted and it is used up, so a
    // second message would have no answer; the count at the end must still be 1.
    openSetup();
    clickTab(w.tabSearchRep, 1);
    clickCheck(w.chkMatchAll);
    // The check box in the window and the one on the grid's panel follow each other at once,
    // without waiting for Done.
    EXPECT_TRUE(grid.chkMatchAll->isChecked());
    click(w.cmdDone);
    EXPECT_EQ(prompts.seen().size(), 1);
}

// While an edit box is open, changing the tab and pressing Done are both refused with the same
// message, so that half-typed values are not lost. The four OK and Cancel buttons turn yellow to
// show what has to be pressed first.
TEST_F(SearchAndReplaceSetup, AnOpenEditBoxHoldsTheTabAndDoneWithYellowButtons)
{
    AdvSearch &w = openSetup();
    click(w.cmdAddSearch);
    choose(w.cmbType, "Word Search");
    // The normal colour is read before anything is refused, so that its return can be checked at
    // the end whatever the style in use.
    const QColor face = w.cmdSearchOK->palette().color(QPalette::Button);
    ScriptedPrompts prompts;
    // Two answers are needed, one for the tab click and one for Enter.
    prompts.ok().ok();
    clickTab(w.tabSearchRep, 1);
    // Enter in a value box presses Done.
    WindowInput::click(w.txtSearch1);
    WindowInput::key(w.txtSearch1, Qt::Key_Return);
    EXPECT_EQ(w.tabSearchRep->currentIndex(), 0);
    EXPECT_TRUE(w.frmSearch->isVisible());
    EXPECT_FALSE(w.frmReplace->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.frmEdit->isVisible());
    ASSERT_EQ(prompts.seen().size(), 2);
    for (const PromptRequest &r : prompts.seen()) {
        EXPECT_EQ(r.text, "You must press either the 'OK' or 'Cancel' button on the edit box.\nOtherwise you might lose  data.");
        EXPECT_EQ(r.title, "Close Edit Box");
        EXPECT_EQ(r.icon, PromptIcon::Information);
    }
    // The buttons of the replacement box turn yellow too, although that box is not open.
    for (QPushButton *b : {w.cmdSearchOK, w.cmdSearchCancel, w.cmdRepOK, w.cmdRepCancel})
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(Qt::yellow)) << b->text().toStdString();

    // Closing the edit box lifts the block: the tab now changes and the buttons get back their own
    // colour.
    click(w.cmdSearchCancel);
    clickTab(w.tabSearchRep, 1);
    EXPECT_EQ(w.tabSearchRep->currentIndex(), 1);
    EXPECT_TRUE(w.frmReplace->isVisible());
    EXPECT_EQ(w.cmdRepOK->palette().color(QPalette::Button), face);
}

TEST_F(SearchAndReplaceSetup, TheEditBoxSavesIntoTheEntryItWasOpenedFor)
{
    // The entries are shared pointers that the grid and the window both use. Saving in the edit
    // box therefore changes these very objects, and the test can read the result from name and
    // qty.
    auto name = std::make_shared<CSearch>();
    name->SearchType = 0;
    name->Field = 1;
    name->txt1 = "SA";
    auto qty = std::make_shared<CSearch>();
    qty->SearchType = 1;
    qty->Field = 2;
    qty->Options = 1;
    qty->txt1 = "1";
    qty->txt2 = "9";
    grid.PassSearches({name, qty});
    AdvSearch &w = openSetup();
    ASSERT_EQ(w.lstSearches->count(), 2);

    clickLine(w.lstSearches, 0);
    click(w.cmdEditSearch);
    EXPECT_EQ(w.txtSearch1->text(), "SA");
    // The box must remember the entry it was opened for. If it saved to the selected line instead,
    // RED would land in the quantity search.
    clickLine(w.lstSearches, 1); // the selection moves while the box is open
    typeInto(w.txtSearch1, "RED");
    ScriptedPrompts prompts; // the entry's own field is not "already used"
    click(w.cmdSearchOK);
    EXPECT_EQ(name->txt1, "RED");
    EXPECT_EQ(qty->txt1, "1");
    EXPECT_EQ(qty->txt2, "9");
    EXPECT_EQ(w.lstSearches->item(0)->text(), "In Field NAME: The value must be Beginning With RED");
    EXPECT_EQ(grid.NumSearches(), 2);

    // Moving it to a field another entry tests asks first; No keeps the box open.
    clickLine(w.lstSearches, 0);
    click(w.cmdEditSearch);
    // QTY is already tested by the other entry, so OK asks before taking it. No must leave both
    // the box open and the stored Field at 1, because nothing is written until the question is
    // settled.
    choose(w.cmbField, "QTY");
    choose(w.cmbType, "Numeric Comparison");
    prompts.no();
    click(w.cmdSearchOK);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "That field (QTY) has already been used. Do you want to use again?");
    EXPECT_EQ(prompts.seen()[0].title, "Field Already Used");
    EXPECT_TRUE(w.frmEdit->isVisible());
    EXPECT_EQ(name->Field, 1);
    click(w.cmdSearchCancel);
}

TEST_F(SearchAndReplaceSetup, ADateTypedInTheBoxFindsTheGridsDate)
{
    AdvSearch &w = openSetup();
    click(w.cmdAddSearch);
    choose(w.cmbField, "OPENED");
    // Choosing a date field sets the type of search by itself, so the test does not choose one.
    EXPECT_EQ(w.cmbType->currentText(), "Date Search");
    // The box puts in the slashes as the digits arrive and leaves the cursor behind the eighth
    // character. Typing over a filled box must work as well, which the second date checks.
    WindowInput::typeInto(w.txtSearch1, "123199");
    EXPECT_EQ(w.txtSearch1->text(), "12/31/99");
    EXPECT_EQ(w.txtSearch1->cursorPosition(), 8);
    typeInto(w.txtSearch1, "010524");
    EXPECT_EQ(w.txtSearch1->text(), "01/05/24");
    choose(w.cmbDate, "Equal to");
    click(w.cmdSearchOK);
    EXPECT_EQ(w.lstSearches->item(0)->text(), "In Field OPENED: The value must be Equal to 01/05/24");
    click(w.cmdDone);
    ASSERT_EQ(grid.NumSearches(), 1);
    // Record 4 opened on the 5th, as did record 32; record 5 on the 6th.
    EXPECT_EQ(grid.TextMatrix(4, 3), "01/05/24");
    // The day is 1 + i % 28, so record 4 gives 5 and record 32 gives 1 + 4 = 5 again, while record
    // 5 gives 6.
    EXPECT_TRUE(grid.EvalSearch(4));
    EXPECT_TRUE(grid.EvalSearch(32));
    EXPECT_FALSE(grid.EvalSearch(5));
}

// A list of dates has no mask: a date typed MMDDYY or M/D/YY is listed as the grid shows dates,
// and finds them.
TEST_F(SearchAndReplaceSetup, ADateListedInAnyFormFindsTheGridsDate)
{
    ScriptedPrompts prompts; // no message of any kind
    AdvSearch &w = openSetup();
    click(w.cmdAddSearch);
    choose(w.cmbField, "OPENED");
    ASSERT_EQ(w.cmbType->currentText(), "Date Search");
    choose(w.cmbOptions, "Search for Multiple Values");
    choose(w.cmbDate, "Equal to");
    for (const char *typed : {"010524", "1/6/24"}) {
        // Enter adds the typed date to the list here. The date typed last stands first, so
        // 01/06/24 is item 0.
        typeInto(w.txtMult, typed);
        WindowInput::key(w.txtMult, Qt::Key_Return);
    }
    ASSERT_EQ(w.lstMultiple->count(), 2);
    EXPECT_EQ(w.lstMultiple->item(0)->text(), "01/06/24");
    EXPECT_EQ(w.lstMultiple->item(1)->text(), "01/05/24");
    click(w.cmdSearchOK);
    click(w.cmdDone);
    ASSERT_EQ(grid.NumSearches(), 1);
    // Records 4 and 5 opened on the 5th and the 6th, record 6 on the 7th.
    EXPECT_TRUE(grid.EvalSearch(4));
    EXPECT_TRUE(grid.EvalSearch(5));
    EXPECT_FALSE(grid.EvalSearch(6));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

TEST_F(SearchAndReplaceSetup, DeletingKeepsASelectionAndUnfinishedEntriesAreRefused)
{
    QList<std::shared_ptr<CReplacement>> reps;
    for (const char *text : {"A", "B", "C"}) {
        auto rep = std::make_shared<CReplacement>();
        // The list grows by one each time, so its size plus 1 gives the columns 1, 2 and 3 and
        // skips CODE at 0.
        rep->Field = static_cast<qint16>(reps.size() + 1); // NAME, QTY, OPENED
        rep->RepText = text;
        reps.append(rep);
    }
    grid.PassReps(reps);
    click(grid.cmdSetupReplace);
    AdvSearch &w = AdvSearch::instance();
    ASSERT_EQ(w.tabSearchRep->currentIndex(), 1);
    ASSERT_EQ(w.lstReps->count(), 3);

    click(w.cmdDeleteRep); // nothing selected: nothing happens
    EXPECT_EQ(w.lstReps->count(), 3);
    // Deleting the last line moves the selection to the one before it, from 2 to 1, so a further
    // delete has a line to work on. The deletion reaches the grid's list at once, whereas clearing
    // the list waits for Done.
    clickLine(w.lstReps, 2);
    click(w.cmdDeleteRep);
    EXPECT_EQ(w.lstReps->currentRow(), 1);
    EXPECT_EQ(grid.NumReps(), 2); // the grid form's own list
    EXPECT_EQ(grid.NextRep(2)->RepText, "B");

    // A double click opens the replacement box on that line; its text keeps its blanks.
    clickLine(w.lstReps, 0);
    WindowInput::doubleClick(w.lstReps->viewport(), w.lstReps->visualItemRect(w.lstReps->item(0)).center());
    ASSERT_TRUE(w.frmRepEdit->isVisible());
    EXPECT_EQ(w.txtRep->text(), "A");
    // A replacement keeps the blanks around its text, because they are part of what will be
    // written. A word search drops them.
    typeInto(w.txtRep, " A ");
    ScriptedPrompts prompts;
    click(w.cmdRepOK);
    EXPECT_EQ(grid.NextRep(1)->RepText, " A ");

    // OK on an empty replacement gives a message and leaves the box open, so that the entry can be
    // finished or cancelled. The search box does the same below when it has a field but no value.
    click(w.cmdAddRep);
    prompts.ok();
    click(w.cmdRepOK);
    EXPECT_TRUE(w.frmRepEdit->isVisible());
    click(w.cmdRepCancel);

    clickTab(w.tabSearchRep, 0);
    click(w.cmdAddSearch);
    choose(w.cmbField, "NAME");
    prompts.ok();
    click(w.cmdSearchOK);
    EXPECT_TRUE(w.frmEdit->isVisible());
    click(w.cmdSearchCancel);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "You have not finished setting up this Replacement.");
    EXPECT_EQ(prompts.seen()[0].title, "Replacement not Ready");
    EXPECT_EQ(prompts.seen()[1].text, "You have not finished setting up this Search Requirement.");
    EXPECT_EQ(prompts.seen()[1].title, "Search not Ready");

    // Cancel Search Completely: No keeps the lists, Yes empties them; both close the window.
    prompts.no();
    click(w.cmdCancelSearch);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(grid.NumReps(), 2);
    openSetup();
    prompts.yes();
    click(w.cmdCancelSearch);
    // Four prompts in all: two messages about unfinished entries and the question asked twice.
    EXPECT_EQ(prompts.seen().size(), 4);
    EXPECT_EQ(prompts.seen()[3].text, "Are you sure you want to clear all search and replace fields?");
    EXPECT_EQ(prompts.seen()[3].title, "Cancel Search");
    EXPECT_EQ(grid.NumReps(), 0);
    EXPECT_FALSE(w.isVisible());
    // With nothing to clear it closes without a question.
    openSetup();
    // No answer is scripted for this click. With both lists empty there is nothing to lose, so no
    // question may appear.
    click(w.cmdCancelSearch);
    EXPECT_FALSE(w.isVisible());
}
