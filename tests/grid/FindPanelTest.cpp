// The find panels of the File Maintenance window, pressed as a user presses them.
#include "FakeEntryScreen.h"
#include "WideFileWindow.h"
#include "WindowFixture.h"

#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "grid/FileMaintTools.h"
#include "grid/GridShared.h"
#include "grid/SearchRules.h"
#include "grid/TickGridForm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace {
// The other two bytes are the CR LF that stands before each record in the data file.
constexpr int recLen = 36; // 34 bytes of data

// Starts count from 1 and the fields lie end to end: 1 + 6 = 7, 7 + 14 = 21, 21 + 7 = 28, 28 + 6 =
// 34, which is the last data byte. Grid columns count from 0, so NAME is column 1, but it is item
// 2 of cmbFields, where "All Fields" comes first.
QList<RlfField> layout()
{
    return {
        {1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
        {2, "NAME", 7, 14, "", false, 14},
        {3, "QTY", 21, 7, "", true, 7},
        {4, "OPENED", 28, 6, "DATE", false, 8},
        {5, "GRADE", 34, 1, "", false, 5},
    };
}

// Record i: code 00000i, the name given, quantity i, opened 01/15/24, grade "A".
QByteArray record(int i, const QByteArray &name)
{
    // The keys are the field starts from layout(), so a field moved there must be moved here too.
    // rightJustified pads but does not cut, so i must have at most six digits to fit CODE.
    return recordData(recLen - 2, {{1, QByteArray::number(i).rightJustified(6, '0')},
                                   {7, name},
                                   {21, QByteArray::number(i).rightJustified(7, '0')},
                                   {28, "011524"},
                                   {34, "A"}});
}

// col is a grid column counted from 0, one less than the field's place in cmbFields. The
// comparison goes into Info1: 1 accepts the start of any word and 3 only the whole text, as the
// criterion test below shows.
std::shared_ptr<CSearch> wordSearch(int col, int comparison, const QString &value)
{
    auto s = std::make_shared<CSearch>();
    s->SearchType = 0;
    s->Field = static_cast<qint16>(col);
    s->Options = 0;
    s->Info1 = static_cast<qint16>(comparison);
    s->txt1 = value;
    return s;
}

class FindPanel : public WindowFixture {
protected:
    FindPanel() : WindowFixture(layout(), recLen) {}
    // Loads the records of the given names (record i has name i - 1) and opens the find panel.
    void open(TickGridForm &g, const QList<QByteArray> &names)
    {
        QList<QByteArray> recs;
        for (int i = 0; i < names.size(); ++i)
            recs.append(record(i + 1, names[i]));
        // A failed ASSERT leaves only the function it stands in, so callers wrap open() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NO_FATAL_FAILURE(openRecords(g, recs));
        WindowInput::click(g.cmdFind);
        ASSERT_TRUE(g.frmFind->isVisible());
    }
    // Records named in order (record i has name i - 1).
    static QList<QByteArray> named(const QList<QByteArray> &names)
    {
        QList<QByteArray> recs;
        for (int i = 0; i < names.size(); ++i)
            recs.append(record(i + 1, names[i]));
        return recs;
    }
    // Opens the simple panel and sets it to find the text in the field, under the match rule.
    static void findInField(TickGridForm &g, int field, int rule, const QString &text)
    {
        WindowInput::click(g.cmdFind);
        ASSERT_TRUE(g.frmFind->isVisible());
        // The field comes before the rule because choosing a field can switch the rule, for
        // example to "Date" for OPENED. In the other order the rule asked for could be lost.
        choose(g.cmbFields, field);
        choose(g.cmbSearchType, rule);
        WindowInput::typeInto(g.cmbFind->lineEdit(), text);
    }
    // Twenty records, "RED STONE" at 3 and "STONE DUST" at 15, "SAND n" elsewhere.
    static QList<QByteArray> twenty()
    {
        // STONE is the second word in row 3 and the first in row 15, so a rule that looks only at
        // the start of the text misses row 3. Several tests below count on exactly these two rows.
        QList<QByteArray> out;
        for (int i = 1; i <= 20; ++i)
            out.append(i == 3 ? "RED STONE" : i == 15 ? "STONE DUST" : "SAND " + QByteArray::number(i));
        return out;
    }
};
} // namespace

