/*
 * Checks how ColumnTable turns the fixed-width lines of a layout file into columns, and what it
 * does with lines it cannot use. AnalyzeLayout takes one line and the record size, and either adds
 * a column, passes the line over by returning false, or throws a LayoutError. ReadLayoutFile does
 * this for a whole file and turns errors into messages; some cost one line, others end the
 * program. The lines are built with rlfLine and rlfFile, and RecordedEnd catches the program's end
 * so that the test can go on.
 */
#include "GridFixture.h"

#include "grid/ColumnTable.h"
#include "grid/LayoutError.h"
#include "platform/ProgramEnd.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// Records the program's end instead of ending the test.
struct RecordedEnd {
    QList<int> codes;
    RecordedEnd() { ProgramEnd::setHandler([this](int code) { codes.append(code); }); }
    // The handler holds this object's address, so it has to be taken out before the object is
    // gone.
    ~RecordedEnd() { ProgramEnd::setHandler(nullptr); }
};

QString line(const RlfField &f) { return QString::fromLatin1(rlfLine(f)); }
} // namespace

TEST(ColumnTable, SampleLinesGiveTheirColumns)
{
    ColumnTable t;
    EXPECT_TRUE(t.AnalyzeLayout(QStringLiteral("   4TRUCK CODE                                                                KY     6  10       10LJ"), 100));
    EXPECT_TRUE(t.AnalyzeLayout(QStringLiteral("  20RATE                          9                                            Y    40   7        9D2Z2"), 100));
    EXPECT_TRUE(t.AnalyzeLayout(QStringLiteral("  25INS EXPIRE                                                               Y Y    50   6        8DATE"), 100));
    ASSERT_EQ(t.ColumnCount(), 3);

    struct Expect { int number; const char *name; bool numeric, viewOnly, key, date; int start, length, display; const char *type, *format; };
    const Expect expected[] = {
        {4, "TRUCK CODE", false, false, true, false, 6, 10, 10, "LJ", ""},
        {20, "RATE", true, false, false, false, 40, 7, 9, "D2Z2", "####0.00"},
        {25, "INS EXPIRE", false, true, false, true, 50, 6, 8, "DATE", "MM/DD/YY"},
    };
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const Expect &e = expected[c];
        EXPECT_EQ(t.ColFieldNumber(c), e.number);
        EXPECT_EQ(t.ColName(c), e.name);
        EXPECT_EQ(t.ColIsNumeric(c), e.numeric);
        EXPECT_EQ(t.ColIsViewOnly(c), e.viewOnly);
        EXPECT_EQ(t.IsKeyField(c), e.key);
        EXPECT_EQ(t.IsDate(c), e.date);
        EXPECT_EQ(t.ReadStart(c), e.start);
        EXPECT_EQ(t.ReadLength(c), e.length);
        EXPECT_EQ(t.ColDisplaySize(c), e.display);
        EXPECT_EQ(t.column(c).TypeCode, e.type);
        EXPECT_EQ(t.GetFormat(c), e.format);
    }
    EXPECT_EQ(t.GetLastCol(), 2);
    // Field numbers are compared as numbers, so "020" finds field 20. The result is the column's
    // index, counted from 0.
    EXPECT_EQ(t.ColNumberFromField("020"), 1);
    EXPECT_EQ(t.ColNumberFromField("7"), -1);
    // Out of the table: an empty column, not a crash.
    EXPECT_EQ(t.ColName(3), "");
    EXPECT_EQ(t.ReadLength(-1), 0);
}

