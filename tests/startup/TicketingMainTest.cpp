/*
 * Runs start-up against real plant files in a temporary folder, with scripted answers in place of
 * the user and a hook in place of the ticketing window. Some tests call Main and follow the whole
 * path: folder choice, lock, write check, journals, program options, control record, window.
 * Others call LoadProgramOptions or LoadControlRecord directly and set the shared load mode
 * themselves. TicketingMain and GridShared are single objects that outlive a test, so they are
 * reset around each one, and inside loops wherever a case must start clean. Answers must be queued
 * before the call that asks for them.
 */
#include "startup/TicketingMain.h"

#include "grid/ColumnTable.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "grid/core/RecordStore.h"
#include "startup/DemoPlant.h"
#include "startup/ValueColumnTables.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace {

using Cells = QList<std::pair<int, QString>>;

// The row is taken by value, so the caller's record stays as it was. Each column must already
// exist in the row, because cells are replaced and never appended.
QStringList withCells(QStringList row, const Cells &cells)
{
    for (const auto &[column, text] : cells)
        row[column] = text;
    return row;
}

// A data file of the given records in the current folder, with its layout.
void writeFile(PlantFile f, const QList<QStringList> &records)
{
    // f is a copy, so the rows added here do not stay in the caller's description. With no records
    // the file is still written, just without any rows.
    for (const QStringList &r : records)
        f.addRow(r);
    QString error;
    ASSERT_TRUE(f.write(QDir::currentPath(), &error)) << error.toStdString();
}

// The name is relative, so the result depends on the current folder at the time of the call. A
// file that does not open reads as empty.
QByteArray readBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites field `column` of record `record` (1-based) with raw bytes, for text the program's
// own writer would never write (it writes text in capitals).
void patchField(const PlantFile &f, int record, int column, const QByteArray &bytes)
{
    // The layout is read back from the folder, so writeFile must have run first. The field's place
    // then comes from the same table the program uses.
    ColumnTable table;
    ASSERT_TRUE(table.ReadLayoutFile(f.layoutFile(), f.recordLength()));
    QFile dat(f.datFile());
    ASSERT_TRUE(dat.open(QIODevice::ReadWrite));
    const qint64 header = f.hasHeader() ? 128 : 0;
    // Skips the header, the records before this one and the record's CR LF; ReadStart counts from
    // 1. In a file with a header, a field starting at 1 in record 1 lies at 128 + 0 + 2 + 0 = byte
    // 130. In the control file, with no header and 2046 bytes a record, the same field of record 2
    // lies at 2046 + 2 = byte 2048.
    ASSERT_TRUE(dat.seek(header + qint64(record - 1) * f.recordLength() + 2 + table.ReadStart(column) - 1));
    // Padded or cut to exactly the field's width, so old text does not show behind a shorter value
    // and the next field is not touched: "A1" in three bytes becomes "A1 ". Empty bytes blank the
    // field. The file closes as the function returns, before the program reads it.
    dat.write(bytes.leftJustified(table.ReadLength(column), ' ', true));
}

// Base for the tests that write their own plant files. They use the temporary folder as the
// current folder, which is where writeFile and the program look.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Static because it touches nothing of the fixture. It runs before the test as well as after
    // it, so a test does not depend on how the one before it ended.
    static void reset()
    {
        TicketingMain::reset();
        GridShared::instance().reset();
    }
    // Bound once and used across later calls of reset, so reset must clear this same object and
    // not replace it.
    TicketingMain &tm = TicketingMain::instance();
    TempFolder folder;
};

// Start-up as the program runs it, in a copy of the demo plant.
class DemoStartUp : public StartUp {
protected:
    void SetUp() override
    {
        // An override hides the base version, so the reset has to be called by name. If the write
        // below fails, the test body does not run.
        StartUp::SetUp();
        ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    }
};

} // namespace