TEST(SearchRules, TheFiveMatchRules)
{
    // Type 1 compares the start of the text, 2 the start of any word, 3 any place, 4 the numeric
    // value and 5 the date. Types 0 and 6 lie outside the range and match nothing, even for equal
    // texts. Under type 4 a text without a number equals an empty find text, while "5" does not.
    struct Case {
        const char *text, *find;
        int type;
        bool matches;
    } cases[] = {
        {"ABCD", "abc", 1, true},   {"abc", "abc", 1, true},     {"xabc", "abc", 1, false},
        {"x abc", "abc", 2, true},  {"abcx", "abc", 2, true},    {"xabc", "abc", 2, false},
        {"xabcx", "abc", 3, true},  {"xabx", "abc", 3, false},
        {"12.0", "12", 4, true},    {"012", "12", 4, true},      {"12abc", "12", 4, true},
        {"13", "12", 4, false},     {"abc", "", 4, true},        {"5", "", 4, false},
        {"01/02/03", "  01/02/03 ", 5, true}, {"01/02/04", "01/02/03", 5, false},
        {"anything", "", 1, true},  {"anything", "", 3, true},
        {"abc", "abc", 0, false},   {"abc", "abc", 6, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SearchRules::SearchMatches(QString::fromLatin1(c.text), QString::fromLatin1(c.find), c.type), c.matches)
            << c.text << " / " << c.find << " / " << c.type;
}

TEST(SearchCriterion, WordNumberAndDateConditionsAndTheirLine)
{
    auto anyWord = wordSearch(1, 1, "ST");
    for (const char *cell : {"STONE", "RED STONE", "red stone"})
        EXPECT_TRUE(anyWord->Eval(cell)) << cell;
    // ST is inside the word here, not at its start.
    EXPECT_FALSE(anyWord->Eval("ASTER"));
    // Blanks at both ends and case are ignored, but the rest must be equal, so SANDY fails.
    auto equal = wordSearch(1, 3, " SAND ");
    EXPECT_TRUE(equal->Eval("sand   "));
    EXPECT_FALSE(equal->Eval("SANDY"));

    // Both ends belong to the range. The leading digits of "12abc" count as 12, while an empty
    // cell falls outside 10 to 20.
    CSearch range;
    range.SearchType = 1;
    range.Options = 1;
    range.txt1 = "10";
    range.txt2 = "20";
    EXPECT_TRUE(range.Eval("10"));
    EXPECT_TRUE(range.Eval("20"));
    EXPECT_TRUE(range.Eval("12abc"));
    EXPECT_FALSE(range.Eval(""));

    CSearch dates;
    dates.SearchType = 2;
    dates.Options = 1;
    dates.txt1 = "00/00/00";
    dates.txt2 = "01/15/24";
    EXPECT_TRUE(dates.Eval("01/15/24"));
    EXPECT_TRUE(dates.Eval("03/04/1931"));
    EXPECT_FALSE(dates.Eval("01/16/24"));
    // Eval writes to the criterion itself: the zero lower bound becomes a date in the year 100,
    // which is why 1931 is inside the range. After one Eval, txt1 no longer holds the text that
    // was set.
    EXPECT_EQ(dates.txt1, "01/01/100");

    // A criterion with nothing set matches no cell, rather than every cell.
    CSearch unset;
    EXPECT_FALSE(unset.Eval("anything"));

    auto gravel = wordSearch(3, 2, "GRAVEL");
    const QString line = gravel->ParamString();
    // Character 11 separates the values. The literal is cut after \x0b wherever a digit follows,
    // because a hex escape takes in every hex digit after it: "\x0b3" would be one escape. No cut
    // is needed before GRAVEL, as G is not a hex digit.
    EXPECT_EQ(line, QStringLiteral("0\x0b" "3\x0b" "0\x0b" "2\x0bGRAVEL\x0b\x0b<List>\x0b</List>"));
    // The line end is added here because ParamString returns the line without one, and Read must
    // not keep it in the last value.
    QString text = line + "\r\n";
    QTextStream in(&text);
    CSearch read;
    read.Read(in);
    EXPECT_EQ(read.ParamString(), line);
}

TEST_F(FindPanel, DateAndNumberFieldsSwitchTheTypeAndTheFieldListIsRefilledOnReopening)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    const QStringList expected = {"All Fields", "CODE", "NAME", "QTY", "OPENED", "GRADE"};
    auto items = [&] {
        QStringList out;
        for (int i = 0; i < g.cmbFields->count(); ++i)
            out.append(g.cmbFields->itemText(i));
        return out;
    };
    EXPECT_EQ(items(), expected);
    WindowInput::click(g.cmdCloseFind);
    EXPECT_FALSE(g.findPanel->isVisible());
    WindowInput::click(g.cmdFind);
    // Opening the panel again must replace the items. Filling the list without clearing it would
    // give 12 instead of 6.
    EXPECT_EQ(items(), expected);

    // Each step starts from the rule the step before it left, so the order matters: NAME has to be
    // chosen while "Date" is still set to show that the rule falls back.
    choose(g.cmbFields, 4); // OPENED
    EXPECT_EQ(g.cmbSearchType->currentText(), "Date");
    choose(g.cmbFields, 2); // NAME: Date goes back to First Word
    EXPECT_EQ(g.cmbSearchType->currentText(), "First Word");
    choose(g.cmbFields, 3); // QTY
    EXPECT_EQ(g.cmbSearchType->currentText(), "Numeric");
    choose(g.cmbSearchType, 1); // Any Word stays on a text field
    choose(g.cmbFields, 2);
    EXPECT_EQ(g.cmbSearchType->currentText(), "Any Word");
}

