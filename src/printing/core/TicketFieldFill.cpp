/*
 * Works out the printable values of one ticket and stores them by field number.
 * FillTicketFieldValues() wraps the caller's sales record, sources and dictionary in a Filler and
 * runs it once. run() first settles the purchase order, net pounds, tonnes and loads total and
 * writes them back, because the later steps read them from there. It then stores the plain copies
 * and calls one method for each remaining group of fields. Values that may not fit 32 bits go
 * through longValue(), which gathers the messages that run() gives back at the end.
 */
#include "printing/core/TicketFieldFill.h"

#include "platform/core/VbDates.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/TicketReview.h"

#include <QRegularExpression>

#include <cstdlib>
#include <limits>

namespace {

using VbNumbers::Decimal;

// Pounds per metric ton as an exact fraction: 2204.623 = 2204623 / 1000.
constexpr int64_t MetricPoundsThousandths = 2204623;

// The comparison is exact and minds upper and lower case: "to" is not "TO", and a blank before or
// after the word also prevents a match.
bool isAnyOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text == QLatin1String(word))
            return true;
    }
    return false;
}

// Builds the power of ten for the scale and divides once: units 11023 with scale 2 give 11023 /
// 100 = 110.23.
double toDouble(Decimal d)
{
    double scale = 1;
    for (int i = 0; i < d.scale; ++i)
        scale *= 10;
    return static_cast<double>(d.units) / scale;
}

// The text begins (after blanks) with a number: an optional sign, then a digit, or a point and a
// digit.
bool hasLeadingNumber(const QString &text)
{
    // The expression is built once and reused on later calls. "12A" and "-.5" match; "A12" and "-
    // 5" do not, since no blank may stand between sign and digit.
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

// The whole text (blanks aside) is a number.
bool isNumeric(const QString &text)
{
    // "5.", ".5" and " -3 " pass. The empty text, "12A" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+) *$"));
    return number.match(text).hasMatch();
}

// Holds references, so what it writes lands in the caller's own records and dictionary, and these
// must outlive it. The messages gather in a member for the length of one run.
class Filler {
public:
    Filler(SalesRecord &sales, TicketPrintSources &sources, TicketFieldDictionary &fields)
        : s(sales), src(sources), f(fields)
    {
    }

    QStringList run();

private:
    SalesRecord &s;
    TicketPrintSources &src;
    TicketFieldDictionary &f;
    QStringList problems;

    void text(int n, const QString &value) { f.setValue(n, value); }
    // Stores a short where longValue() stores an int. The dictionary keeps the type, so a field
    // such as 33 can hold either one, depending on the branch that filled it.
    void integer(int n, int16_t value) { f.setValue(n, QVariant::fromValue<short>(value)); }
    void real(int n, double value) { f.setValue(n, value); }
    void decimal(int n, Decimal value) { real(n, toDouble(value)); }
    // A long field: false (the field empty and reported) when the value does not fit 32 bits.
    bool longValue(int n, int64_t value)
    {
        // The check is made on the 64-bit value before it is narrowed, so callers must do their
        // sums in 64 bits too. 2147483647 still fits; 2147483648 is reported.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            // Clearing the field keeps an earlier ticket's value from printing when the same
            // dictionary is filled again.
            f.setValue(n, QVariant());
            problems << QStringLiteral("Ticket field %1 \"%2\" is out of range (%3) and prints empty.")
                            .arg(n)
                            .arg(f.name(n))
                            .arg(value);
            // Callers that also write the value back into a record use this result to leave the
            // record alone when the value does not fit.
            return false;
        }
        f.setValue(n, QVariant::fromValue<int>(static_cast<int32_t>(value)));
        return true;
    }

    bool metricOrder() const
    {
        // One "M" is enough: a metric customer makes the order metric even when the job is not
        // marked, and the other way round.
        return src.Job.JobMetric == QLatin1String("M") || src.Cust.CustMetric == QLatin1String("M");
    }
    // Goes by the product's unit, while unitWord() goes by the unit in the sales record, so the
    // two can differ on one ticket.
    bool tonUnit() const { return isAnyOf(src.Product.ProductUnit, {"TO", "TN", "T"}); }
    bool zarpPricing() const
    {
        // Any one of the three settings turns this pricing on.
        return src.Control.SiteCode == QLatin1String("ZARP") || src.Options.O49 == QLatin1String("Y")
            || src.Control.K191 == QLatin1String("Y");
    }
    bool freightInPrice() const { return TicketReview::FreightIncludedCounts(s.SalesFreightIncluded); }
    // The order-limit rule; without the empty check a "P" limit with an empty key matches an empty
    // purchase order.
    bool limited(bool emptyCheck = true) const
    {
        // Kind "C" compares the key with the customer and kind "P" with the purchase order;
        // another kind limits nothing. run() may fill in an empty purchase order, so this must be
        // asked after that step.
        const ProgramOptions &o = src.Options;
        if (o.LimitKind == QLatin1String("C") && o.LimitKey == s.SalesCust)
            return true;
        return o.LimitKind == QLatin1String("P") && o.LimitKey == s.SalesPO
            && (!emptyCheck || !o.LimitKey.isEmpty());
    }
    void limitedLong(int n, int64_t value, bool emptyCheck = true)
    {
        // A limited order prints 0 in place of the real total, and the value is then not
        // range-checked.
        if (limited(emptyCheck))
            integer(n, 0);
        else
            longValue(n, value);
    }
    // "(M)"/"(S)" for a manual or scale weight, or the long words when calibration checks are on.
    QString weightSourceWord(const QString &source) const
    {
        const bool longWords = src.Control.CalibrationCheck == QLatin1String("Y");
        if (source == QLatin1String("M"))
            return longWords ? QStringLiteral("(MAN)WT)") : QStringLiteral("(M)");
        // Whatever is not "M", the empty text included, counts as a scale weight.
        return longWords ? QStringLiteral("(SCALE)") : QStringLiteral("(S)");
    }
    QString unitWord() const;
    QString minTonMessage() const;

    void copies();
    void priceAndAmount();
    void orderTotals();
    void words();
    void conversions();
    void dateParts();
    void shipTo();
};

