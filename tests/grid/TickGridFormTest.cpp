/*
 * Builds fixed-length data files and matching layouts, loads them through LoadProgGrid and
 * compares the grid with values computed separately. A record and its expected row both derive
 * from one number i, so a shifted row or column shows up as a mismatch. The fixture resets the
 * shared grid settings around each of its tests, and a test that needs another load mode sets it
 * before loading. Reloads started by a section change, a filter or ShowAllRows finish later, so
 * the tests wait for settled() before they read cells.
 */
#include "GridFixture.h"
#include "GridSettled.h"

#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/TickGridForm.h"
#include "platform/ProgramEnd.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <cstdio>

#include <gtest/gtest.h>

namespace {
constexpr int recLen = 70; // 68 bytes of data after the two prefix bytes

QList<RlfField> wideLayout()
{
    // Start positions count from 1 and each column begins where the one before it ends, for
    // example 21 + 7 = 28. A changed length therefore moves every later start, and record() has to
    // follow.
    QList<RlfField> fields = {
        {1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
        {2, "NAME", 7, 14, "", false, 14},
        {3, "RATE", 21, 7, "D2", true, 8},
        {4, "AMOUNT", 28, 7, "Z2", true, 9},
        {5, "BALANCE", 35, 7, "", true, 8},
        {6, "OPENED", 42, 6, "DATE", false, 8},
        {7, "EXPIRES", 48, 6, "RDATE", true, 8},
    };
    // Seven one-byte columns at positions 54 to 60 bring the total to 14, enough to go past the
    // eleven columns that mode 1 fills.
    for (int i = 0; i < 7; ++i)
        fields.append({8 + i, QStringLiteral("F%1").arg(8 + i), 54 + i, 1, "", false, 1});
    return fields;
}

// Pads with zeros on the left but does not cut: a value with more digits than the width would come
// out longer and overrun its field.
QByteArray digits(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

int month(int i) { return 1 + i % 12; }
// Stopping at 28 keeps the date valid in every month. Record 13, for instance, gets month 2, day
// 14, year 13.
int day(int i) { return 1 + i % 28; }
int year(int i) { return i % 100; }

QByteArray record(int i)
{
    QByteArray balance = digits(i, 7);
    // A negative number carries its sign in the last digit, written as a letter from "p" for 0 to
    // "y" for 9. Record 12 becomes "000001r", which the grid shows as -12.
    balance.back() = char('p' + (balance.back() - '0'));
    // The same date is stored in two byte orders, one for the DATE column and one for RDATE. Both
    // must show as month/day/year.
    const QByteArray mmddyy = digits(month(i), 2) + digits(day(i), 2) + digits(year(i), 2);
    const QByteArray yymmdd = digits(year(i), 2) + digits(month(i), 2) + digits(day(i), 2);
    QList<QPair<int, QByteArray>> fields = {{1, digits(i, 6)}, {7, "NAME " + QByteArray::number(i)},
                                            {21, digits(i, 7)}, {28, digits(i * 3, 7)},
                                            {35, balance}, {42, mmddyy}, {48, yymmdd}};
    // The letter moves on by one with each record and each column, so reading one byte too far
    // gives a different letter.
    for (int c = 0; c < 7; ++c)
        fields.append({54 + c, QByteArray(1, char('A' + (i + c) % 26))});
    return recordData(recLen - 2, fields);
}

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// What each cell of record i shows, worked out without the conversion code.
QStringList expectedRow(int i)
{
    // RATE has two implied decimals and loses its trailing zeros: 100 shows as "1", 150 as "1.5"
    // and 105 as "1.05".
    QString rate = QString::number(i / 100);
    if (i % 100 != 0)
        rate += (i % 10 == 0) ? "." + QString::number(i % 100 / 10) : "." + two(i % 100);
    const QString date = two(month(i)) + "/" + two(day(i)) + "/" + two(year(i));
    // AMOUNT keeps its stored number whole and gains ".00", so record 5 shows "15.00". BALANCE is
    // negative except for record 0, which shows "0" without a sign.
    QStringList row = {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), "NAME " + QString::number(i), rate,
                       QString::number(i * 3) + ".00", i == 0 ? "0" : "-" + QString::number(i), date, date};
    for (int c = 0; c < 7; ++c)
        row.append(QString(QChar('A' + (i + c) % 26)));
    return row;
}

QStringList rowText(const TickGridForm &g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out.append(g.TextMatrix(row, c));
    return out;
}

// Numbering starts at 1 by default, so record i lands in grid row i, below the heading in row 0.
QList<QByteArray> records(int count, int first = 1)
{
    QList<QByteArray> out;
    out.reserve(count);
    for (int i = first; i < first + count; ++i)
        out.append(record(i));
    return out;
}

class GridLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings live in one shared object, so values left by another test would otherwise
        // change how this one loads.
        GridShared::instance().reset();
        // Mode 2 fills the grid without showing the form. It is read during the load, so a test
        // that wants another mode must change it before calling LoadProgGrid.
        GridShared::instance().GridLoadMode = 2;
        folder.write("stdwide.rlf", rlfFile(wideLayout()));
    }
    // Resets again afterwards, so that a mode set here does not reach tests outside this fixture.
    void TearDown() override { GridShared::instance().reset(); }

