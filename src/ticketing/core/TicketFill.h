#pragma once
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/TicketInProgress.h"

#include <QList>

// The values a ticket takes from its truck, job and order when they are chosen. Each rule works
// on the records and values given; the window only shows the result. Rules that may turn the
// zone over to a special-zone code hand back the zone's first character (zoneChar1).
namespace TicketFill {

// A chosen truck brings its customer, job and product onto the screen when the site runs
// unattended or the weigh master kept the truck's customer and job (useTruckCustJob "Y").
bool TakesTruckCustJob(const ProgramOptions &options, const QString &useTruckCustJob);

// The truck's zone onto the ticket when the site takes the zone from the truck.
void ZoneFromTruck(TicketValues &ticket, const TruckRecord &truck, const ControlValues &control);

// A truck left in gross-first weigh mode is set back to tare mode when the options say; true
// when the truck changed and must be written back.
bool ResetGrossFirstMode(TruckRecord &truck, const ProgramOptions &options);

// What the chosen truck gives the ticket: its direction, its stored tare (or its kept gross when
// it came in loaded on a gross-first site), its driver as release, and its code as licence.
void FillFromTruckValues(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control);

// The FOB/delivered choices a chosen truck makes, in order: the site's default, then the truck's
// restriction or its own setting (or neither, when the weigh master must choose), then the
// options' default when the options fix the haul (locked: the weigh master cannot change it).
enum class HaulStep { FOB, Delivered, Neither };
struct HaulChoices {
    QList<HaulStep> steps;
    bool locked = false;
};
HaulChoices HaulFromTruck(const TruckRecord &truck, const ProgramOptions &options, const ControlValues &control);

// Save Truck: the ticket's customer, job and product go onto the truck, its tare only when the
// ticket has one above 0 (else the stored tare stays), and the ticket's gross into T33.
void TruckFromTicket(TruckRecord &truck, const TicketInProgress &state);

// Another truck takes the ticket: the first truck's weights go. When the new truck brings its own
// customer and job (`customerAndJobToo`), the customer, job and product go as well, with what they
// and the first truck gave the ticket (customer name, job, zone, ship-to and delivery lines, tax
// code and rate).
void ForgetTruck(TicketInProgress &state, bool customerAndJobToo);

// The product list and the product choice follow the job/product prices when the options say.
bool ProductsByJobPrice(const ProgramOptions &options);

// What a product choice does once the job/product prices (sought only when the product list
// follows them) and the product file were scanned.
enum class ProductStep {
    RefillProducts,    // plain list, product not on file: the list is refilled and asks again
    TakeProduct,       // plain list, product on file: no job/product price row (row 1 stands)
    ChooseBelow,       // priced list, no price row for this customer and job: choose from the list
    TakeJobPrice,      // priced list, price row and product: the price row is read
    JobPriceNoProduct, // priced list, price row but no product: the price row is read, setup error
};
ProductStep ProductChoiceStep(bool byJobPrice, bool jobPriceFound, bool productFound);

// A job with status "C" is closed and may not be used, unless the options ignore closed jobs.
bool JobClosed(const QString &status, const ProgramOptions &options);

// A closed job is refused: the weigh master is told, and no job stays on the ticket.
void RefuseClosedJob(TicketInProgress &state);

// The special zone code of a ZARP site (or a site with the special zone option): a zone that does
// not start with a digit 1-9 or "L" gets the truck's type as its third character and, as its
// fourth, "Y" when the quantity is under the site's limit with no tare weighed, "T" otherwise.
void CheckZarpZone(TicketValues &ticket, const TruckRecord &truck, const ControlValues &control,
                   QString &zoneChar1);

// The order's ship-to and delivery lines onto the ticket and the job, as the options say, and
// the order's zone when the zone comes from the order.
void FillOSFields(TicketValues &ticket, JobRecord &job, const OrderLines &order, const ProgramOptions &options);

// The ticket's zone, ship-to lines and tax code from its job; a closed job is refused first.
void FillFromJob(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control,
                 QString &zoneChar1);

// Everything a truck's customer and job bring: the job's values (not in unattended mode), the
// zone from the job or the truck, and the ship-to lines from the truck or the order.
void FillAllThings(TicketInProgress &state, const ProgramOptions &options, const ControlValues &control,
                   QString &zoneChar1);

// The message refusing the haul chosen (FOB or delivered) when the truck or the job is set for
// the other one only; empty when the choice stands.
QString FOBRefusal(bool fobChosen, bool deliveredChosen, const TruckRecord &truck, const JobRecord &job);

} // namespace TicketFill
