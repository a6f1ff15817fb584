// The ticketing window's commands over whole master files: the master-file buttons, the ticket
// change and reprint, today's orders and the price preview.
#include "ticketing/frmTicketing.h"

#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QComboBox>
#include <QLabel>

namespace {
// The first n characters of a list's text, compared without regard to case.
bool startsAs(const QComboBox *list, int n, const QString &text)
{
    return list->currentText().left(n).compare(text, Qt::CaseInsensitive) == 0;
}

// The record a list names (a code typed whole, an entry by its first n characters); empty when
// it names none.
QString chosen(const QComboBox *list, int n) { return ChoiceLists::CodeOf(list, n); }

// The ticket number sought was not in the sales file: nothing is changed or printed.
void ticketNotFound(const QString &ticket)
{
    Prompts::message(QStringLiteral("Ticket ") + ticket.trimmed() + QStringLiteral(" is not in the sales file."),
                     QStringLiteral("Ticket Not Found"), PromptButtons::Ok, PromptIcon::Exclamation);
}

// A record is changed on its screen; without the screen's file nothing could be shown, so the
// weigh master is told which file is missing instead of being met with nothing.
void screenFileMissing(const QString &record, const QString &screenWords, const QString &imgFile, const QString &title)
{
    Prompts::message(record + QStringLiteral(" cannot be changed: the ") + screenWords + QLatin1Char(' ') + imgFile +
                         QStringLiteral(" is missing from the plant's folder."),
                     title, PromptButtons::Ok, PromptIcon::Exclamation);
}
} // namespace

int frmTicketing::AddMasterRecord(TickGridForm *grid, const MasterFile &file, QString &imgFileVariable,
                                  const QString &code, const QString &subCode)
{
    TicketingMain &tm = TicketingMain::instance();
    GridShared &shared = GridShared::instance();
    tm.CurDatFile = QString::fromLatin1(file.datFile);
    imgFileVariable = tm.CompanionFileName(QStringLiteral("img"), QStringLiteral("i"));
    shared.GridLoadMode = 0;
    shared.EditCancelled = false;
    if (!grid || grid->Cols() == 0)
        return 0;
    grid->SetupChangeScreen(imgFileVariable, QString::fromLatin1(file.layoutFile));
    StartMasterEdits(*grid, tm.CurDatFile);
    const int added = grid->Rows();
    shared.HandOverNewRecord(tm.CurDatFile, code, subCode);
    grid->CopyRow(false, grid->Row());
    // Cancelling the screen removes the new row.
    if (shared.EditCancelled || grid->Rows() <= added)
        return 0;
    return added;
}

void frmTicketing::DoMasterFile(QPointer<TickGridForm> &grid, const MasterFile &file, QString &imgFileVariable,
                                const QString &chosenRecord, int row)
{
    const bool recordChosen = !chosenRecord.isEmpty();
    TicketingMain &tm = TicketingMain::instance();
    GridShared &shared = GridShared::instance();
    tm.CurDatFile = QString::fromLatin1(file.datFile);
    imgFileVariable = tm.CompanionFileName(QStringLiteral("img"), QStringLiteral("i"));
    shared.GridLoadMode = 0;
    if (grid)
        grid->SetupChangeScreen(imgFileVariable, QString::fromLatin1(file.layoutFile));
    if (recordChosen && grid && !FileTools::FileExists(grid->imgFile)) {
        screenFileMissing(chosenRecord, QStringLiteral("screen file"), grid->imgFile,
                          QStringLiteral("Screen Missing"));
    } else if (recordChosen && grid) {
        // Only the change made on the screen is saved and logged here.
        StartMasterEdits(*grid, tm.CurDatFile);
        grid->SetRow(row);
        shared.OpenedFromTicket = true;
        grid->ChangeRow(false, QString());
        if (!grid || grid->Cols() == 0) {
            shared.GridLoadMode = 1;
            return;
        }
        LogMasterEdits(*grid, tm.CurDatFile);
    } else {
        GridScans::shared().FoundFlag = false;
        shared.OpenedFromTicket = false;
        // Shown modally for browsing and editing; the table goes on serving once it is closed,
        // with its pending edits, which its close logs.
        if (grid)
            grid->LoadProgGrid(tm.CurDatFile, QString::fromLatin1(file.layoutFile), file.recordLength);
        else
            LoadMasterGrid(grid, file);
    }
    shared.GridLoadMode = 1;
}

bool frmTicketing::OpenListedRecord(QPointer<TickGridForm> &grid, const MasterFile &file, QString &imgFileVariable,
                                    const QString &code, const QString &what, const CodeFinder &find)
{
    // A scan of its own: the ticket's found flags stay.
    GridScans scans;
    int row = 0;
    if (code.isEmpty() || find(scans, code, row)) {
        DoMasterFile(grid, file, imgFileVariable, code, row);
        return false;
    }
    return Prompts::yesNo(QStringLiteral("%1 %2 is not on file. Do you want to add it?").arg(what, code),
                          QStringLiteral("%1 Not on File").arg(what));
}

// The buttons work on the code their list shows: its record is changed, or, when it is not on
// file, it is added as the list adds it (and becomes the ticket's choice) once the weigh master
// says so.
void frmTicketing::CmdDoCustomers_Click()
{
    const bool record = ComboCustomers->currentText().compare(
                            QLatin1String("Please enter a Customer or Select from List"), Qt::CaseInsensitive) != 0;
    const QString code = record ? chosen(ComboCustomers, 10) : QString();
    if (RefusedListCode(ComboCustomers, QStringLiteral("Customer"), CustGrid, 3, CustFinder()))
        return;
    if (OpenListedRecord(CustGrid, CustFile, CustImgFile, code, QStringLiteral("Customer"), CustFinder()))
        SetupCustomer();
}