    TempFolder folder;
};
} // namespace

TEST_F(GridLoad, FiftyThousandRecordsLoadHiddenWithEveryCellRight)
{
    folder.write("stfwide.dat", datBytes(records(50000), recLen));
    ScriptedPrompts prompts; // any prompt fails the test
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    // A grid that has not been shown has no table view; its cells are read through TextMatrix
    // alone.
    EXPECT_EQ(g.view(), nullptr);
    EXPECT_FALSE(g.isVisible());
    // The count includes the heading row, hence one more than the number of records.
    ASSERT_EQ(g.Rows(), 50001);
    ASSERT_EQ(g.Cols(), 14);
    EXPECT_EQ(g.FileRows(), 50000);
    EXPECT_EQ(g.Partitions, 0);
    EXPECT_FALSE(g.mnuSectionMain->menuAction()->isVisible());
    EXPECT_EQ(g.TextMatrix(0, 0), "CODE");
    EXPECT_EQ(g.TextMatrix(0, 6), "EXPIRES");
    // ASSERT stops at the first wrong row; EXPECT could print a failure for each of the 50000.
    for (int r = 1; r < g.Rows(); ++r)
        ASSERT_EQ(rowText(g, r), expectedRow(r)) << r;
    // The image name comes from the data file name: "stf" turns into "sti" and the extension into
    // "img".
    EXPECT_EQ(g.imgFile, "stiwide.img");
    EXPECT_EQ(g.lblFileInfo->text(), "File: stfwide.dat      (Layout: stdwide.rlf)");
}

TEST_F(GridLoad, LargeFilesAreSplitIntoSectionsOf50000)
{
    folder.write("small.rlf", rlfFile({{1, "CODE", 1, 6, "", false, 6}}));
    struct Case { int records; QStringList captions; int rows; };
    // The cases sit on the section limit: 50000 records need no sections, one more opens a second
    // section holding a single record, and 100000 fill two without creating an empty third.
    const Case cases[] = {
        {50000, {}, 50001},
        {50001, {"Section 1 [Records 1 to 50000]", "Section 2 [Records 50001 to 50001]"}, 50001},
        {100000, {"Section 1 [Records 1 to 50000]", "Section 2 [Records 50001 to 100000]"}, 50001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.records);
        QList<QByteArray> data;
        for (int i = 1; i <= c.records; ++i)
            data.append(digits(i, 6));
        folder.write("big.dat", datBytes(data, 8));
        TickGridForm g;
        g.LoadProgGrid("big.dat", "small.rlf", 8);
        ASSERT_EQ(g.Rows(), c.rows);
        // Partitions holds the index of the last section, not their number: two captions mean 1,
        // and an unsplit file means 0.
        EXPECT_EQ(g.Partitions, std::max<int>(0, int(c.captions.size()) - 1));
        EXPECT_EQ(g.mnuSectionMain->menuAction()->isVisible(), !c.captions.isEmpty());
        if (c.captions.isEmpty())
            continue;
        QStringList captions;
        for (QAction *a : g.mnuSectionMain->actions())
            captions.append(a->text());
        EXPECT_EQ(captions, c.captions);
        // Row 50000 is the last of the section. The row after it has no record, which FileRow
        // reports as 0.
        EXPECT_EQ(g.FileRow(50000), 50000);
        EXPECT_EQ(g.FileRow(50001), 0);

        // The menu array counts from 0, so this picks Section 2. The rows are replaced by a
        // reload, which must settle before they are compared.
        g.mnuSection[1]->trigger();
        ASSERT_TRUE(settled(g));
        EXPECT_EQ(g.CurrentPartition, 1);
        // With 50001 records the second section has one record and the heading, so 2 rows; with
        // 100000 it has 50001.
        ASSERT_EQ(g.Rows(), c.records - 50000 + 1);
        EXPECT_EQ(g.FileRow(1), 50001);
        EXPECT_EQ(g.TextMatrix(1, 0), "050001");
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 0), QString(digits(c.records, 6)));
        // CurrentRow gives the record number within the file, not the grid row, which is 1 here.
        EXPECT_EQ(g.CurrentRow(), 50001);
    }
}

