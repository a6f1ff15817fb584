#include "ticketing/core/TicketInProgress.h"

TicketInProgress &TicketInProgress::shared()
{
    static TicketInProgress state;
    return state;
}

void TicketInProgress::ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText)
{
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
