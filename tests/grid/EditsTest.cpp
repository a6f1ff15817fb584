#include "FakeEntryScreen.h"
#include "GridFixture.h"
#include "GridSettled.h"

#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/RecordIoBlock.h"
#include "startup/core/SiteValues.h"
#include "grid/TickGridForm.h"
#include "platform/ProgramEnd.h"
#include "support/FullDisk.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int recLen = 64; // 62 bytes of data; divides the 128-byte header, so an empty file is whole
constexpr int dataLen = recLen - 2;
const QChar mark(11);

// CODE, NAME, RATE (two implied decimals) and ten one-letter fields F4 .. F13; bytes 38 on are
// in no field.
QList<RlfField> layout()
{
    QList<RlfField> fields = {{1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
                              {2, "NAME", 7, 14, "", false, 14},
                              {3, "RATE", 21, 7, "D2", true, 8}};
    for (int i = 0; i < 10; ++i)
        fields.append({4 + i, QStringLiteral("F%1").arg(4 + i), 28 + i, 1, "", false, 1});
    return fields;
}

QByteArray digits(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }
QChar letter(int i, int c) { return QChar('A' + (i + c) % 26); }

QList<QPair<int, QByteArray>> fieldsOf(int i)
{
    QList<QPair<int, QByteArray>> fields = {
        {1, digits(i, 6)}, {7, "NAME " + QByteArray::number(i)}, {21, digits(i * 150, 7)}};
    for (int c = 0; c < 10; ++c)
        fields.append({28 + c, QByteArray(1, char(letter(i, c).unicode()))});
    return fields;
}

QByteArray record(int i) { return recordData(dataLen, fieldsOf(i)); }

QList<QByteArray> records(int count)
{
    QList<QByteArray> out;
    for (int i = 1; i <= count; ++i)
        out.append(record(i));
    return out;
}

QList<QByteArray> logLines(const QByteArray &log)
{
    QList<QByteArray> lines = log.mid(22).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

QByteArray header(qint64 count) { return ("~" + QByteArray::number(count)).leftJustified(20, ' ') + "\r\n"; }

// A log line without its date and time, which differ between writings.
QByteArray withoutTime(const QByteArray &line)
{
    QList<QByteArray> fields = line.split('|');
    if (fields.size() > 2)
        fields.removeAt(2);
    return fields.join('|');
}

class Edits : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridShared::instance().reset();
        RecordIoBlock::shared().reset();
        folder.write("stdedit.rlf", rlfFile(layout()));
    }
    void TearDown() override
    {
        GridShared::instance().reset();
        RecordIoBlock::shared().reset();
    }

    void load(int count, int mode = 2, const QString &name = QStringLiteral("stfedit.dat"))
    {
        GridShared::instance().GridLoadMode = mode;
        folder.write(name, datBytes(records(count), recLen));
        g.LoadProgGrid(name, "stdedit.rlf", recLen);
        ASSERT_EQ(g.Rows(), count + 1);
        ASSERT_EQ(g.Cols(), 13);
    }
    // Loads as load() does with the window shown as the program's test mode shows it (modeless),
    // so that the user's clicks reach it.
    void loadShown(int count, int mode = 2)
    {
        GridShared::instance().ShowGridsOnLoad = true;
        load(count, mode);
        GridShared::instance().ShowGridsOnLoad = false;
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    }
    // What the record entry screen and search and replace do for a change.
    void change(int row, int col, const QString &text)
    {
        g.PreEdit(row, "C");
        g.SetTextMatrix(row, col, text);
        g.AddEditedRow(row, "C");
    }
    void withScreenFile() { folder.write("stiedit.img", "screen\r\n"); }
    const EditEntry &entry(int i) const { return g.EditList().at(i); }
    QString changes() const { return g.lblChanges->text(); }

    ScriptedPrompts prompts;
    TempFolder folder;
    TickGridForm g;
};
} // namespace

TEST_F(Edits, TwoChangesToOneRecordMakeOneEntryAndTwoUndoSteps)
{
    load(5);
    const QString stored = g.RowRecordText(2);
    EXPECT_EQ(stored, g.FileRecordText(2));
    EXPECT_EQ(changes(), "Changes: 0");
    EXPECT_FALSE(g.cmdUndo->isEnabled());

    change(2, 1, "FIRST");
    change(2, 1, "SECOND");
    ASSERT_EQ(g.EditList().size(), 2u); // element 0 is never used
    EXPECT_EQ(entry(1).RecordNumber, 2);
    EXPECT_EQ(entry(1).GridRow, 2);
    EXPECT_EQ(entry(1).EditType, "C");
    EXPECT_TRUE(entry(1).Active);
    EXPECT_EQ(entry(1).RecordText.text(), g.RowRecordText(2));
    const QStringList parts = entry(1).RecordText.text().split(mark);
    ASSERT_EQ(parts.size(), 14);
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[2], "SECOND");
    EXPECT_EQ(g.UndoCue.size(), 2u);
    EXPECT_EQ(changes(), "Changes: 1");
    EXPECT_TRUE(g.cmdUndo->isEnabled());
    EXPECT_TRUE(g.mnuUndo->isEnabled());
    EXPECT_FALSE(g.cmdRedo->isEnabled());

    g.cmdUndo->click();
    EXPECT_EQ(g.TextMatrix(2, 1), "FIRST");
    EXPECT_EQ(entry(1).RecordText.text(), g.RowRecordText(2));
    g.mnuUndo->trigger();
    EXPECT_EQ(g.RowRecordText(2), stored);
    EXPECT_EQ(changes(), "Changes: 0");
    EXPECT_FALSE(g.cmdUndo->isEnabled());
    EXPECT_TRUE(g.cmdRedo->isEnabled());
    EXPECT_TRUE(g.mnuRedo->isEnabled());

    g.cmdRedo->click();
    g.RedoEdit();
    EXPECT_EQ(g.TextMatrix(2, 1), "SECOND");
    EXPECT_EQ(changes(), "Changes: 1");
    EXPECT_FALSE(g.cmdRedo->isEnabled());

    // A new recording empties the redo stack.
    g.UndoEdit();
    change(3, 1, "OTHER");
    EXPECT_TRUE(g.RedoCue.empty());
    EXPECT_FALSE(g.cmdRedo->isEnabled());
}