TEST_F(GridLoad, RecordCountRoundsAndAnyRemainderIsReported)
{
    const QByteArray three = datBytes(records(3), recLen);
    struct Case { const char *what; QByteArray file; int rows; QString quotient; };
    // Three records take 128 + 3 x 70 = 338 bytes. One byte more gives 211 / 70 = 3.01, which
    // rounds to 3 rows. Adding two prefix bytes and 35 of data gives 247 / 70 = 3.53, which rounds
    // to 4.
    const Case cases[] = {
        {"whole records", three, 3, {}},
        {"one byte more", three + "X", 3, "3.01"},
        {"over half a record more", three + "\r\n" + record(4).left(recLen / 2), 4, "3.53"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("odd.dat", c.file);
        ScriptedPrompts prompts;
        // An answer is scripted just for the cases with a remainder; with whole records a prompt
        // would fail the test.
        if (!c.quotient.isEmpty())
            prompts.ok();
        TickGridForm g;
        g.LoadProgGrid("odd.dat", "stdwide.rlf", recLen);
        if (!c.quotient.isEmpty()) {
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].title, "Non-Integral number of Records");
            EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Information);
            EXPECT_EQ(prompts.seen()[0].text,
                      "This DAT file contains a non-integral number of records.\n\n"
                      "Check for possible file corruption or bad record size.\n"
                      "Program will continue, however be aware of anomalies.\n\n"
                      "Calculation: \n"
                      "(Length of File - indexing length) / true record length\n"
                      "(" + QString::number(c.file.size()) + " - 128) / 70 = " + c.quotient + " records calculated.");
        }
        ASSERT_EQ(g.Rows(), c.rows + 1);
        EXPECT_EQ(rowText(g, 3), expectedRow(3));
    }
    // The partial record reads as far as the file goes, the rest as blanks.
    folder.write("odd.dat", three + "\r\n" + record(4).left(40));
    // The file now ends 40 bytes into the fourth record: 252 / 70 = 3.6, so it still gets a row.
    ScriptedPrompts prompts;
    prompts.ok();
    TickGridForm g;
    g.LoadProgGrid("odd.dat", "stdwide.rlf", recLen);
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, 0), "000004");
    // OPENED starts at byte 42, beyond those 40 bytes, and a blank date shows as zeros.
    EXPECT_EQ(g.TextMatrix(4, 5), "00/00/00");
}

TEST_F(GridLoad, QuotientOfThreeIsFormattedWithTheShortPattern)
{
    // 128 + 3 x RecLen + 1 bytes with a record long enough that the remainder rounds away.
    folder.write("long.rlf", rlfFile({{1, "CODE", 1, 6}}));
    QByteArray file = datBytes({"000001", "000002", "000003"}, 300) + "X";
    folder.write("long.dat", file);
    ScriptedPrompts prompts;
    prompts.ok();
    TickGridForm g;
    g.LoadProgGrid("long.dat", "long.rlf", 300);
    ASSERT_EQ(prompts.seen().size(), 1);
    // 901 / 300 is 3.003. Rounded to two places it has no decimals left, but the decimal point
    // stays in the text.
    EXPECT_TRUE(prompts.seen()[0].text.endsWith("\n(1029 - 128) / 300 = 3. records calculated."))
        << prompts.seen()[0].text.toStdString();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 0), "000003");
}

