/*
 * Carries values between a ticket and the truck, job and order records chosen for it, and decides
 * which haul and product choices follow. The functions keep no state of their own: they change the
 * TicketInProgress or the records handed in, so their order counts. FillAllThings is the widest
 * path: it runs FillFromJob, which refuses a closed job and fills zone, ship-to lines and tax
 * code, then settles the zone and lets the truck's or the order's lines replace the job's. Zones
 * set on that path mostly pass through CheckZarpZone, which may rewrite them.
 */
#include "ticketing/core/TicketFill.h"

#include "platform/core/BlankSetting.h"
#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/JobTaxCode.h"
#include "ticketing/core/MasterRows.h"

#include <QStringList>

namespace TicketFill {

bool TakesTruckCustJob(const ProgramOptions &options, const QString &useTruckCustJob)
{
    return SettingIs(options.UnattendedMode, u"Y") || SettingIs(useTruckCustJob, u"Y");
}

void ZoneFromTruck(TicketValues &ticket, const TruckRecord &truck, const ControlValues &control)
{
    // A truck without a zone leaves the zone already on the ticket as it is.
    if (!truck.TruckZone.isEmpty() && SettingIs(control.ZoneFromTruck, u"Y"))
        ticket.TicketZone = truck.TruckZone;
}

bool ResetGrossFirstMode(TruckRecord &truck, const ProgramOptions &options)
{
    if (!SettingIs(options.O159, u"Y") || !SettingIs(truck.TruckWeighMode, u"G"))
        return false;
    // Only the record in memory changes here; the true returned is the caller's cue to store it.
    truck.TruckWeighMode = QStringLiteral("T");
    return true;
}

void FillFromTruckValues(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control)
{
    TicketValues &ticket = state.Ticket;
    TruckRecord &truck = state.Truck;
    // The weighing direction is the truck's own: a truck without a direction weighs as the site
    // does, whatever truck was on the screen before it.
    const bool directed = SettingIs(truck.TruckDirection, u"I") || SettingIs(truck.TruckDirection, u"O");
    state.BoundDirection = directed ? truck.T36 : QString();

    // A tare on file that is not whole pounds (another program may write one) is no tare: it is
    // never read as its leading digits, and so never written back as them.
    const int32_t tareOnFile = TypedValue::Pounds(truck.TruckTare).value_or(0);
    // Outside gross-first mode the ticket takes the tare at once, and a tare of 0 replaces
    // whatever tare the ticket held.
    if (!SettingIs(control.GrossFirstMode, u"Y")) {
        ticket.TicketTare = tareOnFile;
    } else if (SettingIs(truck.T36, u"O") && (SettingIs(control.K151, u"N") || IsBlankSetting(control.K151))) {
        ticket.TicketTare = tareOnFile;
    } else if (VbNumbers::val(control.K151) == 0 && (SettingIs(truck.T36, u"I") || SettingIs(truck.T36, u"R"))) {
        ticket.TicketGross = truck.TruckGross;
    }

    if (SettingIs(control.ReleaseFromTruck, u"Y"))
        ticket.TicketRelease = truck.TruckDriver.isEmpty() ? truck.T6 : truck.TruckDriver;
    if (SettingIs(options.LicenseFromTruckCode, u"Y"))
        truck.TruckLicenseNo = state.CurTruck;
}

// Returns one to three steps, where a later one is meant to override an earlier one. With
// DefaultHaulCode "Y", a truck restricted to "A", and HaulCodeSource and HaulCodeDefault both "Y",
// the steps are FOB, Delivered, FOB, and the choice is locked.
HaulChoices HaulFromTruck(const TruckRecord &truck, const ProgramOptions &options, const ControlValues &control)
{
    HaulChoices haul;
    if (SettingIs(control.DefaultHaulCode, u"Y"))
        haul.steps << HaulStep::FOB;
    else if (SettingIs(control.DefaultHaulCode, u"O"))
        haul.steps << HaulStep::Delivered;
    // This group adds exactly one step in every case, so the list is never empty. T32 is consulted
    // only when the truck has neither restriction.
    if (SettingIs(options.HaulCodeSource, u"?"))
        haul.steps << HaulStep::Neither;
    else if (SettingIs(truck.TruckFOBRestrict, u"S"))
        haul.steps << HaulStep::FOB;
    else if (SettingIs(truck.TruckFOBRestrict, u"A"))
        haul.steps << HaulStep::Delivered;
    else
        haul.steps << (SettingIs(truck.T32, u"Y") ? HaulStep::FOB : HaulStep::Delivered);
    if (SettingIs(options.HaulCodeSource, u"Y")) {
        if (SettingIs(options.HaulCodeDefault, u"Y"))
            haul.steps << HaulStep::FOB;
        else if (SettingIs(options.HaulCodeDefault, u"O"))
            haul.steps << HaulStep::Delivered;
        // The lock holds even when HaulCodeDefault is neither "Y" nor "O"; the truck's step is
        // then the last one and stands.
        haul.locked = true;
    }
    return haul;
}

void TruckFromTicket(TruckRecord &truck, const TicketInProgress &state)
{
    truck.TruckCust = state.CurCust;
    truck.TruckJob = state.CurJob;
    truck.TruckProduct = state.CurProduct;
    if (state.Ticket.TicketTare > 0)
        truck.TruckTare = QString::number(state.Ticket.TicketTare);
    // Unlike the tare, the gross is copied even when it is 0.
    truck.T33 = state.Ticket.TicketGross;
}

void ForgetTruck(TicketInProgress &state, bool customerAndJobToo)
{
    TicketValues &t = state.Ticket;
    t.TicketGross = t.TicketTare = t.TicketNet = t.TicketTons = t.TicketTonnes = t.TicketQty = 0;
    // The direction belongs to the truck that is leaving, so it goes even when customer and job
    // stay.
    state.BoundDirection.clear();
    if (!customerAndJobToo)
        return;
    // Loaded and typed codes are emptied together with the records below, so no code is left
    // pointing at a blank record.
    for (QString *code : {&state.CurCust, &state.TypedCust, &state.CurJob, &state.TypedJob, &state.CurProduct,
                          &state.TypedProduct})
        code->clear();
    state.Cust = CustRecordBlank;
    state.Job = JobRecordBlank;
    state.Product = ProductRecordBlank;
    state.JPD = JPDRecordBlank;
    for (QString *value : {&t.TicketZone, &t.TicketCustName, &t.TicketJob, &t.TicketJobDesc, &t.TicketShipTo1, &t.TicketShipTo2,
                           &t.TicketShipTo3, &t.TicketShipTo4, &t.TicketDeliver1, &t.TicketDeliver2,
                           &t.TicketDeliver3, &t.TicketDeliver4, &t.TicketTaxable, &t.TicketFreightTaxable,
                           &t.TicketTaxGroup})
        value->clear();
    t.TicketTaxRate = 0;
}

bool ProductsByJobPrice(const ProgramOptions &options) { return SettingIs(options.ProductsByJPD, u"Y"); }

ProductStep ProductChoiceStep(bool byJobPrice, bool jobPriceFound, bool productFound)
{
    // A plain list ignores jobPriceFound; a priced list without a price row ignores productFound
    // in the same way.
    if (!byJobPrice)
        return productFound ? ProductStep::TakeProduct : ProductStep::RefillProducts;
    if (!jobPriceFound)
        return ProductStep::ChooseBelow;
    return productFound ? ProductStep::TakeJobPrice : ProductStep::JobPriceNoProduct;
}

bool JobClosed(const QString &status, const ProgramOptions &options)
{
    return SettingIs(status, u"C") && !SettingIs(options.IgnoreClosedJob, u"Y");
}

void RefuseClosedJob(TicketInProgress &state)
{
    // The text is kept in PromptText as well as shown. Only the job is dropped: the customer and
    // TypedJob stay.
    state.PromptText = QStringLiteral("Job Closed or Expired - see Job Expire Date ");
    Prompts::message(state.PromptText);
    state.CurJob.clear();
    state.Job = JobRecordBlank;
}

void CheckZarpZone(TicketValues &ticket, const TruckRecord &truck, const ControlValues &control, QString &zoneChar1)
{
    // Set before the early return, so the caller gets the first character even when the zone is
    // left alone.
    zoneChar1 = ticket.TicketZone.left(1);
    const bool special = SettingIs(control.SiteCode, u"ZARP") || SettingIs(control.SpecialZoneOption, u"Y");
    if (VbNumbers::val(zoneChar1) > 0 || SettingIs(zoneChar1, u"L") || !special)
        return;
    const QString zone = ticket.TicketZone;
    // Zone "AB12C" with truck type "D" becomes "ABD2C" here, and below "ABDYC" or "ABDTC".
    // Characters after the fifth are dropped.
    const QString withType = zone.mid(0, 2) + truck.TruckType.left(1) + zone.mid(3, 2);
    // A limit equal to the quantity does not count as under it, and gives "T".
    const bool limited = control.QtyLimit > ticket.TicketQty && ticket.TicketTare == 0;
    ticket.TicketZone = withType.mid(0, 3) + (limited ? QStringLiteral("Y") : QStringLiteral("T")) + withType.mid(4, 1);
}

void FillOSFields(TicketValues &ticket, JobRecord &job, const OrderLines &order, const ProgramOptions &options)
{
    // "Y" copies both groups, "S" only the ship-to lines and "D" only the delivery lines. Blank
    // order lines are copied too and empty the ticket's.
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
    const bool toJobDelivery = SettingIs(options.OrderLinesToJob, u"B") || SettingIs(options.OrderLinesToJob, u"D");
    // The job is guarded where the ticket is not: a blank first line leaves all four job lines
    // alone, while a filled one replaces all four, blanks included.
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

void FillFromJob(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control,
                 QString &zoneChar1)
{
    TicketValues &ticket = state.Ticket;
    // A refusal does not end the function: the steps below go on with the blank job record and an
    // empty CurJob.
    if (JobClosed(state.Job.JobStatus, options))
        RefuseClosedJob(state);
    const JobRecord &job = state.Job;
    // K195 "J" holds back the job's zone and ship-to lines, but the tax code is still filled at
    // the end.
    const bool fromJob = !SettingIs(control.K195, u"J");
    if (fromJob && ticket.TicketZone.isEmpty() && !job.JobZone.isEmpty()) {
        if (SettingIs(job.JobZoneMode, u"Y") || SettingIs(job.JobZoneMode, u"J")) {
            ticket.TicketZone = job.JobZone;
            CheckZarpZone(ticket, state.Truck, control, zoneChar1);
        } else if (QStringList{QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("P")}
                       .contains(ticket.TicketHaulCode, Qt::CaseInsensitive)) {
            if (job.JobFreightRate != 0) {
                zoneChar1 = job.JobFreightLump;
                // The freight rate itself serves as the zone: lump "L" and rate 500 give "L500".
                ticket.TicketZone = job.JobFreightLump + QString::number(job.JobFreightRate);
            } else {
                ticket.TicketZone = job.JobZone;
            }
        }
    }
    // The job's lines are held back only when the truck's stored job is this job and the job
    // delivers by truck; FillAllThings then puts the truck's lines on the ticket.
    if (fromJob && (!MasterRows::sameText(state.Truck.TruckJob, state.CurJob) || !SettingIs(job.JobTruckDelivery, u"Y"))) {
        ticket.TicketShipTo1 = job.JobShipTo1;
        ticket.TicketShipTo2 = job.JobShipTo2;
        ticket.TicketShipTo3 = job.JobShipTo3;
        ticket.TicketShipTo4 = job.JobShipTo4;
    }
    FillTaxCodeFromJob(ticket, job, control);
}

void FillAllThings(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control,
                   QString &zoneChar1)
{
    TicketValues &ticket = state.Ticket;
    // A reference, not a copy: if FillFromJob refuses a closed job, the tests below see the blank
    // record.
    const JobRecord &job = state.Job;
    const TruckRecord &truck = state.Truck;
    if (!SettingIs(options.UnattendedMode, u"Y"))
        FillFromJob(state, options, control, zoneChar1);
    // A zone already on the ticket yields to the job's own zone; JobZoneSource matters only while
    // the ticket has none.
    if (!ticket.TicketZone.isEmpty()) {
        if (!job.JobZone.isEmpty()) {
            ticket.TicketZone = job.JobZone;
            CheckZarpZone(ticket, truck, control, zoneChar1);
        }
    } else if (SettingIs(job.JobZoneSource, u"J")) {
        ticket.TicketZone = job.JobZone;
        CheckZarpZone(ticket, truck, control, zoneChar1);
    } else if (SettingIs(job.JobZoneSource, u"Y") && !truck.TruckZone.isEmpty()) {
        ticket.TicketZone = truck.TruckZone;
        CheckZarpZone(ticket, truck, control, zoneChar1);
    }
    // Runs after FillFromJob so that the truck's lines win over the job's. Order lines are
    // considered only when the job does not deliver by truck.
    if (SettingIs(job.JobTruckDelivery, u"Y")) {
        ticket.TicketShipTo1 = truck.TruckDelivery1;
        ticket.TicketShipTo2 = truck.TruckDelivery2;
        ticket.TicketShipTo3 = truck.TruckDelivery3;
        if (!truck.TruckZone.isEmpty() && ticket.TicketZone.isEmpty())
            ticket.TicketZone = truck.TruckZone;
    } else if (SettingIs(options.OrdersUsed, u"Y")) {
        FillOSFields(ticket, state.Job, state.Order, options);
    }
}

QString FOBRefusal(bool fobChosen, bool deliveredChosen, const TruckRecord &truck, const JobRecord &job)
{
    // The truck is tested before the job, so when both forbid the choice the truck's message is
    // the one returned. With neither haul chosen there is no refusal.
    if (fobChosen) {
        if (SettingIs(truck.TruckFOBRestrict, u"A"))
            return QStringLiteral("Truck is set for DELIVERED ONLY.  Must change Truck Record to allow FOB");
        if (SettingIs(job.JobFOBRestrict, u"A"))
            return QStringLiteral("Job is set for DELIVERED ONLY.  Must change Job Record to allow FOB");
    } else if (deliveredChosen) {
        if (SettingIs(truck.TruckFOBRestrict, u"S"))
            return QStringLiteral("Truck is set for FOB ONLY.  Must change Truck Record to allow DELIVERED");
        if (SettingIs(job.JobFOBRestrict, u"S"))
            return QStringLiteral("Job is set for FOB ONLY.  Must change Job Record to allow DELIVERED");
    }
    return {};
}

} // namespace TicketFill
