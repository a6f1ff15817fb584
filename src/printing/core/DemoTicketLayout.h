#pragma once
#include "printing/core/TicketLayoutModel.h"

// The ticket of the demo plant ("tickform2.frm"): company name and address, ticket number,
// date and time, truck, customer, job and product with the count and unit it is sold by, gross,
// tare and net in pounds and tons with where each weight came from, the price, every amount the
// total holds (material, freight, the add-ons, tax) and the total, the weigh master, the P.O.,
// the release and the delivery lines.
namespace DemoTicketLayout {
TicketLayoutModel model();
}