// The word for the unit in the sales record, used for fields 65 and 208. A unit that is not listed
// gives the empty text.
QString Filler::unitWord() const
{
    const QString &um = s.SalesUM;
    if (isAnyOf(um, {"Y", "YD"}))
        return QStringLiteral("CUBIC YARD");
    if (isAnyOf(um, {"T", "TN", "TO"}))
        return QStringLiteral("TONS");
    if (um == QLatin1String("MT"))
        return QStringLiteral("METRIC TONS");
    if (um == QLatin1String("EA"))
        return QStringLiteral("EACH ");
    return QString();
}

// The message for a load below a minimum, or the empty text. The job's minimum goes before the
// general one, and a zone's minimum replaces both: with 8 tons, a job minimum of 10 and a zone in
// use with 15, the text is "15 Ton Trucking".
QString Filler::minTonMessage() const
{
    const int32_t tons = s.SalesTonsQty;
    const auto trucking = [](int32_t minTons) { return QString::number(minTons) + QStringLiteral(" Ton Trucking"); };
    QString message;
    // A negative quantity, or an answer other than "N" or empty, skips the job and general
    // minimums.
    if (tons >= 0 && (s.SalesMinHaulAnswer == QLatin1String("N") || s.SalesMinHaulAnswer.isEmpty())) {
        if (src.Job.JobMinTons > tons)
            message = trucking(src.Job.JobMinTons);
        else if (src.Control.MinTruckingTons > tons)
            message = trucking(src.Control.MinTruckingTons);
    }
    // Stands outside the test above, so the zone's message appears whatever the answer was.
    if (src.ZoneInUse == 1 && src.ZoneMinTons > tons)
        message = trucking(src.ZoneMinTons);
    return message;
}

