#pragma once
#include "ticketing/core/TicketValues.h"

#include <QString>

#include <cstdint>
#include <optional>

// The saved form of one ticket: one field per ticket value, in the ticket values' order. Save and
// Print fills it, the review window re-prices it, and the ticket field values are taken from it.
// Integers are 16-bit, longs 32-bit (money in whole cents, weights in whole pounds). Fields the
// program gives no name are named S and their position. It is held in memory only.
struct SalesRecord {
    int16_t SalesCo = 0;               // 1
    int16_t SalesPlant = 0;
    int32_t SalesDate = 0;             // day number of the sale date (days since 1899-12-30)
    QString S4;
    QString SalesTicket;               // 5
    QString SalesCust;
    QString S7;
    QString SalesProductCode;
    QString SalesCategory;
    QString SalesPO;                   // 10
    QString SalesHaulCode;             // "SalesHaul Code": FOB, delivered or placed
    QString SalesRecordType;           // payment kind
    QString SalesPriceType;            // "L" lump price
    int32_t SalesPrice = 0;
    QString SalesFreightIncluded;      // 15
    QString SalesProductMinAnswer;
    int32_t SalesTax = 0;
    int32_t SalesAmount = 0;           // material amount
    QString SalesHaulRateType;         // "L" lump freight
    int32_t SalesTruckRate = 0;        // 20: freight rate
    int32_t SalesFreightTotal = 0;
    QString SalesMinTonFlag;
    int32_t SalesTruckMinTons = 0;
    QString SalesMinHaulAnswer;
    QString SalesFreightTaxable;       // 25
    QString SalesMisc1Type;
    int32_t SalesMisc1 = 0;
    QString SalesMisc2Type;
    int32_t SalesMisc2 = 0;            // "SalesMisc-2"
    QString SalesMisc3Type;            // 30
    int32_t SalesMisc3 = 0;
    QString SalesMisc4Type;
    int32_t SalesMisc4 = 0;
    int32_t SalesMisc5 = 0;
    int32_t SalesTotalAll = 0;         // 35
    QString SalesVendorRateType;       // "L" lump, "P" percent of freight, else per ton
    int32_t SalesVendorRate = 0;
    int32_t SalesFreightVendor = 0;    // hauler amount
    QString S39;
    int32_t S40 = 0;                   // 40
    QString SalesTaxable;              // "Y", "B", "G", "F", "N"
    int32_t SalesTaxRate = 0;          // percent
    QString SalesTaxGroup;
    QString SalesTaxCode;
    int32_t SalesDiscount = 0;         // 45
    QString LastLoadFlag;
    QString S47;
    QString S48;
    QString SalesMisc5Type;
    QString SalesZone;                 // 50
    QString SalesZoneUsed;
    int32_t SalesGross = 0;
    int32_t SalesTare = 0;
    int32_t SalesQty = 0;              // net pounds
    int32_t SalesTonsQty = 0;          // 55: tons, or the quantity of a counted unit
    QString SalesUM;
    int32_t SalesTonnes = 0;
    int32_t SalesOrdered = 0;
    int32_t SalesRemaining = 0;
    QString SalesComPort;              // 60
    QString SalesBound;
    QString SalesBulkCode;
    QString S63;
    QString SalesJob;
    QString SalesTruck;                // 65
    QString SalesVendor;
    QString SalesRelease;
    QString SalesSalesman;
    QString S69;
    QString S70;                       // 70
    QString S71;
    QString S72;
    QString SalesApproved;
    QString S74;
    QString SalesStatus;               // 75
    QString S76;
    QString S77;
    QString S78;
    QString S79;
    QString S80;                       // 80
    QString S81;
    QString S82;
    QString S83;
    QString S84;
    QString S85;                       // 85: Save and Print leaves it as it is
    int32_t S86 = 0;
    int32_t S87 = 0;
    int32_t S88 = 0;
    int32_t S89 = 0;
    QString S90;                       // 90
    int16_t S91 = 0;
    int16_t S92 = 0;
    int32_t SalesTimeLeave = 0;        // hhmm
    int32_t SalesTimeBack = 0;
    int32_t S95 = 0;                   // 95: zero time
    int32_t SalesTareTime = 0;
    int32_t S97 = 0;
    int32_t SalesPalletQty = 0;
    int32_t SalesReturnPallets = 0;
    QString S100;                      // 100
    QString S101;
    QString SalesStockPile;
    QString S103;
    QString SalesPriorRRL;
    QString SalesNextRRL;              // 105
    QString SalesManualGen;            // "S" scale, "M" manual
    QString SalesFreightLump;
    QString S108;
    QString S109;
    QString S110;                      // 110
    QString SalesInvoice;
    int32_t S112 = 0;
    QString S113;
    QString S114;
    QString S115;                      // 115
    QString CustCustName;
    QString SalesJobDesc;
    int32_t S118 = 0;
    int32_t S119 = 0;
    int32_t S120 = 0;                  // 120
    QString S121;
    int32_t SalesQuantity = 0;         // the entered count of a counted unit, else the tons
    QString S123;
    QString S124;
    QString SalesShipTo1;              // 125: ship-to lines of 30 characters
    QString SalesShipTo2;
    QString SalesShipTo3;
    QString SalesShipTo4;
    QString OrderDeliver1;
    QString OrderDeliver2;             // 130
    QString OrderDeliver3;
    QString OrderDeliver4;
    int32_t S133 = 0;
    int32_t SalesShipped = 0;
    int32_t SalesToday = 0;            // 135
    QString S136;
    int32_t S137 = 0;
    int32_t S138 = 0;
    int32_t S139 = 0;
    QString S140;                      // 140
    QString S141;
    int32_t SalesFreightSurcharge = 0;
    QString S143;
    QString S144;
    QString S145;                      // 145

    friend bool operator==(const SalesRecord &, const SalesRecord &) = default;
};

// The blank copy: every text empty, every number 0.
inline const SalesRecord SalesRecordBlank{};

// Save and Print: fills the sales record from the ticket values, field by field, with the fixed
// values of the empty and zero fields; field 85 is left as it is. The company and plant texts
// must be whole numbers of 16 bits: otherwise the message naming the bad text is given back and
// the record is left untouched.
std::optional<QString> FillSalesRecord(const TicketValues &ticket, SalesRecord &sales);
