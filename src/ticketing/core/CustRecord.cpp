/*
 * Ties columns 1 to 52 of the customer grid to the fields of CustRecord and loads a row through
 * that map. LoadCustValues hands the map to RecordColumns::loadRow, where the type of each field
 * decides whether the cell is copied as text or read as a number. A field added to the record is
 * filled only once it has an entry here.
 */
#include "ticketing/core/CustRecord.h"

std::span<const RowColumn<CustRecord>> CustRecord::Columns()
{
    // Static because the returned span only points at the array; a local one would be gone when
    // the caller reads it.
    static const RowColumn<CustRecord> columns[] = {
        {1, &CustRecord::CustCo},
        {2, &CustRecord::CustPlant},
        {3, &CustRecord::CustCode},
        {4, &CustRecord::CustPayType},
        {5, &CustRecord::CustName},
        {6, &CustRecord::CustAddress1},
        {7, &CustRecord::CustAddress2},
        {8, &CustRecord::CustAddress3},
        {9, &CustRecord::C9},
        {10, &CustRecord::C10},
        {11, &CustRecord::CustPhone},
        {12, &CustRecord::C12},
        {13, &CustRecord::C13},
        {14, &CustRecord::C14},
        {15, &CustRecord::C15},
        {16, &CustRecord::CustPriceZone},
        {17, &CustRecord::C17},
        {18, &CustRecord::C18},
        {19, &CustRecord::CustMetric},
        {20, &CustRecord::C20},
        {21, &CustRecord::C21},
        {22, &CustRecord::C22},
        {23, &CustRecord::C23},
        {24, &CustRecord::C24},
        {25, &CustRecord::CustAlpha},
        {26, &CustRecord::CustWhenInvoice},
        {27, &CustRecord::CustPriceLevel},
        {28, &CustRecord::CustTerms},
        {29, &CustRecord::C29},
        {30, &CustRecord::CustCharge},
        {31, &CustRecord::C31},
        {32, &CustRecord::CustCompanyNo},
        {33, &CustRecord::C33},
        {34, &CustRecord::C34},
        {35, &CustRecord::CustShowTimeBack},
        {36, &CustRecord::CustOwnDesc},
        {37, &CustRecord::C37},
        {38, &CustRecord::C38},
        {39, &CustRecord::C39},
        {40, &CustRecord::C40},
        {41, &CustRecord::C41},
        {42, &CustRecord::C42},
        {43, &CustRecord::C43},
        {44, &CustRecord::C44},
        {45, &CustRecord::C45},
        {46, &CustRecord::C46},
        {47, &CustRecord::C47},
        {48, &CustRecord::C48},
        {49, &CustRecord::C49},
        {50, &CustRecord::C50},
        {51, &CustRecord::C51},
        {52, &CustRecord::C52},
    };
    return columns;
}

bool LoadCustValues(GridCells &CustGrid, int CustRow, CustRecord &record)
{
    // Row 0, the header, and rows past the end return false before anything is copied. On success
    // CustReserved keeps its old value, as no column maps to it.
    return RecordColumns::loadRow<CustRecord>(CustGrid, CustRow, CustRecord::Columns(), record);
}