TEST_F(GridLoad, ControlFileHasNoHeader)
{
    folder.write("stdcf.rlf", rlfFile({{1, "CODE", 1, 6}}));
    // The control file is recognised by its name, in either letter case.
    for (const char *name : {"stfcf.dat", "STFCF.DAT"}) {
        SCOPED_TRACE(name);
        // The last argument leaves out the 128 header bytes, so the first record starts right at
        // the beginning of the file.
        folder.write(name, datBytes({"000001", "000002"}, 10, false));
        TickGridForm g;
        g.LoadProgGrid(name, "stdcf.rlf", 10);
        EXPECT_EQ(g.BeginReadFile, 2);
        // Positions count from 1: two prefix bytes come first, then the data at byte 3.
        EXPECT_EQ(g.RecordStart(1), 3);
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 0), "000001");
        EXPECT_EQ(g.TextMatrix(2, 0), "000002");
    }
}

TEST_F(GridLoad, ModeOneFillsOnlyTheFirstElevenColumns)
{
    folder.write("stfwide.dat", datBytes(records(5), recLen));
    GridShared::instance().GridLoadMode = 1;
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    ASSERT_EQ(g.Cols(), 14);
    const QStringList full = expectedRow(4);
    // Columns 0 to 10 hold text and 11 to 13 stay empty.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(g.TextMatrix(4, c), c <= 10 ? full[c] : QString()) << c;
    // Changing the mode does not touch rows already loaded. LoadRecord then reads row 4 in full,
    // while row 3 keeps its empty columns.
    GridShared::instance().GridLoadMode = 0;
    g.LoadRecord(4);
    EXPECT_EQ(rowText(g, 4), full);
    EXPECT_EQ(g.TextMatrix(3, 12), "");
}