TEST_F(Edits, ARecordChangedBackIsNoLongerCountedAndLosesItsKey)
{
    load(5);
    const QString name3 = g.TextMatrix(3, 1);
    ASSERT_EQ(g.TextMatrix(2, 2), "3"); // 0000300 with two implied decimals

    change(2, 1, "NEW NAME");
    change(3, 1, "X");
    EXPECT_EQ(changes(), "Changes: 2");
    change(3, 1, name3);
    EXPECT_EQ(g.EditCount(""), 1);
    EXPECT_EQ(changes(), "Changes: 1");
    EXPECT_FALSE(entry(2).Active);
    EXPECT_EQ(g.Tracker().IndexOfRecord(3), 0);
    EXPECT_EQ(g.Tracker().IndexOfRecord(2), 1);

    // Values whose file form is the stored record: another case, another way to write a number.
    change(2, 1, "name 2");
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(changes(), "Changes: 0");
    change(2, 2, "3.0"); // a new entry, inactive at once
    EXPECT_EQ(g.EditList().size(), 4u);
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(g.ValidRows, 5);

    // The next change of the record starts a new entry.
    change(3, 1, "AGAIN");
    EXPECT_EQ(g.EditList().size(), 5u);
    EXPECT_EQ(g.Tracker().IndexOfRecord(3), 4);
}

TEST_F(Edits, AddedAndDuplicatedRecordsGoThroughTheScreenAndAreRecordedAsAdds)
{
    withScreenFile();
    load(3);
    GridShared &shared = GridShared::instance();
    SiteValues::shared().CompanyNumber = 7;
    SiteValues::shared().PlantNumber = 2;
    shared.HandOverNewRecord("stfedit.dat", "T100");
    FakeEntryScreen screen;

    screen.ok({{4, "Z"}});
    g.SetRow(2);
    g.CopyRow(false, 2);
    ASSERT_EQ(g.Rows(), 5);
    ASSERT_EQ(screen.shown.size(), 1);
    EXPECT_TRUE(screen.shown[0].JustAdded);
    EXPECT_EQ(screen.shown[0].NewCaption, "Enter or Change Additional Information");
    EXPECT_EQ(screen.shown[0].row, 4);
    EXPECT_EQ(screen.shown[0].cells.mid(0, 5), QStringList({" ", "7", "2", "T100", ""}));
    EXPECT_EQ(g.TextMatrix(4, 4), "Z");
    EXPECT_EQ(g.Row(), 4);
    ASSERT_EQ(g.EditList().size(), 2u);
    EXPECT_EQ(entry(1).RecordNumber, 0);
    EXPECT_EQ(entry(1).GridRow, 4);
    EXPECT_EQ(entry(1).EditType, "A");
    EXPECT_EQ(entry(1).RecordText.text(), g.RowRecordText(4));
    EXPECT_EQ(g.EditCount("a"), 1);
    EXPECT_EQ(g.AddedRecordCount(), 1);
    EXPECT_EQ(changes(), "Changes: 1");
    EXPECT_EQ(g.ValidRows, 4);

    g.UndoEdit();
    EXPECT_TRUE(g.RowHidden(4));
    EXPECT_EQ(entry(1).EditType, "D");
    EXPECT_FALSE(entry(1).Active);
    EXPECT_EQ(changes(), "Changes: 0");
    EXPECT_EQ(g.ValidRows, 3);
    g.RedoEdit();
    EXPECT_FALSE(g.RowHidden(4));
    EXPECT_EQ(entry(1).EditType, "A");
    EXPECT_EQ(changes(), "Changes: 1");

    // A duplicate copies every column, the key included.
    screen.ok();
    g.SetRow(2);
    g.CopyRow(true);
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.RowRecordText(5), g.RowRecordText(2));
    EXPECT_EQ(entry(2).EditType, "A");
    EXPECT_EQ(changes(), "Changes: 2");

    // Cancel removes the new row, and nothing is recorded.
    screen.cancel();
    g.CopyRow(false);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.EditList().size(), 3u);
    EXPECT_TRUE(shared.EditCancelled);
    EXPECT_EQ(changes(), "Changes: 2");
}

TEST_F(Edits, AddingToAnEmptyGridGivesRowOne)
{
    withScreenFile();
    load(0);
    FakeEntryScreen screen;
    screen.ok();
    g.CopyRow(false);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(screen.shown.at(0).row, 1);
    EXPECT_EQ(entry(1).GridRow, 1);
    EXPECT_EQ(g.ValidRows, 1);
}

TEST_F(Edits, DeletingAsksFirstHidesTheRowAndUndoShowsItAgain)
{
    loadShown(4);
    g.SetRow(2);
    prompts.no();
    WindowInput::click(g.cmdDelRec);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Are You Sure you want to delete this record?");
    EXPECT_EQ(prompts.seen()[0].title, "Delete Record?");
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Question);
    EXPECT_FALSE(g.RowHidden(2));
    EXPECT_EQ(g.EditList().size(), 1u);

    prompts.yes();
    WindowInput::click(g.cmdDelRec);
    EXPECT_TRUE(g.RowHidden(2));
    EXPECT_EQ(g.RowHeight(2), 0);
    EXPECT_EQ(entry(1).RecordNumber, 2);
    EXPECT_EQ(entry(1).EditType, "D");
    EXPECT_TRUE(entry(1).Active);
    EXPECT_EQ(entry(1).RecordText.text(), g.RowRecordText(2)); // the hidden row keeps its cells
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(changes(), "Changes: 1");
    EXPECT_EQ(g.ValidRows, 3);

    // Unchecked, the last row goes at once; no valid row below, so the first valid row is current.
    g.mnuAskDel->setChecked(false);
    g.SetRow(4);
    WindowInput::click(g.cmdDelRec);
    EXPECT_TRUE(g.RowHidden(4));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(changes(), "Changes: 2");

    g.UndoEdit();
    EXPECT_FALSE(g.RowHidden(4));
    EXPECT_EQ(g.RowHeight(4), g.RowHeight(0));
    EXPECT_EQ(entry(2).EditType, "C"); // restored unchanged: no longer counted
    EXPECT_FALSE(entry(2).Active);
    EXPECT_EQ(changes(), "Changes: 1");
    g.RedoEdit();
    EXPECT_TRUE(g.RowHidden(4));
    EXPECT_EQ(entry(2).EditType, "D");
    EXPECT_EQ(g.EditList().size(), 3u);
    g.UndoEdit();
    g.UndoEdit();
    EXPECT_FALSE(g.RowHidden(2));
    EXPECT_EQ(changes(), "Changes: 0");

    // Deleting an added row leaves nothing to save.
    g.CopyRow(false); // no screen file: the row is added with its default cells
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(changes(), "Changes: 1");
    WindowInput::click(g.cmdDelRec);
    EXPECT_TRUE(g.RowHidden(5));
    EXPECT_EQ(g.EditList().back().EditType, "D");
    EXPECT_FALSE(g.EditList().back().Active);
    EXPECT_EQ(changes(), "Changes: 0");
}

