/*
 * Keeps the names and current values of the ticket fields, addressed by a field number that starts
 * at 1. InitTicketFieldNames loads the names from a fixed table, setValue stores values, and the
 * other methods read them or turn them into texts for display and choice. A field number is stored
 * at position number minus 1, and calls with a number outside the range give empty results instead
 * of reading past the arrays. The numbering is separate from that of the sales record: SalesCust
 * is field 4 here and field 6 there.
 */
#include "printing/core/TicketFieldDictionary.h"

#include "platform/core/VbNumbers.h"

namespace {

// The names of fields 1 to 300 in field order; fields 115, 116 and 125 have none.
const char *const FieldNames[300] = {
    "SalesCo", "SalesPlant", "SalesDate", "SalesCust", "SalesJob", "SalesProduct", "SalesTicket",
    "SalesTruck", "SalesHaul Code", "SalesCategory", "SalesStatus", "SalesPO", "SalesRelease",
    "SalesRecordType", "SalesBulkCode", "SalesBound", "SalesPalletQty", "SalesReturnPallets",
    "SalesTaxCode", "CustCustName", "LoadsWord", "SalesApproved", "CustWhenInvoice", "JobDesc",
    "ProductDesc", "SalesTonsQty", "SalesVendor", "SalesPrice", "SalesAmount", "SalesTax",
    "SalesFreightTotal", "SalesTotalAll", "SalesTruckRate", "SalesVendorRate", "SalesDiscount",
    "SalesTaxRate", "SalesTaxable", "SalesMinTonFlag", "SalesInvoice", "SalesGross", "SalesTare",
    "SalesQty", "SalesStockPile", "SalesPriorRRL", "SalesNextRRL", "SalesLoads", "SalesVendor",
    "CustAlpha", "SalesDateMM", "SalesDateYY", "SalesTimeLeave", "SalesSalesman",
    "SalesFreightVendor", "CustSalesArea", "TruckDriver", "SalesFreightOnly", "Open",
    "SalesDateYYMM", "TruckTareTime", "TareManualDesc", "SalesZone", "SalesManualGen",
    "TonsOrdered", "TonsDelivered", "ProductUM", "SalesMisc5", "SalesDateDD", "JobProject",
    "ProductCashPrice", "ProductUnitCost", "DiscountOffCash", "TotalCost", "LastLoadFlag",
    "TruckNoTrips", "WeighMaster", "SalesTimeBack", "CompanyName", "CustTerms",
    "TonsDeliveredToday", "JobTaxGroup", "TonsRemaining", "SalesMisc-2", "JPDTripsToday",
    "LoadsTotal", "LoadsRemaining", "TonnesMetric", "TruckComment", "ProductComment",
    "ProductSlump", "JobPO", "UnattendedVendorName", "PayAmount", "CompPortToRead", "JobZone",
    "TruckLicenseNo", "JobDelivery1", "JobDelivery2", "JobDelivery3", "JobDelivery4",
    "AlternateTicketNo", "SalesShipTo1", "SalesShipTo2", "SalesShipTo3", "SalesShipTo4",
    "CustAddress1", "CustAddress2", "CustAddress3", "CustPhone", "TruckNoAxles", "SalesTonnes",
    "WeightAxle1", "WeightAxle2", "WeightAxle3", "WeightAxle4", "", "", "TruckMaxGross",
    "TruckStateTare", "TruckStateId", "NoOfTickets", "JobState", "JobContractType", "CordsOfWood",
    "CashChargeWord", "", "SalseTons", "GrossInTons", "TareInTons", "NetInTons", "GrossMetric",
    "TareMetric", "NetMetric", "NextTicketNo", "SalesMisc1", "SalesMisc3", "SalesMisc4",
    "SalesDailyOrdered", "SalesDailyDelivered", "SalesDailyRemaining", "OrderInMetricWords",
    "ShortGross", "ShortTare", "ShortNet", "CompanyName", "CompanyAddress1", "CompanyAddress2",
    "CompanyAddress3", "DayDeliveredMetric", "LoadsTodayCharge", "QtyTodayCharge", "Comment151",
    "Comment152", "Comment153", "Comment154", "Comment155", "Comment156", "Comment157",
    "Comment158", "Comment159", "Comment160", "Comment161", "Comment162", "Comment163",
    "Comment164", "Comment165", "Comment166", "Comment167", "Comment168", "Comment169",
    "Comment170", "Comment171", "Comment172", "Comment173", "Comment174", "Comment175",
    "Comment176", "Comment177", "Comment178", "Comment179", "Comment180", "TruckType",
    "YardAmount", "GrossWord", "TareWord", "SampleLotNo", "LotLoadNo", "GrossTons", "TareTons",
    "NetTons", "Comment20", "SalesNoPallets", "SalesPalletsPlus", "SalesPalletsReturn",
    "NonTonQty", "QtyIfTonsUM", "SalesFreightPallets", "PalletCharge", "PalletTotal",
    "JobVendorRate", "JobSalesman", "FOBDeliveredWord", "ComputedNet", "JPDYardFactor", "ZoneDesc",
    "TruckTareDate", "YardQty", "SalesUM", "SalesUMWord", "JobNamePhone", "MinTonMessage",
    "TonsOrderedDayEnglish", "TonsDeliverDayEnglish", "TonsRemainDayEnglish", "TonnesOrderedDay",
    "TonnesDeliverDay", "TonnesRemainDay", "TonsOrderedTotalEnglish", "TonsDeliverTotalEnglish",
    "TonsRemainTotalEnglish", "TonnesOrderedTotal", "TonnesDeliverTotal", "TonnesRemainTotal",
    "JohHaulMinutes", "JobLoadsDay", "SampleLotPoint", "StateLevyWords", "PullOffFeeWords",
    "TarpFeeWords", "SpecialCustName", "MountainRate", "MountainTotal", "MountainMilesRate",
    "MountainMilesTotal", "TruckLimitCust", "TruckLimitJob", "TruckLimitPD", "EnviroFeeWords",
    "Field238", "Field239", "Field240", "ShipDesc1", "ShipDesc2", "ShipDesc3", "ShipDesc4",
    "ShipDesc5", "ShipDesc6", "AmountInWords", "AmountInWordsMore", "Field249", "Field250",
    "OrderShip1", "OrderShip2", "OrderShip3", "OrderShip4", "OrderDeliver1", "OrderDeliver2",
    "OrderDeliver3", "OrderDeliver4", "Field259", "Field260", "QtyIfOrdered", "QtyShipIfOrdered",
    "QtyRemainIfOrdered", "Field264", "Field265", "Field266", "Field267", "Field268", "Field269",
    "Field270", "Field271", "Field272", "Field273", "Field274", "Field275", "Field276", "Field277",
    "Field278", "Field279", "Field280", "Field281", "Field282", "Field283", "Field284", "Field285",
    "Field286", "Field287", "Field288", "Field289", "Field290", "Field291", "Field292", "Field293",
    "Field294", "Field295", "Field296", "Field297", "Field298", "Field299", "Field300"
};

} // namespace