TEST_F(GridLoad, FailedLoadsLeaveAGridWithNoColumns)
{
    folder.write("stfwide.dat", datBytes(records(3), recLen));
    folder.write("short.dat", QByteArray(100, ' '));
    folder.write("empty.dat", QByteArray());
    folder.write("big.rlf", rlfFile({{1, "CODE", 1, 6}, {2, "BIG", 7, 12, "", true, 12}}));
    // The first record is readable and the second is not: its final "y" stands for a negative 9,
    // giving -999999999999, which does not fit in 32 bits. The load thus fails after it has begun
    // to fill rows.
    folder.write("big.dat", datBytes({recordData(68, {{1, "000001"}, {7, "00000000001"}}),
                                      recordData(68, {{1, "000002"}, {7, "99999999999y"}})}, recLen));
    folder.write("none.rlf", "no columns here\r\n");
    // The length is a QVariant so that a case can pass text such as "abc". An empty list of texts
    // stands for the prompt about invalid parameters, and "ends" marks the case that asks for the
    // program to end.
    struct Case { const char *what; QString dat, rlf; QVariant length; QStringList texts; bool ends; };
    // The empty file appears twice because -128 / 70 leaves a remainder and brings up the extra
    // message first, while -128 / 64 is exactly -2 and does not.
    const Case cases[] = {
        {"missing layout", "stfwide.dat", "nothere.rlf", recLen,
         {"Layout file not found. Cannot continue.\nLayout file Specified: nothere.rlf"}, false},
        {"missing data file", "nothere.dat", "stdwide.rlf", recLen,
         {"Dat file not found. Cannot continue.\nDat File Specified: nothere.dat"}, false},
        {"record length not a number", "stfwide.dat", "stdwide.rlf", "abc", {}, false},
        {"record length too small", "stfwide.dat", "stdwide.rlf", 2, {}, false},
        {"file shorter than its header", "short.dat", "stdwide.rlf", recLen,
         {"This DAT file contains a non-integral number of records.\n\nCheck for possible file corruption or bad "
          "record size.\nProgram will continue, however be aware of anomalies.\n\nCalculation: \n(Length of File - "
          "indexing length) / true record length\n(100 - 128) / 70 = -0.4 records calculated.",
          "Incorrect File Length Parameter. File size is less than the indexing length."}, false},
        {"empty file, record length not dividing the header", "empty.dat", "stdwide.rlf", recLen,
         {"This DAT file contains a non-integral number of records.\n\nCheck for possible file corruption or bad "
          "record size.\nProgram will continue, however be aware of anomalies.\n\nCalculation: \n(Length of File - "
          "indexing length) / true record length\n(0 - 128) / 70 = -1.83 records calculated.",
          "Incorrect File Length Parameter. File size is less than the indexing length."}, false},
        {"empty file, record length dividing the header", "empty.dat", "stdwide.rlf", 64,
         {"Incorrect File Length Parameter. File size is less than the indexing length."}, false},
        {"number beyond 32 bits", "big.dat", "big.rlf", recLen,
         {"There was an error displaying a record in field BIG\nThe Input Value was -999999999999. This resulted in "
          "an error: Overflow\nThis was probably caused by invalid Command line arguments or RLF file."}, false},
        {"layout without columns", "stfwide.dat", "none.rlf", recLen,
         {"Error Reading Layout File: No Columns Defined.\n\nPath: none.rlf"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<int> ended;
        // Records the exit code instead of ending the process, so the checks below can run.
        ProgramEnd::setHandler([&](int code) { ended.append(code); });
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        TickGridForm g;
        g.LoadProgGrid(c.dat, c.rlf, c.length);
        // The handler refers to the local list and must be gone before that list is destroyed.
        ProgramEnd::setHandler(nullptr);
        EXPECT_EQ(g.Cols(), 0);
        // Just the heading row is left, and reading a cell beyond it gives an empty text.
        EXPECT_EQ(g.Rows(), 1);
        EXPECT_EQ(g.TextMatrix(1, 0), "");
        if (c.texts.isEmpty()) {
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].title, "Invalid or Missing Parameters");
            EXPECT_TRUE(prompts.seen()[0].text.contains("These parameters were not included or were invalid."));
        } else {
            EXPECT_EQ(prompts.texts(), c.texts);
        }
        EXPECT_EQ(ended, c.ends ? QList<int>{1} : QList<int>{});
        ASSERT_TRUE(settled(g)); // timers of a failed grid find nothing to do

        // The same grid loads a good file afterwards.
        g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
        EXPECT_EQ(g.Cols(), 14);
        EXPECT_EQ(rowText(g, 3), expectedRow(3));
    }
}

namespace {
// Writes each prompt to the error output, where a test can still read it after the process ended.
class PromptsToErrorOutput : public PromptAnswerer {
public:
    PromptReply answer(const PromptRequest &request) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(request.title), qPrintable(request.text));
        // An empty reply goes back at once, so nothing waits for a user.
        return {};
    }
};
} // namespace

// Uses no fixture and sets no handler for the program's end, so the process really exits.
TEST(GridLoadDeathTest, ALayoutErrorEndsTheProgramWithAnErrorCodeAfterItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child starts afresh, as the program does
    TempFolder folder;
    folder.write("none.rlf", "no columns here\r\n");
    folder.write("stfwide.dat", datBytes(records(3), recLen));
    // The child process must exit inside LoadProgGrid with code 1. If the call returned, the block
    // would run to its end and the test would fail, with "still running" in the output. The
    // pattern is matched against what the prompt class wrote to the error output.
    EXPECT_EXIT(
        {
            PromptsToErrorOutput prompts;
            Prompts::setAnswerer(&prompts);
            TickGridForm g;
            g.LoadProgGrid("stfwide.dat", "none.rlf", recLen);
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(1), "\\[Error Loading Layout File\\] Error Reading Layout File: No Columns Defined");
}

TEST_F(GridLoad, LoadingAgainStartsFromScratch)
{
    folder.write("stfwide.dat", datBytes(records(4), recLen));
    folder.write("other.rlf", rlfFile({{30, "KEY", 1, 3}, {31, "REST", 4, 3}}));
    folder.write("other.dat", datBytes({"AAABBB", "CCCDDD"}, 10));
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    // Hides a row that also exists in the second file, to show that loading clears the hidden
    // state.
    g.SetRowHeight(2, 0);
    g.LoadProgGrid("other.dat", "other.rlf", 10);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.FileRows(), 2);
    EXPECT_EQ(rowText(g, 2), (QStringList{"CCC", "DDD"}));
    EXPECT_FALSE(g.RowHidden(2));
    // Field 1 belonged to the first layout, so looking it up must now fail with -1 rather than
    // return an old column.
    EXPECT_EQ(g.ColNumberFromField("1"), -1);
    EXPECT_EQ(g.ColNumberFromField("31"), 1);
}