TEST_F(FindPanel, FindNextKeepsAHistoryOfEightAndStopsAtTheLastRow)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    choose(g.cmbSearchType, 1); // Any Word
    typeFind(g, "stone");
    WindowInput::click(g.cmdFindNext);
    EXPECT_EQ(g.Row(), 3);
    // No single field was chosen, so the column is the one where the text was found: NAME, grid
    // column 1.
    EXPECT_EQ(g.Col(), 1);
    WindowInput::click(g.cmdFindNext);
    EXPECT_EQ(g.Row(), 15);
    ScriptedPrompts prompts;
    // The answer is queued before the press, since a message that finds no answer waiting fails
    // the test.
    prompts.ok();
    WindowInput::click(g.cmdFindNext); // no wrap
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "No Matches can be found.\r\nClick 'Goto Top' to begin again.");
    EXPECT_EQ(g.Row(), 15);
    WindowInput::click(g.cmdGoToTop);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.cmbFind->count(), 1); // "stone" three times is one entry

    // This differs from "stone" only in case, so it must not become a second entry.
    typeFind(g, "STONE");
    WindowInput::click(g.cmdFindNext);
    EXPECT_EQ(g.cmbFind->count(), 1);
    prompts.acceptAllMessages(); // some of these texts are in no row after the current one
    for (int i = 1; i <= 8; ++i) {
        typeFind(g, QStringLiteral("sand %1").arg(i));
        WindowInput::key(g.cmbFind, Qt::Key_Return);
    }
    QStringList history;
    for (int i = 0; i < g.cmbFind->count(); ++i)
        history.append(g.cmbFind->itemText(i));
    // With "stone" these texts make nine. The limit of eight drops the oldest, and the newest
    // stands first.
    EXPECT_EQ(history, QStringList({"sand 8", "sand 7", "sand 6", "sand 5", "sand 4", "sand 3", "sand 2", "sand 1"}));
}