TEST_F(Edits, NextRowStepsOverHiddenRows)
{
    load(5);
    g.SetRowHeight(2, 0);
    g.SetRowHeight(3, 0);
    struct Case {
        int start, move, current, expected;
    };
    for (const Case &c : {Case{1, 1, 1, 4}, Case{4, -1, 1, 1}, Case{-1, -1, 1, 0}, Case{4, 1, 1, 5},
                          Case{5, 1, 1, 6}, Case{-1, 1, 1, 4}, Case{0, 1, 1, 1}}) {
        SCOPED_TRACE(QStringLiteral("start %1 move %2").arg(c.start).arg(c.move).toStdString());
        g.SetRow(c.current);
        EXPECT_EQ(g.nextRow(c.start, c.move), c.expected);
    }
    EXPECT_TRUE(g.RowIsValid(0));
    EXPECT_TRUE(g.RowIsValid(4));
    EXPECT_FALSE(g.RowIsValid(2));
    EXPECT_FALSE(g.RowIsValid(6));
    EXPECT_FALSE(g.RowIsValid(-1));
    EXPECT_FALSE(g.RowNotDeleted(3));
    EXPECT_TRUE(g.RowNotDeleted(5));

    g.GoToRow(99); // beyond the last row: the first valid row
    EXPECT_EQ(g.Row(), 1);
    g.GoToRow(5);
    g.GoToRow(0);
    EXPECT_EQ(g.Row(), 5);
}

TEST_F(Edits, EachCloseLogsWhatTheLogHasNotReceivedAfterARunningCount)
{
    loadShown(5);
    // No active entry: no log, no prepared record.
    g.close();
    EXPECT_FALSE(QFile::exists(folder.file("stfedit.log")));
    EXPECT_TRUE(RecordIoBlock::shared().RecordIoRecord.isEmpty());

    change(1, 1, "ONE");
    g.show();
    g.close();
    EXPECT_FALSE(g.isVisible());
    QByteArray log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(2)); // a "C" counts twice
    EXPECT_EQ(logLines(log).size(), 1);

    // A second writing with one more change and a delete: count + 3, two more lines; the first
    // change is in the log already.
    change(2, 1, "TWO");
    const QByteArray storedTwo = g.FileRecordText(2).toLatin1();
    g.mnuAskDel->setChecked(false);
    g.SetRow(3);
    WindowInput::click(g.cmdDelRec);
    g.close();
    log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(5));
    QList<QByteArray> lines = logLines(log);
    ASSERT_EQ(lines.size(), 3);
    const QList<QByteArray> c2 = lines[1].split('|');
    ASSERT_EQ(c2.size(), 6);
    EXPECT_EQ(c2[0], "C");
    EXPECT_EQ(c2[1], "2");
    EXPECT_FALSE(c2[2].isEmpty());
    EXPECT_EQ(c2[3], "0");
    EXPECT_EQ(c2[4], g.RowRecordText(2).toLatin1());
    EXPECT_TRUE(c2[4].startsWith('\x0b'));
    EXPECT_EQ(c2[5], storedTwo);
    EXPECT_NE(c2[4], c2[5]);
    EXPECT_EQ(c2[4], g.FileRecordText(2).toLatin1()); // the data file holds the change now
    const QList<QByteArray> d = lines[2].split('|');
    ASSERT_EQ(d.size(), 5);
    EXPECT_EQ(d[0], "D");
    EXPECT_EQ(d[1], "3");
    EXPECT_EQ(d[4], g.RowRecordText(3).toLatin1());

    // Closing again, and logging again, without new edits writes nothing.
    g.close();
    EXPECT_TRUE(g.WriteEditLog("stfedit.log"));
    EXPECT_EQ(folder.read("stfedit.log"), log);

    // A record changed again is logged again as it now stands. This file has no field that
    // marks a deletion, so its record 3 stayed as stored: the undone delete changes nothing
    // and is not logged.
    change(1, 1, "ONE MORE");
    g.UndoEdit(); // the change just made
    g.UndoEdit(); // the delete
    change(1, 1, "ONE AGAIN");
    g.close();
    log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(7));
    lines = logLines(log);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith("C|1|"));
    EXPECT_TRUE(lines[3].contains("ONE AGAIN"));
    EXPECT_TRUE(lines[3].split('|').value(5).contains("ONE")); // changed from what the file held
    EXPECT_FALSE(lines[3].split('|').value(5).contains("MORE"));

    // An added row is logged with record number 0 and five fields.
    g.CopyRow(false);
    g.WriteEditLog("stfedit.log");
    const QList<QByteArray> last = logLines(folder.read("stfedit.log")).last().split('|');
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last[0], "A");
    EXPECT_EQ(last[1], "0");
}

TEST_F(Edits, ADamagedLogHeaderStillGivesAHeaderOf22Bytes)
{
    load(3);
    change(1, 1, "ONE");
    folder.write("stfedit.log", "~9999999999999999999\r\nC|1|old line\r\n");
    EXPECT_TRUE(g.WriteEditLog("stfedit.log"));
    const QByteArray log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(1000000000000002));
    const QList<QByteArray> lines = logLines(log);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "C|1|old line");
    EXPECT_TRUE(lines[1].startsWith("C|1|"));
}

TEST_F(Edits, AnEditLogThatCannotBeWrittenIsReportedAndTheWindowStillHides)
{
    load(3);
    change(1, 1, "KEPT");
    QDir(folder.path()).mkdir("stfedit.log"); // a folder where the log should be
    prompts.ok();
    g.show();
    g.close();
    EXPECT_FALSE(g.isVisible());
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("The edit log could not be written: stfedit.log"));
    EXPECT_EQ(prompts.seen()[0].title, "Edit Log");
    EXPECT_EQ(g.EditCount(""), 1);

    // Once it can be written, the kept edits go into it.
    QDir(folder.path()).rmdir("stfedit.log");
    EXPECT_TRUE(g.WriteEditLog("stfedit.log"));
    EXPECT_EQ(folder.read("stfedit.log").left(22), header(2));
}

