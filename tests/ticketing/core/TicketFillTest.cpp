// The values a ticket takes from its truck, job and order, without a window: the special zone
// code, the order lines, the closed job, the job's zone and ship-to lines, the truck's customer
// and job, and the FOB/delivered restrictions.
#include "ticketing/core/TicketFill.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {
// Lets the case tables hold plain character pointers and turns them into QString where a field is
// set.
QString L(const char *s) { return QString::fromLatin1(s); }

// The rewrite applies at site "ZARP" or with the special zone option "Y". It keeps the first two
// characters and any after the fourth, and replaces the third and fourth: AB1DE becomes AB + Q + Y
// + E. The short zone AB is lengthened to ABQY. Zones starting with 7 or L stay as they are, while
// one starting with 0 is rewritten. zoneChar1 receives the first character whether or not the zone
// is rewritten.
TEST(TicketFill, SpecialZoneCodeTakesTheTruckTypeAndTheLimit)
{
    const struct {
        const char *site, *special, *zone;
        int qty, tare;
        const char *expected, *zoneChar1;
    } cases[] = {
        {"ZARP", "N", "AB1DE", 20, 0, "ABQYE", "A"},
        {"ZARP", "N", "AB1DE", 20, 500, "ABQTE", "A"},
        {"ZARP", "N", "AB1DE", 40, 0, "ABQTE", "A"},
        {"ZARP", "N", "AB1DE", 30, 0, "ABQTE", "A"}, // at the limit is not under it
        {"MILL", "Y", "AB1DE", 20, 0, "ABQYE", "A"},
        {"MILL", "N", "AB1DE", 20, 0, "AB1DE", "A"},
        {"ZARP", "N", "7B1DE", 20, 0, "7B1DE", "7"},
        {"ZARP", "N", "L2000", 20, 0, "L2000", "L"},
        {"ZARP", "N", "0B1DE", 20, 0, "0BQYE", "0"},
        {"ZARP", "N", "AB", 20, 0, "ABQY", "A"},
    };
    TruckRecord truck;
    // Only the first letter goes into the zone: the Q is found in the results, the X is not.
    truck.TruckType = L("QX");
    for (const auto &c : cases) {
        ControlValues control;
        control.SiteCode = L(c.site);
        control.SpecialZoneOption = L(c.special);
        // A quantity under 30 without a tare puts Y in fourth place. 30 or 40 puts T there, and so
        // does a tare of 500 even with a quantity of 20.
        control.QtyLimit = 30;
        TicketValues ticket;
        ticket.TicketZone = L(c.zone);
        ticket.TicketQty = c.qty;
        ticket.TicketTare = c.tare;
        QString zoneChar1;
        TicketFill::CheckZarpZone(ticket, truck, control, zoneChar1);
        EXPECT_EQ(ticket.TicketZone, c.expected) << c.site << " " << c.zone;
        EXPECT_EQ(zoneChar1, c.zoneChar1) << c.site << " " << c.zone;
    }
}

