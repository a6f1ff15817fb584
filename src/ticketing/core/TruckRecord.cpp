/*
 * Ties the truck file's columns to the fields of TruckRecord and moves one grid row in either
 * direction through that single table. Loading and writing both hand Columns() to RecordColumns,
 * so the two cannot disagree about which column a field belongs to. A field without an entry in
 * the table is neither filled by a load nor written back.
 */
#include "ticketing/core/TruckRecord.h"

// The span views a static array built on the first call, so it stays valid for the rest of the
// program.
std::span<const RowColumn<TruckRecord>> TruckRecord::Columns()
{
    // Each entry carries its own column number because the numbering jumps from 61 to 69: a place
    // in the array is not a column number. TruckTicketKept, for example, is the 66th entry but
    // column 73.
    static const RowColumn<TruckRecord> columns[] = {
        {1, &TruckRecord::TruckCo},
        {2, &TruckRecord::TruckPlant},
        {3, &TruckRecord::TruckCode},
        {4, &TruckRecord::TruckVendor},
        {5, &TruckRecord::T5},
        {6, &TruckRecord::T6},
        {7, &TruckRecord::TruckInsExpire},
        {8, &TruckRecord::TruckTareManual},
        {9, &TruckRecord::T9},
        {10, &TruckRecord::TruckTareDate},
        {11, &TruckRecord::TruckTareTime},
        {12, &TruckRecord::TruckTare},
        {13, &TruckRecord::T13},
        {14, &TruckRecord::TruckPrevTareTime},
        {15, &TruckRecord::TruckPrevTare},
        {16, &TruckRecord::TruckStateTare},
        {17, &TruckRecord::TruckStateId},
        {18, &TruckRecord::TruckStateCertified},
        {19, &TruckRecord::T19},
        {20, &TruckRecord::TruckGross},
        {21, &TruckRecord::T21},
        {22, &TruckRecord::TruckMaxGross},
        {23, &TruckRecord::TruckNoAxles},
        {24, &TruckRecord::T24},
        {25, &TruckRecord::TruckWeighMode},
        {26, &TruckRecord::T26},
        {27, &TruckRecord::TruckFOBRestrict},
        {28, &TruckRecord::TruckCust},
        {29, &TruckRecord::TruckJob},
        {30, &TruckRecord::TruckProduct},
        {31, &TruckRecord::T31},
        {32, &TruckRecord::T32},
        {33, &TruckRecord::T33},
        {34, &TruckRecord::TruckDirection},
        {35, &TruckRecord::T35},
        {36, &TruckRecord::T36},
        {37, &TruckRecord::T37},
        {38, &TruckRecord::T38},
        {39, &TruckRecord::TruckLicenseNo},
        {40, &TruckRecord::T40},
        {41, &TruckRecord::T41},
        {42, &TruckRecord::TruckNoTrips},
        {43, &TruckRecord::T43},
        {44, &TruckRecord::T44},
        {45, &TruckRecord::TruckTicketNo},
        {46, &TruckRecord::T46},
        {47, &TruckRecord::TruckDrafts},
        {48, &TruckRecord::T48},
        {49, &TruckRecord::TruckLimitCust},
        {50, &TruckRecord::TruckLimitJob},
        {51, &TruckRecord::TruckLimitPD},
        {52, &TruckRecord::TruckZoneMinTons},
        {53, &TruckRecord::TruckType},
        {54, &TruckRecord::T54},
        {55, &TruckRecord::T55},
        {56, &TruckRecord::T56},
        {57, &TruckRecord::T57},
        {58, &TruckRecord::TruckWCExpire},
        {59, &TruckRecord::TruckDriver},
        {60, &TruckRecord::T60},
        {61, &TruckRecord::T61},
        {69, &TruckRecord::T69},
        {70, &TruckRecord::T70},
        {71, &TruckRecord::T71},
        {72, &TruckRecord::T72},
        {73, &TruckRecord::TruckTicketKept},
        {74, &TruckRecord::TruckZone},
        {75, &TruckRecord::TruckDelivery1},
        {76, &TruckRecord::TruckDelivery2},
        {77, &TruckRecord::TruckDelivery3},
        {78, &TruckRecord::T78},
    };
    return columns;
}

// A load takes no list of fields, unlike a write: it goes over the whole table.
bool LoadTruckValues(GridCells &TruckGrid, int TruckRow, TruckRecord &record)
{
    return RecordColumns::loadRow<TruckRecord>(TruckGrid, TruckRow, TruckRecord::Columns(), record);
}

// Fields are named by member pointer: {&TruckRecord::TruckTare} limits the write to column 12.
// With no list, blanks in a partly filled record replace what the row held, so name the fields
// that were set. False is also the answer when the row already holds the same values.
bool WriteTruckValues(GridCells &TruckGrid, int TruckRow, const TruckRecord &record,
                      std::initializer_list<RowColumn<TruckRecord>::Field> fields)
{
    return RecordColumns::writeRow<TruckRecord>(TruckGrid, TruckRow, TruckRecord::Columns(), record, fields);
}