// Row 1 is found as any other row: by Find Next when the window opens and after Goto Top, from a
// quick-search key, after Show Matches and by the advanced panel.
TEST_F(FindPanel, EverySearchFindsAMatchInRowOne)
{
    // Each search gets a fresh window with "RED STONE", code 000001, in row 1. An ASSERT that
    // fails inside a search ends only that lambda, and the row check after it still runs.
    const struct {
        const char *name;
        std::function<void(TickGridForm &, ScriptedPrompts &)> search;
        int row;
    } cases[] = {
        {"Find Next when the window opens",
         [](TickGridForm &g, ScriptedPrompts &) {
             findInField(g, 1, 0, "000001"); // CODE, "First Word"
             WindowInput::click(g.cmdFindNext);
         },
         1},
        {"Find Next after Goto Top",
         [](TickGridForm &g, ScriptedPrompts &prompts) {
             findInField(g, 2, 0, "red"); // NAME
             WindowInput::click(g.cmdFindNext);
             ASSERT_EQ(g.Row(), 1);
             // Row 1 is now a match already found, so this press starts below it, and no other
             // name begins with "red".
             prompts.ok();
             WindowInput::click(g.cmdFindNext);
             ASSERT_EQ(prompts.texts(), QStringList({"No Matches can be found.\r\nClick 'Goto Top' to begin again."}));
             // Moving to row 4 gives Goto Top a real move to make. The search after it must look
             // at row 1 itself again and not begin at row 2.
             g.GoToRow(4);
             WindowInput::click(g.cmdGoToTop);
             ASSERT_EQ(g.Row(), 1);
             WindowInput::click(g.cmdFindNext);
         },
         1},
        {"a quick-search key, then Enter",
         [](TickGridForm &g, ScriptedPrompts &) {
             g.AddSearch(114, 2, "red", 1); // F3: NAME, "First Word"
             // The grid needs the focus for the key to reach it. F3 only fills in the find box;
             // the Enter sent to that box runs the search.
             g.view()->setFocus();
             WindowInput::key(g.view(), Qt::Key_F3);
             ASSERT_EQ(g.cmbFind->currentText(), "red");
             WindowInput::key(g.cmbFind, Qt::Key_Return);
         },
         1},
        {"Find Next after Show Matches",
         [](TickGridForm &g, ScriptedPrompts &) {
             findInField(g, 2, 1, "stone"); // NAME, "Any Word"
             WindowInput::click(g.cmdReload);
             // Rows() counts the heading row 0, so a grid with n records gives n + 1 and the first
             // record is row 1.
             ASSERT_EQ(g.Rows(), 3); // RED STONE, STONE DUST
             WindowInput::click(g.cmdFindNext);
         },
         1},
        {"the advanced panel's Find Next",
         [](TickGridForm &g, ScriptedPrompts &prompts) {
             WindowInput::click(g.cmdFind);
             WindowInput::click(g.optAdvSearch);
             ASSERT_TRUE(g.frmAdvFind->isVisible());
             g.PassSearches({wordSearch(1, 0, "RED")});
             WindowInput::click(g.cmdAdvFind);
             ASSERT_EQ(g.Row(), 1);
             // The run began at row 1: the next press has nothing more to find.
             prompts.ok();
             WindowInput::click(g.cmdAdvFind);
             EXPECT_EQ(prompts.texts(), QStringList({"No Matches can be found."}));
         },
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TickGridForm g;
        ScriptedPrompts prompts;
        whileOpen(g, named({"RED STONE", "SAND 2", "STONE DUST", "SAND 4", "SAND 5"}), [&] {
            c.search(g, prompts);
            EXPECT_EQ(g.Row(), c.row);
        });
        // An answer still waiting would mean that an expected message never came.
        EXPECT_EQ(prompts.pending(), 0);
    }
}

// A record added and not saved stays in view after Show Matches and after Show All, and is logged
// when the window closes.
TEST_F(FindPanel, AnAddedRecordStaysInViewThroughShowMatchesAndShowAll)
{
    folder.write("stiwin.img", "screen\r\n");
    TickGridForm g;
    FakeEntryScreen screen;
    whileOpen(g, named({"RED STONE", "SAND 2", "STONE DUST", "SAND 4", "SAND 5"}), [&] {
        // The keys are grid columns counted from 0, here CODE and NAME. The values are set before
        // the press because that press asks the entry screen for them.
        screen.ok({{0, "000201"}, {1, "GRAVEL 201"}});
        WindowInput::click(g.cmdAddRec);
        // One heading row, five records and the added one make 7, so the new record is row 6.
        ASSERT_EQ(g.Rows(), 7);
        ASSERT_EQ(g.TextMatrix(6, 1), "GRAVEL 201");

        findInField(g, 2, 1, "stone"); // NAME, "Any Word"
        WindowInput::click(g.cmdReload);
        ASSERT_EQ(g.Rows(), 4); // the two matches, then the record added
        // The matching rows can still be loading when the press returns, so their text is read
        // only after this wait, which also lets window events run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(1) && g.RowLoaded(2); }));
        EXPECT_EQ(g.TextMatrix(1, 1), "RED STONE");
        EXPECT_EQ(g.TextMatrix(2, 1), "STONE DUST");
        EXPECT_EQ(g.TextMatrix(3, 0), "000201");
        EXPECT_EQ(g.TextMatrix(3, 1), "GRAVEL 201");
        EXPECT_FALSE(g.RowHidden(3));
        // The edit must follow its record to the new row, 3 here and 6 again after Show All. With
        // the old number it would point at the wrong row or at none.
        EXPECT_EQ(g.EditList().at(1).GridRow, 3);

        WindowInput::click(g.cmdShowAll);
        ASSERT_EQ(g.Rows(), 7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(5); }));
        EXPECT_EQ(g.TextMatrix(3, 1), "STONE DUST");
        EXPECT_EQ(g.TextMatrix(6, 1), "GRAVEL 201");
        EXPECT_FALSE(g.RowHidden(6));
        EXPECT_EQ(g.EditList().at(1).GridRow, 6);
        // Building the grid again must not count the added record a second time.
        EXPECT_EQ(g.EditCount("A"), 1);
        WindowInput::click(g.cmdExit);
    });
    EXPECT_FALSE(g.isVisible());
    const QByteArray log = folder.read("stfwin.log");
    // None would mean the added record was lost by the filtering, and two that it was logged
    // twice.
    EXPECT_EQ(log.count("GRAVEL 201"), 1) << log.constData();
}

