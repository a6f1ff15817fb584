#pragma once
#include "ticketing/core/RecordColumns.h"

// The freight zone of the ticket: one row of the zone file "stfzone.dat" (record length 128),
// copied in full from the zone grid when the zone is found.
struct ZoneRecord {
    int16_t ZoneCo = 0;
    int16_t ZonePlant = 0;
    QString ZoneCode;
    QString ZoneDesc;
    QString ZoneRate;           // freight rate; an "L" in it makes it a lump amount
    QString ZoneHaulerRate;     // hauler rate; an "L" in it makes it a lump amount
    int32_t ZoneMinCharge = 0;  // minimum freight charge
    int32_t ZoneMinTons = 0;    // tons below which the minimum applies
    int32_t ZoneVendorMin = 0;  // minimum hauler amount
    int32_t ZoneVendorMinTons = 0; // tons below which the hauler minimum applies
    QString ZoneMinFlag;        // "Y": the minimum charge is added to the freight
    QString ZoneDisc;           // discount off the rate: "5L" 5 percent, "5" 5 off

    friend bool operator==(const ZoneRecord &, const ZoneRecord &) = default;

    // Columns 1 to 12 of the zone file.
    static std::span<const RowColumn<ZoneRecord>> Columns();
};

// Re-reads row ZoneRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when ZoneRow is not a record row of the grid.
bool LoadZoneValues(GridCells &ZoneGrid, int ZoneRow, ZoneRecord &record);