// Stores the fields that need no working out. run() must have settled its write-backs first.
// Numbers missing from this list, such as 12, 21, 26 and 42, are filled elsewhere.
void Filler::copies()
{
    const TruckRecord &truck = src.Truck;
    const CustRecord &cust = src.Cust;
    const JobRecord &job = src.Job;
    const ControlValues &control = src.Control;

    integer(1, s.SalesCo);
    integer(2, s.SalesPlant);
    longValue(3, s.SalesDate);
    text(4, s.SalesCust);
    text(5, s.SalesJob);
    // The product code comes from the sources, not from the sales record like its neighbours.
    text(6, src.SalesProduct);
    text(7, s.SalesTicket);
    text(8, s.SalesTruck);
    text(9, s.SalesHaulCode);
    text(10, s.SalesCategory);
    text(11, s.SalesStatus);
    text(13, s.SalesRelease);
    text(14, s.SalesRecordType);
    text(15, s.SalesBulkCode);
    text(16, s.SalesBound);
    longValue(17, s.SalesPalletQty);
    longValue(18, s.SalesReturnPallets);
    text(19, s.SalesTaxCode);
    text(20, s.CustCustName);
    text(22, s.SalesApproved);
    text(23, cust.CustWhenInvoice);
    text(24, job.JobDesc);
    text(25, src.ProductDesc);
    text(27, s.SalesVendor);
    longValue(30, s.SalesTax);
    longValue(32, s.SalesTotalAll);
    longValue(34, s.SalesVendorRate);
    longValue(35, s.SalesDiscount);
    longValue(36, s.SalesTaxRate);
    text(37, s.SalesTaxable);
    text(38, s.SalesMinTonFlag);
    text(39, s.SalesInvoice);
    longValue(40, s.SalesGross);
    longValue(41, s.SalesTare);
    text(43, s.SalesStockPile);
    text(44, s.SalesPriorRRL);
    text(45, s.SalesNextRRL);
    integer(46, 1);
    text(47, s.SalesVendor);
    text(48, cust.CustAlpha);
    longValue(51, s.SalesTimeLeave);
    text(52, s.SalesSalesman);
    longValue(53, s.SalesFreightVendor);
    longValue(56, s.SalesFreightTotal);
    text(57, QString());
    longValue(59, truck.TruckTareTime);
    text(61, s.SalesZone);
    text(68, job.JobProject);
    longValue(69, src.Product.ProductCashPrice);
    longValue(70, src.Product.ProductUnitCost);
    text(73, s.LastLoadFlag);
    text(75, src.WeighMaster);
    text(77, control.CompanyName);
    text(78, cust.CustTerms);
    longValue(82, s.SalesMisc2);
    text(88, src.Product.ProductComment);
    text(90, job.JobPO);
    text(93, src.CompPortToRead);
    text(95, truck.TruckLicenseNo);
    text(96, job.JobDelivery1);
    text(97, job.JobDelivery2);
    text(98, job.JobDelivery3);
    text(99, job.JobDelivery4);
    text(100, s.SalesTicket);
    text(101, s.SalesShipTo1);
    text(102, s.SalesShipTo2);
    text(103, s.SalesShipTo3);
    text(104, s.SalesShipTo4);
    text(105, cust.CustAddress1);
    text(106, cust.CustAddress2);
    text(107, cust.CustAddress3);
    text(108, cust.CustPhone);
    longValue(109, truck.TruckNoAxles);
    // The four axle weights go to fields 111 to 114.
    for (int axle = 0; axle < 4; ++axle)
        longValue(111 + axle, src.WeightAxle[axle]);
    longValue(117, truck.TruckMaxGross);
    text(119, truck.TruckStateId);
    text(121, job.JobState);
    text(122, job.JobContractType);
    longValue(126, s.SalesTonsQty);
    longValue(135, s.SalesMisc3);
    longValue(136, s.SalesMisc4);
    text(144, control.CompanyName);
    text(145, control.CompanyAddress1);
    text(146, control.CompanyAddress2);
    text(147, control.CompanyAddress3);
    text(181, truck.TruckType);
    text(183, QStringLiteral("Gross"));
    text(184, QStringLiteral("Tare"));
    text(186, QString());
    text(190, QString());
    // The pallet count with its sign, as in field 17; conversions() splits it by sign into fields
    // 192 and 193.
    longValue(191, s.SalesPalletQty);
    longValue(197, control.PalletCharge);
    longValue(199, job.JobVendorRate);
    text(200, job.JobSalesman);
    longValue(203, src.JPD.JPDYardFactor);
    text(205, truck.TruckTareDate);
    text(207, s.SalesUM);
    text(209, job.JobNamePhone);
    longValue(223, job.JohHaulMinutes);
    integer(225, 0);
    text(229, QString());
    text(234, truck.TruckLimitCust);
    text(235, truck.TruckLimitJob);
    text(236, truck.TruckLimitPD);
    // Storing the empty text replaces whatever the dictionary held in these fields from an earlier
    // fill.
    for (int n : {238, 239, 240, 247, 248, 249, 250, 259, 260})
        text(n, QString());
    for (int n = 264; n <= 270; ++n)
        text(n, QString());
    text(251, s.SalesShipTo1);
    text(252, s.SalesShipTo2);
    text(253, s.SalesShipTo3);
    text(254, s.SalesShipTo4);
    text(255, s.OrderDeliver1);
    text(256, s.OrderDeliver2);
    text(257, s.OrderDeliver3);
    text(258, s.OrderDeliver4);
}

