// The customer, job and product of the ticket: the choices in their lists, the adding of a new
// customer or job, and the job rules applied when a truck brings its customer and job.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "startup/TicketingMain.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/JobTaxCode.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/TicketInProgress.h"

#include <QComboBox>
#include <QRadioButton>

namespace {
// The code at the start of a list's text: its first n characters without blanks around them.
QString codeOf(const QComboBox *list, int n) { return list->currentText().left(n).trimmed(); }

// A job that is closed (status "C") may not be chosen, unless the options say to ignore it.
bool jobClosed(const QString &status)
{
    return SettingIs(status, u"C") && !SettingIs(TicketingMain::instance().Options.IgnoreClosedJob, u"Y");
}
} // namespace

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
    GridShared &shared = GridShared::instance();
    state.TypedCust = codeOf(ComboCustomers, 10);
    scans.FoundFlag = false;
    if (MasterRows::sameText(state.TypedCust, QStringLiteral("Please ent")))
        return;
    scans.FindCustInGrid(CustGrid, Site(), state.TypedCust, CustRow);
    if (!scans.FoundFlag) {
        if (!state.TypedCust.isEmpty())
            CustAdd(state.TypedCust);
        else
            Prompts::message(QStringLiteral("Please Enter a Customer or Select Customer from List"),
                             QStringLiteral("Customer is Required to Continue!"));
    } else if (!MasterRows::sameText(state.TypedCust, state.CurCust)) {
        shared.GridLoadMode = 0;
        state.CurCust = state.TypedCust;
        LoadCustValues(*CustGrid, CustRow, state.Cust);
        ChoiceLists::SetText(ComboCustomers, ChoiceLists::CustEntry(*CustGrid, CustRow));
        state.Ticket.TicketCustName = state.Cust.CustName;
        shared.GridLoadMode = 1;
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

void frmTicketing::CustAdd(const QString &code)
{
    Prompts::message(code, QStringLiteral("Trying  Add a Customer"));
    GridShared::instance().NewRecordCode = code;
    AddMasterRecord(CustGrid, CustFile, CustImgFile, QStringLiteral("customer ") + code);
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
    TakeListedJob(true);
    ComboProducts->setFocus();
}

void frmTicketing::TakeListedJob(bool chosen)
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    state.TypedJob = codeOf(ComboJobs, 12);
    scans.FoundFlag = false;
    scans.FindChosenJob(JobGrid, Site(), state.TypedJob, state.CurCust, JobRow);
    if (!scans.FoundFlag) {
        // A job the list merely shows is neither added nor asked for.
        if (chosen && !state.TypedJob.isEmpty())
            JobAdd(state.TypedJob);
        else if (chosen)
            Prompts::message(QStringLiteral("Please Enter a Job or Select Job from List"),
                             QStringLiteral("Job is Required to Continue!"));
    } else if (jobClosed(MasterRows::cell(*JobGrid, JobRow, 9))) {
        // A closed job is refused on this route as on the truck's: nothing of it stays loaded.
        if (chosen)
            RefuseClosedJob();
        scans.FoundFlag = false;
    } else {
        if (!MasterRows::sameText(state.CurJob, state.TypedJob)) {
            GridShared::instance().GridLoadMode = 0;
            LoadJobValues(*JobGrid, JobRow, state.Job);
            ChoiceLists::SetText(ComboJobs, ChoiceLists::JobEntry(*JobGrid, JobRow));
            LoadProductsCombo();
        }
        state.CurJob = state.TypedJob;
    }
    scans.JobFound = scans.FoundFlag;
}

void frmTicketing::RefuseClosedJob()
{
    TicketInProgress &state = TicketInProgress::shared();
    state.PromptText = QStringLiteral("Job Closed or Expired - see Job Expire Date ");
    Prompts::message(state.PromptText);
    state.CurJob.clear();
    state.Job = JobRecordBlank;
}

