/*
 * Copies a ticket's values into the sales record that is saved for it. The company and plant
 * arrive as text and are parsed before the first write, so a refusal leaves the record as it was.
 * After that the fields are set in record order, by plain copies, number-to-text conversions or
 * fixed values, with no further checks.
 */
#include "printing/core/SalesRecord.h"

namespace {

// A company or plant number: the whole text (blanks aside) a whole number of 16 bits.
std::optional<int16_t> numberOf(const QString &text)
{
    // Empty text, "12a" and 40000 fail here, the last because it exceeds 32767. The failure is
    // kept apart from 0, which is a valid number.
    bool ok = false;
    const short number = text.trimmed().toShort(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

// An empty result means success and a text means refusal, so testing the result as a success flag
// reads it backwards.
std::optional<QString> FillSalesRecord(const TicketValues &t, SalesRecord &s)
{
    const auto company = numberOf(t.CompanyText);
    if (!company)
        return QStringLiteral("The company number \"%1\" is not a number.").arg(t.CompanyText);
    // Reached only with a good company number, so when both texts are bad the message names the
    // company alone.
    const auto plant = numberOf(t.PlantText);
    if (!plant)
        return QStringLiteral("The plant number \"%1\" is not a number.").arg(t.PlantText);

    s.SalesCo = *company;
    s.SalesPlant = *plant;
    s.SalesDate = t.TicketDate;
    // The record may hold an earlier ticket, so fields without a ticket value are cleared, not
    // skipped; otherwise old text would be saved with the new ticket.
    s.S4.clear();
    s.SalesTicket = t.TicketNumber;
    s.SalesCust = t.TicketCust;
    s.S7.clear();
    s.SalesProductCode = t.TicketProduct;
    s.SalesCategory = t.TicketCategory;
    s.SalesPO = t.TicketPO;
    s.SalesHaulCode = t.TicketHaulCode;
    s.SalesRecordType = t.TicketRecordType;
    s.SalesPriceType = t.TicketPriceType;
    s.SalesPrice = t.TicketPrice;
    s.SalesFreightIncluded = t.TicketFreightIncluded;
    s.SalesProductMinAnswer = t.TicketProductMinAnswer;
    s.SalesTax = t.TicketTax;
    s.SalesAmount = t.TicketAmount;
    s.SalesHaulRateType = t.TicketHaulRateType;
    s.SalesTruckRate = t.TicketTruckRate;
    s.SalesFreightTotal = t.TicketFreightTotal;
    s.SalesMinTonFlag = t.TicketMinTonFlag;
    s.SalesTruckMinTons = t.TicketTruckMinTons;
    s.SalesMinHaulAnswer = t.TicketMinHaulAnswer;
    s.SalesFreightTaxable = t.TicketFreightTaxable;
    s.SalesMisc1Type = t.TicketMisc1Type;
    s.SalesMisc1 = t.TicketMisc1;
    s.SalesMisc2Type = t.TicketMisc2Type;
    s.SalesMisc2 = t.TicketMisc2;
    s.SalesMisc3Type = t.TicketMisc3Type;
    s.SalesMisc3 = t.TicketMisc3;
    s.SalesMisc4Type = t.TicketMisc4Type;
    s.SalesMisc4 = t.TicketMisc4;
    s.SalesMisc5 = t.TicketMisc5;
    s.SalesTotalAll = t.TicketTotalAll;
    s.SalesVendorRateType = t.TicketVendorRateType;
    s.SalesVendorRate = t.TicketVendorRate;
    s.SalesFreightVendor = t.TicketFreightVendor;
    s.S39 = t.Unnamed39;
    s.S40 = t.Unnamed40;
    s.SalesTaxable = t.TicketTaxable;
    s.SalesTaxRate = t.TicketTaxRate;
    s.SalesTaxGroup = t.TicketTaxGroup;
    s.SalesTaxCode = t.TicketTaxCode;
    s.SalesDiscount = t.TicketDiscount;
    s.LastLoadFlag.clear();
    s.S47 = t.Unnamed47;
    s.S48.clear();
    s.SalesMisc5Type = t.TicketMisc5Type;
    s.SalesZone = t.TicketZone;
    s.SalesZoneUsed = t.TicketZoneUsed;
    s.SalesGross = t.TicketGross;
    s.SalesTare = t.TicketTare;
    // SalesQty takes the net weight, while SalesQuantity further down takes TicketQty. The two
    // names are easily swapped, and both are int32_t fields.
    s.SalesQty = t.TicketNet;
    s.SalesTonsQty = t.TicketTons;
    s.SalesUM = t.TicketUM;
    s.SalesTonnes = t.TicketTonnes;
    s.SalesOrdered = t.TicketOrdered;
    s.SalesRemaining = t.TicketRemaining;
    s.SalesComPort = t.TicketComPort;
    s.SalesBound = t.TicketBound;
    s.SalesBulkCode = t.TicketBulkCode;
    s.S63 = t.Unnamed63;
    s.SalesJob = t.TicketJob;
    s.SalesTruck = t.TicketTruck;
    s.SalesVendor = t.TicketVendor;
    s.SalesRelease = t.TicketRelease;
    s.SalesSalesman = t.TicketSalesman;
    s.S69 = t.Unnamed69;
    s.S70 = t.Unnamed70;
    // The ticket holds this as a number but the record field is text, so 0 is saved as "0" and not
    // as an empty text.
    s.S71 = QString::number(t.Unnamed71);
    s.S72 = QString::number(t.Unnamed72);
    s.SalesApproved = t.TicketApproved;
    s.S74 = t.Unnamed74;
    s.SalesStatus = t.TicketStatus;
    s.S76 = t.Unnamed76;
    s.S77 = t.Unnamed77;
    s.S78 = t.Unnamed78;
    s.S79 = t.Unnamed79;
    s.S80 = t.Unnamed80;
    s.S81 = t.Unnamed81;
    s.S82 = t.Unnamed82;
    s.S83.clear();
    s.S84.clear();
    // Field 85 is passed over just before this line, so a caller's value in it survives the fill;
    // in a reused record it is the earlier ticket's value.
    s.S86 = 0;
    s.S87 = 0;
    s.S88 = 0;
    s.S89 = 0;
    // This field is text, unlike the four zeros before it, so its zero is written as a character.
    s.S90 = QStringLiteral("0");
    s.S91 = t.Unnamed91;
    s.S92 = t.Unnamed92;
    s.SalesTimeLeave = t.TicketTimeLeave;
    s.SalesTimeBack = t.TicketTimeBack;
    s.S95 = t.TicketZeroTime;
    s.SalesTareTime = t.TicketTareTime;
    s.S97 = t.Unnamed97;
    s.SalesPalletQty = t.TicketPalletQty;
    s.SalesReturnPallets = t.TicketReturnPallets;
    s.S100 = t.Unnamed100;
    s.S101 = QString::number(t.Unnamed101);
    s.SalesStockPile = t.TicketStockPile;
    s.S103 = t.Unnamed103;
    s.SalesPriorRRL.clear();
    s.SalesNextRRL.clear();
    // The record field takes the source of the weight, "S" or "M", though the two names do not
    // match.
    s.SalesManualGen = t.WeightSource;
    s.SalesFreightLump = t.TicketFreightLump;
    s.S108 = t.Unnamed108;
    s.S109.clear();
    s.S110.clear();
    s.SalesInvoice.clear();
    s.S112 = 0;
    s.S113.clear();
    s.S114.clear();
    s.S115.clear();
    s.CustCustName = t.TicketCustName;
    s.SalesJobDesc = t.TicketJobDesc;
    s.S118 = t.Unnamed118;
    s.S119 = t.Unnamed119;
    s.S120 = t.Unnamed120;
    s.S121 = t.Unnamed121;
    s.SalesQuantity = t.TicketQty;
    s.S123.clear();
    s.S124.clear();
    s.SalesShipTo1 = t.TicketShipTo1;
    s.SalesShipTo2 = t.TicketShipTo2;
    s.SalesShipTo3 = t.TicketShipTo3;
    s.SalesShipTo4 = t.TicketShipTo4;
    // These are the lines that takeTypedTexts changes, so edits from the review boxes must reach
    // the ticket before this fill to be saved.
    s.OrderDeliver1 = t.TicketDeliver1;
    s.OrderDeliver2 = t.TicketDeliver2;
    s.OrderDeliver3 = t.TicketDeliver3;
    s.OrderDeliver4 = t.TicketDeliver4;
    s.S133 = 0;
    s.SalesShipped = t.TicketShipped;
    s.SalesToday = t.TicketToday;
    s.S136 = t.Unnamed136;
    s.S137 = 0;
    s.S138 = t.Unnamed138;
    s.S139 = 0;
    s.S140 = t.Unnamed140;
    s.S141.clear();
    s.SalesFreightSurcharge = t.TicketFreightSurcharge;
    s.S143 = QString::number(t.Unnamed143);
    // The last two fields have fixed texts that do not depend on the ticket, so two records filled
    // from different tickets agree in them.
    s.S144 = QStringLiteral("Y");
    s.S145 = QStringLiteral(".");
    return std::nullopt;
}
