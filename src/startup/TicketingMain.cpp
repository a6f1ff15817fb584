/*
 * Starts the program in a plant folder. Main checks and locks the folder, settles interrupted
 * saves, loads the program options and then the control record, asking for company, plant, com
 * port and weigh master where that record calls for it. The order matters: settling changes files
 * and needs the lock, and the grids must read settled files. What is loaded stays in the one
 * shared object, where ControlRow names the control record in use, also for writing the last
 * ticket number back. Missing options bring only a warning; a refused folder or control record
 * ends Main with 1.
 */
#include "startup/TicketingMain.h"

#include "grid/FileTools.h"
#include "grid/core/StoredNumber.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/Cp1252.h"
#include "platform/core/Prompts.h"
#include "platform/core/SharedState.h"
#include "platform/core/TypedValue.h"
#include "platform/core/VbNumbers.h"
#include "platform/core/WholeNumberPrompt.h"

#include "grid/core/RecordStore.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <optional>

namespace {
const QString companyTitle = QStringLiteral("Company Number Needed ");
const QString plantTitle = QStringLiteral("Plant Number Needed");
const QString comPortTitle = QStringLiteral("Specify a Com Port");
const QString controlMissingTitle = QStringLiteral("Control Record Missing");
const QString cannotStart = QStringLiteral("DAVUVAVA cannot start without one.");

// A number of the 16-bit range.
bool fitsInteger(std::optional<int64_t> number)
{
    // An empty optional does not fit, and neither does 40000, as the range ends at 32767.
    return number && *number >= std::numeric_limits<int16_t>::min() && *number <= std::numeric_limits<int16_t>::max();
}

// A value that does not convert to 16 bits becomes 0, which LoadControlRecord refuses as a company
// and AskPlantNumber treats as not yet given.
int16_t cellToInteger(const QString &cell) { return VbNumbers::toInt16(VbNumbers::val(cell)).value_or(0); }

// A new hidden grid captioned `prefix` followed by its own caption, loaded with the file.
std::unique_ptr<TickGridForm> loadGrid(const QString &prefix, const QString &datFile, const QString &layoutFile,
                                       int recordLength)
{
    auto grid = std::make_unique<TickGridForm>();
    grid->setWindowTitle(prefix + grid->windowTitle());
    grid->LoadProgGrid(datFile, layoutFile, recordLength);
    return grid;
}
} // namespace

TicketingMain::TicketingMain() = default;
TicketingMain::~TicketingMain() = default;

TicketingMain &TicketingMain::instance() { return SharedState::object(&TicketingMain::clear); }

void TicketingMain::reset() { instance().clear(); }

// The grids are dropped before the lock is released, so this object keeps no records of a folder
// that another copy may already be working in.
void TicketingMain::clear()
{
    ProgOptsGrid.reset();
    ProgOptsRow = 0;
    ControlGrid.reset();
    ControlRow = 0;
    CurDatFile.clear();
    FolderLock.Release();
    ShowTicketingWindow = nullptr;
    SiteValues::shared().reset();
}

QString TicketingMain::TestFolder() { return QDir::homePath() + QStringLiteral("/testvb"); }

int TicketingMain::Main(const QString &commandLine)
{
    GridShared &shared = GridShared::instance();
    // The word counts anywhere in the command line, but only in lower case. The current folder has
    // to change before OpenPlantFolder runs, because that takes the current folder as the plant
    // and the data files are named without a path.
    if (commandLine.contains(QLatin1String("test"), Qt::CaseSensitive)) {
        shared.ShowGridsOnLoad = true;
        const QString folder = TestFolder();
        if (!QDir(folder).exists() || !QDir::setCurrent(folder)) {
            shared.ShowGridsOnLoad = false;
            Prompts::message(QStringLiteral("The test folder %1 does not exist.\nDAVUVAVA cannot start in test mode.")
                                 .arg(QDir::toNativeSeparators(folder)),
                             QStringLiteral("Test Mode"), PromptButtons::Ok, PromptIcon::Critical);
            return 1;
        }
    }
    if (!OpenPlantFolder()) {
        shared.GridLoadMode = 1;
        shared.ShowGridsOnLoad = false;
        return 1;
    }
    shared.GridLoadMode = -1;
    LoadProgramOptions();
    // The result is kept rather than returned at once, so that the load mode and the show flag are
    // put back whether or not the control record could be used.
    const bool started = LoadControlRecord();
    shared.GridLoadMode = 1;
    shared.ShowGridsOnLoad = false;
    if (!started)
        return 1;
    // The window callback is optional; without one, start-up still succeeds and returns 0.
    if (ShowTicketingWindow)
        ShowTicketingWindow();
    return 0;
}