TEST_F(DemoStartUp, ReachesTheTicketingWindowWithEveryValueLoadedAndNoQuestion)
{
    ScriptedPrompts prompts; // nothing queued: any message or question fails the test
    int shown = 0;
    // Main calls this hook at the point where the window would open, so the checks inside see the
    // shared state as the window would find it, not as it is after Main returns.
    tm.ShowTicketingWindow = [&] {
        ++shown;
        EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
        EXPECT_FALSE(GridShared::instance().ShowGridsOnLoad);
    };
    EXPECT_EQ(tm.Main(QString()), 0);
    // A count and not a flag, so that opening the window twice would fail as well.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(prompts.seen().isEmpty());
    // The temporary folder may be reached through a symbolic link, while the current path comes
    // back resolved. The canonical path makes the two comparable.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());

    // Program options: the second record of the file; each copied value is its cell.
    ASSERT_TRUE(tm.ProgOptsGrid);
    EXPECT_FALSE(tm.ProgOptsGrid->isVisible());
    EXPECT_TRUE(tm.ProgOptsGrid->windowTitle().startsWith(QLatin1String("Program Opts Data Grid: ")));
    EXPECT_EQ(tm.ProgOptsRow, 2);
    const QStringList options = DemoPlant::demoProgramOptions();
    // Walks the same column table the program copies by, so a column added there is checked here
    // without a change to the test.
    for (const auto &c : kProgramOptionsColumns) {
        // A numeric column shows an empty field as "0", so a blank in the demo record is expected
        // as "0" there and as empty text elsewhere.
        const QString expected = options[c.column].isEmpty() && tm.ProgOptsGrid->ColIsNumeric(c.column)
                                     ? QStringLiteral("0")
                                     : options[c.column];
        // The field is a variant of member pointers. std::get throws if it is not a QString
        // member, so an option column of another type fails the test.
        EXPECT_EQ(tm.Options.*std::get<QString ProgramOptions::*>(c.field), expected) << "column " << c.column;
    }
    EXPECT_EQ(tm.Options.TruckComboMode, "Y");
    EXPECT_EQ(tm.Options.QtyBreak(3), "30");
    EXPECT_EQ(tm.Options.DefaultPriceZone, "C4");
    EXPECT_EQ(tm.TruckComboColumn, 59);

    // Control record of company 1, every value by its type.
    ASSERT_TRUE(tm.ControlGrid);
    EXPECT_TRUE(tm.ControlGrid->windowTitle().startsWith(QLatin1String("Control Data Grid: ")));
    const QStringList control = DemoPlant::demoControlRecord();
    for (const auto &c : kControlValuesColumns) {
        // The member's type decides how the column is checked, and the grid must agree: text
        // members belong to columns that are not numeric, int32_t members to numeric ones.
        if (const auto text = std::get_if<QString ControlValues::*>(&c.field)) {
            EXPECT_FALSE(tm.ControlGrid->ColIsNumeric(c.column)) << "column " << c.column;
            // text points to the member pointer held in the variant, so *text is the member
            // pointer and .* applies it to Control.
            EXPECT_EQ(tm.Control.**text, control[c.column]) << "column " << c.column;
        } else {
            EXPECT_TRUE(tm.ControlGrid->ColIsNumeric(c.column)) << "column " << c.column;
            // toInt gives 0 for an empty text, so a blank number in the demo record is expected as
            // 0.
            EXPECT_EQ(tm.Control.*std::get<int32_t ControlValues::*>(c.field), control[c.column].toInt())
                << "column " << c.column;
        }
    }
    EXPECT_EQ(tm.ControlRow, 1);
    EXPECT_EQ(tm.CompanyNumber, 1);
    EXPECT_EQ(tm.PlantNumber, 1);
    EXPECT_EQ(tm.CompanyText, "1");
    EXPECT_EQ(tm.PlantText, "1");
    EXPECT_EQ(tm.Control.ScaleType, "D");
    EXPECT_EQ(tm.Control.LastTicketNo, 10450);
    EXPECT_EQ(tm.Control.ComSettings(1), "9600,N,8,1");
    EXPECT_EQ(tm.Control.ComSettings(7), "");
    // The demo control record leads to no port question, so the port to read stays empty although
    // port setting 1 is filled.
    EXPECT_EQ(tm.CompPortToRead, "");
    EXPECT_EQ(tm.WeighMaster, "J. MARTINEZ LIC 4471");
}

TEST_F(DemoStartUp, TestModeWorksInTheTestFolderAndShowsTheGridsWhileTheyLoad)
{
    const QString testFolder = QDir::homePath() + QStringLiteral("/testvb");
    ASSERT_TRUE(QDir().mkpath(testFolder));
    ASSERT_TRUE(DemoPlant::write(testFolder, DemoPlant::Size::Demo));
    // With this file gone, start-up could not succeed from the start folder, so a result of 0
    // proves that the test folder was used.
    QFile::remove(folder.file(QStringLiteral("stfcf.dat"))); // the start folder's files are not read

    ScriptedPrompts prompts;
    bool showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    // The word is found anywhere in the command line, even as the end of another word, as in
    // "pretest".
    EXPECT_EQ(tm.Main(QStringLiteral("-x pretest")), 0);
    EXPECT_TRUE(showing);
    EXPECT_EQ(QDir::currentPath(), QDir(testFolder).canonicalPath());
    EXPECT_TRUE(tm.ProgOptsGrid->isVisible());
    EXPECT_TRUE(tm.ControlGrid->isVisible());
    // Test mode switches this on for the loads; it must be off again afterwards, or grids opened
    // later would show themselves too.
    EXPECT_FALSE(GridShared::instance().ShowGridsOnLoad);
    EXPECT_EQ(tm.Control.CompanyName, "GRANITE HILL AGGREGATES");
    QDir(testFolder).removeRecursively();
}