// Has to run before name and the chooser texts can show these names. Running it again writes the
// same names and leaves the values alone. The order of the table is the numbering, so an entry put
// in or taken out shifts the fields after it.
void TicketFieldDictionary::InitTicketFieldNames()
{
    for (int slot = 0; slot < 300; ++slot) {
        // An empty entry is skipped, so its slot keeps what it held. The entry must stay in the
        // table to hold the place of its number.
        if (*FieldNames[slot])
            TicketFieldNames[slot] = QString::fromLatin1(FieldNames[slot]);
    }
}

// Names are labels, not keys: fields 27 and 47 are both "SalesVendor", so a name cannot be turned
// back into one field number.
QString TicketFieldDictionary::name(int fieldNumber) const
{
    return isFieldNumber(fieldNumber) ? TicketFieldNames[fieldNumber - 1] : QString();
}

// A number out of range gives an invalid variant. A slot that holds an invalid variant looks the
// same, so this call cannot tell an empty field from a bad number.
QVariant TicketFieldDictionary::value(int fieldNumber) const
{
    return isFieldNumber(fieldNumber) ? TicketFieldValues[fieldNumber - 1] : QVariant();
}

// Takes a value of whatever type the variant holds, without checking it against the field. That
// type matters later, since valueTexts formats by it.
bool TicketFieldDictionary::setValue(int fieldNumber, const QVariant &value)
{
    // Refused before the array is touched; the false result is the one sign that the value was
    // dropped.
    if (!isFieldNumber(fieldNumber))
        return false;
    TicketFieldValues[fieldNumber - 1] = value;
    return true;
}

// Texts come in slot order, so the text of field n is at position n - 1, the same shift that value
// and setValue use.
QStringList TicketFieldDictionary::valueTexts() const
{
    QStringList texts;
    texts.reserve(SlotCount);
    // Doubles go through VbNumbers so that their text follows that format and not Qt's own. Other
    // types use toString, which gives an empty text for an invalid variant, so empty slots still
    // take their place in the list.
    for (const QVariant &v : TicketFieldValues)
        texts << (v.typeId() == QMetaType::Double ? VbNumbers::generalText(v.toDouble()) : v.toString());
    return texts;
}

// Field 4 gives "4  SalesCust". A field without a name gives its number and the two blanks, so it
// can still be told apart in a list.
QString TicketFieldDictionary::chooserText(int fieldNumber) const
{
    return QString::number(fieldNumber) + QStringLiteral("  ") + name(fieldNumber);
}

// The list starts at field 1, so the item at row r is field r + 1; a caller that turns a chosen
// row into a field number has to add 1.
QStringList TicketFieldDictionary::chooserItems() const
{
    QStringList items;
    items.reserve(SlotCount - 1);
    // Field numbers run up to SlotCount - 1, which matches the size reserved above.
    for (int n = 1; n < SlotCount; ++n)
        items << chooserText(n);
    return items;
}
