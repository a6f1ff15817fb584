#pragma once
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/CustRecord.h"
#include "ticketing/core/JPDRecord.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TruckRecord.h"

#include <QString>

#include <array>
#include <cstdint>

// Everything the ticket field values are worked out from besides the sales record: the master
// records of the ticket, the control and program-options values, and the ticket values the
// ticketing window keeps beside the sales record.
struct TicketPrintSources {
    TruckRecord Truck;
    CustRecord Cust;
    JobRecord Job;
    ProductRecord Product;
    JPDRecord JPD;
    ControlValues Control;
    ProgramOptions Options;

    QString SalesProduct;               // product code and description of the sale
    QString ProductDesc;
    QString WeighMaster;
    QString CompPortToRead;
    std::array<int32_t, 6> WeightAxle{}; // draft weights of the last reading

    bool ZoneFound = false;             // a zone row was found
    int32_t ZoneInUse = 0;              // 1 when a zone priced the freight
    QString ZoneDesc;
    int32_t ZoneMinTons = 0;

    int32_t SalesDailyOrdered = 0;      // order totals
    int32_t SalesDailyDelivered = 0;
    int32_t SalesDailyRemaining = 0;
    int32_t TonsOrdered = 0;
    int32_t TonsDelivered = 0;
    int32_t TonsRemaining = 0;

    // Kept with the ticket values (cleared for every ticket) and worked out by the fill.
    int32_t PrintPrice = 0;
    int32_t LoadsTotal = 0;
};
