/*
 * Holds the program's one ticket in progress and empties it, partly between tickets or wholly.
 */
#include "ticketing/core/TicketInProgress.h"

#include "platform/core/SharedState.h"

TicketInProgress &TicketInProgress::shared() { return SharedState::object(&TicketInProgress::Reset); }

void TicketInProgress::ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText)
{
    // Only records and ticket values are cleared here; codes, order and totals stay.
    Job = JobRecordBlank;
    Cust = CustRecordBlank;
    Truck = TruckRecordBlank;
    JPD = JPDRecordBlank;
    Product = ProductRecordBlank;
    Ticket.ClearForNextTicket(siteCompanyText, sitePlantText);
}

void TicketInProgress::Reset()
{
    *this = TicketInProgress{};
}