void frmTicketing::CmdDoJobs_Click()
{
    const QString code = chosen(ComboJobs, 12);
    if (RefusedListCode(ComboJobs, QStringLiteral("Job"), JobGrid, 4, JobFinder()))
        return;
    if (OpenListedRecord(JobGrid, JobFile, JobImgFile, code, QStringLiteral("Job"), JobFinder()))
        ComboJobs_Click();
}

void frmTicketing::CmdDoTrucks_Click()
{
    const bool record = !startsAs(ComboTrucks, 10, QStringLiteral("Enter a Tr"));
    const QString code = record ? chosen(ComboTrucks, 10) : QString();
    if (RefusedListCode(ComboTrucks, QStringLiteral("Truck"), TruckGrid, 3, TruckFinder()))
        return;
    if (OpenListedRecord(TruckGrid, TruckFile, TruckImgFile, code, QStringLiteral("Truck"), TruckFinder()))
        ComboTrucks_Click();
    TruckChangedOnItsScreen();
}

// No key of the window names a current job/product price record: the file is always browsed.
void frmTicketing::CmdDoPricing_Click() { DoMasterFile(JPDGrid, JPDFile, JPDImgFile, QString(), JPDRow); }

void frmTicketing::CmdChangeTicket_Click()
{
    TicketingMain &tm = TicketingMain::instance();
    GridShared &shared = GridShared::instance();
    TicketInProgress &state = TicketInProgress::shared();
    tm.CurDatFile = QString::fromLatin1(SalesFile.datFile);
    SalesImgFile = tm.CompanionFileName(QStringLiteral("img"), QStringLiteral("i"));
    shared.GridLoadMode = 0;
    // The window's one sales table, with the tickets saved in this run: a change joins its edit
    // list and is logged with the others when the table closes. When it is first read it is
    // shown, with its screen set up first so that a change or an addition there shows the sales
    // screen; closing it releases the screen, which is set up again for the ticket's change.
    const bool firstRead = !SalesGrid || SalesGrid->Cols() == 0;
    GetSalesTable();
    if (firstRead && SalesGrid) {
        SalesGrid->SetupChangeScreen(SalesImgFile, QString::fromLatin1(SalesFile.layoutFile));
        SalesGrid->LoadProgGrid(tm.CurDatFile, QString::fromLatin1(SalesFile.layoutFile), SalesFile.recordLength);
    }
    if (SalesGrid)
        SalesGrid->SetupChangeScreen(SalesImgFile, QString::fromLatin1(SalesFile.layoutFile));
    state.TicketToFind = AskTicketNumber(QStringLiteral("Enter Ticket Number to Change"),
                                         QStringLiteral(" Change Ticket Information"));
    if (!state.TicketToFind.isEmpty()) {
        if (!FindTicketInGrid()) {
            ticketNotFound(state.TicketToFind);
        } else if (!FileTools::FileExists(SalesGrid->imgFile)) {
            screenFileMissing(QStringLiteral("Ticket ") + state.TicketToFind.trimmed(), QStringLiteral("sales screen file"),
                              SalesGrid->imgFile, QStringLiteral("Sales Screen Missing"));
        } else {
            SalesGrid->SetRow(SalesRow);
            SalesGrid->ChangeRow(false, QString());
        }
    } else if (SalesGrid) {
        SalesGrid->LoadProgGrid(tm.CurDatFile, QString::fromLatin1(SalesFile.layoutFile), SalesFile.recordLength);
    }
    shared.GridLoadMode = 1;
}

QString frmTicketing::AskTicketNumber(const QString &prompt, const QString &title)
{
    // A ticket number is whole, as many digits as the sales file's ticket column (column 4) holds.
    const int digits = SalesGrid && SalesGrid->Cols() > 4 ? SalesGrid->ReadLength(4) : 0;
    return TypedValue::Ask(prompt, title, QString::number(TicketingMain::instance().Control.LastTicketNo),
                           QStringLiteral("Ticket number"), {TypedValue::Kind::Count, 0, digits})
        .value_or(QString())
        .trimmed();
}

void frmTicketing::CmdRePrint_Click()
{
    GridShared &shared = GridShared::instance();
    TicketInProgress &state = TicketInProgress::shared();
    state.ReprintFlag = true;
    // The sales file is read as a hidden table: the weigh master asked for a printed ticket, not
    // for the sales window (which would have to be closed before it prints).
    GetSalesTable();
    state.TicketToFind = AskTicketNumber(QStringLiteral("Enter Ticket to Reprint"), QStringLiteral("Reprint a Ticket"));
    if (state.TicketToFind.isEmpty()) {
        // cancelled
    } else if (FindTicketInGrid()) {
        ReviewWindow()->Reprint(*SalesGrid, SalesRow, SavedTicketSources(SalesRow));
    } else {
        ticketNotFound(state.TicketToFind);
    }
    shared.GridLoadMode = 1;
}

void frmTicketing::CmdViewOrders_Click()
{
    GridShared &shared = GridShared::instance();
    shared.GridLoadMode = 1;
    GetOrdersData();
    LoadOrdersCombo();
    shared.GridLoadMode = 0;
    // The weigh master sees where today's orders went, or that there are none.
    if (ComboJobs->count() == 0) {
        Prompts::message(QStringLiteral("There are no orders for today."), QStringLiteral("View Orders"),
                         PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    lblMessage->setText(QStringLiteral("Today's orders are in the job list (%1).").arg(ComboJobs->count()));
    ComboJobs->setFocus();
}