// Fields 28, 29, 31 and 33: the printed price, amount, freight and rate. With ZARP pricing and
// freight in the price the amount is the material amount with the freight in it, and freight and
// rate print 0.
void Filler::priceAndAmount()
{
    const bool zarp = zarpPricing();
    // Taken as 64-bit values so that the sums below cannot overflow before longValue() checks
    // them.
    const int64_t price = s.SalesPrice;
    const int64_t amount = s.SalesAmount;
    const int64_t truckRate = s.SalesTruckRate;
    const int64_t freight = s.SalesFreightTotal;

    const QString &included = s.SalesFreightIncluded;
    // Taken when the price does not yet hold the freight: the mark is not "Y", or it is "A" and no
    // print price has been worked out. If this branch then stores a print price for an "A" ticket,
    // a second fill takes the other branch and prints that same price.
    if (included != QLatin1String("Y") && !(included == QLatin1String("A") && src.PrintPrice != 0)) {
        int64_t printPrice = price;
        if (zarp) {
            // A truck rate unlike the freight total is added to the price: price 500, rate 75 and
            // freight 750 print 575. If the two are equal and the amount equals the price, the
            // freight total is added instead. Otherwise, with O49 on, the price is spread over the
            // quantity: (5000 + 1000) / 10 = 600. The test for a zero quantity guards that
            // division.
            if (truckRate != freight)
                printPrice = price + truckRate;
            else if (amount == price)
                printPrice = price + freight;
            else if (src.Options.O49 == QLatin1String("Y") && s.SalesTonsQty != 0)
                printPrice = VbNumbers::twoStepRound(amount + freight, s.SalesTonsQty);
        }
        // Field 28 is stored in either case; the print price is kept for later use only under ZARP
        // pricing and when it fits.
        if (longValue(28, printPrice) && zarp)
            src.PrintPrice = static_cast<int32_t>(printPrice);
    } else {
        // A price with the freight in it prints as worked out for printing, or as sold when
        // nothing was worked out for this ticket yet (never 0 beside its material amount).
        longValue(28, src.PrintPrice != 0 ? int64_t(src.PrintPrice) : price);
    }

    // Decides whether the freight moves into the amount. Amount 5000, price 500, rate 75 and
    // freight 750 give 5750. With the rate also 750 the freight stays apart: the amount is 5000
    // and fields 31 and 33 keep their own values.
    const bool addFreight = truckRate != freight || amount == price;
    const int64_t zarpAmount = amount + (addFreight ? freight : 0);
    // The surcharge counts only when both the control values and the job ask for it.
    const bool surcharge = src.Control.SurchargeMode == QLatin1String("Y") && src.Job.JobSurcharge == QLatin1String("Y");
    const int64_t misc1 = surcharge ? s.SalesMisc1 : 0;
    // An amount of 0 goes on to the next branch, even with the freight in the price.
    if (zarp && freightInPrice() && zarpAmount != 0) {
        longValue(29, zarpAmount);
        if (surcharge)
            longValue(31, misc1);
        else
            integer(31, 0);
        integer(33, 0);
    } else if (zarp) {
        longValue(29, zarpAmount);
        // Freight that moved into the amount must not print a second time, so field 31 then shows
        // the surcharge alone, or 0 without one.
        if (addFreight && !surcharge)
            integer(31, 0);
        else
            longValue(31, (addFreight ? 0 : freight) + misc1);
        if (addFreight)
            integer(33, 0);
        else
            longValue(33, truckRate);
    } else {
        // Without ZARP pricing the amount stays as sold and the surcharge joins the freight: 750 +
        // 40 prints 790 in field 31.
        longValue(29, amount);
        longValue(31, freight + misc1);
        longValue(33, truckRate);
    }
}

