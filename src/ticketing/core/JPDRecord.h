#pragma once
#include "ticketing/core/RecordColumns.h"

// The job/product price of the ticket in progress: one row of "stfjpd.dat" (record length 856)
// copied from the job/product price grid: the price of one customer, job and product, or a
// price-zone row ("PRICE" and a zone, or "98" and "1", with a product). Money fields are whole cents.
// Fields named after their column number are kept but read by nothing.
struct JPDRecord {
    int16_t JPDCo = 0;
    int16_t JPDPlant = 0;
    QString JPDCust;
    QString JPDJob;
    QString JPDProduct;
    int32_t JPDPrice = 0;
    QString JPD7;
    QString JPD8;
    int32_t JPDProductLevel = 0;
    QString JPD10;
    QString JPD11;
    int32_t JPD12 = 0;
    QString JPD13;
    QString JPD14;
    int32_t JPD15 = 0;
    QString JPD16;
    QString JPD17;
    QString JPDAddon1;
    QString JPDMisc5;
    QString JPDAddon2;
    QString JPD21;
    QString JPD22;
    QString JPDIncludeTrucking;
    QString JPDZeroPriceOK;
    QString JPDPriceType;
    QString JPD26;
    QString JPDLump;
    QString JPD28;
    int32_t JPD29 = 0;
    int32_t JPD30 = 0;
    int32_t JPD31 = 0;
    int32_t JPD32 = 0;
    int32_t JPD33 = 0;
    int32_t JPD34 = 0;
    int32_t JPD35 = 0;
    int32_t JPD36 = 0;
    int32_t JPD37 = 0;
    int32_t JPD38 = 0;
    int32_t JPD39 = 0;
    int32_t JPD40 = 0;
    int32_t JPD41 = 0;
    int32_t JPD42 = 0;
    int32_t JPD43 = 0;
    int32_t JPD44 = 0;
    int32_t JPD45 = 0;
    int32_t JPD46 = 0;
    int32_t JPD47 = 0;
    int32_t JPD48 = 0;
    int32_t JPD49 = 0;
    int32_t JPD50 = 0;
    int32_t JPD51 = 0;
    int32_t JPD52 = 0;
    QString JPD53;
    int32_t JPDQtyOrdered = 0;
    int32_t JPDQtyDelivered = 0;
    QString JPD56;
    int32_t JPD57 = 0;
    int32_t JPDTripsTotal = 0;
    int32_t JPD59 = 0;
    int32_t JPD60 = 0;
    QString JPD61;
    int32_t JPD62 = 0;
    int32_t JPDTripsToday = 0;
    int32_t JPD64 = 0;
    int32_t JPD65 = 0;
    QString JPD66;
    int32_t JPD67 = 0;
    int32_t JPDTripsWeek = 0;
    int32_t JPD70 = 0;
    int32_t JPD71 = 0;
    QString JPD72;
    int32_t JPD73 = 0;
    int32_t JPDTripsMonth = 0;
    int32_t JPD75 = 0;
    int32_t JPD76 = 0;
    QString JPD77;
    int32_t JPD78 = 0;
    int32_t JPD79 = 0;
    QString JPD80;
    QString JPD81;
    QString JPD82;
    int32_t JPDYardFactor = 0;
    int32_t JPD84 = 0;
    int32_t JPD85 = 0;
    int32_t JPD86 = 0;
    int32_t JPD87 = 0;
    int32_t JPD88 = 0;
    int32_t JPD89 = 0;
    QString JPD90;
    QString JPD91;
    QString JPD92;
    QString JPD93;
    QString JPD94;
    QString JPD95;
    QString JPD96;
    QString JPD97;
    QString JPD98;
    QString JPD99;
    QString JPD100;
    QString JPD101;
    int32_t JPD102 = 0;
    QString JPD103;
    int16_t JPD104 = 0;
    QString JPD105;
    QString JPD106;
    QString JPD107;
    QString JPD108;
    QString JPD109;
    QString JPDReserved; // no column fills it

    friend bool operator==(const JPDRecord &, const JPDRecord &) = default;

    // The grid column of every field that a column fills: columns 1 to 67 and 69 to 109;
    // column 68 is not kept and the last field is never filled.
    static std::span<const RowColumn<JPDRecord>> Columns();
};

// The blank copy: every text empty, every number 0. Clearing the screen assigns it to the record.
inline const JPDRecord JPDRecordBlank{};

// Re-reads row JPDRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when JPDRow is not a record row of the grid.
bool LoadJPDValues(GridCells &JPDGrid, int JPDRow, JPDRecord &record);