TEST_F(Edits, OnAFullDiskTheOldLogStaysWholeTheUserIsToldAndTheEditsAreKept)
{
    FullDisk disk(folder.path());
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    folder.write("stdedit.rlf", rlfFile(layout()));
    load(3);
    change(1, 1, "OLD");
    ASSERT_TRUE(g.WriteEditLog("stfedit.log"));
    const QByteArray before = folder.read("stfedit.log");
    const QByteArray data = folder.read("stfedit.dat");
    change(2, 1, "NEW");
    ASSERT_TRUE(disk.fill());

    prompts.ok();
    g.show();
    g.close();
    // The data file is written before its log, so the full disk is met there first: the message
    // says why and that the log got nothing either.
    ASSERT_EQ(prompts.seen().size(), 1);
    const QString text = prompts.seen()[0].text;
    EXPECT_TRUE(text.startsWith("The data file could not be written: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("No space left on device")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing was saved to it or to stfedit.log.")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("The edits are kept.")) << text.toStdString();
    EXPECT_EQ(prompts.seen()[0].title, "Edit Log");
    EXPECT_EQ(folder.read("stfedit.log"), before);
    EXPECT_EQ(folder.read("stfedit.dat"), data);
    EXPECT_TRUE(g.HasUnloggedEdits());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.log*", "*.jnl"}, QDir::Files).size(), 1); // no piece left beside it

    // With space again, the kept edit reaches the log after what it held.
    disk.empty();
    ASSERT_TRUE(g.WriteEditLog("stfedit.log"));
    const QByteArray after = folder.read("stfedit.log");
    EXPECT_EQ(after.left(22), header(4));
    EXPECT_EQ(after.mid(22, before.size() - 22), before.mid(22));
    EXPECT_EQ(logLines(after).size(), 2);
}

// Space for the data file and its journal but not for the lines added to its log: the message
// names the full disk, the data file is put back and the edits are kept.
TEST_F(Edits, ALogThatDoesNotFitOnTheDiskIsReportedAsAFullDisk)
{
    FullDisk disk(folder.path(), 512);
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    folder.write("stdedit.rlf", rlfFile(layout()));
    load(3);
    // A log that fills its last page of the memory file system (200 KB), and one page left free
    // beside it: the journal takes it, a line added to the log needs another.
    folder.write("stfedit.log", header(0) + QByteArray(200 * 1024 - 24, 'x') + "\r\n");
    folder.write("spare", QByteArray(4096, ' '));
    ASSERT_TRUE(disk.fill());
    QFile::remove(folder.file("spare"));
    const QByteArray log = folder.read("stfedit.log");
    const QByteArray data = folder.read("stfedit.dat");
    change(2, 1, "NEW");

    QString failure;
    EXPECT_FALSE(g.SaveAndLogEdits(&failure));
    EXPECT_TRUE(failure.startsWith("The edit log could not be written: stfedit.log\n")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("No space left on device")) << failure.toStdString();
    EXPECT_EQ(folder.read("stfedit.log"), log);
    EXPECT_EQ(folder.read("stfedit.dat"), data);
    EXPECT_TRUE(g.HasUnloggedEdits());
    EXPECT_EQ(QDir(folder.path()).entryList({"stfedit.*"}, QDir::Files), QStringList({"stfedit.dat", "stfedit.log"}));
}

// The log grows where it is: its first line is rewritten in place and the new lines added after
// its last byte; every name of the file sees the new lines, and nothing is left beside it.
TEST_F(Edits, TheLogGrowsInPlace)
{
    load(3);
    change(1, 1, "ONE");
    ASSERT_TRUE(g.WriteEditLog("stfedit.log"));
    // A second (hard) name for the log: a log written anew and renamed over it would leave
    // this one as it was.
    ASSERT_EQ(::link(folder.file("stfedit.log").toLocal8Bit().constData(),
                     folder.file("before.log").toLocal8Bit().constData()),
              0);
    const QByteArray before = folder.read("before.log");
    change(2, 1, "TWO");
    ASSERT_TRUE(g.WriteEditLog("stfedit.log"));
    const QByteArray after = folder.read("stfedit.log");
    EXPECT_EQ(folder.read("before.log"), after);
    EXPECT_EQ(after.left(22), header(4));
    EXPECT_EQ(after.mid(22, before.size() - 22), before.mid(22));
    EXPECT_EQ(logLines(after).size(), 2);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.log*"}, QDir::Files).size(), 2);
}

TEST_F(Edits, AFailedReloadKeepsThePendingEditsWhichReachTheLogOnce)
{
    load(3);
    change(1, 1, "KEPT");
    QFile::remove(folder.file("stfedit.dat"));
    prompts.ok().ok().ok();
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    EXPECT_EQ(g.Cols(), 0);
    // The data file is gone: the edit is neither written nor logged, and it is kept.
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("The data file could not be written: "));
    EXPECT_TRUE(prompts.seen()[0].text.contains("stfedit.dat"));
    EXPECT_TRUE(prompts.seen()[1].text.startsWith("Dat file not found"));
    EXPECT_EQ(prompts.seen()[2].text, "The data file stfedit.dat could not be read again. Its pending edits are kept "
                                      "and are written to its edit log once the file can be read.");
    EXPECT_EQ(g.EditCount(""), 1);
    EXPECT_FALSE(QFile::exists(folder.file("stfedit.log")));

    // The file back, the edit shows again (the failed table said once more that it could not
    // save it), and the close writes it into the file and its log once.
    folder.write("stfedit.dat", datBytes(records(3), recLen));
    prompts.ok();
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    EXPECT_EQ(prompts.seen().last().text, "The data file stfedit.dat could not be read, so its edits cannot be "
                                          "written to stfedit.log.\nThe edits are kept.");
    EXPECT_EQ(g.TextMatrix(1, 1), "KEPT");
    EXPECT_EQ(g.EditCount(""), 1);
    g.close();
    const QByteArray log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(2));
    ASSERT_EQ(logLines(log).size(), 1);
    EXPECT_TRUE(logLines(log)[0].contains("KEPT"));
    EXPECT_EQ(g.FileText(1, 1), "KEPT");
}

TEST_F(Edits, AReloadOfAFileShorterThanItsHeaderKeepsThePendingEditsToo)
{
    load(3);
    change(1, 1, "KEPT");
    folder.write("stfedit.dat", QByteArray(50, ' '));
    prompts.acceptAllMessages();
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    EXPECT_EQ(g.Cols(), 0);
    // The file no longer holds the record: nothing is written past its end, nor logged.
    EXPECT_TRUE(prompts.texts().first().contains("the file no longer holds record 1 (it holds 0)"))
        << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(prompts.texts().last(), "The data file stfedit.dat could not be read again. Its pending edits are kept "
                                      "and are written to its edit log once the file can be read.");
    EXPECT_EQ(g.EditCount(""), 1);
    EXPECT_EQ(folder.read("stfedit.dat"), QByteArray(50, ' '));
    EXPECT_FALSE(QFile::exists(folder.file("stfedit.log")));
}

