// The File Maintenance window driven as a user drives it: keys, menus and buttons.
#include "FakeEntryScreen.h"
#include "WideFileWindow.h"
#include "WindowFixture.h"

#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "grid/FileMaintTools.h"
#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/RegOpts.h"
#include "grid/TickGridForm.h"
#include "platform/SettingsStore.h"
#include "support/MenuItems.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {
constexpr int recLen = 42; // 40 bytes of data

QList<RlfField> layout()
{
    QList<RlfField> fields = {
        {1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
        {2, "NAME", 7, 14, "", false, 14},
        {3, "QTY", 21, 7, "", true, 7},
        {4, "OPENED", 28, 6, "DATE", false, 8},
    };
    for (int i = 0; i < 7; ++i)
        fields.append({5 + i, QStringLiteral("F%1").arg(5 + i), 34 + i, 1, "", false, 1});
    return fields;
}

// Record i: code 00000i, the name given, quantity i, opened 01/0i/24 (day 1 + i % 28).
QByteArray record(int i, const QByteArray &name)
{
    const QByteArray day = QByteArray::number(1 + i % 28).rightJustified(2, '0');
    return recordData(recLen - 2, {{1, QByteArray::number(i).rightJustified(6, '0')},
                                   {7, name},
                                   {21, QByteArray::number(i).rightJustified(7, '0')},
                                   {28, "01" + day + "24"},
                                   {34, "ABCDEFG"}});
}

class FileMaintenanceWindow : public WindowFixture {
protected:
    FileMaintenanceWindow() : WindowFixture(layout(), recLen) {}
    // Loads the records of the given names (record i has name i - 1) into the window.
    void open(TickGridForm &g, const QList<QByteArray> &names)
    {
        QList<QByteArray> recs;
        for (int i = 0; i < names.size(); ++i)
            recs.append(record(i + 1, names[i]));
        openRecords(g, recs);
    }
    static QList<QByteArray> names(int count)
    {
        QList<QByteArray> out;
        for (int i = 1; i <= count; ++i)
            out.append("SAND " + QByteArray::number(i));
        return out;
    }
    // The records of names(count).
    static QList<QByteArray> records(int count)
    {
        QList<QByteArray> out;
        for (int i = 1; i <= count; ++i)
            out.append(record(i, "SAND " + QByteArray::number(i)));
        return out;
    }
    // Makes grid row `row` current with a click on it, as a user picks a record.
    static void pickRow(TickGridForm &g, int row)
    {
        QTableView *view = g.view();
        WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row - 1, 1)).center());
        ASSERT_EQ(g.Row(), row);
    }
    // The field of `length` bytes from byte `start` (from 1) of record `number` in stfwin.dat.
    QByteArray storedField(int number, int start, int length)
    {
        return folder.read("stfwin.dat").mid(128 + (number - 1) * recLen + 2 + start - 1, length);
    }
};

QStringList menuTitles(QMenuBar *bar)
{
    QStringList out;
    for (QAction *a : bar->actions())
        if (a->isVisible())
            out.append(a->text());
    return out;
}

} // namespace

TEST_F(FileMaintenanceWindow, OpensWithEveryHeadingReadableTheMenusAndTheGridCentred)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(5)));
    QTableView *view = g.view();
    const QFontMetrics heading(view->horizontalHeader()->font());
    for (int c = 0; c < g.Cols(); ++c)
        EXPECT_GE(view->columnWidth(c), heading.horizontalAdvance(g.ColName(c))) << c;
    EXPECT_EQ(menuTitles(g.menuBar),
              QStringList({"&File", "&Edit Record", "&Search", "&View", "P&references", "&Help"}));
    // A window wider than the columns keeps the grid to their width, in the middle.
    g.resize(1200, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() > 100 && view->width() < 900; }));
    EXPECT_NEAR(view->geometry().center().x(), g.rect().center().x(), 20);
    EXPECT_GE(g.height(), 300);
    EXPECT_TRUE(g.picStatus->isVisible());
    // With the status bar unchecked the grid reaches the bottom of the window.
    menuItem(g.menuBar, "&View", "&Status Bar")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.picStatus->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->geometry().bottom() >= g.height() - 10; }));
}