TEST_F(FindPanel, ShowMatchesFiltersAndShowAllBringsEveryRowBack)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    ScriptedPrompts prompts;
    // Show Matches refuses to run over "All Fields", so the first press gives only a message and
    // the filter is tried after NAME is chosen.
    prompts.ok();
    WindowInput::click(g.cmdReload); // All Fields
    EXPECT_EQ(prompts.seen().last().text, "You must select a specific field for this operation.");
    choose(g.cmbFields, 2);
    choose(g.cmbSearchType, 1);
    typeFind(g, "stone");
    EXPECT_FALSE(g.cmdShowAll->isEnabled());
    WindowInput::click(g.cmdReload);
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(2); }));
    EXPECT_EQ(g.TextMatrix(1, 1), "RED STONE");
    EXPECT_EQ(g.TextMatrix(2, 1), "STONE DUST");
    EXPECT_TRUE(g.cmdShowAll->isEnabled());
    // The two panels share one filter, so a filter set in the simple panel also enables the Show
    // All of the advanced one.
    EXPECT_TRUE(g.cmdAdvShowAll->isEnabled());
    WindowInput::click(g.cmdShowAll);
    EXPECT_EQ(g.Rows(), 21);
    EXPECT_FALSE(g.cmdShowAll->isEnabled());
    typeFind(g, "gravel");
    prompts.ok();
    WindowInput::click(g.cmdReload);
    EXPECT_EQ(prompts.seen().last().text, "No records matching that search were found.");
    // A search without matches leaves the grid as it was, with 20 records and the heading, instead
    // of emptying it.
    EXPECT_EQ(g.Rows(), 21);
}

TEST_F(FindPanel, AdvancedFindWrapsOnceThenReportsAndStartsAgain)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    WindowInput::click(g.optAdvSearch);
    ASSERT_TRUE(g.frmAdvFind->isVisible());
    ScriptedPrompts prompts;
    // Pressing without conditions brings two messages one after the other, so two answers are
    // needed.
    prompts.ok().ok();
    WindowInput::click(g.cmdAdvFind); // no conditions yet
    EXPECT_EQ(prompts.texts(), QStringList({"You must set up the search fields.",
                                            "The search and replace set-up is not built yet."}));
    // texts() collects what has been shown so far; clearing it lets the later check compare the
    // last message alone.
    prompts.clear();
    g.PassSearches({wordSearch(1, 2, "STONE")});
    // Row 10 lies between the two matches, so the run finds 15 first and has to wrap round to
    // reach 3.
    g.GoToRow(10);
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(g.Row(), 15);
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(g.Row(), 3);
    prompts.ok();
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(prompts.texts(), QStringList({"No Matches can be found."}));
    // The message ends the run and sets SearchStart back to 0. The next press therefore starts a
    // new run from row 3 and finds 15 again, instead of repeating the message.
    EXPECT_EQ(g.SearchStart, 0);
    WindowInput::click(g.cmdAdvFind); // a new run
    EXPECT_EQ(g.Row(), 15);
}