TEST_F(GridLoad, RowsWithoutARecordAreLeftAlone)
{
    folder.write("stfwide.dat", datBytes(records(3), recLen));
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    g.SetRows(g.Rows() + 1); // an added row
    g.SetTextMatrix(4, 0, "NEW");
    EXPECT_EQ(g.FileRow(4), 0);
    // Four rows without a record: the added one, one past the end, the heading and a negative
    // number. None may change a cell or fail.
    g.LoadRecord(4);
    g.LoadRecord(99);
    g.LoadRecord(0);
    g.LoadRecord(-1);
    EXPECT_EQ(g.TextMatrix(4, 0), "NEW");
    EXPECT_EQ(g.TextMatrix(0, 0), "CODE");
    // An edited row is re-read in full.
    g.SetTextMatrix(2, 1, "CHANGED");
    g.LoadRecord(2);
    EXPECT_EQ(rowText(g, 2), expectedRow(2));
}

TEST_F(GridLoad, GetDatRecordReadsAnyRecordOfTheFile)
{
    folder.write("small.rlf", rlfFile({{1, "CODE", 1, 6}}));
    QList<QByteArray> data;
    for (int i = 1; i <= 50001; ++i)
        data.append(digits(i, 6));
    folder.write("big.dat", datBytes(data, 8));
    TickGridForm g;
    g.LoadProgGrid("big.dat", "small.rlf", 8);
    QByteArray buffer;
    g.GetDatRecord(2, buffer);
    // A record is read at its full length of 8: six bytes of data, then the two prefix bytes of
    // the record that follows.
    EXPECT_EQ(buffer, "000002\r\n");
    g.GetDatRecord(50001, buffer); // beyond the section shown; the last record of the file
    // No record follows the last one, so the two bytes beyond the end of the file come back as
    // blanks.
    EXPECT_EQ(buffer, "050001  ");
    g.GetDatRecord(0, buffer);
    // A record number out of range fills the buffer with blanks instead of leaving the previous
    // record in it.
    EXPECT_EQ(buffer, "        ");
    g.GetDatRecord(50002, buffer);
    EXPECT_EQ(buffer, "        ");

    // A filter leaves the view with one record; the file still has them all.
    EXPECT_TRUE(g.ShowMatchingRecords([](qint32, qint32 record) { return record == 7; }));
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 2);
    // After filtering, a grid row and its record number differ: row 1 shows record 7. GetDatRecord
    // still takes the number within the file.
    EXPECT_EQ(g.FileRow(1), 7);
    EXPECT_EQ(g.TextMatrix(1, 0), "000007");
    g.GetDatRecord(3, buffer);
    EXPECT_EQ(buffer, "000003\r\n");

    ScriptedPrompts prompts;
    prompts.ok();
    // A filter that matches nothing returns false after its message and keeps the view as it was,
    // still on record 7.
    EXPECT_FALSE(g.ShowMatchingRecords([](qint32, qint32) { return false; }));
    EXPECT_EQ(prompts.texts(), QStringList{"No records matching that search were found."});
    EXPECT_EQ(prompts.seen()[0].title, "Show Matching Records");
    EXPECT_EQ(g.FileRow(1), 7);

    // Clearing the filter brings back the first section, 50000 records and the heading, not the
    // whole file of 50001.
    g.ShowAllRows();
    ASSERT_TRUE(settled(g));
    EXPECT_EQ(g.Rows(), 50001);
    EXPECT_EQ(g.TextMatrix(50000, 0), "050000");
}