TEST_F(FileMaintenanceWindow, KeysReachTheGridFromTheFindField)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(40)));
    WindowInput::click(g.cmdFind);
    ASSERT_TRUE(g.findPanel->isVisible());
    QLineEdit *find = g.cmbFind->lineEdit();
    WindowInput::click(find);
    WindowInput::key(find, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), 40);
    WindowInput::key(find, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), 1);
    WindowInput::click(find);
    WindowInput::key(find, Qt::Key_PageDown);
    EXPECT_GT(g.Row(), 2);
    EXPECT_TRUE(g.view()->hasFocus());

    // Delete in the find text deletes the current record, after the question, and nothing else:
    // the find text keeps the character after the caret, whatever the answer.
    ScriptedPrompts prompts;
    prompts.yes();
    g.GoToRow(4);
    WindowInput::click(find);
    WindowInput::keys(find, "xyz");
    WindowInput::key(find, Qt::Key_Home);
    WindowInput::key(find, Qt::Key_Delete);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Are You Sure you want to delete this record?");
    EXPECT_TRUE(g.RowHidden(4));
    EXPECT_EQ(find->text(), "xyz");
    prompts.no();
    WindowInput::click(find);
    WindowInput::key(find, Qt::Key_Home);
    WindowInput::key(find, Qt::Key_Delete);
    EXPECT_FALSE(g.RowHidden(g.Row()));
    EXPECT_EQ(find->text(), "xyz");
}

// Ctrl+Z and Ctrl+Y undo and redo the records' changes wherever the window's focus is, the find
// text included (whose own undo does not take them): a record deleted comes back and goes again,
// and the find text stays as typed.
TEST_F(FileMaintenanceWindow, UndoAndRedoKeysWorkFromEveryControl)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(10)));
    WindowInput::click(g.cmdFind);
    ASSERT_TRUE(g.findPanel->isVisible());
    QLineEdit *find = g.cmbFind->lineEdit();
    ScriptedPrompts prompts;
    const struct {
        const char *name;
        QWidget *control;
    } places[] = {{"find text", find}, {"field list", g.cmbFields}, {"grid", g.view()}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        g.GoToRow(4);
        WindowInput::click(find);
        WindowInput::retype(find, QStringLiteral("abc"));
        prompts.yes();
        WindowInput::key(find, Qt::Key_Home);
        WindowInput::key(find, Qt::Key_Delete);
        ASSERT_TRUE(g.RowHidden(4));
        ASSERT_EQ(g.EditCount(QStringLiteral("D")), 1);
        place.control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return place.control->hasFocus(); }));
        WindowInput::key(place.control, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(g.RowHidden(4));
        EXPECT_EQ(g.EditCount(QStringLiteral("D")), 0);
        WindowInput::key(place.control, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(g.RowHidden(4));
        EXPECT_EQ(g.EditCount(QStringLiteral("D")), 1);
        WindowInput::key(place.control, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(g.RowHidden(4)) << "a second undo after the redo";
        EXPECT_EQ(find->text(), "abc");
    }
    EXPECT_EQ(prompts.texts(), QStringList(3, "Are You Sure you want to delete this record?"));
}

// Go To's record number is a whole number typed whole: any other answer is refused with a
// message naming it, and the current record stays; a number goes to that record.
TEST_F(FileMaintenanceWindow, GoToTakesAWholeRecordNumberOrRefusesIt)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(10)));
    ScriptedPrompts prompts;
    const struct {
        const char *typed;
        int row; // 0: refused
    } cases[] = {{"7b", 0},  {"ab", 0}, {"14x25", 0}, {"1.2.3", 0}, {"- 5", 0},
                 {"7.00", 0}, {"7", 7},  {" 3 ", 3},   {"+9", 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        g.GoToRow(2);
        prompts.type(QLatin1String(c.typed));
        QStringList said{"Choose a record number (between 1 and 10) to jump to."};
        if (c.row == 0) {
            prompts.ok();
            said << "Record number: \"" + QLatin1String(c.typed) + "\" " +
                        (QLatin1String(c.typed) == QLatin1String("7.00") ? "is not a whole number" : "is not a number") +
                        ". It is not taken.";
        }
        g.mnuGoNum->trigger();
        EXPECT_EQ(prompts.texts(), said);
        EXPECT_EQ(g.Row(), c.row == 0 ? 2 : c.row);
        prompts.clear();
    }
}