// The two options use different letters for "both kinds of line": "Y" for the ticket, "B" for the
// job. In both, "S" takes just the ship-to lines, "D" just the delivery lines and "N" neither. The
// zone follows its own option. The prefixes O-, T- and J- in the expected values tell whether a
// text came from the order, the ticket or the job.
TEST(TicketFill, OrderLinesGoToTheTicketAndTheJobAsTheOptionsSay)
{
    const struct {
        const char *toTicket, *toJob, *zoneFromOrder;
        bool blankOrder;
        const char *ticketShip, *ticketDeliver, *jobShip, *jobDelivery, *zone;
    } cases[] = {
        {"Y", "N", "N", false, "O-SHIP", "O-DEL", "J-SHIP", "J-DEL", "T-ZONE"},
        {"S", "N", "N", false, "O-SHIP", "T-DEL", "J-SHIP", "J-DEL", "T-ZONE"},
        {"D", "N", "N", false, "T-SHIP", "O-DEL", "J-SHIP", "J-DEL", "T-ZONE"},
        {"N", "B", "Y", false, "T-SHIP", "T-DEL", "O-SHIP", "O-DEL", "O-ZONE"},
        {"N", "D", "N", false, "T-SHIP", "T-DEL", "J-SHIP", "O-DEL", "T-ZONE"},
        {"N", "S", "N", false, "T-SHIP", "T-DEL", "O-SHIP", "J-DEL", "T-ZONE"},
        // Blank order lines never wipe the job's; the ticket takes them as they are.
        {"Y", "B", "N", true, "", "", "J-SHIP", "J-DEL", "T-ZONE"},
    };
    for (const auto &c : cases) {
        ProgramOptions options;
        options.OrderLinesToTicket = L(c.toTicket);
        options.OrderLinesToJob = L(c.toJob);
        options.ZoneFromOrder = L(c.zoneFromOrder);
        OrderLines order;
        // Leaves the order's lines empty for the last row: the ticket's own lines are overwritten
        // with nothing, the job's survive.
        if (!c.blankOrder) {
            order.ShipTo1 = L("O-SHIP");
            order.Deliver1 = L("O-DEL");
        }
        order.Zone = L("O-ZONE");
        TicketValues ticket;
        ticket.TicketShipTo1 = L("T-SHIP");
        ticket.TicketDeliver1 = L("T-DEL");
        ticket.TicketZone = L("T-ZONE");
        JobRecord job;
        job.JobShipTo1 = L("J-SHIP");
        job.JobDelivery1 = L("J-DEL");
        TicketFill::FillOSFields(ticket, job, order, options);
        const std::string name = std::string(c.toTicket) + "/" + c.toJob + (c.blankOrder ? " blank order" : "");
        EXPECT_EQ(ticket.TicketShipTo1, c.ticketShip) << name;
        EXPECT_EQ(ticket.TicketDeliver1, c.ticketDeliver) << name;
        EXPECT_EQ(job.JobShipTo1, c.jobShip) << name;
        EXPECT_EQ(job.JobDelivery1, c.jobDelivery) << name;
        EXPECT_EQ(ticket.TicketZone, c.zone) << name;
    }
}

// Only status "C" counts as closed, and only an ignore option of "Y" lifts it; a blank option
// works like "N".
TEST(TicketFill, AClosedJobIsRefusedUnlessClosedJobsAreIgnored)
{
    const struct {
        const char *status, *ignore;
        bool closed;
    } cases[] = {{"C", "N", true}, {"C", " ", true}, {"C", "Y", false}, {"A", "N", false}, {" ", "N", false}};
    for (const auto &c : cases) {
        ProgramOptions options;
        options.IgnoreClosedJob = L(c.ignore);
        EXPECT_EQ(TicketFill::JobClosed(L(c.status), options), c.closed) << c.status << " " << c.ignore;
    }

    // Filling from a closed job tells the weigh master and leaves no job on the ticket.
    TicketInProgress state;
    state.CurJob = L("J100");
    state.Job.JobCode = L("J100");
    state.Job.JobStatus = L("C");
    // This ship-to line and the zone below, with zone mode "Y", would reach the ticket from an
    // open job. Their absence at the end shows that the refusal comes before any copying.
    state.Job.JobShipTo1 = L("CLOSED SITE");
    state.Job.JobZone = L("NORTH");
    state.Job.JobZoneMode = L("Y");
    ProgramOptions options;
    ControlValues control;
    control.DefaultTaxCode = L("N");
    ScriptedPrompts prompts;
    // One answer for the one notice. It must be queued before FillFromJob, which raises the prompt
    // itself.
    prompts.ok();
    QString zoneChar1;
    TicketFill::FillFromJob(state, options, control, zoneChar1);
    // The blank at the end belongs to the expected message.
    EXPECT_EQ(prompts.texts(), QStringList{L("Job Closed or Expired - see Job Expire Date ")});
    // Both the current code and the loaded record are emptied, so later steps cannot pick the
    // closed job up again from either.
    EXPECT_EQ(state.CurJob, "");
    EXPECT_EQ(state.Job.JobCode, "");
    EXPECT_EQ(state.Ticket.TicketZone, "");
    EXPECT_EQ(state.Ticket.TicketShipTo1, "");
}