TEST_F(DemoStartUp, OnlyTheLowerCaseWordSwitchesTestModeOn)
{
    // An empty line, two spellings with capitals and a broken word must each leave test mode off.
    // Main runs again for each without a reset, so it must not be turned away by what the run
    // before left behind.
    for (const char *commandLine : {"", "Test", "TEST", "tes t"}) {
        SCOPED_TRACE(commandLine);
        ScriptedPrompts prompts;
        tm.ShowTicketingWindow = [] {};
        EXPECT_EQ(tm.Main(QString::fromLatin1(commandLine)), 0);
        EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
        // Grids stay hidden outside test mode, which together with the unchanged folder shows that
        // the word was not recognised.
        EXPECT_FALSE(tm.ControlGrid->isVisible());
    }
}

TEST_F(DemoStartUp, MissingTestFolderStopsStartUpWithAMessage)
{
    // Removed first, because a folder left over in the home folder would let start-up succeed.
    QDir(QDir::homePath() + QStringLiteral("/testvb")).removeRecursively();
    ScriptedPrompts prompts;
    // One answer for the one expected message.
    prompts.ok();
    bool showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    EXPECT_NE(tm.Main(QStringLiteral("test")), 0);
    EXPECT_FALSE(showing);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QLatin1String("testvb"))) << prompts.texts().first().toStdString();
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    // No options grid exists, so start-up ended before it loaded anything. The current folder and
    // the show flag must also be as they were before the call.
    EXPECT_FALSE(tm.ProgOptsGrid);
    EXPECT_FALSE(GridShared::instance().ShowGridsOnLoad);
}

// ---- Program options ----

namespace {
QStringList optionsRecord(const char *program, const char *variant, const Cells &cells = {})
{
    // Program and variant are set after the cells, so a cell for column 0 or 1 would be
    // overwritten by the arguments.
    QStringList r = withCells(DemoPlant::programOptionsFile().blankRow(), cells);
    r[0] = QString::fromLatin1(program);
    r[1] = QString::fromLatin1(variant);
    return r;
}
} // namespace

TEST_F(StartUp, ProgramOptionsComeFromTheLastMatchingRecord)
{
    // Records 1 and 3 match both program and variant; record 2 has another variant and record 4
    // another program. The last match is taken whole: the "N" in column 75 of record 1 is not
    // mixed into record 3, so the truck list mode is empty.
    writeFile(DemoPlant::programOptionsFile(),
              {optionsRecord("DAVUVAVA.EXE", "1", {{45, "A"}, {75, "N"}}), optionsRecord("DAVUVAVA.EXE", "2", {{45, "B"}}),
               optionsRecord("DAVUVAVA.EXE", "1", {{45, "C"}, {21, "X"}, {133, "CUST1"}}),
               optionsRecord("QUVFM.EXE", "1", {{45, "D"}})});
    ScriptedPrompts prompts;
    // Main is not called here, so the test sets the shared load mode itself.
    GridShared::instance().GridLoadMode = -1;
    tm.LoadProgramOptions();
    EXPECT_TRUE(tm.FoundFlag);
    EXPECT_EQ(tm.ProgOptsRow, 3);
    EXPECT_EQ(tm.Options.ManualWeighMessage, "C");
    EXPECT_EQ(tm.Options.LimitKey, "CUST1");
    EXPECT_EQ(tm.Options.O21, ""); // a column that is never copied
    EXPECT_EQ(tm.Options.TruckComboMode, "");
    EXPECT_EQ(tm.TruckComboColumn, 59);
}

TEST_F(StartUp, TruckListColumnFollowsTheTruckListMode)
{
    const struct {
        QByteArray stored;
        int column;
    } cases[] = {{"N", 6}, {"n", 59}, {"Y", 59}, {"", 59}};
    // Only a capital "N" selects column 6; small "n", "Y" and blank give 59. "N" comes first and
    // nothing is reset in between, so the later cases also show that a load sets the column back
    // from 6.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        writeFile(DemoPlant::programOptionsFile(), {optionsRecord("DAVUVAVA.EXE", "1")});
        // Stored directly because the writer would turn "n" into "N".
        patchField(DemoPlant::programOptionsFile(), 1, 75, c.stored);
        ScriptedPrompts prompts;
        GridShared::instance().GridLoadMode = -1;
        tm.LoadProgramOptions();
        EXPECT_EQ(tm.TruckComboColumn, c.column);
    }
}