TEST_F(FileMaintenanceWindow, CommaAndPeriodScrollSixColumnsWithinBounds)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(5)));
    g.view()->setMaximumWidth(150); // room for a few columns only
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.view()->horizontalScrollBar()->maximum() > 6; }));
    g.SetLeftCol(3);
    ASSERT_EQ(g.LeftCol(), 3);
    keyToGrid(g, Qt::Key_Comma);
    EXPECT_EQ(g.LeftCol(), 0);
    keyToGrid(g, Qt::Key_Period);
    EXPECT_EQ(g.LeftCol(), 6);
    keyToGrid(g, Qt::Key_Period);
    keyToGrid(g, Qt::Key_Period);
    EXPECT_GE(g.LeftCol(), 6);
    EXPECT_LE(g.LeftCol(), g.Cols() - 1);
}

TEST_F(FileMaintenanceWindow, QuickSearchKeysFillTheSimplePanel)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(5)));
    g.AddSearch(112, 2, "GRAVEL", 3);  // F1: field 2 (NAME), "Anywhere"
    g.AddSearch(212, 1, "000004", 1);  // Shift+F1: field 1 (CODE), "First Word"
    g.AddSearch(113, 2, "BAD", 9);     // F2 with a type no list has: ignored
    keyToGrid(g, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(g.findPanel->isVisible());
    EXPECT_EQ(g.cmbFields->currentText(), "CODE");
    EXPECT_EQ(g.cmbFind->currentText(), "000004");
    EXPECT_EQ(g.cmbSearchType->currentText(), "First Word");
    EXPECT_EQ(g.cmbFind->lineEdit()->selectedText(), "000004");
    // The find text holds the focus now; the keys still reach the window's quick searches.
    WindowInput::key(&g, Qt::Key_F1);
    EXPECT_EQ(g.cmbFields->currentText(), "NAME");
    EXPECT_EQ(g.cmbFind->currentText(), "GRAVEL");
    EXPECT_EQ(g.cmbSearchType->currentText(), "Anywhere");
    WindowInput::key(&g, Qt::Key_F2);
    EXPECT_EQ(g.cmbFind->currentText(), "GRAVEL");
    WindowInput::key(&g, Qt::Key_F3); // no definition
    EXPECT_EQ(g.cmbFind->currentText(), "GRAVEL");
    // Enter in the find text presses Find Next: no NAME holds GRAVEL.
    ScriptedPrompts prompts;
    prompts.ok();
    WindowInput::click(g.cmbFind->lineEdit());
    WindowInput::key(g.cmbFind, Qt::Key_Return);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Search Text Not Found");
}

TEST_F(FileMaintenanceWindow, GoToRecordCountsOnlyRowsThatShow)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(10)));
    ScriptedPrompts prompts;
    prompts.yes().yes();
    g.GoToRow(2);
    keyToGrid(g, Qt::Key_Delete);
    g.GoToRow(3);
    keyToGrid(g, Qt::Key_Delete);
    ASSERT_TRUE(g.RowHidden(2) && g.RowHidden(3));
    prompts.type("5");
    g.mnuGoNum->trigger();
    EXPECT_EQ(prompts.seen().last().text, "Choose a record number (between 1 and 8) to jump to.");
    EXPECT_EQ(g.Row(), 7);
    // Cancelled, a number no row reaches and a bad text.
    prompts.cancel();
    g.mnuGoNum->trigger();
    EXPECT_EQ(g.Row(), 7);
    for (const char *answer : {"9", "0", "-2"}) {
        prompts.type(answer).ok();
        g.mnuGoNum->trigger();
        EXPECT_EQ(prompts.seen().last().text, "That Row was not Found");
        EXPECT_EQ(prompts.seen().last().title, "Row Does Not Exist");
        EXPECT_EQ(g.Row(), 7);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.windowTitle().endsWith("[Record: 5 out of 10]"); }));
}