// A zone already on the ticket wins over the job's. With mode "Y" or "J" the job's zone is taken,
// and at site "ZARP" it then goes through the special rewrite: AB1DE with quantity 0, under the
// limit of 30, becomes ABQYE. With mode "N" the haul code matters: "O" or "p" with a freight rate
// builds a zone out of that rate, "D" without a rate takes the job's zone, and "F" with a rate
// leaves the zone empty.
TEST(TicketFill, TheJobGivesTheZoneAndShipToLines)
{
    const struct {
        const char *k195, *site, *ticketZone, *jobZone, *zoneMode, *haul;
        int freightRate;
        const char *truckJob, *truckDelivery;
        const char *zone, *zoneChar1, *shipTo;
    } cases[] = {
        {"", "MILL", "", "NORTH", "Y", "", 0, "J1", "N", "NORTH", "N", "JOB 1"},
        {"", "MILL", "", "NORTH", "J", "", 0, "J1", "N", "NORTH", "N", "JOB 1"},
        {"", "ZARP", "", "AB1DE", "Y", "", 0, "J1", "N", "ABQYE", "A", "JOB 1"},
        {"", "MILL", "", "NORTH", "N", "O", 1250, "J1", "N", "L1250", "L", "JOB 1"},
        {"", "MILL", "", "NORTH", "N", "p", 1250, "J1", "N", "L1250", "L", "JOB 1"},
        {"", "MILL", "", "NORTH", "N", "D", 0, "J1", "N", "NORTH", "?", "JOB 1"},
        {"", "MILL", "", "NORTH", "N", "F", 1250, "J1", "N", "", "?", "JOB 1"},
        {"", "MILL", "EAST", "NORTH", "Y", "", 0, "J1", "N", "EAST", "?", "JOB 1"},
        // The truck's own job delivered by the truck keeps the ship-to lines; another job does not.
        {"", "MILL", "", "", "Y", "", 0, "J1", "Y", "", "?", "KEPT"},
        {"", "MILL", "", "", "Y", "", 0, "J2", "Y", "", "?", "JOB 1"},
        // Site setting "J": neither zone nor ship-to lines come from the job.
        {"J", "MILL", "", "NORTH", "Y", "", 0, "J2", "N", "", "?", "KEPT"},
    };
    for (const auto &c : cases) {
        TicketInProgress state;
        state.CurJob = L("J1");
        // Compared with the job's code J1: only when both agree and JobTruckDelivery is "Y" does
        // the ticket keep its ship-to lines.
        state.Truck.TruckJob = L(c.truckJob);
        state.Truck.TruckType = L("QX");
        state.Job.JobCode = L("J1");
        state.Job.JobZone = L(c.jobZone);
        state.Job.JobZoneMode = L(c.zoneMode);
        state.Job.JobFreightRate = c.freightRate;
        // Forms the front of the rate zone: "L" and 1250 give L1250, whose first character then
        // lands in zoneChar1.
        state.Job.JobFreightLump = L("L");
        state.Job.JobTruckDelivery = L(c.truckDelivery);
        state.Job.JobShipTo1 = L("JOB 1");
        state.Job.JobTaxCode = L("N");
        state.Ticket.TicketZone = L(c.ticketZone);
        state.Ticket.TicketHaulCode = L(c.haul);
        state.Ticket.TicketShipTo1 = L("KEPT");
        ProgramOptions options;
        ControlValues control;
        control.K195 = L(c.k195);
        control.SiteCode = L(c.site);
        control.QtyLimit = 30;
        // A marker that no zone begins with. It is still there afterwards when FillFromJob did not
        // write the first character, as in the row where the ticket already has EAST.
        QString zoneChar1 = L("?");
        TicketFill::FillFromJob(state, options, control, zoneChar1);
        const std::string name = std::string(c.site) + " mode " + c.zoneMode + " haul " + c.haul + " truck job " + c.truckJob;
        EXPECT_EQ(state.Ticket.TicketZone, c.zone) << name;
        EXPECT_EQ(zoneChar1, c.zoneChar1) << name;
        EXPECT_EQ(state.Ticket.TicketShipTo1, c.shipTo) << name;
        // Holds for each row, so the tax code is copied even where the setting "J" holds back the
        // zone and ship-to lines.
        EXPECT_EQ(state.Ticket.TicketTaxable, "N") << name;
    }
}