// A key in the grid leaves the run as it is (a click ends it): the run still stops where it began.
TEST_F(FindPanel, AKeyInTheGridKeepsTheAdvancedRun)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    WindowInput::click(g.optAdvSearch);
    g.PassSearches({wordSearch(1, 2, "STONE")});
    g.GoToRow(10);
    ScriptedPrompts prompts;
    // The Right key leaves the row alone, so the row checks stay meaningful. If the key ended the
    // run, the third press would start a new one at row 3 and find row 15 instead of giving the
    // message.
    const auto keyInGrid = [&g] {
        g.view()->setFocus();
        WindowInput::key(g.view(), Qt::Key_Right);
    };
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(g.Row(), 15);
    keyInGrid();
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(g.Row(), 3);
    keyInGrid();
    EXPECT_EQ(g.Row(), 3);
    prompts.ok();
    WindowInput::click(g.cmdAdvFind); // the run began after row 10
    EXPECT_EQ(prompts.texts(), QStringList({"No Matches can be found."}));
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(FindPanel, MatchAllStepsEveryRowAndReplaceAllSetsEveryRow)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    WindowInput::click(g.optAdvSearch);
    // With Match All on, every row counts as a match and no conditions have to be passed.
    WindowInput::click(g.chkMatchAll);
    g.GoToRow(1);
    for (int expected = 1; expected <= 3; ++expected) { // the first row shown is searched too
        WindowInput::click(g.cmdAdvFind);
        EXPECT_EQ(g.Row(), expected);
    }
    // Replace All becomes available only with the search and replace option, so the option must be
    // chosen before the button is pressed.
    EXPECT_FALSE(g.cmdRepAll->isEnabled());
    WindowInput::click(g.optSearchReplace);
    ASSERT_TRUE(g.cmdRepAll->isEnabled());
    g.PassReps({replacement(4, "B")});
    ScriptedPrompts prompts;
    prompts.ok();
    WindowInput::click(g.cmdRepAll);
    EXPECT_EQ(prompts.texts(), QStringList({"Finished With Search and Replace"}));
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(g.TextMatrix(r, 4), "B") << r;
    // Every grade was "A" before, so each of the 20 rows is a real change.
    EXPECT_EQ(g.EditCount("C"), 20);
}

TEST_F(FindPanel, ReplaceAllCountsOnlyRowsWhoseStoredRecordWouldChange)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    WindowInput::click(g.optAdvSearch);
    WindowInput::click(g.chkMatchAll);
    WindowInput::click(g.optSearchReplace);
    ScriptedPrompts prompts;
    const auto replaceAll = [&](int col, const QString &text) {
        g.PassReps({replacement(col, text)});
        // This answers the message that closes each pass, so one is queued for every call.
        prompts.ok();
        WindowInput::click(g.cmdRepAll);
    };

    // Grade "A" written as "a": the record would not change, and the row shows the grade as the
    // file holds it, in capitals.
    replaceAll(4, "a");
    EXPECT_EQ(g.TextMatrix(7, 4), "A");
    EXPECT_EQ(g.EditCount("C"), 0);
    EXPECT_EQ(g.lblChanges->text(), "Changes: 0");

    // Quantity "05" is stored as 0000005: record 5 keeps its bytes, the other 19 change.
    replaceAll(2, "05");
    EXPECT_EQ(g.EditCount("C"), 19);
    EXPECT_EQ(g.lblChanges->text(), "Changes: 19");

    // Each row is one change: Undo takes back row 20 alone.
    WindowInput::click(g.cmdUndo);
    EXPECT_EQ(g.TextMatrix(20, 2), "20");
    EXPECT_EQ(g.TextMatrix(19, 2), "05");
    EXPECT_EQ(g.EditCount("C"), 18);

    // Again over rows that hold changes already: now record 7 is back to its bytes, record 5 changes.
    replaceAll(2, "7");
    EXPECT_EQ(g.TextMatrix(5, 2), "7");
    // Before this pass 18 rows held changes: 1 to 19 without 5. Row 7 drops out because its bytes
    // are the stored ones again, and rows 5 and 20 come in: 18 - 1 + 2 = 19.
    EXPECT_EQ(g.EditCount("C"), 19);
}

TEST_F(FindPanel, AskBeforeReplacingAsksForEachReplacement)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, twenty()));
    WindowInput::click(g.optAdvSearch);
    WindowInput::click(g.optSearchReplace);
    WindowInput::click(g.chkPromptRep);
    g.PassSearches({wordSearch(1, 0, "RED")});
    g.PassReps({replacement(1, "BLUE STONE"), replacement(4, "C")});
    QStringList asked;
    // This hook takes the place of the question put to the user. It gets the row, the column, the
    // present text and the proposed one, and its return value decides what is written.
    FileMaintTools::instance().GetReplacement = [&](TickGridForm &, qint32 row, int col, const QString &old, const QString &def,
                                                     bool &) {
        asked.append(QStringLiteral("%1 %2 %3 %4").arg(row).arg(col).arg(old, def));
        // The first answer, "#NULLREP#", leaves the name as it is without ending the row's other
        // replacements. The second puts "D" in place of the proposed "C".
        return asked.size() == 1 ? QStringLiteral("#NULLREP#") : QStringLiteral("D");
    };
    WindowInput::click(g.cmdAdvFind);
    EXPECT_EQ(asked, QStringList({"3 1 RED STONE BLUE STONE", "3 4 A C"}));
    EXPECT_EQ(g.TextMatrix(3, 1), "RED STONE");
    EXPECT_EQ(g.TextMatrix(3, 4), "D");
}