TEST_F(Edits, ALayoutErrorEndsTheProgramOnlyAfterEveryOpenTableHasLoggedItsEdits)
{
    load(3);
    change(2, 1, "PENDING");
    folder.write("stfother.dat", datBytes(records(2), recLen));
    folder.write("stdbad.rlf", QByteArray()); // no columns: the program ends
    QList<int> ended;
    ProgramEnd::setHandler([&](int code) { ended.append(code); });
    prompts.acceptAllMessages();
    TickGridForm other;
    other.LoadProgGrid("stfother.dat", "stdbad.rlf", recLen);
    ProgramEnd::setHandler(nullptr);
    EXPECT_EQ(ended, QList<int>{1});
    const QList<QByteArray> lines = logLines(folder.read("stfedit.log"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("PENDING"));
    EXPECT_EQ(g.FileText(2, 1), "PENDING"); // written into the data file with its log
    EXPECT_EQ(g.EditCount(""), 0);
}

TEST_F(Edits, EditsThatCouldNotBeLoggedBeforeAFailedReloadMakeTheCloseFail)
{
    load(3);
    change(1, 1, "KEPT");
    QDir(folder.path()).mkdir("stfedit.log");
    QFile::remove(folder.file("stfedit.dat"));
    prompts.acceptAllMessages();
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    EXPECT_TRUE(prompts.texts().last().endsWith("are written to its edit log once the file can be read."));
    QString failure;
    EXPECT_FALSE(g.SaveAndLogEdits(&failure));
    EXPECT_EQ(failure, "The data file stfedit.dat could not be read, so its edits cannot be written to stfedit.log.");
    EXPECT_EQ(g.EditCount(""), 1);
}

TEST_F(Edits, ATableReadAgainTakesOverThePendingEditsAndWhatTheLogHasOfThem)
{
    loadShown(5);
    change(1, 1, "LOGGED");
    ASSERT_TRUE(g.WriteEditLog("stfedit.log"));
    change(2, 1, "NOT YET");
    g.mnuAskDel->setChecked(false);
    g.SetRow(4);
    WindowInput::click(g.cmdDelRec);
    g.CopyRow(false); // an added row (no record entry screen)

    TickGridForm fresh;
    fresh.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    fresh.CarryEditsFrom(g);
    EXPECT_EQ(fresh.Rows(), 7);
    EXPECT_EQ(fresh.TextMatrix(1, 1), "LOGGED");
    EXPECT_EQ(fresh.TextMatrix(2, 1), "NOT YET");
    EXPECT_TRUE(fresh.RowHidden(4));
    EXPECT_FALSE(fresh.RowHidden(3));
    // The logged change is in the data file, which the new table read: three edits are pending.
    EXPECT_EQ(fresh.FileText(1, 1), "LOGGED");
    EXPECT_EQ(fresh.EditCount(""), 3);
    EXPECT_EQ(fresh.EditCount("A"), 1);
    // The log gets what it lacked: the second change, the delete and the addition.
    ASSERT_TRUE(fresh.WriteEditLog("stfedit.log"));
    const QByteArray log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(2 + 2 + 1 + 1));
    const QList<QByteArray> lines = logLines(log);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("C|2|"));
    EXPECT_TRUE(lines[2].startsWith("D|4|"));
    EXPECT_TRUE(lines[3].startsWith("A|0|"));
}

// Makes the grid's open data file fail every read from now on, as a failing disk would: the
// descriptor that holds the file is made to hold a folder instead.
void breakReads(const QString &datPath, const QString &folderPath)
{
    const QByteArray target = QFileInfo(datPath).canonicalFilePath().toLocal8Bit();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &name : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        char link[4096] = {};
        const ssize_t length = ::readlink(fds.filePath(name).toLocal8Bit().constData(), link, sizeof link - 1);
        if (length <= 0 || QByteArray(link, length) != target)
            continue;
        const int folderFd = ::open(folderPath.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folderFd, 0);
        ASSERT_GE(::dup2(folderFd, name.toInt()), 0);
        ::close(folderFd);
        return;
    }
    FAIL() << "the data file is not open";
}

TEST_F(Edits, AReadErrorOfTheDataFileIsReportedWithItsNameAndNeverLoggedAsBlanks)
{
    load(3);
    change(1, 1, "KEPT");
    breakReads(folder.file("stfedit.dat"), folder.path());

    // The log is not written with a blank stored record; the edit stays pending.
    prompts.ok();
    EXPECT_FALSE(g.WriteEditLog("stfedit.log"));
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.contains("The data file stfedit.dat could not be read: ")) <<
        prompts.seen()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file("stfedit.log")));
    EXPECT_EQ(g.EditCount(""), 1);

    // A row read again is not shown blank: the table is given up, its edits kept.
    prompts.clear();
    prompts.ok().ok();
    g.LoadRecord(2);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("The data file stfedit.dat could not be read: "));
    EXPECT_EQ(prompts.seen()[0].title, "Error Reading Data File.");
    EXPECT_TRUE(prompts.seen()[1].text.startsWith("The data file stfedit.dat could not be read again."));
    EXPECT_EQ(g.Cols(), 0);
    EXPECT_EQ(g.EditCount(""), 1);
}

TEST_F(Edits, ABatchIsRecordedWithOneStatusRefreshAndHiddenInOneUpdateOfTheView)
{
    load(6);
    g.show();
    ASSERT_NE(g.view(), nullptr);
    for (const int r : {2, 4, 5})
        g.SetTextMatrix(r, 1, QStringLiteral("BATCH %1").arg(r));
    g.AddEditedRows({2, 4, 5}, "C");
    EXPECT_EQ(changes(), "Changes: 3");
    EXPECT_EQ(g.UndoCue.size(), 3u);
    g.AddEditedRows({4, 5}, "D");
    g.SetRowsHidden({4, 5}, true);
    EXPECT_EQ(g.EditCount("D"), 2);
    EXPECT_TRUE(g.view()->isRowHidden(3));
    EXPECT_TRUE(g.view()->isRowHidden(4));
    EXPECT_FALSE(g.view()->isRowHidden(1));
    EXPECT_EQ(g.nextRow(3, 1), 6);
    // Undone one by one, the last first.
    g.UndoEdit();
    EXPECT_FALSE(g.RowHidden(5));
    EXPECT_FALSE(g.view()->isRowHidden(4));
    g.close();
}