// Prints the order and daily totals. Those stored through limitedLong() show 0 for a limited
// order; the converted totals and fields 261 to 263 do not ask for the limit.
void Filler::orderTotals()
{
    const int32_t ordered = src.TonsOrdered;
    limitedLong(63, ordered);
    limitedLong(64, src.TonsDelivered);
    limitedLong(79, src.SalesDailyDelivered);
    // Without an ordered quantity there is nothing left to deliver, so 0 prints whatever the
    // remaining figure holds.
    if (ordered == 0 && !limited())
        integer(81, 0);
    else
        limitedLong(81, src.TonsRemaining);
    // The load on this ticket is counted in: 4 trips so far print as 5.
    limitedLong(83, int64_t(src.JPD.JPDTripsToday) + 1);
    limitedLong(84, src.LoadsTotal);  // as worked out for field 21
    if (limited())
        integer(85, 0);
    // Leaves out the empty check, so an empty "P" key limits this field on a ticket without a
    // purchase order, as it does for field 21.
    limitedLong(89, src.TonsRemaining, false);
    limitedLong(137, src.SalesDailyOrdered);
    limitedLong(138, src.SalesDailyDelivered);
    limitedLong(139, src.SalesDailyRemaining);
    limitedLong(149, int64_t(src.JPD.JPDTripsToday) + 1);
    limitedLong(150, src.SalesDailyDelivered);

    // Tons and metric tons of the six order totals, converted to the unit the order is not in.
    const int32_t totals[6] = {src.SalesDailyOrdered, src.SalesDailyDelivered, src.SalesDailyRemaining,
                               ordered, src.TonsDelivered, src.TonsRemaining};
    // The three arrays run in step: the total at index i belongs to the field numbers at index i,
    // so their order must change together.
    const int englishFields[6] = {211, 212, 213, 217, 218, 219};
    const int metricFields[6] = {214, 215, 216, 220, 221, 222};
    const bool metric = metricOrder();
    for (int i = 0; i < 6; ++i) {
        if (metric) {
            // One metric ton is 2204.623 / 2000 tons, written in whole numbers to keep the product
            // exact: 100 metric tons give 220462300 / 2000000 = 110.23115, stored as 110.23.
            decimal(englishFields[i], VbNumbers::divideHalfEven(int64_t(totals[i]) * MetricPoundsThousandths, 2000000, 2));
            longValue(metricFields[i], totals[i]);
        } else {
            longValue(englishFields[i], totals[i]);
            // The opposite way: 100 tons give 200000000 / 2204623, about 90.718, stored as 90.72.
            decimal(metricFields[i], VbNumbers::divideHalfEven(int64_t(totals[i]) * 2000000, MetricPoundsThousandths, 2));
        }
    }
    // Must come after the loop, which also stores field 219 and would overwrite the 0.
    if (ordered == 0)
        integer(219, 0);

    longValue(261, ordered);
    // Delivered and remaining tons need a positive ordered quantity; without one both print 0.
    if (ordered > 0) {
        longValue(262, src.TonsDelivered);
        longValue(263, src.TonsRemaining);
    } else {
        integer(262, 0);
        integer(263, 0);
    }
}