// Unattended, a job zone with source "N" or "J" replaces the ticket's, and an empty one leaves
// EAST in place. Source "Y" takes the truck's zone and does not fall back to the job's: with no
// truck zone the ticket's stays empty. Delivery by the truck also brings the truck's zone, WEST
// instead of NORTH, but not over EAST when the job has no zone.
TEST(TicketFill, TheTrucksCustomerAndJobGiveZoneAndShipToLines)
{
    const struct {
        const char *unattended, *ticketZone, *jobZone, *zoneSource, *truckZone, *truckDelivery, *ordersUsed;
        const char *zone, *shipTo;
    } cases[] = {
        {"Y", "EAST", "NORTH", "N", "WEST", "N", "N", "NORTH", "KEPT"},
        {"Y", "EAST", "", "N", "WEST", "N", "N", "EAST", "KEPT"},
        {"Y", "", "NORTH", "J", "WEST", "N", "N", "NORTH", "KEPT"},
        {"Y", "", "NORTH", "Y", "WEST", "N", "N", "WEST", "KEPT"},
        {"Y", "", "NORTH", "Y", "", "N", "N", "", "KEPT"},
        {"Y", "", "NORTH", "N", "WEST", "Y", "N", "WEST", "TRUCK 1"},
        {"Y", "EAST", "", "N", "WEST", "Y", "Y", "EAST", "TRUCK 1"},
        {"Y", "", "", "N", "WEST", "N", "Y", "", "ORDER 1"},
        // Attended: the job fills first (zone mode "Y" gives its zone, its ship-to lines).
        {"N", "", "NORTH", "N", "WEST", "N", "N", "NORTH", "JOB 1"},
    };
    for (const auto &c : cases) {
        TicketInProgress state;
        state.Job.JobZone = L(c.jobZone);
        state.Job.JobZoneMode = L("Y");
        state.Job.JobZoneSource = L(c.zoneSource);
        state.Job.JobTruckDelivery = L(c.truckDelivery);
        state.Job.JobShipTo1 = L("JOB 1");
        state.Truck.TruckZone = L(c.truckZone);
        // The truck's delivery line ends up in the ticket's ship-to line, and it goes before the
        // order's: with both in play the ticket shows TRUCK 1.
        state.Truck.TruckDelivery1 = L("TRUCK 1");
        state.Order.ShipTo1 = L("ORDER 1");
        state.Ticket.TicketZone = L(c.ticketZone);
        state.Ticket.TicketShipTo1 = L("KEPT");
        ProgramOptions options;
        options.UnattendedMode = L(c.unattended);
        options.OrdersUsed = L(c.ordersUsed);
        // Works only together with OrdersUsed "Y". In the rows with "N" the order's line is filled
        // too, yet the ticket does not take it.
        options.OrderLinesToTicket = L("S");
        ControlValues control;
        control.SiteCode = L("MILL");
        QString zoneChar1;
        TicketFill::FillAllThings(state, options, control, zoneChar1);
        const std::string name = std::string("attended ") + c.unattended + " zone '" + c.ticketZone + "' source " +
                                 c.zoneSource + " truck delivery " + c.truckDelivery + " orders " + c.ordersUsed;
        EXPECT_EQ(state.Ticket.TicketZone, c.zone) << name;
        EXPECT_EQ(state.Ticket.TicketShipTo1, c.shipTo) << name;
    }
}