TEST_F(FileMaintenanceWindow, OneDeleteOnTheGridDeletesOneRecordAndTheNextRowStays)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(5)));
    ScriptedPrompts prompts;
    // The grid itself holds the focus: the window and the grid each see its Delete.
    WindowInput::click(g.view()->viewport(), Qt::LeftButton, {}, g.view()->visualRect(g.view()->model()->index(1, 1)).center()); // row 2
    ASSERT_EQ(g.Row(), 2);
    // Asked first; then, with "Ask Before Deleting" off, at once.
    for (const int row : {2, 3}) {
        SCOPED_TRACE(row);
        const bool asks = row == 2;
        if (asks)
            prompts.yes();
        else
            menuItem(g.menuBar, "P&references", "&Ask Before Deleting")->trigger();
        ASSERT_EQ(g.mnuAskDel->isChecked(), asks);
        keyToGrid(g, Qt::Key_Delete);
        // One record deleted; the row after it is current and still shows.
        EXPECT_EQ(prompts.texts(), asks ? QStringList{"Are You Sure you want to delete this record?"} : QStringList{});
        prompts.clear();
        EXPECT_TRUE(g.RowHidden(row));
        EXPECT_FALSE(g.RowHidden(row + 1));
        EXPECT_EQ(g.Row(), row + 1);
        EXPECT_EQ(g.TextMatrix(row + 1, 1).trimmed(), QStringLiteral("SAND %1").arg(row + 1));
        EXPECT_EQ(g.lblChanges->text(), QStringLiteral("Changes: %1").arg(row - 1));
    }
    EXPECT_FALSE(g.RowHidden(1));
    EXPECT_FALSE(g.RowHidden(5));
}

// A value typed back in another form than the file's writes nothing; the same field changed
// again in that run was changed by nobody else, and its new value is saved without a word.
TEST_F(FileMaintenanceWindow, AValueTypedBackInAnotherFormAndChangedAgainIsNotTakenForAnotherProgramsChange)
{
    folder.write("stiwin.img", "screen\r\n");
    const struct {
        const char *what;
        int col, start;        // the grid column, and where its field starts in the record
        const char *typedBack; // record 2 holds "SAND 2", quantity 0000002, opened 010324
        const char *changed;
        QByteArray written; // the field after Exit
    } cases[] = {
        {"a text with a blank after it", 1, 7, "SAND 2 ", "GRAVEL", "GRAVEL        "},
        {"a quantity with a zero before it", 2, 21, "02", "9", "0000009"},
        {"a date typed as its six digits", 3, 28, "010324", "020524", "020524"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.file("stfwin.log"));
        TickGridForm g;
        ScriptedPrompts prompts; // no answers queued: any message fails the test
        FakeEntryScreen screen;
        whileOpen(g, records(3), [&] {
            ASSERT_NO_FATAL_FAILURE(pickRow(g, 2));
            screen.ok({{c.col, c.typedBack}});
            WindowInput::click(g.cmdChange);
            EXPECT_EQ(g.lblChanges->text(), "Changes: 0"); // the file holds it already
            screen.ok({{c.col, c.changed}});
            WindowInput::click(g.cmdChange);
            EXPECT_EQ(g.lblChanges->text(), "Changes: 1");
            WindowInput::click(g.cmdExit);
        });
        EXPECT_EQ(prompts.texts(), QStringList());
        EXPECT_EQ(storedField(2, c.start, c.written.size()), c.written);
        EXPECT_EQ(folder.read("stfwin.log").count("\r\nC|2|"), 1);
    }
}

