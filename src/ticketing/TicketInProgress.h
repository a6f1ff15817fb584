#pragma once
#include "ticketing/CustRecord.h"
#include "ticketing/JPDRecord.h"
#include "ticketing/JobRecord.h"
#include "ticketing/ProductRecord.h"
#include "ticketing/TicketValues.h"
#include "ticketing/TruckRecord.h"

// The shared state of the ticket in progress: the master records copied from the hidden grids and
// the ticket values. One object for the whole program; every window reads and writes it.
class TicketInProgress {
public:
    static TicketInProgress &shared();

    TruckRecord Truck;
    CustRecord Cust;
    JobRecord Job;
    ProductRecord Product;
    JPDRecord JPD;
    TicketValues Ticket;

    // Clear Screen: the master records take their blank copies, and the ticket values of the
    // previous ticket are emptied except the ticket number; company and plant texts are the site's.
    void ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText);
    // Everything blank, the ticket number included.
    void Reset();
};