TEST_F(StartUp, MissingProgramOptionsAreReportedAndStartUpGoesOn)
{
    const struct {
        const char *name;
        QByteArray program; // stored over column 0 of the only record; empty: no options file
        int messages;
    } cases[] = {{"program name in small letters", "davuvava.exe", 1},
                 {"another program only", "QUVFM.EXE", 1},
                 {"no options file", "", 2}}; // the grid says the file is missing, then start-up
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, so that the case without an options file does not find the one
        // written by the case before it.
        QFile::remove(QStringLiteral("pcfscren.dat"));
        if (!c.program.isEmpty()) {
            writeFile(DemoPlant::programOptionsFile(), {optionsRecord("DAVUVAVA.EXE", "1", {{45, "Y"}})});
            // The record is written with a matching name and then patched, so the name is all that
            // keeps it from being found. The comparison is by exact case.
            patchField(DemoPlant::programOptionsFile(), 1, 0, c.program);
        }
        writeFile(DemoPlant::controlFile(), {DemoPlant::demoControlRecord()});
        // Clears the options and the row found in the case before, so the check for default
        // options below means something.
        TicketingMain::reset();
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        bool showing = false;
        tm.ShowTicketingWindow = [&] { showing = true; };
        EXPECT_EQ(tm.Main(QString()), 0);
        EXPECT_TRUE(showing);
        // With no file there are two messages, the grid's and then start-up's own. Only the last
        // is checked by title, which fits both counts.
        ASSERT_EQ(prompts.seen().size(), c.messages);
        EXPECT_EQ(prompts.seen().last().title, "Program Options Missing");
        // Compares the whole structure with a fresh one, so a single option copied from a record
        // that does not match would fail.
        EXPECT_EQ(tm.Options, ProgramOptions{});
        EXPECT_EQ(tm.TruckComboColumn, 59);
        EXPECT_EQ(tm.Control.CompanyName, "GRANITE HILL AGGREGATES"); // the control record still loads
    }
}

// ---- Control record and start-up questions ----

namespace {
QStringList companyRecord(int company, int plant, const QString &name, const Cells &cells = {})
{
    QStringList r = DemoPlant::demoControlRecord();
    r[1] = QString::number(company);
    r[2] = QString::number(plant);
    r[3] = name;
    // The extra cells are applied last, so a case can override the company, plant or name, the
    // reverse of optionsRecord.
    return withCells(r, cells);
}

// One scripted reply. The text counts only for Type; Cancel and Ok leave it empty.
struct Answer {
    enum Kind { Type, Cancel, Ok } kind;
    QString text;
};
Answer type(const char *t) { return {Answer::Type, QString::fromLatin1(t)}; }
const Answer cancel{Answer::Cancel, {}};
const Answer ok{Answer::Ok, {}};

// The input of one case and the state it must leave. A case that ends start-up also lists what was
// already set by then, so the order in which the values are filled is fixed as well.
struct ControlCase {
    const char *name;
    QList<QStringList> records;
    QList<Answer> answers;
    bool started;
    QStringList promptTitles; // every prompt, in order
    int controlRow;
    int companyNumber, plantNumber;
    const char *companyText, *plantText, *companyName, *comPort, *weighMaster;
};
} // namespace