// Without the grid's screen file there is no screen to show a record on: Add and Duplicate add
// no record and Change changes none, each saying why, and nothing is written.
TEST_F(FileMaintenanceWindow, WithoutItsScreenFileTheRecordCommandsSayWhyAndWriteNothing)
{
    const QString missing = " the screen file stiwin.img is missing from the plant's folder.";
    TickGridForm g;
    ScriptedPrompts prompts;
    FakeEntryScreen screen; // never shown
    whileOpen(g, records(3), [&] {
        ASSERT_NO_FATAL_FAILURE(pickRow(g, 2));
        const struct {
            const char *what;
            std::function<void()> press;
            QString said;
        } commands[] = {
            {"Alt+A", [&] { keyToGrid(g, Qt::Key_A, Qt::AltModifier); }, "No record can be added:" + missing},
            {"Alt+P", [&] { keyToGrid(g, Qt::Key_P, Qt::AltModifier); }, "The record cannot be duplicated:" + missing},
            {"Alt+C", [&] { keyToGrid(g, Qt::Key_C, Qt::AltModifier); }, "The record cannot be changed:" + missing},
            {"a double click on the record",
             [&] {
                 QTableView *view = g.view();
                 WindowInput::doubleClick(view->viewport(), view->visualRect(view->model()->index(1, 1)).center());
             },
             "The record cannot be changed:" + missing},
        };
        for (const auto &c : commands) {
            SCOPED_TRACE(c.what);
            prompts.clear();
            prompts.ok();
            c.press();
            // A button's key presses it a moment later, as a click shows it pressed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.seen().isEmpty(); }));
            EXPECT_EQ(prompts.texts(), QStringList{c.said});
            EXPECT_EQ(g.Rows(), 4);
            EXPECT_EQ(g.lblChanges->text(), "Changes: 0");
            g.view()->setFocus();
        }
        WindowInput::click(g.cmdExit);
    });
    EXPECT_TRUE(screen.shown.isEmpty());
    EXPECT_EQ(folder.read("stfwin.dat"), datBytes(records(3), recLen));
    EXPECT_FALSE(QFile::exists(folder.file("stfwin.log")));
}

// A data file that ends in a part record takes no added record: the change saved with it is
// written and logged, and the weigh master is told which edit was saved and which is kept.
TEST_F(FileMaintenanceWindow, AFileEndingInAPartRecordSavesTheChangeAndSaysTheAdditionIsKept)
{
    folder.write("stiwin.img", "screen\r\n");
    const QByteArray cut = datBytes(records(3), recLen) + "X"; // 128 + 3 * 42 + 1 = 255 bytes
    folder.write("stfwin.dat", cut);
    TickGridForm g;
    ScriptedPrompts prompts;
    prompts.acceptAllMessages(); // the load's word on the part record too
    FakeEntryScreen screen;
    openModal(g, "stfwin.dat", "stdwin.rlf", recLen, [&] {
        prompts.clear();
        ASSERT_NO_FATAL_FAILURE(pickRow(g, 2));
        screen.ok({{1, "GRAVEL"}});
        WindowInput::click(g.cmdChange);
        screen.ok({{0, "000009"}, {1, "NEW ONE"}});
        WindowInput::click(g.cmdAddRec);
        EXPECT_EQ(g.lblChanges->text(), "Changes: 2");
        WindowInput::click(g.cmdExit);
    });
    EXPECT_EQ(prompts.texts(),
              QStringList{"No record was added: " + folder.file("stfwin.dat") +
                          " holds a non-integral number of records ((255 - 128) / 42 leaves a part record of 1 bytes at "
                          "its end), so no record can be added after its last one.\n"
                          "The added records are not saved; they are kept for a save once the file is mended.\n"
                          "The other edits were written to stfwin.dat and logged in stfwin.log."});
    EXPECT_EQ(storedField(2, 7, 14), "GRAVEL        ");
    EXPECT_EQ(folder.read("stfwin.dat").size(), cut.size());
    const QByteArray log = folder.read("stfwin.log");
    EXPECT_EQ(log.count("\r\nC|2|"), 1) << log.constData();
    EXPECT_EQ(log.count("\r\nA|"), 0) << log.constData();
}