// Fills the fields whose wording, or whether they print, depends on codes in the records.
void Filler::words()
{
    const CustRecord &cust = src.Cust;
    const bool charge = cust.CustCharge == QLatin1String("Y");
    const QString &recordType = s.SalesRecordType;

    text(60, weightSourceWord(src.Truck.TruckTareManual));
    text(62, weightSourceWord(s.SalesManualGen));

    if (charge || isAnyOf(recordType, {"PAID", "CASH", "COD"})) {
        const int64_t total = s.SalesTotalAll;
        // A "PAID" ticket prints its total without the sign: -2500 becomes 2500.
        longValue(92, recordType == QLatin1String("PAID") ? std::abs(total) : total);
    } else {
        integer(92, 0);
    }

    // The customer's charge mark wins over the record type, so a "PAID" ticket of a charge
    // customer still says "Charge".
    if (recordType == QLatin1String("Chrg") || charge)
        text(124, QStringLiteral("Charge"));
    else if (isAnyOf(recordType, {"PAY", "PAID"}))
        text(124, QStringLiteral("PAID OUT"));
    else
        text(124, QStringLiteral("Cash"));

    // Any one of a charge customer, a listed pay type or O139 set to "Y" lets the amount print.
    // Otherwise the field is empty text, not 0.
    if (!charge && !isAnyOf(cust.CustPayType, {"PAID", "CASH", "COD"}) && src.Options.O139 != QLatin1String("Y"))
        text(134, QString());
    else
        longValue(134, s.SalesMisc1);

    text(140, metricOrder() ? QStringLiteral("(ORDER IN METRIC)") : QString());

    const QString &haul = s.SalesHaulCode;
    // Any other haul code, an empty one included, ends as "FOB".
    if (isAnyOf(haul, {"S", "O", "M"}))
        text(201, QStringLiteral("DELIVERED"));
    else if (haul == QLatin1String("P"))
        text(201, QStringLiteral("PLACED"));
    else
        text(201, QStringLiteral("FOB"));

    text(204, src.ZoneFound ? src.ZoneDesc : QString());
    text(210, minTonMessage());

    // The product's levy code alone is enough, so the words can print beside an amount of 0.
    const bool levy = s.SalesMisc2 != 0 || src.Product.ProductLevyCode == QLatin1String("I");
    text(226, levy ? QStringLiteral("STATE LEVY") : QString());
    text(227, s.SalesMisc3 != 0 ? QStringLiteral("PULL OFF FEE") : QString());
    text(228, s.SalesMisc4 != 0 ? QStringLiteral("TARP FEE  ") : QString());
    const bool enviroFee = src.Control.EnviroFeeOn != QLatin1String("Y");
    text(237, enviroFee && s.SalesMisc5 != 0 ? QStringLiteral("ENVIRONMENTAL FEE") : QStringLiteral(" "));
    if (enviroFee)
        longValue(66, s.SalesMisc5);
    else
        integer(66, 0);
}

