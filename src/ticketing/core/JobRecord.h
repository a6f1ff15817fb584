#pragma once
#include "ticketing/core/RecordColumns.h"

// The job of the ticket in progress: one row of the job file "stfJob.dat" (record length 1016)
// copied from the job grid. Besides the copy only the order lines write into it (ship-to and
// delivery lines).
// Fields named after their column number are kept but read by nothing.
struct JobRecord {
    int16_t JobCo = 0;
    int16_t JobPlant = 0;
    QString JobCust;
    QString JobCode;
    QString JobDesc;
    QString JobPO;
    QString J7;
    QString JobFOBRestrict;
    QString JobStatus;
    QString JobTruckDelivery;
    QString JobShipTo1;
    QString JobShipTo2;
    QString JobShipTo3;
    QString JobShipTo4;
    QString JobDelivery1;
    QString JobDelivery2;
    QString JobDelivery3;
    QString JobDelivery4;
    QString JobProject;
    QString J20;
    QString J21;
    int32_t J22 = 0;
    int32_t J23 = 0;
    int32_t J24 = 0;
    int32_t J25 = 0;
    int32_t SampleLotPoint = 0;
    int32_t J27 = 0;
    QString J28;
    QString J29;
    QString JobContractType;
    QString JobTaxCode;
    QString JobTaxFreight;
    int32_t JobTaxRate = 0;
    QString JobTaxGroup;
    QString JobFreightTaxGroup;
    QString J36;
    QString J37;
    QString J38;
    QString J39;
    QString JobMinTonFlag;
    int32_t JobMinTons = 0;
    QString J42;
    int32_t JobFreightRate = 0;
    QString JobFreightLump;
    int32_t J45 = 0;
    QString J46;
    QString JobSurcharge;
    QString JobState;
    QString J49;
    QString JobHaulerFlag;
    QString JobNoHauler;
    int32_t JobVendorRate = 0;
    QString J53;
    int32_t J54 = 0;
    QString J55;
    QString J56;
    int32_t J57 = 0;
    QString J58;
    QString J59;
    int32_t J60 = 0;
    QString J61;
    QString J62;
    int32_t J63 = 0;
    QString J64;
    QString J65;
    int32_t J66 = 0;
    QString J67;
    QString J68;
    int32_t J69 = 0;
    QString J70;
    QString J71;
    int32_t J72 = 0;
    int32_t J73 = 0;
    QString JobSalesman;
    QString J75;
    QString J76;
    QString J77;
    QString J78;
    QString J79;
    QString J80;
    int32_t J81 = 0;
    int32_t J82 = 0;
    int32_t JohHaulMinutes = 0;
    QString J84;
    QString J85;
    QString J86;
    QString J87;
    QString J88;
    QString J89;
    QString J90;
    QString J91;
    int16_t J92 = 0;
    int32_t J93 = 0;
    QString J94;
    QString J95;
    QString J96;
    QString J97;
    QString JobMetric;
    QString J99;
    int16_t J100 = 0;
    QString J101;
    QString JobZone;
    QString JobZoneMode;
    QString JobZoneSource;
    QString JobZoneDisc;
    QString J106;
    QString J107;
    QString JobPriceZone;
    QString J109;
    QString J110;
    QString J111;
    QString J112;
    QString J113;
    QString J114;
    QString J115;
    QString J116;
    QString J117;
    QString J118;
    QString J119;
    QString J120;
    QString JobNamePhone;
    QString J122;
    int32_t J123 = 0;
    QString J124;
    QString J125;
    QString J126;
    QString J127;
    QString J128;
    QString J129;
    QString J130;
    QString J131;
    QString J132;
    int32_t J133 = 0;
    QString JobDirection;

    friend bool operator==(const JobRecord &, const JobRecord &) = default;

    // The grid column of every field that a column fills: field n from column n, 1 to 134.
    static std::span<const RowColumn<JobRecord>> Columns();
};

// The blank copy: every text empty, every number 0. Clearing the screen assigns it to the record.
inline const JobRecord JobRecordBlank{};

// Re-reads row JobRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when JobRow is not a record row of the grid.
bool LoadJobValues(GridCells &JobGrid, int JobRow, JobRecord &record);