TEST_F(FileMaintenanceWindow, EscapeClosesAndThePreferencesComeBackInTheNextRun)
{
    {
        TickGridForm g;
        ASSERT_NO_FATAL_FAILURE(open(g, names(3)));
        EXPECT_FALSE(g.cmdFind->toolTip().isEmpty());
        g.mnuTips->trigger(); // off
        EXPECT_TRUE(g.cmdFind->toolTip().isEmpty());
        menuItem(g.menuBar, "P&references", "&Ask Before Deleting")->trigger();
        keyToGrid(g, Qt::Key_Escape);
        EXPECT_FALSE(g.isVisible());
    }
    const QByteArray saved = [] {
        QFile f(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("davuvava/FileMnt.cfg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(saved.contains("ToolTips=False")) << saved.constData();
    EXPECT_TRUE(saved.contains("AskDelete=False"));
    EXPECT_TRUE(saved.contains("ViewStatus=True"));
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(3)));
    EXPECT_FALSE(g.mnuTips->isChecked());
    EXPECT_FALSE(g.mnuAskDel->isChecked());
    EXPECT_TRUE(g.cmdFind->toolTip().isEmpty());
    // Tips back on: the buttons get them again from where they were put aside.
    g.mnuTips->trigger();
    EXPECT_EQ(g.cmdFind->toolTip(), "Search for a specific word in a record");
    // Delete now asks nothing.
    g.GoToRow(2);
    keyToGrid(g, Qt::Key_Delete);
    EXPECT_TRUE(g.RowHidden(2));
}

TEST_F(FileMaintenanceWindow, ToolsNotBuiltYetSaySo)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(3)));
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    menuItem(g.menuBar, "&Help", "&About")->trigger();
    menuItem(g.menuBar, "&View", "&Command Line Parameters")->trigger();
    menuItem(g.menuBar, "&View", "&IMG File")->trigger();
    menuItem(g.menuBar, "&View", "&Edit Log")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList({"The about window is not built yet.", "No Command Input to this Program",
                                            "The IMG file was not found.\r\nAttempted Path: " + g.imgFile,
                                            "Either this record file has not been Edited or the Edit log has been cleared."}));
}

// Each data file's window comes back where it stood when it last closed, whatever another
// file's window did in between.
TEST_F(FileMaintenanceWindow, EachDataFileKeepsItsOwnWindowPlace)
{
    folder.write("stfother.dat", datBytes({record(1, "OTHER")}, recLen));
    const struct {
        const char *file;
        QPoint place;
    } windows[] = {{"stfwin.dat", {5, 20}}, {"stfother.dat", {9, 45}}}; // each wholly on the screen
    for (const auto &w : windows) {
        SCOPED_TRACE(w.file);
        TickGridForm g;
        if (QLatin1String(w.file) == QLatin1String("stfwin.dat"))
            ASSERT_NO_FATAL_FAILURE(open(g, names(3)));
        else
            g.LoadProgGrid(w.file, "stdwin.rlf", recLen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.isVisible(); }));
        g.move(w.place);
        g.resize(700, 420);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.pos() == w.place; }));
        WindowInput::click(g.cmdExit);
        ASSERT_FALSE(g.isVisible());
    }
    // Reopened, the first file's window stands where it was left, not where the other closed.
    TickGridForm again;
    ASSERT_NO_FATAL_FAILURE(openDataFile(again));
    // Put again once the window system has framed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.pos() == QPoint(5, 20); })) << again.x() << "," << again.y();
    WindowInput::click(again.cmdExit);
    TickGridForm other;
    other.LoadProgGrid("stfother.dat", "stdwin.rlf", recLen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.pos() == QPoint(9, 45); })) << other.x() << "," << other.y();
}