TEST_F(FindPanel, ShowMatchesWorksInTheSecondSection)
{
    // 100,000 records: record i is named "SAND i", except "GRAVEL" at records 60,001 and 99,999.
    QByteArray bytes(128, 'H');
    // The file is 128 bytes of heading and 100,000 records of 36 bytes, 3,600,128 in all. Each
    // record is padded or cut to exactly 34 bytes after its CR LF, since one of another length
    // would shift all those behind it.
    bytes.reserve(128 + 100000 * recLen);
    for (int i = 1; i <= 100000; ++i)
        bytes += "\r\n" + record(i, i == 60001 || i == 99999 ? "GRAVEL" : "SAND").leftJustified(recLen - 2, ' ', true);
    folder.write("stfwin.dat", bytes);
    TickGridForm g;
    g.LoadProgGrid("stfwin.dat", "stdwin.rlf", recLen);
    // A section holds 50,000 records, and the heading row makes 50,001. Index 1 below is therefore
    // the section that starts at record 50,001.
    ASSERT_EQ(g.Rows(), 50001);
    ScriptedPrompts prompts;
    g.mnuSection[1]->trigger();
    ASSERT_EQ(g.CurrentPartition, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(g.Rows() - 1); }, 20000));
    // Rows count from 1 within the section: record 60,001 is row 60,001 - 50,000 = 10,001.
    EXPECT_EQ(g.TextMatrix(10001, 0), "060001");
    WindowInput::click(g.cmdFind);
    choose(g.cmbFields, 2);
    typeFind(g, "gravel");
    WindowInput::click(g.cmdReload);
    // Filtered rows are numbered afresh from 1, so the codes in column 0 show which records they
    // are.
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(2); }));
    EXPECT_EQ(g.TextMatrix(1, 0), "060001");
    EXPECT_EQ(g.TextMatrix(2, 0), "099999");
}