TEST_F(Edits, TheRecordIoBlockHoldsTheLastPreparedRecord)
{
    // Record 2 holds CR LF in bytes that no field covers.
    QList<QByteArray> data = records(3);
    data[1].replace(39, 2, "\r\n");
    folder.write("stfLongDataName.dat", datBytes(data, recLen));
    GridShared::instance().GridLoadMode = 2;
    GridShared::instance().ShowGridsOnLoad = true; // shown, so that Delete can be clicked below
    g.LoadProgGrid("stfLongDataName.dat", "stdedit.rlf", recLen);
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

    change(2, 1, "PREPARED");
    g.SaveEditedRows(g.DatExt("chg", ""), g.datFile);
    const RecordIoBlock &block = RecordIoBlock::shared();
    QByteArray expected = data[1];
    expected.replace(6, 14, QByteArray("PREPARED").leftJustified(14));
    EXPECT_EQ(block.RecordIoRecord, QString::fromLatin1(expected + "##."));
    EXPECT_EQ(block.RecordIoRecordSize, recLen);
    EXPECT_EQ(block.RecordIoFileName, "stfLongDataN");
    EXPECT_EQ(block.RecordIoNameLen, 19);
    EXPECT_EQ(block.RecordIoStatus, 0);

    // The last record has no next record: its last two bytes are blanks. A deleted record is
    // prepared as stored.
    g.mnuAskDel->setChecked(false);
    g.SetRow(3);
    WindowInput::click(g.cmdDelRec);
    g.SaveEditedRows("x.chg", "stfedit.dat");
    EXPECT_EQ(block.RecordIoRecord, QString::fromLatin1(data[2] + "  ."));
    EXPECT_EQ(block.RecordIoFileName, "stfedit.dat ");
    EXPECT_EQ(block.RecordIoNameLen, 11);
}

TEST_F(Edits, AFieldHoldingTheCellMarkKeepsItsBytesWhenAnotherFieldOfItsRecordChanges)
{
    // The byte 11 separates the cells of a record text; here a damaged name holds it.
    QList<QByteArray> data = records(3);
    data[1].replace(6, 14, QByteArray("AB\x0b" "CD").leftJustified(14));
    folder.write("stfedit.dat", datBytes(data, recLen));
    GridShared::instance().GridLoadMode = 2;
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    ASSERT_EQ(g.Rows(), 4);

    change(2, 2, "9.99");
    EXPECT_EQ(g.EditCount("C"), 1);
    g.SaveEditedRows(g.DatExt("chg", ""), g.datFile);
    QByteArray expected = data[1];
    expected.replace(20, 7, "0000999");
    EXPECT_EQ(RecordIoBlock::shared().RecordIoRecord, QString::fromLatin1(expected + "##."));

    // Undone, the record is as stored and nothing is pending; the name comes back as read.
    g.UndoEdit();
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(g.TextMatrix(2, 2), "3");
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("AB\vCD"));
    g.RedoEdit();
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("AB\vCD"));
    EXPECT_EQ(g.TextMatrix(2, 2), "9.99");
}

TEST_F(Edits, DatExtChangesOnlyTheFileName)
{
    struct Case {
        const char *dat, *extension, *third, *expected;
    };
    for (const Case &c : {Case{"stfcust.dat", "img", "i", "sticust.img"},
                          Case{"data.dir/stfcust.dat", "img", "i", "data.dir/sticust.img"},
                          Case{"ab\\stfTruck.dat", "img", "i", "ab\\stiTruck.img"},
                          Case{"stfTruck.dat", "log", "", "stfTruck.log"},
                          Case{"a.b/stfTruck.dat", "chg", "", "a.b/stfTruck.chg"}}) {
        g.datFile = c.dat;
        EXPECT_EQ(g.DatExt(c.extension, c.third), c.expected) << c.dat;
    }
}

TEST_F(Edits, RowsReadAgainKeepTheirPendingEdits)
{
    loadShown(6);
    change(2, 1, "CHANGED");
    g.mnuAskDel->setChecked(false);
    g.SetRow(4);
    WindowInput::click(g.cmdDelRec);
    g.CopyRow(false); // row 7, no record
    const QString changed = g.RowRecordText(2);
    const QString added = g.RowRecordText(7);
    EXPECT_EQ(changes(), "Changes: 3");

    g.LoadRecord(2); // a single re-read, as the ticketing window does
    EXPECT_EQ(g.RowRecordText(2), changed);

    // A filter reads the grid again from the file; the added record follows the rows it keeps.
    ASSERT_TRUE(g.ShowMatchingRecords([](qint32, qint32 record) { return record % 2 == 0; }));
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.FileRow(1), 2);
    EXPECT_EQ(g.RowRecordText(1), changed);
    EXPECT_EQ(entry(1).GridRow, 1);
    EXPECT_TRUE(g.RowHidden(2)); // record 4
    EXPECT_FALSE(g.RowHidden(3));
    EXPECT_EQ(entry(3).GridRow, 4);
    EXPECT_EQ(g.FileRow(4), 0);
    EXPECT_EQ(g.RowRecordText(4), added);
    EXPECT_FALSE(g.RowHidden(4));
    EXPECT_TRUE(entry(3).Active);
    EXPECT_TRUE(g.UndoCue.empty());
    EXPECT_TRUE(g.RedoCue.empty());
    EXPECT_FALSE(g.cmdUndo->isEnabled());
    EXPECT_EQ(changes(), "Changes: 3");

    g.ShowAllRows();
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.RowRecordText(2), changed);
    EXPECT_TRUE(g.RowHidden(4));
    EXPECT_EQ(entry(1).GridRow, 2);
    EXPECT_EQ(entry(3).GridRow, 7);
    EXPECT_EQ(g.RowRecordText(7), added);

    // The next change of the record builds on the recorded one.
    change(2, 2, "9");
    EXPECT_EQ(g.TextMatrix(2, 1), "CHANGED");
    EXPECT_EQ(g.Tracker().IndexOfRecord(2), 1);
}

TEST_F(Edits, ARowAddedAfterAFilterNeverTakesOverTheEntryOfARecordNoLongerShown)
{
    load(6);
    change(4, 1, "PENDING");
    const QString pending = g.RowRecordText(4);
    ASSERT_TRUE(g.ShowMatchingRecords([](qint32, qint32 record) { return record <= 3; }));
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 4);

    g.CopyRow(false); // grid row 4, where record 4 was shown before the filter
    ASSERT_EQ(g.Rows(), 5);
    ASSERT_EQ(g.EditList().size(), 3u);
    EXPECT_EQ(entry(1).RecordText.text(), pending);
    EXPECT_EQ(entry(1).EditType, "C");
    EXPECT_TRUE(entry(1).Active);
    EXPECT_EQ(entry(2).RecordNumber, 0);
    EXPECT_EQ(entry(2).EditType, "A");
    EXPECT_EQ(changes(), "Changes: 2");
}