// Without gross-first mode the truck's stored tare goes to the ticket. With it, T36 and K151
// decide together: "O" gives the tare when K151 is "N" or blank and nothing when it is "1" or "0";
// "I" with "0" and "R" with an empty K151 give the gross; "I" with "2" gives nothing. No row fills
// both weights.
TEST(TicketFill, TheChosenTruckGivesItsWeightDirectionReleaseAndLicence)
{
    const struct {
        const char *grossFirst, *t36, *k151;
        int tare, gross;
    } weights[] = {
        {"N", "I", "", 21000, 0}, {"Y", "O", "N", 21000, 0}, {"Y", "O", " ", 21000, 0}, {"Y", "O", "1", 0, 0},
        {"Y", "O", "0", 0, 0},    {"Y", "I", "0", 0, 58000}, {"Y", "R", "", 0, 58000},  {"Y", "I", "2", 0, 0},
    };
    for (const auto &c : weights) {
        TicketInProgress state;
        // The stored tare is text and the stored gross a number, so the tare has to be converted
        // on its way to the ticket.
        state.Truck.TruckTare = L("21000");
        state.Truck.TruckGross = 58000;
        state.Truck.T36 = L(c.t36);
        ControlValues control;
        control.GrossFirstMode = L(c.grossFirst);
        control.K151 = L(c.k151);
        TicketFill::FillFromTruckValues(state, {}, control);
        const std::string name = std::string(c.grossFirst) + " bound " + c.t36 + " K151 '" + c.k151 + "'";
        EXPECT_EQ(state.Ticket.TicketTare, c.tare) << name;
        EXPECT_EQ(state.Ticket.TicketGross, c.gross) << name;
    }

    // A truck with a direction passes on T36, not the direction's own letter: "I" and "O" both end
    // as "R". The release is the driver, or T6 when the driver is empty, and stays untouched
    // unless ReleaseFromTruck is "Y".
    const struct {
        const char *direction, *releaseFromTruck, *driver, *licenceFromCode;
        const char *bound, *release, *licence;
    } others[] = {
        {"I", "Y", "SAM", "Y", "R", "SAM", "T7"},
        {"O", "Y", "", "N", "R", "OWNER", "ABC123"},
        {"", "N", "SAM", "N", "", "KEPT", "ABC123"}, // no direction: not the previous truck's
    };
    for (const auto &c : others) {
        TicketInProgress state;
        state.CurTruck = L("T7");
        // Stands for the value left by the truck before; it must be gone even when the new truck
        // has no direction.
        state.BoundDirection = L("X");
        state.Truck.TruckDirection = L(c.direction);
        state.Truck.T36 = L("R");
        state.Truck.TruckDriver = L(c.driver);
        state.Truck.T6 = L("OWNER");
        state.Truck.TruckLicenseNo = L("ABC123");
        state.Ticket.TicketRelease = L("KEPT");
        ProgramOptions options;
        options.LicenseFromTruckCode = L(c.licenceFromCode);
        ControlValues control;
        control.ReleaseFromTruck = L(c.releaseFromTruck);
        TicketFill::FillFromTruckValues(state, options, control);
        EXPECT_EQ(state.BoundDirection, c.bound) << c.direction;
        EXPECT_EQ(state.Ticket.TicketRelease, c.release) << c.direction;
        // The licence is changed on the truck record: with the option set, the current truck code
        // T7 replaces ABC123.
        EXPECT_EQ(state.Truck.TruckLicenseNo, c.licence) << c.direction;
    }

    // Gross-first weigh mode set back, and the zone from the truck.
    TruckRecord truck;
    truck.TruckWeighMode = L("G");
    ProgramOptions options;
    // The result tells whether the record was changed. The calls build on each other: without O159
    // the mode stays "G", with it "G" becomes "T", and a further call finds nothing left to change
    // and returns false.
    EXPECT_FALSE(TicketFill::ResetGrossFirstMode(truck, options));
    EXPECT_EQ(truck.TruckWeighMode, "G");
    options.O159 = L("Y");
    EXPECT_TRUE(TicketFill::ResetGrossFirstMode(truck, options));
    EXPECT_EQ(truck.TruckWeighMode, "T");
    EXPECT_FALSE(TicketFill::ResetGrossFirstMode(truck, options));

    truck.TruckZone = L("WEST");
    TicketValues ticket;
    ticket.TicketZone = L("EAST");
    ControlValues control;
    TicketFill::ZoneFromTruck(ticket, truck, control);
    EXPECT_EQ(ticket.TicketZone, "EAST");
    // Once switched on, the truck's zone replaces a zone the ticket already has, unlike the job's
    // zone in FillFromJob.
    control.ZoneFromTruck = L("Y");
    TicketFill::ZoneFromTruck(ticket, truck, control);
    EXPECT_EQ(ticket.TicketZone, "WEST");
}

