#pragma once
#include "ticketing/core/RecordColumns.h"

// The truck of the ticket in progress: one row of the truck file "stfTruck.dat" (record length 552)
// copied from the truck grid. Columns 62 to 68 are not kept; the last field is never filled.
// Fields named after their column number are kept but read by nothing.
struct TruckRecord {
    int16_t TruckCo = 0;
    int16_t TruckPlant = 0;
    QString TruckCode;
    QString TruckVendor;
    QString T5;
    QString T6;
    QString TruckInsExpire;
    QString TruckTareManual;
    QString T9;
    QString TruckTareDate;
    int32_t TruckTareTime = 0;
    QString TruckTare;
    QString T13;
    int32_t TruckPrevTareTime = 0;
    QString TruckPrevTare;
    int32_t TruckStateTare = 0;
    QString TruckStateId;
    QString TruckStateCertified;
    QString T19;
    int32_t TruckGross = 0;
    int32_t T21 = 0;
    int32_t TruckMaxGross = 0;
    int32_t TruckNoAxles = 0;
    int32_t T24 = 0;
    QString TruckWeighMode;
    QString T26;
    QString TruckFOBRestrict;
    QString TruckCust;
    QString TruckJob;
    QString TruckProduct;
    QString T31;
    QString T32;
    int32_t T33 = 0;
    QString TruckDirection;
    QString T35;
    QString T36;
    QString T37;
    QString T38;
    QString TruckLicenseNo;
    QString T40;
    QString T41;
    int32_t TruckNoTrips = 0;
    int32_t T43 = 0;
    QString T44;
    QString TruckTicketNo;
    int32_t T46 = 0;
    int32_t TruckDrafts = 0;
    QString T48;
    QString TruckLimitCust;
    QString TruckLimitJob;
    QString TruckLimitPD;
    int32_t TruckZoneMinTons = 0;
    QString TruckType;
    QString T54;
    QString T55;
    QString T56;
    QString T57;
    QString TruckWCExpire;
    QString TruckDriver;
    QString T60;
    QString T61;
    QString T69;
    QString T70;
    int32_t T71 = 0;
    QString T72;
    QString TruckTicketKept;
    QString TruckZone;
    QString TruckDelivery1;
    QString TruckDelivery2;
    QString TruckDelivery3;
    int32_t T78 = 0;
    QString TruckReserved; // no column fills it

    friend bool operator==(const TruckRecord &, const TruckRecord &) = default;

    // The grid column of every field that a column fills: columns 1 to 61 and 69 to 78.
    static std::span<const RowColumn<TruckRecord>> Columns();
};

// The blank copy: every text empty, every number 0. Clearing the screen assigns it to the record.
inline const TruckRecord TruckRecordBlank{};

// Re-reads row TruckRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when TruckRow is not a record row of the grid.
bool LoadTruckValues(GridCells &TruckGrid, int TruckRow, TruckRecord &record);

// Writes the record back into row TruckRow as one recorded change: the fields named (every field
// when none is named) whose cells differ. False when nothing was written.
bool WriteTruckValues(GridCells &TruckGrid, int TruckRow, const TruckRecord &record,
                      std::initializer_list<RowColumn<TruckRecord>::Field> fields = {});