TEST_F(Edits, RowsReadWithElevenColumnsAreReadInFullBeforeTheyAreEdited)
{
    loadShown(5, 1);
    ASSERT_EQ(g.TextMatrix(1, 11), "");

    // A caller that writes cells and records them (the ticketing window's truck change).
    g.SetTextMatrix(1, 1, "TRUCK");
    g.AddEditedRow(1, "C");
    const QStringList parts = entry(1).RecordText.text().split(mark);
    EXPECT_EQ(parts[2], "TRUCK");
    EXPECT_EQ(parts[12], QString(letter(1, 8)));
    EXPECT_EQ(parts[13], QString(letter(1, 9)));
    g.SaveEditedRows("x.chg", "stfedit.dat");
    QByteArray expected = record(1);
    expected.replace(6, 14, QByteArray("TRUCK").leftJustified(14));
    EXPECT_EQ(RecordIoBlock::shared().RecordIoRecord, QString::fromLatin1(expected + "##."));

    // Delete and duplicate.
    g.mnuAskDel->setChecked(false);
    g.SetRow(2);
    WindowInput::click(g.cmdDelRec);
    EXPECT_EQ(entry(2).RecordText.text(), g.FileRecordText(2));
    g.SetRow(3);
    g.CopyRow(true);
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.RowRecordText(6), g.FileRecordText(3));

    // The record entry screen gets the full row.
    withScreenFile();
    FakeEntryScreen screen;
    screen.ok();
    g.SetRow(4);
    WindowInput::click(g.cmdChange);
    ASSERT_EQ(screen.shown.size(), 1);
    EXPECT_EQ(QString(mark) + screen.shown[0].cells.join(mark), g.FileRecordText(4));

    // A caller that writes a column not read yet: the row is read in full first, so the
    // written cell stays and the other columns hold their stored values.
    g.SetTextMatrix(5, 12, "Q");
    EXPECT_EQ(g.TextMatrix(5, 11), QString(letter(5, 8)));
    g.AddEditedRow(5, "C");
    EXPECT_EQ(g.TextMatrix(5, 12), "Q");
    EXPECT_EQ(g.EditList().back().RecordText.text(), g.RowRecordText(5));

    // The ticketing window's re-read of a changed row with every column keeps the change.
    GridShared::instance().GridLoadMode = 0;
    g.LoadRecord(1);
    EXPECT_EQ(g.RowRecordText(1), entry(1).RecordText.text());
    EXPECT_EQ(g.TextMatrix(1, 1), "TRUCK");
}

TEST_F(Edits, UndoingAChangeToAnAddedRowRestoresItsText)
{
    load(2);
    g.CopyRow(false);
    ASSERT_EQ(g.Rows(), 4);
    const QString added = g.RowRecordText(3);
    change(3, 1, "EDITED");
    EXPECT_EQ(g.EditList().size(), 2u);
    EXPECT_EQ(entry(1).EditType, "A");

    g.UndoEdit();
    EXPECT_FALSE(g.RowHidden(3));
    EXPECT_EQ(g.RowRecordText(3), added);
    EXPECT_TRUE(entry(1).Active);
    EXPECT_EQ(changes(), "Changes: 1");
    g.RedoEdit();
    EXPECT_FALSE(g.RowHidden(3));
    EXPECT_EQ(g.TextMatrix(3, 1), "EDITED");

    g.UndoEdit();
    g.UndoEdit(); // the add itself
    EXPECT_TRUE(g.RowHidden(3));
    EXPECT_EQ(changes(), "Changes: 0");
}

TEST_F(Edits, AChangeRecordedWithoutPreEditUndoesToItsOwnRowsText)
{
    load(4);
    const QString row2 = g.RowRecordText(2);
    g.PreEdit(3, "C"); // kept for row 3 and never used
    g.SetTextMatrix(2, 1, "NO PREEDIT");
    g.AddEditedRow(2, "C");
    g.UndoEdit();
    EXPECT_EQ(g.RowRecordText(2), row2);

    // A second change without PreEdit goes back to the first one.
    change(2, 1, "FIRST");
    g.SetTextMatrix(2, 1, "SECOND");
    g.AddEditedRow(2, "C");
    g.UndoEdit();
    EXPECT_EQ(g.TextMatrix(2, 1), "FIRST");
    g.UndoEdit();
    EXPECT_EQ(g.RowRecordText(2), row2);
}

TEST_F(Edits, CountsGoPast32767)
{
    constexpr int count = 33000;
    load(count);
    for (int r = 1; r <= count; ++r) {
        g.SetTextMatrix(r, 1, "BULK");
        g.AddEditedRow(r, "C");
    }
    EXPECT_EQ(g.EditCount(""), count);
    EXPECT_EQ(g.EditCount("c"), count);
    EXPECT_EQ(changes(), "Changes: 33000");
    EXPECT_EQ(g.ValidRows, count);
}

TEST_F(Edits, TheRecordEntryScreenIsOwnedByTheGridAndOpenedOnce)
{
    withScreenFile();
    loadShown(3);
    FakeEntryScreen screen;
    g.SetupChangeScreen(g.imgFile, g.layoutFile);
    g.SetupChangeScreen("missing.img", g.layoutFile);
    EXPECT_EQ(screen.images, QStringList{"stiedit.img"});
    EXPECT_EQ(screen.oFormUse, &g);

    const QString before = g.RowRecordText(2);
    screen.ok({{1, "CHANGED"}}).whileShown([this] { g.ChangeRow(false, "again"); });
    g.SetRow(2);
    WindowInput::click(g.cmdChange);
    ASSERT_EQ(screen.shown.size(), 1); // the second ChangeRow was ignored
    EXPECT_FALSE(screen.shown[0].JustAdded);
    EXPECT_EQ(screen.shown[0].NewCaption, "");
    EXPECT_EQ(screen.shown[0].row, 2);
    EXPECT_EQ(g.TextMatrix(2, 1), "CHANGED");
    EXPECT_EQ(entry(1).EditType, "C");
    g.UndoEdit();
    EXPECT_EQ(g.RowRecordText(2), before);

    // Cancel in change mode leaves the row.
    screen.cancel();
    g.ChangeRow(false, QString());
    EXPECT_EQ(g.RowRecordText(2), before);
    EXPECT_TRUE(GridShared::instance().EditCancelled);

    // Closing the grid window unloads the screen.
    g.close();
    EXPECT_EQ(screen.unloads, 1);
}