// With no editor chosen, Select Editor offers the first text editor found on the search path,
// or the desktop's own opener when none is there.
TEST_F(FileMaintenanceWindow, SelectEditorOffersTheFirstTextEditorOnTheSearchPath)
{
    TickGridForm g;
    ASSERT_NO_FATAL_FAILURE(open(g, names(3)));
    QTemporaryDir tools; // not the current folder: the search path alone is looked at
    QDir(tools.path()).mkpath("bin");
    QDir(tools.path()).mkpath("empty");
    QFile editor(tools.filePath("bin/mousepad"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\nexit 0\n");
    editor.close();
    editor.setPermissions(editor.permissions() | QFileDevice::ExeOwner);
    struct PathBack {
        QByteArray saved = qgetenv("PATH");
        ~PathBack() { qputenv("PATH", saved); }
    } pathBack;
    const struct {
        const char *path;
        const char *offered;
    } cases[] = {{"bin", "mousepad"}, {"empty", "xdg-open"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        SettingsStore::remove("QUV", "Editor", "Path");
        qputenv("PATH", tools.filePath(c.path).toUtf8());
        ScriptedPrompts prompts;
        prompts.cancel();
        menuItem(g.menuBar, "P&references", "Select &Editor")->trigger();
        ASSERT_EQ(prompts.seen().size(), 1);
        EXPECT_EQ(prompts.seen()[0].text, "Type in the Command or path for the editor.");
        EXPECT_EQ(prompts.seen()[0].defaultText, c.offered);
    }
    EXPECT_EQ(SettingsStore::get("QUV", "Editor", "Path", "(none)"), "(none)");
}

// View > IMG File and View > RLF File hand the editor the files as the folder names them, whatever
// the letter case the window knows them by.
TEST_F(FileMaintenanceWindow, TheScreenFileAndTheLayoutReachTheEditorUnderTheirOwnNames)
{
    const QString editor = folder.write("editor.sh", "#!/bin/sh\necho \"$1\" >> \"" + folder.file("args.txt").toUtf8() + "\"\n");
    QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);
    RegOpts::SaveRegSetting("Editor", "Path", "\"" + editor + "\"", "QUV");
    folder.write("STIWIN.IMG", "screen\r\n");
    folder.write("stfwin.dat", datBytes({record(1, "SAND")}, recLen));
    TickGridForm g;
    g.LoadProgGrid("stfwin.dat", "STDWIN.RLF", recLen); // the layout is "stdwin.rlf"
    ASSERT_TRUE(g.isVisible());
    ScriptedPrompts prompts; // no "File Not Found", no editor error
    menuItem(g.menuBar, "&View", "&IMG File")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.read("args.txt").count('\n') == 1; }, 5000));
    menuItem(g.menuBar, "&View", "&RLF File")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.read("args.txt").count('\n') == 2; }, 5000));
    EXPECT_EQ(folder.read("args.txt"), "STIWIN.IMG\nstdwin.rlf\n");
}

// A file of 100,000 records opens usable at once: the first time the load lets window events
// through, the window shows its first rows, and Ctrl+End goes to the last row of the section,
// which is read then, while the rows between are still to come.
TEST_F(WideFileWindow, AHundredThousandRecordsOpenUsableAtOnceAndScrollWhileTheyLoad)
{
    TickGridForm g;
    bool answered = false;
    whenShown(g, [&] {
        answered = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(1); }));
        EXPECT_FALSE(g.RowLoaded(40000)); // the load is on its way
        EXPECT_EQ(g.Rows(), 50001);
        EXPECT_TRUE(g.RowIsVisible(1));
        EXPECT_EQ(g.TextMatrix(1, 0), "000001");
        EXPECT_EQ(g.TextMatrix(1, 1), "SAND 1");
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        keyToGrid(g, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(g.Row(), 50000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(50000); }));
        EXPECT_TRUE(g.RowIsVisible(50000));
        EXPECT_EQ(g.TextMatrix(50000, 0), "050000");
        EXPECT_EQ(g.TextMatrix(50000, 1), "GRAVEL");
        EXPECT_FALSE(g.RowLoaded(40000));
    });
    g.LoadProgGrid("stfwin.dat", "stdwin.rlf", wide::recLen);
    EXPECT_TRUE(answered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(40000) && g.RowLoaded(49999); }));
    EXPECT_EQ(g.TextMatrix(40000, 0), "040000");
    EXPECT_EQ(g.Row(), 50000);
}