// The steps come out in a fixed order: the site default first, then the truck's own choice, then
// the options default when the source is "Y". The truck's restriction goes before T32: "A" gives
// delivered and "S" gives FOB, whatever T32 says. Source "?" puts "neither" in the truck's place,
// and source "Y" locks the choice even without an options default. For example, site "O",
// restriction "S" and T32 "N" give D and then F.
TEST(TicketFill, TheChosenTruckChoosesFobOrDelivered)
{
    // F: FOB, D: delivered, -: neither; a trailing "!" when the choice is locked.
    const struct {
        const char *siteDefault, *source, *optionsDefault, *restrict, *t32;
        const char *steps;
    } cases[] = {
        {"", "", "", "", "Y", "F"},
        {"", "", "", "", "N", "D"},
        {"Y", "", "", "", "N", "FD"},
        {"O", "", "", "S", "N", "DF"},
        {"", "", "", "A", "Y", "D"},
        {"Y", "?", "", "A", "Y", "F-"},
        {"", "Y", "Y", "A", "N", "DF!"},
        {"", "Y", "O", "", "Y", "FD!"},
        {"", "Y", "", "", "Y", "F!"},
    };
    for (const auto &c : cases) {
        TruckRecord truck;
        truck.TruckFOBRestrict = L(c.restrict);
        truck.T32 = L(c.t32);
        ProgramOptions options;
        options.HaulCodeSource = L(c.source);
        options.HaulCodeDefault = L(c.optionsDefault);
        ControlValues control;
        control.DefaultHaulCode = L(c.siteDefault);
        const TicketFill::HaulChoices haul = TicketFill::HaulFromTruck(truck, options, control);
        // Joined into one string so that a single comparison covers the number of steps, their
        // order and the lock.
        std::string steps;
        for (const TicketFill::HaulStep step : haul.steps)
            steps += step == TicketFill::HaulStep::FOB ? 'F' : step == TicketFill::HaulStep::Delivered ? 'D' : '-';
        if (haul.locked)
            steps += '!';
        EXPECT_EQ(steps, c.steps) << "site " << c.siteDefault << " source " << c.source << " options " << c.optionsDefault
                                  << " truck " << c.restrict << "/" << c.t32;
    }
}

// "A" refuses FOB and "S" refuses delivered; an empty result means the haul is allowed. The truck
// is asked before the job, so when both refuse, the truck's message is returned. With neither haul
// chosen, no restriction applies.
TEST(TicketFill, FobAndDeliveredRestrictionsRefuseTheOtherHaul)
{
    // Compared as a whole, so the two blanks after "ONLY." count.
    const QString truckDeliveredOnly = L("Truck is set for DELIVERED ONLY.  Must change Truck Record to allow FOB");
    const QString jobDeliveredOnly = L("Job is set for DELIVERED ONLY.  Must change Job Record to allow FOB");
    const QString truckFobOnly = L("Truck is set for FOB ONLY.  Must change Truck Record to allow DELIVERED");
    const QString jobFobOnly = L("Job is set for FOB ONLY.  Must change Job Record to allow DELIVERED");
    const struct {
        bool fob, delivered;
        const char *truckRule, *jobRule;
        QString message;
    } cases[] = {
        {true, false, "A", "", truckDeliveredOnly},
        {true, false, "", "A", jobDeliveredOnly},
        {true, false, "A", "A", truckDeliveredOnly},
        {true, false, "S", "S", QString()},
        {false, true, "S", "", truckFobOnly},
        {false, true, "", "S", jobFobOnly},
        {false, true, "A", "A", QString()},
        {false, false, "A", "S", QString()},
    };
    for (const auto &c : cases) {
        TruckRecord truck;
        truck.TruckFOBRestrict = L(c.truckRule);
        JobRecord job;
        job.JobFOBRestrict = L(c.jobRule);
        EXPECT_EQ(TicketFill::FOBRefusal(c.fob, c.delivered, truck, job), c.message)
            << c.fob << c.delivered << " truck " << c.truckRule << " job " << c.jobRule;
    }
}
// One "Y" in either value is enough, in upper or lower case; blank and empty both count as no.
TEST(TicketFill, TheTrucksCustomerJobAndProductAreTakenUnattendedOrWhenKept)
{
    const struct {
        const char *unattended, *useTruckCustJob;
        bool takes;
    } cases[] = {
        {"N", "Y", true},  // a fresh screen, or Yes to "Truck has Changed!"
        {"N", "N", false}, // No: the screen keeps its customer and job
        {"Y", "N", true},  // unattended: always the truck's
        {"y", "n", true},
        {"N", "y", true},
        {"", "", false},
        {" ", " ", false},
    };
    for (const auto &c : cases) {
        ProgramOptions options;
        options.UnattendedMode = L(c.unattended);
        EXPECT_EQ(TicketFill::TakesTruckCustJob(options, L(c.useTruckCustJob)), c.takes)
            << c.unattended << "/" << c.useTruckCustJob;
    }
}

