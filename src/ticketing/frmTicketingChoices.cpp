// The customer, job and product of the ticket: the choices in their lists, the adding of a new
// customer or job, and the job rules applied when a job is chosen or a truck brings its customer
// and job.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "startup/TicketingMain.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/TicketFill.h"
#include "ticketing/core/TicketInProgress.h"

#include <QComboBox>
#include <QRadioButton>

// ---- Customer ----

void frmTicketing::ComboCustomers_Click()
{
    if (Paging || m_readingScale)
        return;
    SetupCustomer();
}

void frmTicketing::SetupCustomer()
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    if (RefusedListCode(ComboCustomers, QStringLiteral("Customer"), CustGrid, 3, CustFinder()))
        return;
    state.TypedCust = ChoiceLists::CodeOf(ComboCustomers, 10);
    scans.FoundFlag = false;
    if (MasterRows::sameText(state.TypedCust, QStringLiteral("Please ent")))
        return;
    scans.FindCustInGrid(CustGrid, Site(), state.TypedCust, CustRow);
    // A customer added here is the ticket's customer at once, and listed with the others.
    if (!scans.FoundFlag && !state.TypedCust.isEmpty() && CustAdd(state.TypedCust)) {
        state.TypedCust = MasterRows::cell(*CustGrid, CustRow, 3).trimmed();
        LoadCustCombo();
        scans.FindCustInGrid(CustGrid, Site(), state.TypedCust, CustRow);
    }
    if (!scans.FoundFlag) {
        if (state.TypedCust.isEmpty())
            Prompts::message(QStringLiteral("Please Enter a Customer or Select Customer from List"),
                             QStringLiteral("Customer is Required to Continue!"));
        // No customer taken (none typed, or its adding cancelled): the list shows again what it
        // showed.
        ChoiceLists::Untype(ComboCustomers);
    } else if (MasterRows::sameText(state.TypedCust, state.CurCust)) {
        ChoiceLists::Keep(ComboCustomers); // the ticket's customer named again
    } else {
        state.CurCust = state.TypedCust;
        LoadCustValues(*CustGrid, CustRow, state.Cust);
        ChoiceLists::SetText(ComboCustomers, ChoiceLists::CustEntry(*CustGrid, CustRow));
        state.Ticket.TicketCustName = state.Cust.CustName;
        LoadJobsCombo();
        state.CurJob.clear();
        const bool noJobRows = !JobGrid || JobGrid->Rows() <= 1;
        ChoiceLists::SetText(ComboJobs, noJobRows || ComboJobs->count() == 0 ? QString() : ComboJobs->itemText(0));
        // The job filled in is the ticket's job, with its products listed, until another is chosen.
        if (!ComboJobs->currentText().trimmed().isEmpty())
            TakeListedJob(false);
        ComboJobs->setFocus();
    }
    scans.CustFound = scans.FoundFlag;
}

bool frmTicketing::CustAdd(const QString &code)
{
    Prompts::message(code, QStringLiteral("Trying  Add a Customer"));
    const int added = AddMasterRecord(CustGrid, CustFile, CustImgFile, code);
    if (added)
        CustRow = added;
    return added != 0;
}

// ---- Job ----

void frmTicketing::ComboJobs_Click()
{
    if (m_readingScale)
        return;
    GridScans &scans = GridScans::shared();
    if (Paging) {
        scans.JobFound = scans.FoundFlag;
        ComboProducts->setFocus();
        return;
    }
    if (RefusedListCode(ComboJobs, QStringLiteral("Job"), JobGrid, 4, JobFinder()))
        return;
    // After a cancelled adding the job list keeps the focus, so that the job can be corrected.
    if (TakeListedJob(true))
        ComboProducts->setFocus();
    else
        ComboJobs->setFocus();
}

bool frmTicketing::TakeListedJob(bool chosen)
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    state.TypedJob = ChoiceLists::CodeOf(ComboJobs, 12);
    scans.FoundFlag = false;
    scans.FindChosenJob(JobGrid, Site(), state.TypedJob, state.CurCust, JobRow);
    // A job the list merely shows is neither added nor asked for.
    if (!scans.FoundFlag && chosen && !state.TypedJob.isEmpty()) {
        if (!JobAdd(state.TypedJob)) {
            // Not added: the ticket keeps the job it has, and the list shows it again.
            scans.FindChosenJob(JobGrid, Site(), state.CurJob, state.CurCust, JobRow);
            const bool kept = !state.CurJob.isEmpty() && scans.FoundFlag;
            ChoiceLists::SetText(ComboJobs, kept ? ChoiceLists::JobEntry(*JobGrid, JobRow) : QString());
            scans.JobFound = kept;
            return false;
        }
        // The job added is the ticket's job at once, listed with the customer's others.
        state.TypedJob = MasterRows::cell(*JobGrid, JobRow, 4).trimmed();
        LoadJobsCombo();
        scans.FindChosenJob(JobGrid, Site(), state.TypedJob, state.CurCust, JobRow);
    }
    if (!scans.FoundFlag) {
        if (chosen && state.TypedJob.isEmpty()) {
            Prompts::message(QStringLiteral("Please Enter a Job or Select Job from List"),
                             QStringLiteral("Job is Required to Continue!"));
            ChoiceLists::Untype(ComboJobs);
        }
    } else if (TicketFill::JobClosed(MasterRows::cell(*JobGrid, JobRow, 9), TicketingMain::instance().Options)) {
        // A closed job is refused on this route as on the truck's: nothing of it stays loaded, and
        // the list does not show it as the ticket's job.
        if (chosen)
            RefuseClosedJob();
        ChoiceLists::SetText(ComboJobs, QString());
        scans.FoundFlag = false;
    } else {
        const bool another = !MasterRows::sameText(state.CurJob, state.TypedJob);
        if (another) {
            LoadJobValues(*JobGrid, JobRow, state.Job);
            LoadProductsCombo();
        }
        // The job shows as its entry (code and description) however it was given.
        ChoiceLists::SetText(ComboJobs, ChoiceLists::JobEntry(*JobGrid, JobRow));
        state.CurJob = state.TypedJob;
        // A job chosen or typed brings its zone, lines and tax code as one a truck brings does;
        // the zone of the job it replaces goes.
        if (another) {
            state.Ticket.TicketZone.clear();
            FillFromJob();
        }
    }
    scans.JobFound = scans.FoundFlag;
    return true;
}