TEST(ColumnTable, WhichLinesDefineColumns)
{
    RlfField base{1, "CODE", 1, 5};
    struct Case { const char *what; QString text; bool accepted; bool viewOnly; bool key; };
    RlfField lowerY = base; lowerY.marker = 'y'; lowerY.viewOnly = 'y';
    RlfField noMarker = base; noMarker.marker = 'N';
    RlfField keyK = base; keyK.key = 'K';
    RlfField keyY = base; keyY.key = 'Y';
    const Case cases[] = {
        {"upper Y", line(base), true, false, false},
        {"lower y marker and view-only", line(lowerY), true, true, false},
        {"no marker", line(noMarker), false, false, false},
        {"key K", line(keyK), true, false, true},
        {"key Y", line(keyY), true, false, true},
        {"shorter than 80", line(base).left(79), false, false, false},
        {"blank", QString(), false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ColumnTable t;
        EXPECT_EQ(t.AnalyzeLayout(c.text, 100), c.accepted);
        EXPECT_EQ(t.ColumnCount(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(t.ColIsViewOnly(0), c.viewOnly);
            EXPECT_EQ(t.IsKeyField(0), c.key);
        }
    }
}

TEST(ColumnTable, StartAndEndChecksRaiseTheirErrors)
{
    ColumnTable t;
    try {
        // Positions count from 1, so a start of 0 lies before the record.
        t.AnalyzeLayout(line({3, "TICKET", 0, 5}), 100);
        FAIL() << "no error";
    } catch (const LayoutError &e) {
        EXPECT_EQ(e.number, 1001);
        EXPECT_EQ(e.source, "AnalyzeLayout");
        EXPECT_EQ(e.description, "TICKET has an invalid start position of 0");
    }
    // A field ends at start + length - 1: 1 + 100 - 1 = 100 just fits the record of 100, while the
    // length of 101 below ends at 101 and raises 1002.
    EXPECT_TRUE(t.AnalyzeLayout(line({4, "WHOLE", 1, 100}), 100));
    try {
        t.AnalyzeLayout(line({5, "TOO LONG", 1, 101}), 100);
        FAIL() << "no error";
    } catch (const LayoutError &e) {
        EXPECT_EQ(e.number, 1002);
        EXPECT_EQ(e.description, "TOO LONG has an invalid start position or Input size. Field ends at 101, which is "
                                 "greater than the record size of 100.");
    }
    // The lines that raised errors left no half-built column behind; WHOLE is the one counted.
    EXPECT_EQ(t.ColumnCount(), 1);
}

TEST(ColumnTable, RejectedLinesAreReportedAndTheRestStillLoads)
{
    TempFolder folder;
    // With records of 50, BAD START fails on its start and PAST END on 48 + 4 - 1 = 51. These
    // errors cost just their own line: loading goes on after the message, so LAST becomes column
    // 1.
    folder.write("a.rlf", rlfFile({{1, "FIRST", 1, 4}, {2, "BAD START", 0, 4}, {3, "PAST END", 48, 4}, {4, "LAST", 5, 4}}));
    ScriptedPrompts prompts;
    prompts.ok().ok();
    RecordedEnd end;
    ColumnTable t;
    EXPECT_TRUE(t.ReadLayoutFile("a.rlf", 50));
    EXPECT_EQ(prompts.texts(), (QStringList{
        "Error Reading Layout File: BAD START has an invalid start position of 0\n\nPath: a.rlf",
        "Error Reading Layout File: PAST END has an invalid start position or Input size. Field ends at 51, which is "
        "greater than the record size of 50.\n\nPath: a.rlf"}));
    EXPECT_EQ(prompts.seen()[0].title, "Error Loading Layout File");
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Critical);
    ASSERT_EQ(t.ColumnCount(), 2);
    EXPECT_EQ(t.ColName(1), "LAST");
    EXPECT_TRUE(end.codes.isEmpty());
}

TEST(ColumnTable, OtherLayoutErrorsEndTheProgramAfterTheirMessage)
{
    TempFolder folder;
    RlfField blankStart{1, "CODE", 1, 4};
    QByteArray blankStartLine = rlfLine(blankStart);
    // The start takes six characters from offset 80 and the length four from offset 86. The
    // replacements keep those widths, so nothing behind them shifts.
    blankStartLine.replace(80, 6, "      ");
    RlfField wordLength{1, "CODE", 1, 4};
    QByteArray wordLengthLine = rlfLine(wordLength);
    wordLengthLine.replace(86, 4, "  ab");
    struct Case { const char *what; QByteArray file; QString description; };
    // A marked line of 80 characters is long enough to be taken as a column but ends before its
    // start number, so it fails like a blank start; 79 characters would just be passed over. A
    // file with no marked line fails as a whole.
    const Case cases[] = {
        {"no marked line", "just a comment\r\n" + rlfLine({1, "CODE", 1, 4, "", false, 0, ' ', ' ', 'N'}), "No Columns Defined."},
        {"blank start", blankStartLine + "\r\n", "Type mismatch"},
        {"marked line of exactly 80", rlfLine({1, "CODE", 1, 4}).left(80) + "\r\n", "Type mismatch"},
        {"non-numeric length", wordLengthLine + "\r\n", "Type mismatch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("x.rlf", c.file);
        ScriptedPrompts prompts;
        prompts.ok();
        // With this in place the program's end is recorded as a code, and ReadLayoutFile comes
        // back to return false.
        RecordedEnd end;
        ColumnTable t;
        EXPECT_FALSE(t.ReadLayoutFile("x.rlf", 50));
        EXPECT_EQ(prompts.texts(), QStringList{"Error Reading Layout File: " + c.description + "\n\nPath: x.rlf"});
        EXPECT_EQ(end.codes, QList<int>{1});
        EXPECT_EQ(t.ColumnCount(), 0);
    }
}

TEST(ColumnTable, NumbersInTheLineAcceptBlanksAndRoundFractions)
{
    // Blanks beside a number are accepted, while a start of nothing but blanks is a type mismatch,
    // as in the test above.
    QByteArray text = rlfLine({7, "RATE", 1, 4, "", true, 6});
    text.replace(80, 6, "  2.5 ");   // rounds to 2 (halves to even)
    text.replace(86, 4, " 3.6");     // 4
    ColumnTable t;
    ASSERT_TRUE(t.AnalyzeLayout(QString::fromLatin1(text), 100));
    EXPECT_EQ(t.ReadStart(0), 2);
    EXPECT_EQ(t.ReadLength(0), 4);
    EXPECT_EQ(t.ColDisplaySize(0), 6);
}

TEST(ColumnTable, TypeCodeGivesFormatAlignmentAndDecimals)
{
    struct Case { const char *code; bool numeric; const char *format; bool date, yearFirst, alignLeft; int implied; };
    // Z with a digit sets the decimals of the format, and D with a digit the implied decimals, so
    // "d3Z2" shows two and implies three. The D of DATE implies none. DATE makes a date column,
    // and RDATE one with the year first. Numbers align right and text left unless LJ or RJ says
    // otherwise: " LJ" puts a numeric column left, "RJ" a text column right.
    const Case cases[] = {
        {"Z2", true, "####0.00", false, false, false, 0},
        {"Z3", true, "####0.000", false, false, false, 0},
        {"Z0", true, "#####0", false, false, false, 0},
        {"Z", true, "#####0", false, false, false, 0},
        {"ZDATE", true, "MM/DD/YY", true, false, false, 0},
        {"DATE", false, "MM/DD/YY", true, false, true, 0},
        {"RDATE", true, "MM/DD/YY", true, true, false, 0},
        {"rdate", true, "MM/DD/YY", true, true, false, 0},
        {"D2", true, "", false, false, false, 2},
        {"d3Z2", true, "####0.00", false, false, false, 3},
        {"D2   ", true, "", false, false, false, 2},
        {" LJ", true, "", false, false, true, 0},
        {"RJ", false, "", false, false, false, 0},
        {"", false, "", false, false, true, 0},
        {"", true, "", false, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        ColumnTable t;
        ASSERT_TRUE(t.AnalyzeLayout(line({1, "F", 1, 6, c.code, c.numeric}), 100));
        const FieldLayout &f = t.column(0);
        // TypeCode keeps its blanks as they stand in the line, though "D2   " and " LJ" work as if
        // they had none.
        EXPECT_EQ(f.TypeCode, c.code);
        EXPECT_EQ(f.FormatString, c.format);
        EXPECT_EQ(FieldLayout::MakeFormatString(c.code), c.format);
        EXPECT_EQ(f.DateColumn, c.date);
        EXPECT_EQ(f.YearFirst, c.yearFirst);
        EXPECT_EQ(f.AlignLeft, c.alignLeft);
        EXPECT_EQ(f.ImpliedDecimals, c.implied);
    }
}

TEST(ColumnTable, FieldNumbersFindTheirColumns)
{
    ColumnTable t;
    // Columns follow the order of the lines, not the field numbers: 12, 5 and 12 become columns 0,
    // 1 and 2.
    t.AnalyzeLayout(line({12, "A", 1, 2}), 100);
    t.AnalyzeLayout(line({5, "B", 3, 2}), 100);
    t.AnalyzeLayout(line({12, "C", 5, 2}), 100);
    EXPECT_EQ(t.ColNumberFromField("012"), 0); // a repeated number: the first column keeps it
    EXPECT_EQ(t.ColNumberFromField(" 5"), 1);
    EXPECT_EQ(t.ColNumberFromField("99"), -1);
    // Text that is no number finds no column, where a layout line would raise a type mismatch.
    EXPECT_EQ(t.ColNumberFromField("abc"), -1);
}

TEST(ColumnTable, SliceCutsByPosition)
{
    // The third argument is the last position, not a length: 2 to 4 of ABCDEF is BCD, where a
    // length of 4 would give BCDE. Positions past the end of a short text are cut off, which can
    // leave nothing.
    EXPECT_EQ(ColumnTable::Slice("ABCDEF", 2, 4), "BCD");
    EXPECT_EQ(ColumnTable::Slice("AB", 2, 4), "B");
    EXPECT_EQ(ColumnTable::Slice("AB", 3, 4), "");
}