TEST_F(StartUp, ControlRecordAndStartUpQuestions)
{
    const QString company = QStringLiteral("Company Number Needed ");
    const QString plant = QStringLiteral("Plant Number Needed");
    const QString port = QStringLiteral("Specify a Com Port");
    const QString master = QStringLiteral(" Weigh Master Needed");
    const QString missing = QStringLiteral("Control Record Missing");
    // Company 1 has plant 1 and company 2 has plant 7, so the plant shows which record was used.
    const QList<QStringList> two = {companyRecord(1, 1, "NORTH PIT"), companyRecord(2, 7, "SOUTH PIT")};
    // A refused reply adds two prompts with the same title, the message and the question again:
    // "COM2", "9" and then "3" for the port makes five. Cancelling the company or plant adds one
    // message and ends start-up before the company name is copied. Cancelling the port or the
    // weigh master leaves the value empty and goes on.
    const ControlCase cases[] = {
        {"no question", two, {}, true, {}, 1, 1, 1, "1", "1", "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"company asked: the record of the answer, the company of record 1",
         {companyRecord(1, 1, "NORTH PIT", {{10, "Y"}}), companyRecord(2, 7, "SOUTH PIT")},
         {type("2")}, true, {company}, 2, 1, 7, "2", "7", "SOUTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"company flag of record 2 is not read",
         {companyRecord(1, 1, "NORTH PIT"), companyRecord(2, 7, "SOUTH PIT", {{10, "Y"}})},
         {}, true, {}, 1, 1, 1, "1", "1", "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"company not a number, then one without a record, then a good one",
         {companyRecord(1, 1, "NORTH PIT", {{10, "Y"}}), companyRecord(2, 7, "SOUTH PIT")},
         {type("two"), ok, type("3"), ok, type("0"), ok, type(" 2 ")}, true,
         {company, company, company, company, company, company, company}, 2, 1, 7, " 2 ", "7", "SOUTH PIT", "",
         "J. MARTINEZ LIC 4471"},
        {"company cancelled ends start-up", {companyRecord(1, 1, "NORTH PIT", {{10, "Y"}})}, {cancel, ok}, false,
         {company, company}, 1, 1, 0, "1", "", "", "", ""},
        {"plant 0 asked until it is not 0; the plant of the scans stays 0",
         {companyRecord(1, 0, "NORTH PIT", {{11, "?"}})}, {type("0"), type("5")}, true, {plant, plant}, 1, 1, 0, "1",
         "5", "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"plant not a number is refused", {companyRecord(1, 0, "NORTH PIT", {{11, "Y"}})},
         {type("main"), ok, type("4")}, true, {plant, plant, plant}, 1, 1, 0, "1", "4", "NORTH PIT", "",
         "J. MARTINEZ LIC 4471"},
        {"plant cancelled ends start-up", {companyRecord(1, 0, "NORTH PIT", {{11, "Y"}})}, {cancel, ok}, false,
         {plant, plant}, 1, 1, 0, "1", "0", "", "", ""},
        {"plant flag with a plant number does not ask", {companyRecord(1, 3, "NORTH PIT", {{11, "Y"}})}, {}, true, {}, 1, 1,
         3, "1", "3", "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"com port B is not asked", {companyRecord(1, 1, "NORTH PIT", {{74, "B"}})}, {}, true, {}, 1, 1, 1, "1", "1",
         "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"com port asked", {companyRecord(1, 1, "NORTH PIT", {{74, "?"}})}, {type("2")}, true, {port}, 1, 1, 1, "1", "1",
         "NORTH PIT", "2", "J. MARTINEZ LIC 4471"},
        {"com port that is no port is refused", {companyRecord(1, 1, "NORTH PIT", {{74, "?"}})},
         {type("COM2"), ok, type("9"), ok, type("3")}, true, {port, port, port, port, port}, 1, 1, 1, "1", "1",
         "NORTH PIT", "3", "J. MARTINEZ LIC 4471"},
        {"com port cancelled is left empty", {companyRecord(1, 1, "NORTH PIT", {{74, "?"}})}, {cancel}, true, {port}, 1, 1,
         1, "1", "1", "NORTH PIT", "", "J. MARTINEZ LIC 4471"},
        {"weigh master asked", {companyRecord(1, 1, "NORTH PIT", {{125, "?"}})}, {type("Pat Lee 0042")}, true, {master},
         1, 1, 1, "1", "1", "NORTH PIT", "", "Pat Lee 0042"},
        {"weigh master cancelled is empty", {companyRecord(1, 1, "NORTH PIT", {{125, "Y"}})}, {cancel}, true, {master}, 1,
         1, 1, "1", "1", "NORTH PIT", "", ""},
        {"weigh master not asked is the default, inner blanks kept",
         {companyRecord(1, 1, "NORTH PIT", {{125, "N"}, {13, "J.  SMITH   LIC 9"}})}, {}, true, {}, 1, 1, 1, "1", "1",
         "NORTH PIT", "", "J.  SMITH   LIC 9"},
        {"empty control file ends start-up", {}, {ok}, false, {missing}, 0, 0, 0, "", "", "", "", ""},
    };
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs empty values to start from, or those of the case before could pass for
        // its own.
        TicketingMain::reset();
        writeFile(DemoPlant::controlFile(), c.records);
        ScriptedPrompts prompts;
        // Replies are queued in the order the prompts will ask for them, messages included, before
        // the load begins.
        for (const Answer &a : c.answers) {
            if (a.kind == Answer::Type)
                prompts.type(a.text);
            else if (a.kind == Answer::Cancel)
                prompts.cancel();
            else
                prompts.ok();
        }
        GridShared::instance().GridLoadMode = -1;
        // The return value says whether start-up may go on. The state is checked in both cases,
        // because a refused start must not leave more behind than the case lists.
        EXPECT_EQ(tm.LoadControlRecord(), c.started);
        QStringList titles;
        for (const PromptRequest &r : prompts.seen())
            titles.append(r.title);
        // Questions and messages are compared as one list in order. On a difference the prompt
        // texts are printed, as several prompts share a title.
        EXPECT_EQ(titles, c.promptTitles) << prompts.texts().join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(tm.ControlRow, c.controlRow);
        EXPECT_EQ(tm.CompanyNumber, c.companyNumber);
        EXPECT_EQ(tm.PlantNumber, c.plantNumber);
        EXPECT_EQ(tm.CompanyText, c.companyText);
        EXPECT_EQ(tm.PlantText, c.plantText);
        EXPECT_EQ(tm.Control.CompanyName, c.companyName);
        EXPECT_EQ(tm.CompPortToRead, c.comPort);
        EXPECT_EQ(tm.WeighMaster, c.weighMaster);
    }
}

TEST_F(StartUp, FlagsInSmallLettersAskNothing)
{
    writeFile(DemoPlant::controlFile(), {companyRecord(1, 0, "NORTH PIT"), companyRecord(2, 0, "SOUTH PIT")});
    // The writer stores capitals, so the small letters are patched into record 1. In capitals, "Y"
    // in columns 10 and 125, and in column 11 with plant 0, would each bring a question.
    for (const auto &[column, flag] : {std::pair{10, "y"}, {11, "y"}, {74, "b"}, {125, "y"}})
        patchField(DemoPlant::controlFile(), 1, column, flag);
    ScriptedPrompts prompts;
    GridShared::instance().GridLoadMode = -1;
    ASSERT_TRUE(tm.LoadControlRecord());
    EXPECT_TRUE(prompts.seen().isEmpty());
    EXPECT_EQ(tm.ControlRow, 1);
    // The plant stays 0 without being asked for, because the flag decides first and the zero alone
    // is not enough.
    EXPECT_EQ(tm.PlantText, "0");
    // The setting is copied as stored, in its small letter; the load does not change its case.
    EXPECT_EQ(tm.Control.ComPortSetting, "b");
    EXPECT_EQ(tm.WeighMaster, "J. MARTINEZ LIC 4471");
}