void frmTicketing::RefuseClosedJob()
{
    TicketFill::RefuseClosedJob(TicketInProgress::shared());
}

bool frmTicketing::JobAdd(const QString &code)
{
    Prompts::message(code, QStringLiteral("Trying  add a Job"));
    // The new job belongs to the customer on the ticket and carries the code typed.
    const int added = AddMasterRecord(JobGrid, JobFile, JobImgFile, TicketInProgress::shared().CurCust, code);
    if (added)
        JobRow = added;
    return added != 0;
}

// ---- Product ----

void frmTicketing::ComboProducts_click()
{
    if (m_readingScale)
        return;
    GridShared &shared = GridShared::instance();
    if (!Paging && RefusedListCode(ComboProducts, QStringLiteral("Product"), ProductGrid, 3, ProductFinder()))
        return;
    if (!Paging) {
        TicketInProgress &state = TicketInProgress::shared();
        GridScans &scans = GridScans::shared();
        const bool byJPD = TicketFill::ProductsByJobPrice(TicketingMain::instance().Options);
        state.TypedProduct = ChoiceLists::CodeOf(ComboProducts, 12);
        scans.FoundFlag = false;
        if (byJPD)
            scans.FindChosenJPD(JPDGrid, Site(), state.TypedProduct, state.CurCust, state.CurJob, JPDRow);
        scans.JPDFound = scans.FoundFlag;
        scans.FoundFlag = false;
        scans.FindChosenProduct(ProductGrid, Site(), state.TypedProduct, ProdRow);
        scans.ProductFound = scans.FoundFlag;
        if (scans.ProductFound) {
            LoadProductValues(*ProductGrid, ProdRow, state.Product);
            ChoiceLists::SetText(ComboProducts, (MasterRows::cell(*ProductGrid, ProdRow, 3) + QString(11, u' ')).left(14) +
                                       MasterRows::cell(*ProductGrid, ProdRow, 9) + QString(7, u' '));
            state.CurProduct = state.TypedProduct;
        }
        switch (TicketFill::ProductChoiceStep(byJPD, scans.JPDFound, scans.ProductFound)) {
        case TicketFill::ProductStep::RefillProducts:
            LoadProductsCombo();
            ChoiceLists::SetPrompt(ComboProducts, QStringLiteral("Select Product from List"));
            break;
        case TicketFill::ProductStep::TakeProduct:
            JPDRow = 1;
            break;
        case TicketFill::ProductStep::ChooseBelow:
            ChoiceLists::SetPrompt(ComboProducts, QStringLiteral("Select from Products below"));
            break;
        case TicketFill::ProductStep::TakeJobPrice:
            LoadJPDValues(*JPDGrid, JPDRow, state.JPD);
            break;
        case TicketFill::ProductStep::JobPriceNoProduct:
            LoadJPDValues(*JPDGrid, JPDRow, state.JPD);
            Prompts::message(QStringLiteral("Error in Product Setup Info! call QUV!!"),
                             QStringLiteral("Selected Product Does Not Exist!"));
            break;
        }
    }
    shared.GridLoadMode = 1;
    if (OptFOB->isChecked())
        OptFOB->setFocus();
    else
        OptDelivered->setFocus();
}

// ---- The tables the lists name their records in ----

frmTicketing::CodeFinder frmTicketing::CustFinder()
{
    return [this](GridScans &scans, const QString &code, int &row) { return scans.FindCustInGrid(CustGrid, Site(), code, row); };
}

frmTicketing::CodeFinder frmTicketing::JobFinder()
{
    return [this](GridScans &scans, const QString &code, int &row) {
        return scans.FindChosenJob(JobGrid, Site(), code, TicketInProgress::shared().CurCust, row);
    };
}

frmTicketing::CodeFinder frmTicketing::ProductFinder()
{
    return [this](GridScans &scans, const QString &code, int &row) {
        return scans.FindChosenProduct(ProductGrid, Site(), code, row);
    };
}

// ---- Job rules after a truck brought its customer and job ----

void frmTicketing::FillAllThings()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketFill::FillAllThings(TicketInProgress::shared(), tm.Options, tm.Control, ZoneChar1);
}

void frmTicketing::FillFromJob()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketFill::FillFromJob(TicketInProgress::shared(), tm.Options, tm.Control, ZoneChar1);
}

void frmTicketing::CheckZarpZone()
{
    TicketInProgress &state = TicketInProgress::shared();
    TicketFill::CheckZarpZone(state.Ticket, state.Truck, TicketingMain::instance().Control, ZoneChar1);
}

void frmTicketing::FillOSFields()
{
    TicketInProgress &state = TicketInProgress::shared();
    TicketFill::FillOSFields(state.Ticket, state.Job, state.Order, TicketingMain::instance().Options);
}