// Cancel Search pressed while a pass runs (from the first time the pass lets window events
// through) stops it there without a message, and leaves the window as a later press expects:
// the same press then runs to its end.
TEST_F(WideFileWindow, CancelSearchStopsEachLongPassEarlyAndQuietly)
{
    // The loop at the end runs setUp, presses the button and cancels, checks with cancelled, then
    // presses the same button again without setUp and checks with finished. The cancelled press
    // must therefore leave the panel's settings usable.
    struct Pass {
        const char *name;
        // A pointer to a member names the button without a window, and g.*pass.button picks it
        // from the one in use.
        QPushButton *TickGridForm::*button;
        std::function<void(TickGridForm &)> setUp;
        std::function<void(TickGridForm &)> cancelled; // checks after the cancelled press
        std::function<void(TickGridForm &)> finished;  // checks after the same press run to its end
        const char *finishedMessage;                    // the message at the end, if any
    };
    const auto simplePanel = [](TickGridForm &g) {
        WindowInput::click(g.optSimSearch);
        ASSERT_TRUE(g.frmFind->isVisible());
    };
    const auto advancedPanel = [](TickGridForm &g) {
        WindowInput::click(g.optAdvSearch);
        ASSERT_TRUE(g.frmAdvFind->isVisible());
    };
    // A cancelled filter must leave no trace: the whole section of 50,000 rows is there, nothing
    // can be undone by Show All and the status frame is gone.
    const auto unfiltered = [](TickGridForm &g) {
        EXPECT_EQ(g.Rows(), 50001);
        EXPECT_EQ(g.TextMatrix(50000, 0), "050000");
        EXPECT_FALSE(g.cmdShowAll->isEnabled());
        EXPECT_FALSE(g.frmStatus->isVisible());
    };
    const auto gravelOnly = [](TickGridForm &g) {
        ASSERT_EQ(g.Rows(), 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(2); }));
        EXPECT_EQ(g.TextMatrix(1, 0), "050000");
        // The filter reads beyond the section shown: record 100,000 appears here although the
        // section ends at record 50,000. Find Next, by contrast, stays inside the section.
        EXPECT_EQ(g.TextMatrix(2, 0), "100000");
        EXPECT_TRUE(g.cmdShowAll->isEnabled());
        // Every row back before the next pass, by the Show All of the panel that shows.
        WindowInput::click(g.frmAdvFind->isVisible() ? g.cmdAdvShowAll : g.cmdShowAll);
        // The next pass counts on the full section, so this waits for the last row and not only
        // for the row count.
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.Rows() == 50001 && g.RowLoaded(50000); }));
    };
    const Pass passes[] = {
        {"simple Find Next", &TickGridForm::cmdFindNext,
         [&](TickGridForm &g) {
             simplePanel(g);
             choose(g.cmbFields, 0);     // All Fields
             choose(g.cmbSearchType, 2); // Anywhere
             typeFind(g, "gravel");      // only in row 50,000 of this section
             // Starting at row 1 puts the only match at the far end, which leaves the pass a long
             // way to run before it could finish by itself.
             g.GoToRow(1);
         },
         [](TickGridForm &g) { EXPECT_EQ(g.Row(), 1); },
         [](TickGridForm &g) {
             EXPECT_EQ(g.Row(), 50000);
             EXPECT_EQ(g.Col(), 1);
         },
         nullptr},
        {"simple Show Matches", &TickGridForm::cmdReload,
         [&](TickGridForm &g) {
             simplePanel(g);
             choose(g.cmbFields, 2); // NAME
             choose(g.cmbSearchType, 0);
             typeFind(g, "gravel");
         },
         unfiltered, gravelOnly, nullptr},
        {"advanced Show Matches", &TickGridForm::cmdAdvReload,
         [&](TickGridForm &g) {
             advancedPanel(g);
             g.PassSearches({wordSearch(1, 3, "GRAVEL")});
         },
         unfiltered, gravelOnly, nullptr},
        {"Replace All", &TickGridForm::cmdRepAll,
         [&](TickGridForm &g) {
             advancedPanel(g);
             // A click toggles the box, so it is pressed only when it is off.
             if (!g.chkMatchAll->isChecked())
                 WindowInput::click(g.chkMatchAll);
             WindowInput::click(g.optSearchReplace);
             g.PassReps({replacement(2, "X")});
         },
         [](TickGridForm &g) {
             EXPECT_EQ(g.TextMatrix(50000, 2), "C3"); // the last rows were not reached
             // Rows replaced before the cancel may keep their change, so only an upper limit is
             // checked. The full press afterwards must still end at exactly 50,000, counting none
             // of them twice.
             EXPECT_LT(g.EditCount("C"), 50000);
         },
         [](TickGridForm &g) {
             EXPECT_EQ(g.TextMatrix(1, 2), "X");
             EXPECT_EQ(g.TextMatrix(50000, 2), "X");
             EXPECT_EQ(g.EditCount("C"), 50000);
         },
         "Finished With Search and Replace"},
    };

    // One window serves all the passes, so each must leave it fit for the next. Replace All comes
    // last because nothing here takes its changes back.
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(openDataFile(g));
    WindowInput::click(g.cmdFind);
    for (const Pass &pass : passes) {
        SCOPED_TRACE(pass.name);
        ASSERT_NO_FATAL_FAILURE(pass.setUp(g));
        QPushButton *button = g.*pass.button;
        {
            ScriptedPrompts prompts; // no answers queued: any message fails the test
            bool pressed = false;
            // This is set up before the press because the click on the pass's button returns only
            // when the pass is over. The cancel has to come from inside it, while it lets events
            // through.
            whenShown(*g.cmdCancelSearch, [&] {
                pressed = true;
                WindowInput::click(g.cmdCancelSearch);
            });
            WindowInput::click(button);
            ASSERT_TRUE(pressed) << "the pass ended before it showed Cancel Search and let events through";
            EXPECT_FALSE(g.cmdCancelSearch->isVisible());
            // The flag must be cleared again, or the second press could stop as soon as it looked
            // at it.
            EXPECT_FALSE(g.CancelSearch);
            ASSERT_NO_FATAL_FAILURE(pass.cancelled(g));
        }
        // The earlier prompts object ended with its block, so this one sees only the messages of
        // the full press.
        ScriptedPrompts prompts;
        if (pass.finishedMessage)
            prompts.ok();
        WindowInput::click(button);
        // A pass without a final message must show none at all, so the list is compared even when
        // it should be empty.
        EXPECT_EQ(prompts.texts(), pass.finishedMessage ? QStringList{pass.finishedMessage} : QStringList{});
        EXPECT_FALSE(g.cmdCancelSearch->isVisible());
        ASSERT_NO_FATAL_FAILURE(pass.finished(g));
    }
}