// Without a record entry screen (or without a screen file) a change shows nothing and an added
// row keeps its default cells.
TEST_F(Edits, WithoutARecordEntryScreenAChangeDoesNothingAndAnAddKeepsItsDefaultCells)
{
    withScreenFile();
    loadShown(3);
    const size_t before = g.EditList().size();
    g.SetRow(2);
    WindowInput::click(g.cmdChange);
    EXPECT_EQ(g.EditList().size(), before);
    g.CopyRow(false);
    EXPECT_EQ(g.Rows(), 5);
    ASSERT_EQ(g.EditList().size(), before + 1);
    EXPECT_EQ(g.EditList().back().EditType, "A");

    QFile::remove(folder.file("stiedit.img"));
    g.CopyRow(false);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.EditList().size(), before + 2);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(Edits, FileTextReadsTheStoredFieldWhateverTheGridShows)
{
    load(3);
    g.SetTextMatrix(2, 1, "IN THE GRID");
    EXPECT_EQ(g.FileText(2, 1), "NAME 2");
    EXPECT_EQ(g.FileText(2, 2), "3");
    EXPECT_EQ(g.FileText(3, 12), QString(letter(3, 9)));
    EXPECT_EQ(g.FileText(0, 1), "");
    EXPECT_EQ(g.FileText(4, 1), "");
}

namespace {
// The ticketing window loads a master table again for browsing; the load mode is the parameter.
class EditsKeptOnLoad : public Edits, public ::testing::WithParamInterface<int> {
protected:
    // The row whose first column holds `code`; 0 when none.
    int rowWithCode(const QString &code) const
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == code)
                return r;
        return 0;
    }
};

} // namespace

TEST_P(EditsKeptOnLoad, LoadingTheSameFileAgainWritesItsPendingEditsFirst)
{
    const int mode = GetParam();
    loadShown(6);
    g.CopyRow(false); // row 7, added in memory
    change(7, 0, "NEWTRK");
    change(2, 1, "CHANGED");
    g.mnuAskDel->setChecked(false);
    g.SetRow(4);
    WindowInput::click(g.cmdDelRec);
    ASSERT_EQ(g.EditCount(""), 3);
    g.hide(); // the file is read again as a table of each mode opens it, from a hidden window

    // The same file named another way: the edits are written into it and its log before it is
    // read again, so the new table shows them from the file.
    GridShared::instance().GridLoadMode = mode;
    bool modal = false, shownWhileBrowsing = false;
    if (mode == 0) {
        QTimer::singleShot(50, &g, [&] {
            modal = g.isVisible() && g.windowModality() == Qt::ApplicationModal;
            // The file browsed holds the edits already.
            shownWhileBrowsing = g.view() && g.FileText(7, 0) == "NEWTRK" && g.FileText(2, 1) == "CHANGED";
            g.close();
        });
    }
    g.LoadProgGrid(folder.file("stfedit.dat"), "stdedit.rlf", recLen);
    if (mode == 0) {
        EXPECT_TRUE(modal);
        EXPECT_TRUE(shownWhileBrowsing);
    }
    const QByteArray log = folder.read("stfedit.log");
    EXPECT_EQ(log.left(22), header(4));
    const QList<QByteArray> lines = logLines(log);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("A|0|"));
    EXPECT_TRUE(lines[1].startsWith("C|2|"));
    EXPECT_TRUE(lines[2].startsWith("D|4|"));

    ASSERT_EQ(g.Rows(), 8);
    const int row = rowWithCode("NEWTRK");
    ASSERT_EQ(row, 7);
    EXPECT_EQ(g.FileRow(row), 7); // appended as record 7
    EXPECT_EQ(g.TextMatrix(2, 1), "CHANGED");
    EXPECT_EQ(g.FileText(2, 1), "CHANGED");
    EXPECT_FALSE(g.RowHidden(4)); // this file has no field that marks a deletion
    EXPECT_EQ(g.TextMatrix(6, 1), "NAME 6");
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(changes(), "Changes: 0");
    EXPECT_EQ(g.ValidRows, 7);

    // The added record is changed in place from now on.
    change(row, 1, "MORE");
    EXPECT_EQ(g.EditCount("A"), 0);
    EXPECT_EQ(g.EditCount("C"), 1);
    g.close();
    EXPECT_EQ(g.FileText(7, 1), "MORE");
    EXPECT_EQ(g.FileRows(), 7);
    EXPECT_TRUE(logLines(folder.read("stfedit.log")).last().startsWith("C|7|"));
}

INSTANTIATE_TEST_SUITE_P(Modes, EditsKeptOnLoad, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "GridLoadMode" + std::to_string(info.param);
                         });

TEST_F(Edits, EditsInAnotherSectionAreWrittenIntoTheirOwnRecords)
{
    GridShared::instance().GridLoadMode = 2;
    folder.write("stfedit.dat", datBytes(records(50002), recLen));
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    ASSERT_EQ(g.Partitions, 1);
    g.mnuSection[1]->trigger();
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.FileRow(1), 50001);
    change(1, 1, "FAR");
    g.mnuSection[0]->trigger();
    ASSERT_TRUE(settled(g));
    g.CopyRow(false);
    ASSERT_EQ(g.Rows(), 50002);
    change(50001, 0, "NEWTRK");
    ASSERT_EQ(g.EditCount(""), 2);

    // Written before the file is read again: the change into record 50,001, the addition as
    // record 50,003, both in the second section now.
    g.LoadProgGrid("stfedit.dat", "stdedit.rlf", recLen);
    EXPECT_EQ(g.CurrentPartition, 0);
    EXPECT_EQ(g.Rows(), 50001);
    EXPECT_EQ(g.EditCount(""), 0);
    g.mnuSection[1]->trigger();
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), "FAR");
    EXPECT_EQ(g.TextMatrix(3, 0), "NEWTRK");
    EXPECT_EQ(g.FileRow(3), 50003);
    EXPECT_EQ(folder.read("stfedit.dat").size(), 128 + 50003 * recLen);
    EXPECT_EQ(logLines(folder.read("stfedit.log")).size(), 2);
}

TEST_F(Edits, AnotherFileStartsAFreshListOnceThePendingEditsAreLogged)
{
    loadShown(4);
    change(2, 1, "CHANGED");
    g.mnuAskDel->setChecked(false);
    g.SetRow(3);
    WindowInput::click(g.cmdDelRec);
    folder.write("stfother.dat", datBytes(records(3), recLen));

    g.LoadProgGrid("stfother.dat", "stdedit.rlf", recLen);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.EditList().size(), 1u);
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(changes(), "Changes: 0");
    EXPECT_TRUE(g.UndoCue.empty());
    EXPECT_EQ(g.RowRecordText(2), g.FileRecordText(2)); // no change of the other file laid over it
    EXPECT_FALSE(g.RowHidden(3));
    const QList<QByteArray> lines = logLines(folder.read("stfedit.log"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("C|2|"));
    EXPECT_TRUE(lines[1].startsWith("D|3|"));

    g.close();
    EXPECT_FALSE(QFile::exists(folder.file("stfother.log")));
    EXPECT_EQ(logLines(folder.read("stfedit.log")).size(), 2);
}
