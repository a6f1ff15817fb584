#pragma once
#include "ticketing/core/RecordColumns.h"

// The customer of the ticket in progress: one row of the customer file "stfcust.dat" (record length
// 300) copied from the customer grid.
// Fields named after their column number are kept but read by nothing.
struct CustRecord {
    int16_t CustCo = 0;
    int16_t CustPlant = 0;
    QString CustCode;
    QString CustPayType;
    QString CustName;
    QString CustAddress1;
    QString CustAddress2;
    QString CustAddress3;
    QString C9;
    QString C10;
    QString CustPhone;
    QString C12;
    QString C13;
    QString C14;
    QString C15;
    QString CustPriceZone;
    QString C17;
    QString C18;
    QString CustMetric;
    int32_t C20 = 0;
    QString C21;
    QString C22;
    QString C23;
    int32_t C24 = 0;
    QString CustAlpha;
    QString CustWhenInvoice;
    int16_t CustPriceLevel = 0;
    QString CustTerms;
    QString CustReserved; // no column fills it
    QString C29;
    QString CustCharge;
    QString C31;
    int16_t CustCompanyNo = 0;
    QString C33;
    QString C34;
    QString CustShowTimeBack;
    QString CustOwnDesc;
    QString C37;
    QString C38;
    int16_t C39 = 0;
    QString C40;
    QString C41;
    QString C42;
    QString C43;
    int32_t C44 = 0;
    QString C45;
    int32_t C46 = 0;
    int32_t C47 = 0;
    QString C48;
    QString C49;
    int32_t C50 = 0;
    QString C51;
    QString C52;

    friend bool operator==(const CustRecord &, const CustRecord &) = default;

    // The grid column of every field that a column fills: columns 1 to 52
    // (CustReserved has none).
    static std::span<const RowColumn<CustRecord>> Columns();
};

// The blank copy: every text empty, every number 0. Clearing the screen assigns it to the record.
inline const CustRecord CustRecordBlank{};

// Re-reads row CustRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when CustRow is not a record row of the grid.
bool LoadCustValues(GridCells &CustGrid, int CustRow, CustRecord &record);