TEST_F(StartUp, QuestionsShowTheirDefaults)
{
    // Plant 0 is needed besides the flag in column 11, or the plant question would be left out and
    // only three prompts would appear.
    writeFile(DemoPlant::controlFile(),
              {companyRecord(3, 0, "NORTH PIT", {{10, "Y"}, {11, "?"}, {74, "?"}, {125, "Y"}})});
    ScriptedPrompts prompts;
    // Answers company, plant, port and weigh master, in the order the questions come.
    prompts.type("1").type("2").type("1").type("ANN");
    GridShared::instance().GridLoadMode = -1;
    ASSERT_TRUE(tm.LoadControlRecord());
    const QList<PromptRequest> &seen = prompts.seen();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].text, "Enter Company # now: ");
    // The default is the company number stored in record 1, not the number of the record.
    EXPECT_EQ(seen[0].defaultText, "3");
    EXPECT_EQ(seen[1].text, "Enter Plant # now: ");
    // The plant question offers the stored plant, here 0, although 0 is not accepted as an answer.
    EXPECT_EQ(seen[1].defaultText, "0");
    EXPECT_EQ(seen[2].text, "Enter Com Port to Read");
    EXPECT_EQ(seen[2].defaultText, "1");
    EXPECT_EQ(seen[3].text, "Enter Weigh Master Name and/or License No. ");
    EXPECT_EQ(seen[3].defaultText, "");
    // The answer picks a record by its position: "1" finds the record that holds company 3.
    // CompanyNumber keeps the number from record 1, while CompanyText keeps what was typed.
    EXPECT_EQ(tm.CompanyNumber, 3);
    EXPECT_EQ(tm.CompanyText, "1");
}

TEST_F(StartUp, EveryControlColumnIsCopiedWithItsType)
{
    // Column 185 is text, column 7 a number and column 8 a number left blank, which must arrive as
    // 0 and not stop the load.
    writeFile(DemoPlant::controlFile(), {companyRecord(1, 1, "NORTH PIT", {{185, "ABC"}, {7, "123456"}, {8, ""}})});
    ScriptedPrompts prompts;
    GridShared::instance().GridLoadMode = -1;
    ASSERT_TRUE(tm.LoadControlRecord());
    EXPECT_EQ(tm.Control.K185, "ABC");
    EXPECT_EQ(tm.Control.LastTicketNo, 123456);
    EXPECT_EQ(tm.Control.K8, 0);
    // The punctuation in this template must come through the write and the load unchanged.
    EXPECT_EQ(tm.Control.ScaleTemplate, "G>/////>LB");
    EXPECT_EQ(tm.Control.AskCompany, "N");
    EXPECT_EQ(tm.Control.AskPlant, "N");
}

TEST_F(StartUp, NoControlRecordStopsMainBeforeTheTicketingWindow)
{
    const QString noRecord = QStringLiteral("No control record could be read from \"stfcf.dat\".\n"
                                            "DAVUVAVA cannot start without one.");
    const struct {
        const char *name;
        bool file;             // whether "stfcf.dat" exists (with no record)
        QStringList messages;  // the grid's own message first, when it has one
    } cases[] = {
        {"empty control file", true, {noRecord}},
        // One message naming the folder and what is missing, before any file is read.
        {"no control file", false,
         {QStringLiteral("The folder %1 holds no plant. Missing:\n\"stfcf.dat\" (the control record)\n"
                         "DAVUVAVA cannot start there.")
              .arg(QDir::currentPath())}},
    };
    writeFile(DemoPlant::programOptionsFile(), {DemoPlant::demoProgramOptions()});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TicketingMain::reset();
        // Written afresh for both cases and then removed for the second, so that case has the
        // layout but not the data file.
        writeFile(DemoPlant::controlFile(), {});
        if (!c.file)
            QFile::remove(QStringLiteral("stfcf.dat"));
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        bool showing = false;
        tm.ShowTicketingWindow = [&] { showing = true; };
        EXPECT_NE(tm.Main(QString()), 0);
        EXPECT_FALSE(showing);
        // Main sets the load mode to 1 on this path too, not only when start-up succeeds.
        EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
        // The whole list is compared, so a second message about the same problem would fail the
        // test.
        EXPECT_EQ(prompts.texts(), c.messages);
    }
}

