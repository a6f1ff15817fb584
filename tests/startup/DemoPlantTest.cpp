/*
 * Writes the demo plant into temporary folders and reads it back in three ways: as raw bytes,
 * through the column table and through the grid. The byte checks use a table of record lengths and
 * counts kept here, apart from the generator, so a change on one side shows as a failure. One test
 * holds the generator's output against the committed demo folder, and the PlantFile tests fix the
 * record format with small files built by hand. The grid tests go through loadGrid, which sets and
 * then clears the shared grid state around each load.
 */
#include "startup/DemoPlant.h"

#include "grid/ColumnTable.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/VbDates.h"
#include "platform/VbNumbers.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// The committed demo plant, found from this source file: tests/startup/../../demo.
QDir committedDemo() { return QDir(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo")); }

// A file that cannot be opened reads as empty, the same as an empty file. The callers notice
// because they also check sizes or compare the bytes with a written file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One row of expected numbers per data file. A new record length, column or row count in the
// generator must be entered here too, or checkPlant fails.
struct FileFacts {
    const char *dat, *layout;
    int recordLength, columns, demoRecords, largeRecords;
};
// The record lengths the program opens the files with, and the columns it reads up to.
const FileFacts plantFiles[] = {
    {"pcfscren.dat", "stdpostw.rlf", 2396, 182, 3, 3},   {"stfcf.dat", "stdcf.rlf", 2046, 255, 2, 2},
    {"stfTruck.dat", "stdTruck.rlf", 552, 79, 20, 5000}, {"stfcust.dat", "stdcust.rlf", 300, 53, 10, 2000},
    {"stfJob.dat", "stdJob.rlf", 1016, 135, 15, 10000},  {"stfpd.dat", "stdpd.rlf", 732, 115, 12, 1000},
    {"stfjpd.dat", "stdjpd.rlf", 856, 110, 40, 20000},   {"stfzone.dat", "stdzone.rlf", 128, 13, 5, 5},
    {"arfgroup.dat", "ardgroup.rlf", 176, 9, 4, 4},      {"stfsales.dat", "stdsales.rlf", 1056, 145, 5, 5},
    {"stfos.dat", "stdos.rlf", 604, 19, 4, 4},
};

// Checks a written plant against the facts: record length and count of each data file, and a
// layout that the column table reads without a message, every field inside the record data.
void checkPlant(const QString &folder, bool large)
{
    // The trace names the data file in each failure below, as the checks are the same lines for
    // all the files.
    for (const FileFacts &f : plantFiles) {
        SCOPED_TRACE(f.dat);
        const QString dat = folder + QLatin1Char('/') + QLatin1String(f.dat);
        // Every file but stfcf.dat begins with 128 bytes that are not a record, so records are
        // counted from behind them.
        const qint64 header = QLatin1String(f.dat) == QLatin1String("stfcf.dat") ? 0 : 128;
        const qint64 size = QFileInfo(dat).size();
        // For stfzone.dat with 5 records the size is 128 + 5 x 128 = 768, and (768 - 128) / 128
        // gives 5 with no remainder. A missing file has size 0 and fails the count.
        EXPECT_EQ((size - header) % f.recordLength, 0);
        EXPECT_EQ((size - header) / f.recordLength, large ? f.largeRecords : f.demoRecords);
        const QByteArray bytes = readFile(dat);
        // Each record opens with its own CR LF, which counts in the record length. The fatal check
        // stops at the first record out of step, since the ones after it would be shifted too.
        for (qint64 at = header; at < bytes.size(); at += f.recordLength)
            ASSERT_EQ(bytes.mid(at, 2), QByteArray("\r\n")) << "record at byte " << at;

        ScriptedPrompts prompts; // a layout error would be a message
        ColumnTable table;
        // A fatal failure here leaves checkPlant but not the test that called it, so the remaining
        // files go unchecked.
        ASSERT_TRUE(table.ReadLayoutFile(folder + QLatin1Char('/') + QLatin1String(f.layout), f.recordLength));
        EXPECT_EQ(table.ColumnCount(), f.columns);
        // ReadStart counts from 1 within the record data, so a field's last byte is start + length
        // - 1. The data is 2 bytes shorter than the record because of the CR LF: 126 for a record
        // length of 128.
        for (int c = 0; c < table.ColumnCount(); ++c)
            EXPECT_LE(table.ReadStart(c) + table.ReadLength(c) - 1, f.recordLength - 2) << "column " << c;
    }
}
} // namespace

TEST(DemoPlant, CommittedFolderIsExactlyWhatTheGeneratorWrites)
{
    TempFolder tmp;
    QString error;
    ASSERT_TRUE(DemoPlant::write(tmp.path(), DemoPlant::Size::Demo, &error)) << error.toStdString();
    const QDir demo = committedDemo();
    ASSERT_TRUE(demo.exists()) << demo.path().toStdString();
    // Both lists are sorted by name, so the comparison below does not depend on the order in which
    // the folders return their files.
    const QStringList written = QDir(tmp.path()).entryList(QDir::Files, QDir::Name);
    // The screen definition files are written by hand, not by the generator.
    QStringList committed = demo.entryList(QDir::Files, QDir::Name);
    committed.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".img")); });
    EXPECT_EQ(committed, written);
    // Contents are compared byte for byte inside EXPECT_TRUE, so a difference prints the file name
    // and not the two whole files.
    for (const QString &name : written)
        EXPECT_TRUE(readFile(demo.filePath(name)) == tmp.read(name))
            << name.toStdString() << " differs: remake demo/ with build/src/davuvava-demo-plant demo";
}