// Unit conversions, differences and products. It reads the net pounds that run() wrote into the
// sales record, so it must run after that.
void Filler::conversions()
{
    const int64_t tons = s.SalesTonsQty;

    longValue(71, int64_t(src.Product.ProductCashPrice) - s.SalesPrice);
    // Multiplied in 64 bits: a cost of 150000 times 20000 is 3000000000, which longValue() can
    // then report instead of letting it wrap.
    longValue(72, int64_t(src.Product.ProductUnitCost) * tons);
    longValue(74, int64_t(src.Truck.TruckNoTrips) + 1);

    // Gross, tare and net pounds; the net is the sales record's net pounds (the quantity holds
    // tons or a count, never pounds).
    const int64_t pounds[3] = {s.SalesGross, s.SalesTare, s.SalesQty};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is gross, 1 tare and 2 net, so each line fills three fields in a row. A gross of
        // 80000 pounds gives 40 tons in field 127, 36.29 metric tons in 130 and 36287.392
        // kilograms in 141.
        decimal(127 + i, VbNumbers::divideHalfEven(pounds[i], 2000, 2));
        decimal(130 + i, VbNumbers::divideHalfEven(pounds[i] * 1000, MetricPoundsThousandths, 2));
        // 0.4535924 kilograms to the pound, as a fraction of whole numbers.
        decimal(141 + i, VbNumbers::divideHalfEven(pounds[i] * 4535924, 10000000, 3));
        decimal(187 + i, VbNumbers::divideHalfEven(pounds[i], 2000, 2));
    }
    decimal(148, VbNumbers::divideHalfEven(int64_t(src.SalesDailyDelivered) * 2000000, MetricPoundsThousandths, 3));

    // Ticket counts from the ticket number's leading number; empty when it has none.
    if (hasLeadingNumber(s.SalesTicket)) {
        // Ticket "1005A" with a count base of 1000 gives 5 in field 120 and 1006 in field 133.
        // Both are stored as doubles, so the 32-bit limit does not apply.
        const double number = VbNumbers::val(s.SalesTicket);
        real(120, number - src.Control.TicketCountBase);
        real(133, number + 1);
    } else {
        text(120, QString());
        text(133, QString());
    }
    // The quantity divided by 2.85, kept in whole numbers: 57 gives 5700 / 285 = 20.
    decimal(123, VbNumbers::divideHalfEven(tons * 100, 285, 2));
    decimal(182, VbNumbers::divideHalfEven(int64_t(src.Product.ProductYardFactor) * s.SalesQty, 2000, 0));

    const int32_t pallets = s.SalesPalletQty;
    // Positive and negative pallet counts print in separate fields, both without a sign: 12 gives
    // 12 and 0, while -3 gives 0 and 3.
    if (pallets >= 1)
        longValue(192, pallets);
    else
        integer(192, 0);
    if (pallets < 0)
        longValue(193, -int64_t(pallets));
    else
        integer(193, 0);
    const bool tonUnitNow = tonUnit();
    // The quantity goes to field 195 for a product sold by the ton and to field 194 for any other;
    // the field not used shows 0.
    if (tonUnitNow) {
        integer(194, 0);
        longValue(195, tons);
    } else {
        longValue(194, tons);
        integer(195, 0);
    }
    // The count keeps its sign, so returned pallets lower the total in field 196: a charge of 800
    // for -3 pallets adds -2400.
    const int64_t palletTotal = int64_t(src.Control.PalletCharge) * pallets;
    longValue(198, palletTotal);
    longValue(196, int64_t(s.SalesAmount) + s.SalesFreightTotal + palletTotal);
    longValue(202, int64_t(s.SalesGross) - s.SalesTare);
    longValue(224, int64_t(src.Job.SampleLotPoint) + 1);

    if (src.Cust.CustCharge == QLatin1String("Y")) {
        const ProgramOptions &o = src.Options;
        text(230, o.MountainRate);
        text(232, o.MountainMilesRate);
        // Rounded to hundredths by scaling up and back: rate "0.125" for a quantity of 1 gives
        // 12.5, then 12, then 0.12. Field 233 is stored without this rounding.
        real(231, VbNumbers::roundHalfEven(VbNumbers::val(o.MountainRate) * double(tons) * 100) / 100);
        real(233, VbNumbers::val(o.MountainMilesRate) * double(tons));
    }
}

// Date parts of the sale date as two-digit texts.
void Filler::dateParts()
{
    // A ticket without a date gets empty texts, not the parts of some default day.
    if (s.SalesDate <= 0) {
        for (int n : {49, 50, 58, 67})
            text(n, QString());
        return;
    }
    const QDate date = VbDates::fromSerial(s.SalesDate);
    const QString yy = date.toString(QStringLiteral("yy"));
    // Capital "MM" is the month in Qt's date formats; small "mm" would mean minutes.
    const QString mm = date.toString(QStringLiteral("MM"));
    text(49, mm);
    text(50, yy);
    // Year before month: March 2024 gives "2403".
    text(58, yy + mm);
    text(67, date.toString(QStringLiteral("dd")));
}

// The four 30-character ship-to lines re-cut into six of 20.
void Filler::shipTo()
{
    // Two lines of 30 make three of 20, so the middle piece joins the last 10 characters of one
    // line to the first 10 of the next. Short lines are not padded: if the first line has 20
    // characters or fewer, the middle piece starts directly with the second line.
    text(241, s.SalesShipTo1.mid(0, 20));
    text(242, s.SalesShipTo1.mid(20, 10) + s.SalesShipTo2.mid(0, 10));
    text(243, s.SalesShipTo2.mid(10, 20));
    text(244, s.SalesShipTo3.mid(0, 20));
    text(245, s.SalesShipTo3.mid(20, 10) + s.SalesShipTo4.mid(0, 10));
    text(246, s.SalesShipTo4.mid(10, 20));
}

