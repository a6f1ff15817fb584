#pragma once
#include <QString>

#include <cstdint>

// The ticket in progress: one value per field of the sales record, in the sales record's order,
// written while a truck is weighed and the sale is gathered, shown by the review window and copied
// into the sales record at Save and Print. Weights are whole pounds; tons, metric tons and
// quantities whole numbers; money whole cents (see TicketRounding). Values named Unnamed and their
// sales-record position are written by nothing in the program and reach the record empty or 0.
struct TicketValues {
    QString CompanyText;                // company number as text (the site's, or the sale's)
    QString PlantText;
    int32_t TicketDate = 0;             // day number of the sale date
    QString TicketNumber;
    QString TicketCust;
    QString TicketProduct;
    QString TicketCategory;
    QString TicketPO;
    QString TicketHaulCode;             // "Y" FOB, "O" delivered, "P" placed
    QString TicketRecordType;           // payment kind ("COD" ...)
    QString TicketPriceType;            // "L" lump price
    int32_t TicketPrice = 0;
    QString TicketFreightIncluded;      // "Y" or "A": freight included in the price
    QString TicketProductMinAnswer;
    int32_t TicketTax = 0;
    int32_t TicketAmount = 0;           // material amount
    QString TicketHaulRateType;
    int32_t TicketTruckRate = 0;        // freight rate
    int32_t TicketFreightTotal = 0;
    QString TicketMinTonFlag;
    int32_t TicketTruckMinTons = 0;
    QString TicketMinHaulAnswer;        // "N" charge the minimum, "Z" no freight
    QString TicketFreightTaxable;
    QString TicketMisc1Type;
    int32_t TicketMisc1 = 0;
    QString TicketMisc2Type;
    int32_t TicketMisc2 = 0;
    QString TicketMisc3Type;
    int32_t TicketMisc3 = 0;
    QString TicketMisc4Type;
    int32_t TicketMisc4 = 0;
    int32_t TicketMisc5 = 0;
    int32_t TicketTotalAll = 0;
    QString TicketVendorRateType;
    int32_t TicketVendorRate = 0;
    int32_t TicketFreightVendor = 0;    // hauler amount
    QString Unnamed39;
    int32_t Unnamed40 = 0;
    QString TicketTaxable;              // "Y", "B", "G", "F", "N"
    int32_t TicketTaxRate = 0;          // whole percent
    QString TicketTaxGroup;
    QString TicketTaxCode;
    int32_t TicketDiscount = 0;
    QString Unnamed47;
    QString TicketMisc5Type;
    QString TicketZone;
    QString TicketZoneUsed;             // "Y": a zone priced the freight
    int32_t TicketGross = 0;
    int32_t TicketTare = 0;
    int32_t TicketNet = 0;
    int32_t TicketTons = 0;             // net tons, or the quantity
    QString TicketUM;
    int32_t TicketTonnes = 0;           // net metric tons
    int32_t TicketOrdered = 0;
    int32_t TicketRemaining = 0;
    QString TicketComPort;
    QString TicketBound;
    QString TicketBulkCode;
    QString Unnamed63;
    QString TicketJob;
    QString TicketTruck;
    QString TicketVendor;
    QString TicketRelease;
    QString TicketSalesman;
    QString Unnamed69;
    QString Unnamed70;
    int32_t Unnamed71 = 0;
    int32_t Unnamed72 = 0;
    QString TicketApproved;
    QString Unnamed74;
    QString TicketStatus;               // "A"
    QString Unnamed76;
    QString Unnamed77;
    QString Unnamed78;
    QString Unnamed79;
    QString Unnamed80;
    QString Unnamed81;
    QString Unnamed82;
    int16_t Unnamed91 = 0;
    int16_t Unnamed92 = 0;
    int32_t TicketTimeLeave = 0;
    int32_t TicketTimeBack = 0;
    int32_t TicketZeroTime = 0;
    int32_t TicketTareTime = 0;
    int32_t Unnamed97 = 0;
    int32_t TicketPalletQty = 0;
    int32_t TicketReturnPallets = 0;
    QString Unnamed100;
    int32_t Unnamed101 = 0;
    QString TicketStockPile;
    QString Unnamed103;
    QString WeightSource;               // "S" scale, "M" manual
    QString TicketFreightLump;
    QString Unnamed108;
    QString TicketCustName;
    QString TicketJobDesc;
    int32_t Unnamed118 = 0;
    int32_t Unnamed119 = 0;
    int32_t Unnamed120 = 0;
    QString Unnamed121;
    int32_t TicketQty = 0;              // tons, or the counted quantity of a non-ton product
    QString TicketShipTo1;              // the delivery text in 30-character lines
    QString TicketShipTo2;
    QString TicketShipTo3;
    QString TicketShipTo4;
    QString TicketDeliver1;             // the job's delivery-instruction lines
    QString TicketDeliver2;
    QString TicketDeliver3;
    QString TicketDeliver4;
    int32_t TicketShipped = 0;
    int32_t TicketToday = 0;
    QString Unnamed136;
    int32_t Unnamed138 = 0;
    QString Unnamed140;
    int32_t TicketFreightSurcharge = 0;
    int32_t Unnamed143 = 0;

    // Working values of the price and freight chain, not copied into the sales record.
    int32_t UnitPrice = 0;
    int32_t PriceState = 0;             // 0 normal, 1 lump price, 3 zero price accepted
    int32_t FreightType = 0;            // 0 not included, 1 included, 2 or 3 included with code "A"
    int32_t AddonValue = 0;
    int32_t ZoneInUse = 0;              // 1 when a zone prices the freight
    int32_t PriceLevel = 0;
    QString JPDKeyCust;                 // the job/product price lookup key: customer or "PRICE"/"98",
    QString JPDKeyJob;                  // job or zone/"1",
    QString JPDKeyProduct;              // product
    QString ProductDesc;                // product description and code of the sale, for printing
    QString SalesProduct;

    friend bool operator==(const TicketValues &, const TicketValues &) = default;

    // Starts the next ticket: every value of the previous one is emptied except the ticket number,
    // and the company and plant texts go back to the site's (a sale may have taken the company of
    // its customer or product).
    void ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText);
};