TEST(DemoPlant, FilesHaveTheirRecordLengthsAndLayouts)
{
    TempFolder tmp;
    ASSERT_TRUE(DemoPlant::write(tmp.path(), DemoPlant::Size::Demo));
    checkPlant(tmp.path(), false);
}

TEST(DemoPlant, LargePlantHasTheBenchmarkSizes)
{
    TempFolder tmp;
    // Only six of the files grow in the large plant; the others keep their demo counts, as the
    // last two numbers of each row of the table show.
    ASSERT_TRUE(DemoPlant::write(tmp.path(), DemoPlant::Size::Large));
    checkPlant(tmp.path(), true);
}

TEST(PlantFile, FieldsThatDoNotFitTheRecordAreRefused)
{
    TempFolder tmp;
    PlantFile f(QStringLiteral("stfzone.dat"), QStringLiteral("stdzone.rlf"), 128, 4, QStringLiteral("ZONE "));
    f.text(3, QStringLiteral("DESCRIPTION"), 114); // 3 x 4 + 114 = all 126 bytes of record data
    EXPECT_TRUE(f.write(tmp.path()));
    // One byte more makes 3 x 4 + 115 = 127 against the 126 that fit, so write must return false
    // and name the data file in its error.
    f.text(3, QStringLiteral("DESCRIPTION"), 115);
    QString error;
    EXPECT_FALSE(f.write(tmp.path(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("stfzone.dat"))) << error.toStdString();
}

TEST(PlantFile, RecordsAreWrittenAsTheGridWritesFields)
{
    PlantFile f(QStringLiteral("stfcf.dat"), QStringLiteral("stdcf.rlf"), 20, 4, QStringLiteral("CF "));
    // The widths are 1 + 3 + 6 + 8 = 18, which with CR LF fills the record length of 20. The date
    // takes six digits, without its slashes.
    f.text(0, QStringLiteral("FLAG"), 1).whole(1, QStringLiteral("COMPANY"), 3).date(2, QStringLiteral("DATE"));
    f.text(3, QStringLiteral("NAME"), 8);
    f.addRow({{1, QStringLiteral("7")}, {2, QStringLiteral("06/02/25")}, {3, QStringLiteral("Acme")}});
    // A negative number keeps its sign in the last digit: -12 in three places is 012 with the 2
    // stored as r. The columns not given, here the flag, date and name, are written as blanks.
    f.addRow({{1, QStringLiteral("-12")}});
    // no header for the control file; each record: CR LF, then 18 bytes of data
    EXPECT_EQ(f.dataBytes(), QByteArray("\r\n 007060225ACME    \r\n 01r              "));
}

namespace {
std::unique_ptr<TickGridForm> loadGrid(const PlantFile &f)
{
    // The load mode lives in a shared object, so it is set right before the load and reset right
    // after it; nothing of it carries over into the next grid.
    GridShared::instance().GridLoadMode = 2;
    auto grid = std::make_unique<TickGridForm>();
    grid->LoadProgGrid(f.datFile(), f.layoutFile(), f.recordLength());
    GridShared::instance().reset();
    return grid;
}

bool isWholeNumber(const QString &cell)
{
    bool ok = false;
    // toInt accepts blanks around a number, so the second test is what refuses " 12". An empty
    // cell and "12.5" already fail in toInt.
    cell.toInt(&ok);
    return ok && cell.trimmed() == cell;
}
} // namespace

TEST(DemoPlant, EveryFileLoadsIntoTheGridWithoutAMessage)
{
    TempFolder tmp;
    ASSERT_TRUE(DemoPlant::write(tmp.path(), DemoPlant::Size::Demo));
    ScriptedPrompts prompts; // nothing queued: a message fails the test
    for (const PlantFile &f : DemoPlant::files(DemoPlant::Size::Demo)) {
        SCOPED_TRACE(f.datFile().toStdString());
        const auto grid = loadGrid(f);
        EXPECT_EQ(grid->Cols(), f.columnCount());
        // Row 0 of the grid is not a record, hence one row more than the file has. This is why the
        // loops over grids below start at row 1.
        EXPECT_EQ(grid->Rows(), f.rowCount() + 1);
    }
}

// The files the ticketing window reads by column without a record of their own.
TEST(DemoPlant, ZoneTaxGroupOrderAndSalesColumnsHoldTheirKinds)
{
    TempFolder tmp;
    ASSERT_TRUE(DemoPlant::write(tmp.path(), DemoPlant::Size::Demo));
    ScriptedPrompts prompts;

    const auto zones = loadGrid(DemoPlant::zoneFile());
    for (int row = 1; row < zones->Rows(); ++row) {
        const QString code = zones->TextMatrix(row, 3);
        // Must be fatal, because the next check reads the first character of the code.
        ASSERT_FALSE(code.isEmpty());
        EXPECT_FALSE(code[0].isDigit() || code[0] == u'L') << "a zone code the rules would never look up";
        EXPECT_NE(VbNumbers::val(zones->TextMatrix(row, 5)), 0) << "zone rate, row " << row;
        for (int col = 7; col <= 10; ++col)
            EXPECT_TRUE(isWholeNumber(zones->TextMatrix(row, col))) << "row " << row << " column " << col;
    }

    const auto groups = loadGrid(DemoPlant::taxGroupFile());
    // The codes are gathered over all rows first, so the two that must exist may stand in any row.
    QStringList codes;
    for (int row = 1; row < groups->Rows(); ++row) {
        codes.append(groups->TextMatrix(row, 3));
        EXPECT_GT(VbNumbers::val(groups->TextMatrix(row, 8)), 0) << "percent, row " << row;
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("MATERIAL")));
    EXPECT_TRUE(codes.contains(QStringLiteral("FREIGHT")));

    const auto orders = loadGrid(DemoPlant::ordersFile());
    // The grid must know column 0 as a date from the layout alone; the loop then checks that each
    // stored value parses as one.
    EXPECT_TRUE(orders->IsDate(0));
    for (int row = 1; row < orders->Rows(); ++row) {
        EXPECT_TRUE(VbDates::parse(orders->TextMatrix(row, 0)).has_value()) << "order date, row " << row;
        EXPECT_EQ(orders->TextMatrix(row, 2), "1");
        EXPECT_EQ(orders->TextMatrix(row, 3), "1");
        EXPECT_FALSE(orders->TextMatrix(row, 5).isEmpty());
    }

    const auto sales = loadGrid(DemoPlant::salesFile());
    for (int row = 1; row < sales->Rows(); ++row) {
        // A cell with blanks around the number would fail here, so the ticket number must come out
        // of the grid already trimmed.
        EXPECT_TRUE(isWholeNumber(sales->TextMatrix(row, 4))) << "ticket number, row " << row;
        EXPECT_EQ(sales->TextMatrix(row, 1), "1");
        EXPECT_EQ(sales->TextMatrix(row, 2), "1");
    }
}