// One program per plant folder: a second copy is told which computer and process hold the
// folder and ends without touching it; a lock left by a copy that ended is no lock.
TEST_F(StartUp, ASecondCopyOnTheFolderIsRefusedAndAStaleLockDoesNotBlock)
{
    writeFile(DemoPlant::programOptionsFile(), {DemoPlant::demoProgramOptions()});
    writeFile(DemoPlant::controlFile(), {companyRecord(1, 1, "NORTH PIT")});
    ScriptedPrompts prompts;
    bool showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    ASSERT_EQ(tm.Main(QString()), 0);
    ASSERT_TRUE(showing);
    // Kept to show later that the refused copy left the data file as it was.
    const QByteArray control = readBytes("stfcf.dat");

    // The second copy: the folder is held by the first.
    TicketingMain::reset();
    PlantLock first;
    // Succeeds only if the reset above let go of the folder. The lock is then held by this test in
    // the place of another copy, so the message names this computer and this process.
    ASSERT_TRUE(first.Acquire(QDir::currentPath()));
    prompts.ok();
    showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    EXPECT_NE(tm.Main(QString()), 0);
    EXPECT_FALSE(showing);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The plant folder %1 is in use by DAVUVAVA on computer %2 "
                                                          "(process %3).\nOnly one copy of the program can work in a "
                                                          "plant folder; this copy ends.")
                                               .arg(QDir::currentPath(), QSysInfo::machineHostName())
                                               .arg(qint64(::getpid()))});
    EXPECT_EQ(prompts.seen()[0].title, "Plant Folder In Use");
    EXPECT_EQ(readBytes("stfcf.dat"), control);
    // No control grid exists, so the refusal came before the control file was loaded.
    EXPECT_FALSE(tm.ControlGrid);

    // The first copy crashed: its lock file names a process that is gone, and nobody holds it.
    first.Release();
    QFile lock(QStringLiteral("davuvava.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write("another-computer\n999999\n");
    lock.close();
    TicketingMain::reset();
    prompts.clear();
    showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    EXPECT_EQ(tm.Main(QString()), 0);
    EXPECT_TRUE(showing);
    EXPECT_TRUE(prompts.seen().isEmpty());
    // Taking the lock replaces the old contents: the computer name on the first line and the
    // process number on the second.
    EXPECT_EQ(readBytes("davuvava.lock"),
              QSysInfo::machineHostName().toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n');
}

// A plant folder or data file that cannot be written is said at start, naming it.
TEST_F(StartUp, AnUnwritableDataFileIsReportedAtStartNamingIt)
{
    writeFile(DemoPlant::programOptionsFile(), {DemoPlant::demoProgramOptions()});
    writeFile(DemoPlant::controlFile(), {companyRecord(1, 1, "NORTH PIT")});
    // Absolute, because the expected message gives the full path and not just the file name.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("pcfscren.dat"));
    // The superuser writes whatever the permissions say: the file is made immutable instead.
    const bool root = ::geteuid() == 0;
    // Either way of protecting the file can fail, for example where chattr is not installed or the
    // file system has no such attribute. The test is then skipped, since the file would still be
    // writable.
    if (root ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0
             : !QFile::setPermissions(path, QFileDevice::ReadOwner))
        GTEST_SKIP() << "the file system cannot make a file unwritable here";
    ScriptedPrompts prompts;
    prompts.ok();
    bool showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    // The result is kept and checked later, so that the immutable flag is taken off before any
    // check can end the test. A file with that flag could not be deleted with its folder.
    const int started = tm.Main(QString());
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    EXPECT_NE(started, 0);
    EXPECT_FALSE(showing);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Plant Folder Not Writable");
    EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("DAVUVAVA cannot write:\n%1\nWhat is entered could not be kept, so "
                                                     "the program does not start. Make them writable and start again.")
                                          .arg(path));
}

// A journal that does not belong to its data file as it stands (the folder restored from a
// backup after a crash) is never applied: the start names it and goes on with the file as found.
TEST_F(StartUp, AJournalThatDoesNotFitItsDataFileIsSetAsideAndNamed)
{
    writeFile(DemoPlant::programOptionsFile(), {DemoPlant::demoProgramOptions()});
    writeFile(DemoPlant::controlFile(), {companyRecord(1, 1, "NORTH PIT")});
    // Holds one record with its CR LF. It serves as the content of the save and, doubled, as the
    // restored file.
    const QByteArray control = readBytes("stfcf.dat");
    const int recordLength = DemoPlant::controlFile().recordLength();
    {
        // A save of the control record that ended with the program, before its log.
        RecordStore store(QStringLiteral("stfcf.dat"), 0, recordLength);
        QList<qint64> numbers;
        // Begin writes the journal, and the store then goes out of scope with the save unfinished,
        // which leaves stfcf.jnl in the folder. The record is passed without its CR LF, hence
        // mid(2). An empty result means success.
        ASSERT_EQ(store.Begin({{1, control.mid(2)}}, {QStringLiteral("stfcf.log"), "~2                  \r\n", "C|1|...\r\n"},
                              &numbers),
                  "");
    }
    // The folder restored from a backup of two records.
    QFile restored(QStringLiteral("stfcf.dat"));
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two records, 4092 bytes in place of 2046, so the file is no longer the one the journal was
    // written for.
    restored.write(control + control);
    restored.close();

    ScriptedPrompts prompts;
    prompts.ok();
    bool showing = false;
    tm.ShowTicketingWindow = [&] { showing = true; };
    // Start-up goes on in spite of the message: a journal that does not fit is reported but does
    // not stop the program.
    EXPECT_EQ(tm.Main(QString()), 0);
    EXPECT_TRUE(showing);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Saves Settled at Start");
    EXPECT_EQ(prompts.seen()[0].text,
              "The journal stfcf.jnl does not belong to stfcf.dat as it stands (the file was changed, restored or "
              "copied since the journal was written). It was not applied and is kept as stfcf.jnl.unmatched. stfcf.dat "
              "may hold part of a save that its edit log does not show: compare its records with the edit log and a "
              "backup before it is edited.");
    EXPECT_EQ(readBytes("stfcf.dat"), control + control);
    // The journal was renamed and not deleted: the old name is gone, so the next start does not
    // meet it again, and the contents stay under the new name.
    EXPECT_FALSE(QFile::exists(QStringLiteral("stfcf.jnl")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("stfcf.jnl.unmatched")));
}

// A damaged control file must not start the program with ticket number 1 and empty lists.
TEST_F(StartUp, ControlRecordThatDoesNotReadStopsStartUp)
{
    const QString title = QStringLiteral("Control Record Missing");
    // The patched cases put bytes into single fields of a good record, and the message must quote
    // the field's name and its stored text. Company 0 is a readable number and so has a message of
    // its own.
    const struct {
        const char *name;
        QList<std::pair<int, QByteArray>> patches; // record 1: column, stored bytes
        bool randomFile;                           // the whole file replaced by random bytes
        bool askCompany2;                          // company 2 chosen at the company question
        const char *message;                       // the start of the one message
    } cases[] = {
        {"random bytes", {}, true, false, nullptr},
        {"company 0", {{1, "000"}}, false, false, "The first control record of \"stfcf.dat\" holds no company number"},
        {"company that is no number", {{1, "A1"}}, false, false,
         "Control record 1 of \"stfcf.dat\" cannot be read: its field \"COMPANY\" holds \"A1\""},
        {"plant that is no number", {{2, "#1"}}, false, false,
         "Control record 1 of \"stfcf.dat\" cannot be read: its field \"PLANT\" holds \"#1\""},
        {"last ticket number that is no number", {{7, "00012X4"}}, false, false,
         "Control record 1 of \"stfcf.dat\" cannot be read: its field \"LAST TICKET NO\" holds \"00012X4\""},
        {"record of the company asked for", {}, false, true,
         "Control record 2 of \"stfcf.dat\" cannot be read: its field \"CF FIELD 9\" holds \"1.5.0\""},
    };
    writeFile(DemoPlant::programOptionsFile(), {DemoPlant::demoProgramOptions()});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TicketingMain::reset();
        // With the flag in column 10 set, record 1 is good and only brings the question; the
        // damage is then in record 2, which the answer selects.
        writeFile(DemoPlant::controlFile(),
                  {companyRecord(1, 1, "NORTH PIT", {{10, c.askCompany2 ? "Y" : "N"}}), companyRecord(2, 7, "SOUTH PIT")});
        for (const auto &[column, bytes] : c.patches)
            patchField(DemoPlant::controlFile(), 1, column, bytes);
        if (c.askCompany2)
            patchField(DemoPlant::controlFile(), 2, 8, "1.5.0");
        if (c.randomFile) {
            // A fixed seed gives the same bytes on every run, so a failure can be repeated.
            QRandomGenerator random(13);
            // Three whole records long, 3 x 2046 = 6138 bytes, so the size alone does not give the
            // damage away.
            QByteArray bytes(3 * DemoPlant::controlFile().recordLength(), '\0');
            for (char &b : bytes)
                b = static_cast<char>(random.bounded(256));
            QFile file(QStringLiteral("stfcf.dat"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        ScriptedPrompts prompts;
        // The typed answer is queued first, for the company question; acceptAllMessages then
        // covers the message after it.
        if (c.askCompany2)
            prompts.type("2");
        prompts.acceptAllMessages();
        bool showing = false;
        tm.ShowTicketingWindow = [&] { showing = true; };
        EXPECT_NE(tm.Main(QString()), 0);
        EXPECT_FALSE(showing);
        // Exactly one message, plus the question where company 2 is asked for. Fatal because the
        // last prompt is read below.
        ASSERT_EQ(prompts.seen().size(), c.askCompany2 ? 2 : 1) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(prompts.seen().last().title, title);
        // Random bytes have no fixed opening text, since the first field that fails depends on
        // them, so for that case the title and the closing sentence are checked.
        if (c.message)
            EXPECT_TRUE(prompts.seen().last().text.startsWith(QLatin1String(c.message)))
                << prompts.seen().last().text.toStdString();
        EXPECT_TRUE(prompts.seen().last().text.endsWith(QLatin1String("DAVUVAVA cannot start without one.")));
        // Nothing of the damaged record is taken.
        EXPECT_EQ(tm.Control.CompanyName, "");
        EXPECT_EQ(tm.Control.LastTicketNo, 0);
    }
}