// Returns true with the folder lock held. Each refusal shows its own message and returns without
// the lock.
bool TicketingMain::OpenPlantFolder()
{
    const QString folder = QDir::currentPath();
    const QString where = QDir::toNativeSeparators(folder);
    // The files without which no plant can start: named together, in one message.
    const QList<std::pair<QString, QString>> plantFiles = {
        {QStringLiteral("stfcf.dat"), QStringLiteral("the control record")},
        {QStringLiteral("stdcf.rlf"), QStringLiteral("its record layout")},
        {QStringLiteral("pcfscren.dat"), QStringLiteral("the program options")},
        {QStringLiteral("stdpostw.rlf"), QStringLiteral("their record layout")}};
    QStringList missing;
    for (const auto &[file, what] : plantFiles)
        if (!FileTools::FileExists(file))
            missing << QStringLiteral("\"%1\" (%2)").arg(file, what);
    // Only the control record and its layout decide here. If just the options files are missing,
    // the check goes on; their names appear only when one of the first two is missing as well.
    if (!FileTools::FileExists(plantFiles[0].first) || !FileTools::FileExists(plantFiles[1].first)) {
        Prompts::message(QStringLiteral("The folder %1 holds no plant. Missing:\n").arg(where) +
                             missing.join(QLatin1Char('\n')) + QStringLiteral("\nDAVUVAVA cannot start there."),
                         QStringLiteral("No Plant in This Folder"), PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }

    // What is entered is written into the folder's data files: a folder or file that cannot be
    // written is said now, before a ticket is weighed, not when the day's edits are saved.
    QStringList unwritable;
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        unwritable << where + QStringLiteral(" (the plant folder)");
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        if (file.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) != 0)
            continue;
        // Opened without O_CREAT or O_TRUNC, so this tries write access and leaves the content as
        // it is.
        const int fd = ::open(QFile::encodeName(file.absoluteFilePath()).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            unwritable << QDir::toNativeSeparators(file.absoluteFilePath());
        else
            ::close(fd);
    }
    if (!unwritable.isEmpty()) {
        Prompts::message(QStringLiteral("DAVUVAVA cannot write:\n") + unwritable.join(QLatin1Char('\n')) +
                             QStringLiteral("\nWhat is entered could not be kept, so the program does not start. "
                                            "Make them writable and start again."),
                         QStringLiteral("Plant Folder Not Writable"), PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }

    // The lock has to be held before RecoverFolder runs: without it, a save that another copy is
    // still making could be taken for one cut short.
    if (!FolderLock.Acquire(folder)) {
        const QString text =
            FolderLock.Error.isEmpty()
                ? QStringLiteral("The plant folder %1 is in use by DAVUVAVA on computer %2 (process %3).\n"
                                 "Only one copy of the program can work in a plant folder; this copy ends.")
                      .arg(where, FolderLock.HolderHost, QString::number(FolderLock.HolderPid))
                : QStringLiteral("The plant folder %1 cannot be locked for this copy of DAVUVAVA:\n%2")
                      .arg(where, FolderLock.Error);
        Prompts::message(text, QStringLiteral("Plant Folder In Use"), PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }

    // A save that a crash cut short is finished or undone, so that each data file agrees with
    // its edit log before it is read.
    const RecordStore::Settled settled = RecordStore::RecoverFolder(folder);
    // Any problem ends the start. The lock is released first, so the folder is not held while the
    // message is up.
    if (!settled.problems.isEmpty()) {
        FolderLock.Release();
        Prompts::message(QStringLiteral("A save that ended with the program could not be settled:\n") +
                             settled.problems.join(QLatin1Char('\n')) + QStringLiteral("\nDAVUVAVA cannot start."),
                         QStringLiteral("Data File Not Settled"), PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }
    // Reports only inform; the start goes on after them.
    if (!settled.reports.isEmpty())
        Prompts::message(settled.reports.join(QLatin1Char('\n')), QStringLiteral("Saves Settled at Start"),
                         PromptButtons::Ok, PromptIcon::Exclamation);
    return true;
}

// Writes a higher ticket number back to the control record in use. The number only rises: with
// 1005 kept, 1004 and 1005 are ignored, and so is a number above 2147483647. Nothing happens
// either while no control record is chosen, which ControlRow 0 stands for.
void TicketingMain::KeepLastTicketNumber(qint64 ticket)
{
    if (ticket <= Control.LastTicketNo || ticket > std::numeric_limits<int32_t>::max() || !ControlGrid ||
        ControlRow < 1 || ControlRow >= ControlGrid->Rows())
        return;
    // Set before the comparison, because changedCells takes the new value from Control. Only the
    // LastTicketNo column is named, so other control values that differ in memory are not written
    // along with it.
    Control.LastTicketNo = int32_t(ticket);
    const auto cells = RowColumns::changedCells(*ControlGrid, ControlRow, ControlValues::Columns(), Control,
                                                {&ControlValues::LastTicketNo});
    // If the grid already shows this number, no edit is made and nothing is saved.
    if (cells.isEmpty())
        return;
    ControlGrid->ChangeRowCells(ControlRow, cells);
    ControlGrid->SaveAndLogEdits();
}

void TicketingMain::LoadProgramOptions()
{
    ProgOptsGrid = loadGrid(QStringLiteral("Program Opts Data Grid: "), QStringLiteral("pcfscren.dat"),
                            QStringLiteral("stdpostw.rlf"), 2396);
    const TickGridForm &grid = *ProgOptsGrid;
    FoundFlag = false;
    for (int r = 0; r < grid.Rows(); ++r) {
        // The last matching record wins, so the scan does not stop.
        if (grid.TextMatrix(r, 1) == QLatin1String("1") && grid.TextMatrix(r, 0) == QLatin1String("DAVUVAVA.EXE")) {
            ProgOptsRow = r;
            FoundFlag = true;
        }
    }
    if (FoundFlag)
        RowColumns::copyRow(grid, ProgOptsRow, ProgramOptions::Columns(), Options);
    else
        ProgramOptionsMissing();
    // Set after both branches, so the column is also chosen when no options were found. Only "N"
    // gives 6; other modes, an empty one included, give 59.
    TruckComboColumn = Options.TruckComboMode == QLatin1String("N") ? 6 : 59;
}

void TicketingMain::ProgramOptionsMissing()
{
    Prompts::message(QStringLiteral("No program options were found for \"DAVUVAVA.EXE\" (variant \"1\") in "
                                    "\"pcfscren.dat\".\nThe program goes on with every option switched off."),
                     QStringLiteral("Program Options Missing"), PromptButtons::Ok, PromptIcon::Exclamation);
}

// Chooses the control record and fills the values that depend on it. Record 1 decides whether the
// company is asked for; the chosen record then supplies the plant and decides whether that is
// asked for.
bool TicketingMain::LoadControlRecord()
{
    FoundFlag = false;
    ControlRow = 0;
    ControlGrid = loadGrid(QStringLiteral("Control Data Grid: "), QStringLiteral("stfcf.dat"), QStringLiteral("stdcf.rlf"),
                           2046);
    const TickGridForm &grid = *ControlGrid;
    // Row 0 is not a record, so one control record takes at least two rows.
    if (grid.Rows() < 2 || grid.Cols() == 0) {
        Prompts::message(QStringLiteral("No control record could be read from \"stfcf.dat\".\n") + cannotStart,
                         controlMissingTitle, PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }
    // Checked before cells are converted, since cellToInteger turns what it cannot convert into 0
    // without a message.
    if (!ControlNumbersRead(1))
        return false;
    ControlRow = 1;
    CompanyNumber = cellToInteger(grid.TextMatrix(1, 1));
    if (CompanyNumber < 1) {
        // Company n is record n: no company number, no record to work with.
        Prompts::message(QStringLiteral("The first control record of \"stfcf.dat\" holds no company number "
                                        "(\"%1\").\n")
                                 .arg(grid.TextMatrix(1, 1)) +
                             cannotStart,
                         controlMissingTitle, PromptButtons::Ok, PromptIcon::Critical);
        // Back to 0, so that KeepLastTicketNumber does not write to the refused record.
        ControlRow = 0;
        CompanyNumber = 0;
        return false;
    }
    Control.AskCompany = grid.TextMatrix(1, 10);
    CompanyText = QString::number(CompanyNumber);
    // The order within the condition matters: AskCompanyNumber sets ControlRow, and the check
    // after it reads that row. With the answer 3, record 3 is checked and the plant then comes
    // from record 3.
    if (Control.AskCompany == QLatin1String("Y") && (!AskCompanyNumber() || !ControlNumbersRead(ControlRow)))
        return false;
    PlantNumber = cellToInteger(grid.TextMatrix(ControlRow, 2));
    PlantText = QString::number(PlantNumber);
    Control.AskPlant = grid.TextMatrix(ControlRow, 11);
    // The flag alone does not bring up the prompt: with plant 2 in the record, AskPlantNumber
    // returns at once, and with plant 0 it asks.
    if ((Control.AskPlant == QLatin1String("Y") || Control.AskPlant == QLatin1String("?")) && !AskPlantNumber())
        return false;
    LoadControlFields();
    return true;
}

// Tests the stored characters of the record, not the grid's cells, so a field that is not a number
// is reported with its content. It stops at the first bad field, and the message is shown here, so
// callers just give up on false.
bool TicketingMain::ControlNumbersRead(int row) const
{
    const TickGridForm &grid = *ControlGrid;
    QByteArray bytes;
    grid.GetDatRecord(grid.FileRow(row), bytes);
    const QString record = Cp1252::decode(bytes);
    auto reads = [&](int column) {
        // A column that the layout does not have cannot hold a bad number and passes.
        if (column >= grid.Cols())
            return true;
        // ReadStart counts from 1: start 5 and length 4 take positions 4 to 7. The lower limit of
        // 0 is needed because mid reads a negative length as "up to the end". Cp1252 has one byte
        // per character, so byte positions hold in the decoded text.
        const QStringView stored = QStringView(record).mid(grid.ReadStart(column) - 1, std::max(0, grid.ReadLength(column)));
        if (StoredNumber::Reads(stored))
            return true;
        Prompts::message(QStringLiteral("Control record %1 of \"stfcf.dat\" cannot be read: its field \"%2\" holds "
                                        "\"%3\", which is not a number.\n")
                                 .arg(row)
                                 .arg(grid.ColName(column).trimmed(), stored.trimmed().toString()) +
                             cannotStart,
                         controlMissingTitle, PromptButtons::Ok, PromptIcon::Critical);
        return false;
    };
    // Company and plant are checked by themselves because LoadControlRecord reads columns 1 and 2
    // directly. The loop then covers the columns whose target is not text; text fields may hold
    // anything.
    if (!reads(1) || !reads(2))
        return false;
    for (const RowColumn<ControlValues> &c : ControlValues::Columns())
        if (!std::holds_alternative<QString ControlValues::*>(c.field) && !reads(c.column))
            return false;
    return true;
}

// The company prompt: asked again until the answer names a record of the control file; Cancel
// ends start-up. The company of the master-file scans stays the one of the first record.
bool TicketingMain::AskCompanyNumber()
{
    // Row 0 is left out, so four rows mean companies 1 to 3.
    const int companies = ControlGrid->Rows() - 1;
    const QString range = QStringLiteral("Enter a company number from 1 to %1.").arg(companies);
    const auto answer = WholeNumberPrompt::ask(
        QStringLiteral("Enter Company # now: "), companyTitle, CompanyText,
        [&](const QString &text, std::optional<int64_t> company) {
            // This test comes first, as it also catches an answer without a number, which the next
            // test could not dereference. With three companies, 40000 is refused here and 7 by the
            // next test.
            if (!fitsInteger(company))
                return QStringLiteral("\"%1\" is not a company number.\n").arg(text) + range;
            if (*company < 1 || *company > companies)
                return QStringLiteral("Company %1 has no control record.\n").arg(*company) + range;
            return QString();
        });
    if (!answer) {
        Prompts::message(QStringLiteral("No company number was entered.\nDAVUVAVA cannot start without a company."),
                         companyTitle, PromptButtons::Ok, PromptIcon::Critical);
        return false;
    }
    CompanyText = answer->text;
    ControlRow = int(answer->number);
    return true;
}

// The plant prompt: asked while the plant reads as 0; an answer that is no number is refused
// and asked again, Cancel ends start-up. The plant of the master-file scans is not changed.
bool TicketingMain::AskPlantNumber()
{
    // An answer of 0 passes the range test but still reads as 0, so the loop asks again.
    while (VbNumbers::val(PlantText) == 0) {
        const auto answer = WholeNumberPrompt::ask(
            QStringLiteral("Enter Plant # now: "), plantTitle, PlantText,
            [](const QString &text, std::optional<int64_t> plant) {
                return fitsInteger(plant) ? QString()
                                          : QStringLiteral("\"%1\" is not a plant number.\nEnter the plant number, for example 1.")
                                                .arg(text);
            });
        if (!answer) {
            Prompts::message(QStringLiteral("No plant number was entered.\nDAVUVAVA cannot start without a plant."),
                             plantTitle, PromptButtons::Ok, PromptIcon::Critical);
            return false;
        }
        PlantText = answer->text;
    }
    return true;
}

// Needs ControlRow to be final, so it runs after the company and plant prompts. The copy comes
// first because it brings in the settings that decide on the two prompts below.
void TicketingMain::LoadControlFields()
{
    RowColumns::copyRow(*ControlGrid, ControlRow, ControlValues::Columns(), Control);
    if (Control.ComPortSetting == QLatin1String("?"))
        AskComPort();
    if (Control.AskWeighMaster == QLatin1String("Y") || Control.AskWeighMaster == QLatin1String("?")) {
        // As long as the control record's default weigh master (column 13) may be: the form in
        // which a weigh master is kept.
        const int width = ControlGrid && ControlGrid->Cols() > 13 ? ControlGrid->ReadLength(13) : 0;
        // Cancel leaves the weigh master empty; the default from the control record is not used in
        // its place.
        WeighMaster = TypedValue::Ask(QStringLiteral("Enter Weigh Master Name and/or License No. "),
                                      QStringLiteral(" Weigh Master Needed"), QString(),
                                      QStringLiteral("Weigh master"), {TypedValue::Kind::Text, 0, width})
                          .value_or(QString());
    } else {
        WeighMaster = Control.DefaultWeighMaster;
    }
}

// The com-port prompt: an empty answer (Cancel) is taken as it is; an answer that is not one of
// the ports 1 to 6 is refused and asked again.
void TicketingMain::AskComPort()
{
    const auto answer = WholeNumberPrompt::ask(
        QStringLiteral("Enter Com Port to Read"), comPortTitle, QStringLiteral("1"),
        [](const QString &text, std::optional<int64_t> port) {
            // The number is tested for presence before its range, so an answer that is not a
            // number is refused with the same message as port 7.
            return port && *port >= 1 && *port <= 6
                       ? QString()
                       : QStringLiteral("\"%1\" is not a com port.\nEnter a port number from 1 to 6.").arg(text);
        });
    CompPortToRead = answer ? answer->text : QString();
}

// Works from CurDatFile as it stands at the time of the call, so the current data file has to be
// set first; clear empties it.
QString TicketingMain::CompanionFileName(const QString &ext, const QString &prefix) const
{
    return FileTools::CompanionName(CurDatFile, ext, prefix);
}
