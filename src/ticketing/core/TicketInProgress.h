#pragma once
#include "ticketing/core/CustRecord.h"
#include "ticketing/core/JPDRecord.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TicketValues.h"
#include "ticketing/core/TruckRecord.h"

#include <QDate>
#include <QString>

#include <cstdint>

// The order lines a ticket may take over: ship-to and delivery lines and a zone.
struct OrderLines {
    QString ShipTo1, ShipTo2, ShipTo3, ShipTo4;
    QString Deliver1, Deliver2, Deliver3, Deliver4;
    QString Zone;
};

// The shared state of the ticket in progress: the master records copied from the hidden grids,
// the ticket values, and the codes and work values the ticketing window and its procedures hand
// between them. One object for the whole program; every window reads and writes it.
class TicketInProgress {
public:
    static TicketInProgress &shared();

    TruckRecord Truck;
    CustRecord Cust;
    JobRecord Job;
    ProductRecord Product;
    JPDRecord JPD;
    TicketValues Ticket;
    // The order of the ticket (nothing chooses one yet: its lines are blank).
    OrderLines Order;

    // Codes of the records now loaded (empty after a clear) and the codes typed or chosen.
    QString CurTruck;
    QString TypedTruck;
    QString CurCust;
    QString TypedCust;
    QString CurJob;
    QString TypedJob;
    QString CurProduct;
    QString TypedProduct;

    // Order totals of the screen, cleared with it.
    int32_t LoadsTotal = 0;
    int32_t SalesDailyOrdered = 0;
    int32_t SalesDailyDelivered = 0;
    int32_t SalesDailyRemaining = 0;
    int32_t TonsOrdered = 0;
    int32_t TonsDelivered = 0;
    int32_t TonsRemaining = 0;
    int32_t PrintPrice = 0;

    // "Y" while a newly chosen truck brings its own customer, job and product.
    QString UseTruckCustJob = QStringLiteral("Y");
    // "I" when the truck comes in loaded (weighed gross first), set when a truck is chosen.
    QString BoundDirection;
    QDate TodayDate;

    // The ticket sought by the ticket change and the reprint; the reprint sets ReprintFlag.
    QString TicketToFind;
    bool ReprintFlag = false;

    // Texts of the latest prompt and message.
    QString PromptText;
    QString PromptTitle;
    QString WorkText;

    // Clear Screen: the master records take their blank copies, and the ticket values of the
    // previous ticket are emptied except the ticket number; company and plant texts are the site's.
    void ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText);
    // Everything blank, the ticket number included.
    void Reset();
};