// The customer, job and product codes replace whatever the truck had. The tare is written as text,
// and only when it is above zero, so a ticket without a tare does not wipe the stored one.
TEST(TicketFill, SaveTruckPutsTheTicketsCustomerJobProductTareAndGrossOnTheTruck)
{
    const struct {
        int tare, gross;
        const char *storedTare, *expectedTare;
    } cases[] = {
        {21340, 74260, "20000", "21340"},
        {0, 74260, "20000", "20000"}, // no tare weighed: the stored tare stays
        {-5, 0, "20000", "20000"},
        {1, 0, "", "1"},
    };
    for (const auto &c : cases) {
        TicketInProgress state;
        state.CurCust = L("ACME");
        state.CurJob = L("J-7");
        state.CurProduct = L("57STONE");
        state.Ticket.TicketTare = c.tare;
        state.Ticket.TicketGross = c.gross;
        TruckRecord truck;
        truck.TruckCust = L("OLDCUST");
        truck.TruckJob = L("OLDJOB");
        truck.TruckProduct = L("SAND");
        truck.TruckTare = L(c.storedTare);
        truck.TruckGross = 61000;
        // A value other than 0, so that the rows with gross 0 show T33 being overwritten. Unlike
        // the tare, the gross is copied even when it is zero.
        truck.T33 = 99;
        TicketFill::TruckFromTicket(truck, state);
        EXPECT_EQ(truck.TruckCust, "ACME");
        EXPECT_EQ(truck.TruckJob, "J-7");
        EXPECT_EQ(truck.TruckProduct, "57STONE");
        EXPECT_EQ(truck.TruckTare, c.expectedTare) << c.tare;
        EXPECT_EQ(truck.T33, c.gross) << c.gross;
        EXPECT_EQ(truck.TruckGross, 61000); // the kept gross of a gross-first weigh-in is another column
    }
}

// With the option off, only productFound decides. With it on, the price row is looked at first:
// without one the step is ChooseBelow even for a known product, and with one productFound picks
// between taking the job price and reporting that its product does not exist.
TEST(TicketFill, TheProductChoiceFollowsTheJobPricesWhenTheOptionsSay)
{
    const struct {
        const char *option;
        bool priceFound, productFound;
        TicketFill::ProductStep step;
    } cases[] = {
        {"N", false, false, TicketFill::ProductStep::RefillProducts},
        {"N", false, true, TicketFill::ProductStep::TakeProduct},
        {"N", true, true, TicketFill::ProductStep::TakeProduct}, // a price row is never sought then
        {"", false, false, TicketFill::ProductStep::RefillProducts},
        {"Y", false, false, TicketFill::ProductStep::ChooseBelow},
        {"Y", false, true, TicketFill::ProductStep::ChooseBelow}, // priced for another job only
        {"Y", true, true, TicketFill::ProductStep::TakeJobPrice},
        {"Y", true, false, TicketFill::ProductStep::JobPriceNoProduct},
        {"y", true, true, TicketFill::ProductStep::TakeJobPrice},
    };
    for (const auto &c : cases) {
        ProgramOptions options;
        options.ProductsByJPD = L(c.option);
        // The option is reduced to a flag first and the step is chosen from that flag, so the "y"
        // row also checks that its case does not matter.
        const bool byPrice = TicketFill::ProductsByJobPrice(options);
        EXPECT_EQ(TicketFill::ProductChoiceStep(byPrice, c.priceFound, c.productFound), c.step)
            << c.option << " " << c.priceFound << " " << c.productFound;
    }
}
} // namespace