// Runs the whole fill. The write-backs come first, then the single fields that depend on them,
// then the groups.
QStringList Filler::run()
{
    // Values written back into the sales record and the ticket, worked out before any field
    // reads them.
    const ControlValues &control = src.Control;
    // Either mark will do, and a purchase order already on the ticket is kept. This comes before
    // limited() and field 12, which both read it.
    if ((control.CompanyAddress3 == QLatin1String("VOQ") || control.SiteCode == QLatin1String("VOQ"))
        && s.SalesPO.isEmpty())
        s.SalesPO = src.Job.JobDesc;
    const int64_t net = int64_t(s.SalesGross) - s.SalesTare;
    // A net weight that does not fit leaves the old SalesQty in the record.
    if (longValue(42, net))
        s.SalesQty = static_cast<int32_t>(net);
    // Tonnes already saved are kept, so a second fill does not work them out again. A quantity of
    // 0 or less is not converted.
    if (s.SalesTonnes == 0 && s.SalesTonsQty > 0 && tonUnit()) {
        const int64_t tonnes = VbNumbers::twoStepRound(int64_t(s.SalesTonsQty) * 2000000, MetricPoundsThousandths);
        // The metric figure is smaller than the tons it came from, so the cast cannot overflow.
        s.SalesTonnes = static_cast<int32_t>(tonnes);
    }
    const JPDRecord &jpd = src.JPD;
    const QString &period = control.LoadsPeriod;
    // With a period that is not listed below, the total already in the sources is used as it
    // stands. The trip counts lack the present load, hence the 1 added to them: 11 trips this week
    // make 12.
    int64_t loadsTotal = src.LoadsTotal;
    if (isAnyOf(period, {"D", "Y"}))
        loadsTotal = int64_t(jpd.JPDTripsToday) + 1;
    else if (period == QLatin1String("W"))
        loadsTotal = int64_t(jpd.JPDTripsWeek) + 1;
    else if (period == QLatin1String("M"))
        loadsTotal = int64_t(jpd.JPDTripsMonth) + 1;
    else if (period == QLatin1String("T"))
        loadsTotal = int64_t(jpd.JPDTripsTotal) + 1;
    if (limited(false))
        loadsTotal = 0;
    // Kept in the sources because orderTotals() prints the same number in field 84.
    if (longValue(21, loadsTotal))
        src.LoadsTotal = static_cast<int32_t>(loadsTotal);

    // A driver text that is not a number other than 0 prints empty (the truck record keeps it).
    const QString driver = VbNumbers::val(src.Truck.TruckDriver) == 0 ? QString() : src.Truck.TruckDriver;

    copies();
    text(12, s.SalesPO);
    // Must follow the tonnes step above, or a metric order would print 0 on its first fill.
    longValue(26, metricOrder() ? s.SalesTonnes : s.SalesTonsQty);
    text(55, driver);
    text(87, driver);
    text(91, driver);
    longValue(86, s.SalesTonnes);
    longValue(110, s.SalesTonnes);
    const QString unit = unitWord();
    text(65, unit);
    text(208, unit);
    longValue(76, s.SalesTimeBack);
    // Comes after the line that stores the time, and blanks it for customers who do not want it
    // shown.
    if (src.Cust.CustShowTimeBack == QLatin1String("N"))
        text(76, QString());
    const QString &taxGroup = src.Job.JobTaxGroup;
    // The job's tax group goes first; an empty one or a single blank falls back to the ticket's
    // own.
    text(80, taxGroup.isEmpty() || taxGroup == QLatin1String(" ") ? s.SalesTaxGroup : taxGroup);
    const QString &zone = src.Job.JobZone;
    // A zone of "0" or "0.0" counts as no zone. "0A" is not wholly a number, so it prints as it
    // is.
    text(94, isNumeric(zone) && VbNumbers::val(zone) == 0 ? QString() : zone);
    if (src.Truck.TruckStateCertified == QLatin1String("Y"))
        longValue(118, src.Truck.TruckStateTare);
    else
        integer(118, 0);

    // These read what was written back above: orderTotals() needs the loads total and
    // conversions() the net pounds.
    priceAndAmount();
    orderTotals();
    words();
    conversions();
    dateParts();
    shipTo();
    return problems;
}

} // namespace

// The references are used only during this call; the list returned is the caller's own.
QStringList FillTicketFieldValues(SalesRecord &sales, TicketPrintSources &sources, TicketFieldDictionary &fields)
{
    return Filler(sales, sources, fields).run();
}