TEST_F(GridLoad, ALoadStartedDuringAnotherTakesOverAndCancelsDoNotLinger)
{
    folder.write("stfwide.dat", datBytes(records(50000), recLen));
    TickGridForm g;
    g.CancelLoad(); // a cancel with no load running stops nothing later
    // While the rows load, an event filters the view down to two records and reloads.
    bool filtered = false;
    // Queued before the load, so it fires as soon as events are handled. The filter replaces the
    // rows that the outer load is filling, and that load must not write over them.
    QTimer::singleShot(0, &g, [&] {
        filtered = g.ShowMatchingRecords([](qint32, qint32 record) { return record == 3 || record == 40000; });
    });
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    ASSERT_TRUE(settled(g));
    // Guards the checks below: had the event never fired, the grid would simply hold the full
    // file.
    ASSERT_TRUE(filtered);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(rowText(g, 1), expectedRow(3));
    EXPECT_EQ(rowText(g, 2), expectedRow(40000));

    // A load cancelled before it ran, and the next one.
    g.ShowAllRows();
    // The cancel applies to the load just requested. If it stayed in force, the next ShowAllRows
    // would stop early and leave rows empty.
    g.CancelLoad();
    g.ShowAllRows();
    ASSERT_TRUE(settled(g));
    ASSERT_EQ(g.Rows(), 50001);
    EXPECT_EQ(rowText(g, 50000), expectedRow(50000));
}

TEST_F(GridLoad, ShownGridsGetAViewWithTheirHiddenRows)
{
    folder.write("stfwide.dat", datBytes(records(5), recLen));
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    // The row is hidden before any view exists, so the grid has to remember this and pass it on
    // when show() creates the view.
    g.SetRowHeight(2, 0);
    EXPECT_TRUE(g.RowHidden(2));
    EXPECT_EQ(g.RowHeight(2), 0);
    EXPECT_GT(g.RowHeight(1), 0);
    EXPECT_EQ(g.view(), nullptr);
    g.show();
    ASSERT_NE(g.view(), nullptr);
    // The view has no heading row of its own, so its rows count from 0: grid row 2 is view row 1.
    EXPECT_TRUE(g.view()->isRowHidden(1));
    EXPECT_FALSE(g.view()->isRowHidden(0));
    // Once the view exists, changes of height must reach it directly. A height of 0 hides a row,
    // and any other, such as 240, shows it again.
    g.SetRowHeight(3, 0);
    g.SetRowHeight(2, 240);
    EXPECT_TRUE(g.view()->isRowHidden(2));
    EXPECT_FALSE(g.view()->isRowHidden(1));
    // This is RATE of record 1, a stored 1 with two implied decimals.
    EXPECT_EQ(g.view()->model()->data(g.view()->model()->index(0, 2)).toString(), "0.01");
    EXPECT_EQ(g.view()->model()->headerData(1, Qt::Horizontal).toString(), "NAME");
}

TEST_F(GridLoad, TestModeShowsModelessAndModeZeroShowsModally)
{
    folder.write("stfwide.dat", datBytes(records(5), recLen));
    // With this flag the form is shown although the mode is still 2, and LoadProgGrid returns
    // while it is open.
    GridShared::instance().ShowGridsOnLoad = true;
    {
        TickGridForm g;
        g.setWindowTitle("Trucks");
        g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
        EXPECT_TRUE(g.isVisible());
        EXPECT_NE(g.view(), nullptr);
        EXPECT_EQ(rowText(g, 5), expectedRow(5));
        ASSERT_TRUE(settled(g));
        EXPECT_EQ(g.windowTitle(), "Trucks" + QString(25, ' ') + "[Record: 1 out of 5]");
    }
    GridShared::instance().ShowGridsOnLoad = false;
    GridShared::instance().GridLoadMode = 0;
    TickGridForm g;
    bool wasModal = false;
    // Must be queued before the load, because in mode 0 LoadProgGrid does not return until the
    // form is closed. The timer fires while the form is open, notes its state and hides it;
    // without hide() the test would hang.
    QTimer::singleShot(50, &g, [&] {
        wasModal = g.isVisible() && g.isModal();
        g.hide();
    });
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", recLen);
    EXPECT_TRUE(wasModal);
    // Closing the form does not discard the rows, so the caller can still read them.
    EXPECT_EQ(rowText(g, 5), expectedRow(5));
}
