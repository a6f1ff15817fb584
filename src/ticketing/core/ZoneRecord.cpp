/*
 * Ties numbered zone grid columns to the members of ZoneRecord, a table that LoadZoneValues hands
 * to the shared row loader.
 */
#include "ticketing/core/ZoneRecord.h"

std::span<const RowColumn<ZoneRecord>> ZoneRecord::Columns()
{
    // Built once and kept until the program ends, so the returned span stays valid after the call.
    static const RowColumn<ZoneRecord> columns[] = {
        {1, &ZoneRecord::ZoneCo},
        {2, &ZoneRecord::ZonePlant},
        {3, &ZoneRecord::ZoneCode},
        {4, &ZoneRecord::ZoneDesc},
        {5, &ZoneRecord::ZoneRate},
        {6, &ZoneRecord::ZoneHaulerRate},
        {7, &ZoneRecord::ZoneMinCharge},
        {8, &ZoneRecord::ZoneMinTons},
        {9, &ZoneRecord::ZoneVendorMin},
        {10, &ZoneRecord::ZoneVendorMinTons},
        {11, &ZoneRecord::ZoneMinFlag},
        {12, &ZoneRecord::ZoneDisc},
    };
    return columns;
}

bool LoadZoneValues(GridCells &ZoneGrid, int ZoneRow, ZoneRecord &record)
{
    return RecordColumns::loadRow<ZoneRecord>(ZoneGrid, ZoneRow, ZoneRecord::Columns(), record);
}