void frmTicketing::JobAdd(const QString &code)
{
    GridShared &shared = GridShared::instance();
    Prompts::message(code, QStringLiteral("Trying  add a Job"));
    // The new job belongs to the customer on the ticket and carries the code typed.
    shared.NewRecordCode = TicketInProgress::shared().CurCust;
    shared.NewRecordSubCode = code;
    if (const int added = AddMasterRecord(JobGrid, JobFile, JobImgFile, QStringLiteral("job ") + code))
        JobRow = added;
    shared.NewRecordSubCode.clear();
}

// ---- Product ----

void frmTicketing::ComboProducts_click()
{
    if (m_readingScale)
        return;
    GridShared &shared = GridShared::instance();
    if (!Paging) {
        TicketInProgress &state = TicketInProgress::shared();
        GridScans &scans = GridScans::shared();
        const bool byJPD = SettingIs(TicketingMain::instance().Options.ProductsByJPD, u"Y");
        state.TypedProduct = codeOf(ComboProducts, 12);
        scans.FoundFlag = false;
        if (byJPD)
            scans.FindChosenJPD(JPDGrid, Site(), state.TypedProduct, state.CurCust, state.CurJob, JPDRow);
        scans.JPDFound = scans.FoundFlag;
        scans.FoundFlag = false;
        scans.FindChosenProduct(ProductGrid, Site(), state.TypedProduct, ProdRow);
        scans.ProductFound = scans.FoundFlag;
        if (scans.ProductFound) {
            shared.GridLoadMode = 0;
            LoadProductValues(*ProductGrid, ProdRow, state.Product);
            ChoiceLists::SetText(ComboProducts, (MasterRows::cell(*ProductGrid, ProdRow, 3) + QString(11, u' ')).left(14) +
                                       MasterRows::cell(*ProductGrid, ProdRow, 9) + QString(7, u' '));
            state.CurProduct = state.TypedProduct;
        }
        if (!byJPD) {
            if (!scans.ProductFound) {
                LoadProductsCombo();
                ChoiceLists::SetText(ComboProducts, QStringLiteral("Select Product from List"));
            } else {
                JPDRow = 1;
            }
        } else if (!scans.JPDFound) {
            ChoiceLists::SetText(ComboProducts, QStringLiteral("Select from Products below"));
        } else {
            shared.GridLoadMode = 0;
            LoadJPDValues(*JPDGrid, JPDRow, state.JPD);
            if (!scans.ProductFound)
                Prompts::message(QStringLiteral("Error in Product Setup Info! call QUV!!"),
                                 QStringLiteral("Selected Product Does Not Exist!"));
        }
    }
    shared.GridLoadMode = 1;
    if (OptFOB->isChecked())
        OptFOB->setFocus();
    else
        OptDelivered->setFocus();
}

// ---- Job rules after a truck brought its customer and job ----

void frmTicketing::FillAllThings()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    const JobRecord &job = state.Job;
    const TruckRecord &truck = state.Truck;
    if (!SettingIs(tm.Options.UnattendedMode, u"Y"))
        FillFromJob();
    if (!ticket.TicketZone.isEmpty()) {
        if (!job.JobZone.isEmpty()) {
            ticket.TicketZone = job.JobZone;
            CheckZarpZone();
        }
    } else if (SettingIs(job.JobZoneSource, u"J")) {
        ticket.TicketZone = job.JobZone;
        CheckZarpZone();
    } else if (SettingIs(job.JobZoneSource, u"Y") && !truck.TruckZone.isEmpty()) {
        ticket.TicketZone = truck.TruckZone;
        CheckZarpZone();
    }
    if (SettingIs(job.JobTruckDelivery, u"Y")) {
        ticket.TicketShipTo1 = truck.TruckDelivery1;
        ticket.TicketShipTo2 = truck.TruckDelivery2;
        ticket.TicketShipTo3 = truck.TruckDelivery3;
        if (!truck.TruckZone.isEmpty() && ticket.TicketZone.isEmpty())
            ticket.TicketZone = truck.TruckZone;
    } else if (SettingIs(tm.Options.OrdersUsed, u"Y")) {
        FillOSFields();
    }
}

