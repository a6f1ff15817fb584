#pragma once
#include "grid/core/RowColumns.h"

// The site switches and values of the program-options record: the row of "pcfscren.dat"
// (layout "stdpostw.rlf") whose column 0 is "DAVUVAVA.EXE" and column 1 is "1". One text per
// column 19 to 181, the cell exactly as the grid holds it. Values named after their column are
// loaded and read by nothing; the columns marked "not copied" are never loaded.
struct ProgramOptions {
    QString O19;
    QString O20;
    QString O21;  // not copied: stays empty
    QString O22;  // not copied: stays empty
    QString O23;  // not copied: stays empty
    QString O24;  // not copied: stays empty
    QString O25;  // not copied: stays empty
    QString O26;
    QString O27;
    QString O28;
    QString O29;
    QString MountainMilesRate;
    QString O31;
    QString MountainRate;
    QString O33;
    QString O34;
    QString O35;
    QString O36;
    QString O37;
    QString AskMaxGrossOpt;
    QString BoundFromTruck;
    QString O40;
    QString O41;
    QString O42;
    QString O43;
    QString O44;
    QString ManualWeighMessage;
    QString O46;
    QString O47;  // not copied: stays empty
    QString O48;
    QString O49;
    QString O50;  // not copied: stays empty
    QString O51;  // not copied: stays empty
    QString O52;
    QString O53;
    QString O54;
    QString O55;
    QString O56;
    QString HaulCodeSource;
    QString HaulCodeDefault;
    QString HaulRestrictCheck;
    QString O60;  // not copied: stays empty
    QString O61;
    QString O62;
    QString O63;
    QString O64;
    QString O65;
    QString O66;
    QString O67;
    QString O68;  // not copied: stays empty
    QString O69;
    QString OrdersUsed;
    QString O71;
    QString O72;  // not copied: stays empty
    QString ProductsByJPD;
    QString O74;  // not copied: stays empty
    QString TruckComboMode;
    QString O76;
    QString O77;
    QString O78;
    QString O79;  // not copied: stays empty
    QString O80;
    QString O81;
    QString O82;
    QString O83;
    QString O84;
    QString QtyBreaksOn;
    QString O86;  // QtyBreak(1)
    QString O87;  // QtyBreak(2)
    QString O88;  // QtyBreak(3)
    QString O89;  // QtyBreak(4)
    QString O90;  // QtyBreak(5)
    QString O91;  // QtyBreak(6)
    QString AskExpiryDates;
    QString O93;
    QString O94;
    QString O95;
    QString O96;
    QString O97;
    QString O98;
    QString O99;  // not copied: stays empty
    QString O100;
    QString AutoReadScale;
    QString O102;
    QString O103;
    QString O104;
    QString O105;
    QString O106;
    QString O107;  // not copied: stays empty
    QString O108;
    QString O109;
    QString O110;
    QString O111;
    QString O112;
    QString O113;
    QString O114;
    QString O115;
    QString O116;
    QString UseAlphaPriceZone;
    QString DefaultPriceZone;
    QString O119;
    QString O120;
    QString LicenseFromTruckCode;
    QString O122;
    QString IgnoreClosedJob;
    QString OrderLinesToJob;
    QString ZoneFromOrder;
    QString O126;
    QString OrderLinesToTicket;
    QString O128;
    QString O129;  // not copied: stays empty
    QString O130;
    QString UnattendedMode;
    QString LimitKind;
    QString LimitKey;
    QString O134;
    QString O135;
    QString O136;
    QString O137;
    QString O138;
    QString O139;
    QString WarmUpRead;
    QString AskVendor;
    QString O142;
    QString O143;
    QString O144;
    QString O145;
    QString O146;
    QString O147;  // not copied: stays empty
    QString O148;  // not copied: stays empty
    QString O149;
    QString O150;
    QString O151;
    QString O152;
    QString O153;
    QString TicketNoOnTruck;
    QString TicketNoFromTruck;
    QString O156;
    QString O157;
    QString O158;  // not copied: stays empty
    QString O159;
    QString O160;
    QString O161;
    QString SpecialCustMinOn;
    QString SpecialCust;
    QString SpecialCustMin;
    QString O165;
    QString O166;
    QString O167;
    QString O168;  // not copied: stays empty
    QString O169;
    QString O170;
    QString O171;
    QString O172;
    QString O173;
    QString O174;
    QString O175;
    QString O176;
    QString AskAxles;
    QString O178;
    QString O179;
    QString O180;
    QString O181;

    // The six quantity-break tons, k = 1 to 6 (columns 86 to 91); an empty text outside that range.
    QString QtyBreak(int k) const;

    friend bool operator==(const ProgramOptions &, const ProgramOptions &) = default;

    // The column of every copied value, in ascending column order.
    static std::span<const RowColumn<ProgramOptions>> Columns();
};