void frmTicketing::FillFromJob()
{
    const ControlValues &control = TicketingMain::instance().Control;
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    if (jobClosed(state.Job.JobStatus))
        RefuseClosedJob();
    const JobRecord &job = state.Job;
    const bool fromJob = !SettingIs(control.K195, u"J");
    if (fromJob && ticket.TicketZone.isEmpty() && !job.JobZone.isEmpty()) {
        if (SettingIs(job.JobZoneMode, u"Y") || SettingIs(job.JobZoneMode, u"J")) {
            ticket.TicketZone = job.JobZone;
            CheckZarpZone();
        } else if (QStringList{QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("P")}
                       .contains(ticket.TicketHaulCode, Qt::CaseInsensitive)) {
            if (job.JobFreightRate != 0) {
                ZoneChar1 = job.JobFreightLump;
                ticket.TicketZone = job.JobFreightLump + QString::number(job.JobFreightRate);
            } else {
                ticket.TicketZone = job.JobZone;
            }
        }
    }
    if (fromJob && (!MasterRows::sameText(state.Truck.TruckJob, state.CurJob) || !SettingIs(job.JobTruckDelivery, u"Y"))) {
        ticket.TicketShipTo1 = job.JobShipTo1;
        ticket.TicketShipTo2 = job.JobShipTo2;
        ticket.TicketShipTo3 = job.JobShipTo3;
        ticket.TicketShipTo4 = job.JobShipTo4;
    }
    FillTaxCodeFromJob(ticket, job, control);
}

void frmTicketing::CheckZarpZone()
{
    const ControlValues &control = TicketingMain::instance().Control;
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    ZoneChar1 = ticket.TicketZone.left(1);
    const bool special = SettingIs(control.SiteCode, u"ZARP") || SettingIs(control.SpecialZoneOption, u"Y");
    if (VbNumbers::val(ZoneChar1) > 0 || SettingIs(ZoneChar1, u"L") || !special)
        return;
    const QString zone = ticket.TicketZone;
    const QString withType = zone.mid(0, 2) + state.Truck.TruckType.left(1) + zone.mid(3, 2);
    const bool limited = control.QtyLimit > ticket.TicketQty && ticket.TicketTare == 0;
    ticket.TicketZone = withType.mid(0, 3) + (limited ? QStringLiteral("Y") : QStringLiteral("T")) + withType.mid(4, 1);
}

void frmTicketing::FillOSFields()
{
    const ProgramOptions &options = TicketingMain::instance().Options;
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    const OrderLines &order = state.Order;
    if (SettingIs(options.OrderLinesToTicket, u"Y") || SettingIs(options.OrderLinesToTicket, u"S")) {
        ticket.TicketShipTo1 = order.ShipTo1;
        ticket.TicketShipTo2 = order.ShipTo2;
        ticket.TicketShipTo3 = order.ShipTo3;
        ticket.TicketShipTo4 = order.ShipTo4;
    }
    if (SettingIs(options.OrderLinesToTicket, u"Y") || SettingIs(options.OrderLinesToTicket, u"D")) {
        ticket.TicketDeliver1 = order.Deliver1;
        ticket.TicketDeliver2 = order.Deliver2;
        ticket.TicketDeliver3 = order.Deliver3;
        ticket.TicketDeliver4 = order.Deliver4;
    }
    JobRecord &job = state.Job;
    const bool toJobDelivery = SettingIs(options.OrderLinesToJob, u"B") || SettingIs(options.OrderLinesToJob, u"D");
    if (toJobDelivery && !IsBlankSetting(order.Deliver1)) {
        job.JobDelivery1 = order.Deliver1;
        job.JobDelivery2 = order.Deliver2;
        job.JobDelivery3 = order.Deliver3;
        job.JobDelivery4 = order.Deliver4;
    }
    const bool toJobShipTo = SettingIs(options.OrderLinesToJob, u"B") || SettingIs(options.OrderLinesToJob, u"S");
    if (toJobShipTo && !IsBlankSetting(order.ShipTo1)) {
        job.JobShipTo1 = order.ShipTo1;
        job.JobShipTo2 = order.ShipTo2;
        job.JobShipTo3 = order.ShipTo3;
        job.JobShipTo4 = order.ShipTo4;
    }
    if (SettingIs(options.ZoneFromOrder, u"Y"))
        ticket.TicketZone = order.Zone;
}
