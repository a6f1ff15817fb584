/*
 * Checks, field by field, what FillTicketFieldValues puts into the dictionary of printed ticket
 * values, and what it writes back into the sale and its sources. The fixture's SetUp gives one
 * ordinary ticket of 25 tons; a test changes some inputs, calls fill() and compares numbered
 * fields through prints(), which demands the exact stored type as well as the value. Googletest
 * builds a new fixture for each test, but within a test the sale, the sources and the dictionary
 * keep what earlier fills left, so the order of steps matters unless reset() is called.
 */
#include "printing/core/TicketFieldFill.h"
#include "ticketing/core/TimeOfDay.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// What a printed value must be: its type and its value.
struct Printed {
    // Kind names the stored type that a field must have: Integer means a QVariant holding a short,
    // Long one holding a 32-bit int, and Empty an invalid QVariant. An empty string is not Empty;
    // it is Text with the value "".
    enum Kind { Empty, Integer, Long, Double, Text } kind;
    QVariant value;
};
// The QVariant in want holds an int here, while the field must hold a short. Only kind decides the
// type check; this value is compared after conversion with toInt(), so the difference does no
// harm.
Printed integer(int v) { return {Printed::Integer, v}; }
Printed longValue(qint64 v) { return {Printed::Long, v}; }
Printed real(double v) { return {Printed::Double, v}; }
Printed text(const char *v) { return {Printed::Text, QString::fromLatin1(v)}; }
Printed empty() { return {Printed::Empty, {}}; }

::testing::AssertionResult prints(const TicketFieldDictionary &fields, int n, const Printed &want)
{
    const QVariant got = fields.value(n);
    // The message pointer may come from a temporary made by qPrintable. It is streamed into the
    // result before the calling full expression ends, so it must not be kept for later use.
    const auto fail = [&](const char *what) {
        return ::testing::AssertionFailure() << "field " << n << ": " << what << ", got type "
                                             << got.typeName() << " value " << got.toString().toStdString();
    };
    switch (want.kind) {
    case Printed::Empty:
        return got.isValid() ? fail("expected no value") : ::testing::AssertionSuccess();
    case Printed::Integer:
        // A zero stored as a short and a zero stored as an int are different results here. Many
        // rules below give a short 0 for a suppressed value and an int 0 for a real amount that
        // happens to be zero, and this check tells them apart.
        if (got.typeId() != QMetaType::Short || got.toInt() != want.value.toInt())
            return fail(qPrintable(QStringLiteral("expected integer %1").arg(want.value.toInt())));
        break;
    case Printed::Long:
        if (got.typeId() != QMetaType::Int || got.toLongLong() != want.value.toLongLong())
            return fail(qPrintable(QStringLiteral("expected long %1").arg(want.value.toLongLong())));
        break;
    case Printed::Double:
        // Doubles are compared exactly, with no tolerance. An expected value must therefore be the
        // very double that the rounded result gives, such as 12.87 and not 12.8700001.
        if (got.typeId() != QMetaType::Double || got.toDouble() != want.value.toDouble())
            return fail(qPrintable(QStringLiteral("expected double %1").arg(want.value.toDouble())));
        break;
    case Printed::Text:
        if (got.typeId() != QMetaType::QString || got.toString() != want.value.toString())
            return fail(qPrintable(QStringLiteral("expected text \"%1\"").arg(want.value.toString())));
        break;
    }
    return ::testing::AssertionSuccess();
}

// Holds the inputs and outputs of one fill. The sale and the sources are outputs too, since a fill
// stores worked-out values such as SalesQty, SalesTonnes, PrintPrice and LoadsTotal in them.
class TicketFieldFill : public ::testing::Test {
protected:
    SalesRecord sales;
    TicketPrintSources sources;
    TicketFieldDictionary fields;
    QStringList problems;

    void SetUp() override
    {
        fields.InitTicketFieldNames();
        // The figures agree with one another, so that tests can derive results from them: 80000 -
        // 30000 = 50000 lb, which is 25 tons of 2000 lb; 25 x 1250 = 31250 for the amount; 25 x
        // 300 = 7500 for the freight.
        sales.SalesCo = 1;
        sales.SalesPlant = 2;
        sales.SalesTicket = QStringLiteral("100234");
        sales.SalesCust = QStringLiteral("ACME");
        sales.SalesPO = QStringLiteral("PO-9");
        sales.SalesPrice = 1250;
        sales.SalesAmount = 31250;
        sales.SalesTruckRate = 300;
        sales.SalesFreightTotal = 7500;
        sales.SalesGross = 80000;
        sales.SalesTare = 30000;
        sales.SalesQty = 50000;
        sales.SalesTonsQty = 25;
        sales.SalesQuantity = 25;
        sources.Product.ProductUnit = QStringLiteral("TN");
    }

    // A fresh ticket, as SetUp gives it.
    void reset()
    {
        // Both records are replaced before SetUp runs, because SetUp assigns only some members.
        // Without this, values set by a test or written back by an earlier fill, such as
        // PrintPrice or SalesTonnes, would stay. The dictionary object is not replaced.
        sales = SalesRecord{};
        sources = TicketPrintSources{};
        SetUp();
    }
    // Each fill replaces problems, so a check of that list speaks only of the latest fill.
    void fill() { problems = FillTicketFieldValues(sales, sources, fields); }
    ::testing::AssertionResult prints(int n, const Printed &want) const { return ::prints(fields, n, want); }
};

TEST_F(TicketFieldFill, TonsMetricAndKilogramsRoundHalvesToEven)
{
    // These weights put ties at the rounding place: 26990 / 2000 = 13.495 goes up to 13.50, and
    // 1250 / 2000 = 0.625 goes down to 0.62, each to the even digit. Rounding halves upward would
    // give 0.63 for the second.
    sales.SalesGross = 26990;
    sales.SalesTare = 1250;
    // The quantity holds the tons, as the program fills it: 25740 lb is 12.87 tons, 13.
    sales.SalesQuantity = 13;
    // Feeds field 148: 40 tons x 0.9071848 = 36.287392 metric tons, printed with three decimals as
    // 36.287.
    sources.SalesDailyDelivered = 40;
    fill();
    EXPECT_TRUE(prints(127, real(13.50)));  // 13.495
    EXPECT_TRUE(prints(128, real(0.62)));   // 0.625
    EXPECT_TRUE(prints(129, real(12.87)));  // net 26990 - 1250 = 25740 lb / 2000
    EXPECT_TRUE(prints(130, real(12.24)));
    EXPECT_TRUE(prints(131, real(0.57)));
    EXPECT_TRUE(prints(132, real(11.68)));  // 25740 / 2204.623 = 11.675...
    EXPECT_TRUE(prints(141, real(12242.459)));
    EXPECT_TRUE(prints(142, real(566.990)));  // 566.9905
    EXPECT_TRUE(prints(143, real(11675.468))); // 25740 x 0.4535924 = 11675.4684
    EXPECT_TRUE(prints(187, real(13.50)));
    EXPECT_TRUE(prints(188, real(0.62)));
    EXPECT_TRUE(prints(189, real(12.87)));   // the net, 25740 lb, written back as SalesQty
    // SetUp put 50000 in SalesQty. The fill must replace it with gross less tare, since fields 42,
    // 189 and 202 all show this net and not the quantity the sale came with.
    EXPECT_EQ(sales.SalesQty, 25740);
    EXPECT_TRUE(prints(42, longValue(25740)));
    EXPECT_TRUE(prints(202, longValue(25740)));
    EXPECT_TRUE(prints(148, real(36.287)));
    // The 25 is SalesTonsQty from SetUp, which the new weights do not change, and not the 12.87
    // tons of this net: 25 / 2.85 = 8.7719, printed as 8.77.
    EXPECT_TRUE(prints(123, real(8.77)));    // 25 / 2.85
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(TicketFieldFill, MetricTonnesOfATonUnitAreWorkedOutAndWrittenBack)
{
    // SetUp's product unit is TN, so the 25 tons are converted. The result is stored in the sale
    // as a whole number, and fields 86, 110 and 26 show it, while field 126 goes on showing the 25
    // tons.
    sources.Job.JobMetric = QStringLiteral("M");
    fill();
    EXPECT_EQ(sales.SalesTonnes, 23);          // 25 tons: 22.6796, 22.68, 23
    EXPECT_TRUE(prints(86, longValue(23)));
    EXPECT_TRUE(prints(110, longValue(23)));
    EXPECT_TRUE(prints(26, longValue(23)));    // a metric order prints the tonnes
    EXPECT_TRUE(prints(126, longValue(25)));
    EXPECT_TRUE(prints(140, text("(ORDER IN METRIC)")));

    // A counted unit keeps its tonnes; outside a metric order field 26 is the quantity.
    reset();
    // A reset comes first because the fill above stored 23 in SalesTonnes. A counted unit leaves
    // that member alone, so the old 23 would still stand and the check for 0 would fail.
    sources.Product.ProductUnit = QStringLiteral("EA");
    fill();
    EXPECT_EQ(sales.SalesTonnes, 0);
    EXPECT_TRUE(prints(86, longValue(0)));
    EXPECT_TRUE(prints(26, longValue(25)));
    EXPECT_TRUE(prints(140, text("")));
    EXPECT_TRUE(prints(194, longValue(25)));
    EXPECT_TRUE(prints(195, integer(0)));
}

// Fields 28, 29, 31 and 33 by pricing rule. Price 1250, amount 31250, 25 tons.
TEST_F(TicketFieldFill, PriceAndAmountRules)
{
    // Each row gives the inputs, the four printed fields, and the price that the fill leaves in
    // PrintPrice. Folding freight into the price gives 1250 + 300 = 1550 and 31250 + 7500 = 38750,
    // with freight and rate as short zeros. The average price is amount plus freight over tons:
    // (31250 + 500) / 25 = 1270. For 1001 over 2 tons it is 500.5, which goes to the even 500.
    // With 0 tons there is no division and the sold price stays.
    const struct {
        const char *name;
        const char *siteCode, *o49, *k191, *included;
        int32_t truckRate, freight, amount, tons;
        Printed price, amountField, freightField, rateField;
        int32_t printPriceAfter;
    } cases[] = {
        // With the freight in the price and no price worked out for printing yet, the price prints
        // as sold (1250), never 0 beside its amount.
        {"plain", "", "", "", "", 300, 7500, 31250, 25, longValue(1250), longValue(31250), longValue(7500), longValue(300), 0},
        {"plain, freight in price", "", "", "", "Y", 300, 7500, 31250, 25, longValue(1250), longValue(31250), longValue(7500), longValue(300), 0},
        {"ZARP, rate differs from freight", "ZARP", "", "", "", 300, 7500, 31250, 25, longValue(1550), longValue(38750), integer(0), integer(0), 1550},
        {"ZARP by switch 191, amount equals price", "", "", "Y", "", 500, 500, 1250, 25, longValue(1750), longValue(1750), integer(0), integer(0), 1750},
        {"ZARP, rate equals freight", "ZARP", "", "", "", 500, 500, 31250, 25, longValue(1250), longValue(31250), longValue(500), longValue(500), 1250},
        {"ZARP average price", "", "Y", "", "", 500, 500, 31250, 25, longValue(1270), longValue(31250), longValue(500), longValue(500), 1270},
        {"ZARP average price, halves to even", "", "Y", "", "", 0, 0, 1001, 2, longValue(500), longValue(1001), longValue(0), longValue(0), 500},
        {"ZARP average price of 0 tons", "", "Y", "", "", 500, 500, 31250, 0, longValue(1250), longValue(31250), longValue(500), longValue(500), 1250},
        {"ZARP, freight in price Y", "ZARP", "", "", "Y", 300, 7500, 31250, 25, longValue(1250), longValue(38750), integer(0), integer(0), 0},
        {"ZARP, freight in price A", "ZARP", "", "", "A", 500, 500, 31250, 25, longValue(1250), longValue(31250), integer(0), integer(0), 1250},
        {"ZARP, freight in price C", "ZARP", "", "", "C", 300, 7500, 31250, 25, longValue(1550), longValue(38750), integer(0), integer(0), 1550},
        {"ZARP, freight in price, no amount", "ZARP", "", "", "Y", 500, 500, 0, 25, longValue(1250), longValue(0), longValue(500), longValue(500), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // PrintPrice is both read and written by a fill. Starting each row from fresh sources
        // keeps the price worked out for one row from being printed in the next.
        reset();
        sources.Product.ProductUnit.clear();
        sources.Control.SiteCode = QString::fromLatin1(c.siteCode);
        sources.Options.O49 = QString::fromLatin1(c.o49);
        sources.Control.K191 = QString::fromLatin1(c.k191);
        sales.SalesFreightIncluded = QString::fromLatin1(c.included);
        sales.SalesTruckRate = c.truckRate;
        sales.SalesFreightTotal = c.freight;
        sales.SalesAmount = c.amount;
        sales.SalesTonsQty = c.tons;
        fill();
        EXPECT_TRUE(prints(28, c.price));
        EXPECT_TRUE(prints(29, c.amountField));
        EXPECT_TRUE(prints(31, c.freightField));
        EXPECT_TRUE(prints(33, c.rateField));
        // Checks the stored price apart from the printed one, because the two can differ: the
        // plain rows print 1250 but leave PrintPrice at 0, while the ZARP row with rate equal to
        // freight stores 1250.
        EXPECT_EQ(sources.PrintPrice, c.printPriceAfter);
        EXPECT_TRUE(problems.isEmpty());
    }
}

TEST_F(TicketFieldFill, SurchargeAddsAddOnOneToThePrintedFreight)
{
    // The surcharge is the first add-on, 125. It goes on top of the freight, 7500 + 125 = 7625,
    // and leaves the rate in field 33 at 300.
    sources.Control.SurchargeMode = QStringLiteral("Y");
    sources.Job.JobSurcharge = QStringLiteral("Y");
    sales.SalesMisc1 = 125;
    fill();
    EXPECT_TRUE(prints(31, longValue(7625)));
    EXPECT_TRUE(prints(33, longValue(300)));

    // No reset here, so the surcharge is still on. The freight itself is now inside the price and
    // counts as 0, which leaves only the add-on: 0 + 125 = 125, as an int. The rate becomes a
    // short 0.
    sources.Control.SiteCode = QStringLiteral("ZARP");
    sales.SalesFreightIncluded = QStringLiteral("Y");
    fill();
    EXPECT_TRUE(prints(31, longValue(125)));
    EXPECT_TRUE(prints(33, integer(0)));

    // With the job's surcharge off, nothing is left to add, and field 31 goes back to the short 0
    // of a freight carried by the price.
    sources.Job.JobSurcharge = QStringLiteral("N");
    fill();
    EXPECT_TRUE(prints(31, integer(0)));
}

TEST_F(TicketFieldFill, TwoFillsOfOneTicketGiveTheSameValuesAndLeaveTheTruckAlone)
{
    // Chosen to use rules that write back: the ZARP price goes into PrintPrice and the metric tons
    // into SalesTonnes. If the second fill built on those results instead of working them out
    // again, its values would drift from the first.
    sources.Control.SiteCode = QStringLiteral("ZARP");
    sales.SalesFreightIncluded = QStringLiteral("A");
    sales.SalesTruckRate = 500;
    sales.SalesFreightTotal = 500;
    sources.Job.JobMetric = QStringLiteral("M");
    sales.SalesUM = QStringLiteral("EA");
    sources.Truck.TruckDriver = QStringLiteral("Bob");
    // A copy taken before any fill. The driver "Bob" is suppressed in print, and comparing whole
    // records shows that this is done without clearing the name in the truck record.
    const TruckRecord truck = sources.Truck;

    fill();
    const auto first = fields.TicketFieldValues;
    // The metric tons follow the product's unit, TN, although the sale's own unit is EA: 25 tons
    // still become 23. The sale's unit decides only the words in fields 65 and 208.
    EXPECT_TRUE(prints(26, longValue(23)));
    EXPECT_TRUE(prints(65, text("EACH ")));
    EXPECT_TRUE(prints(208, text("EACH ")));
    EXPECT_TRUE(prints(29, longValue(31250)));
    EXPECT_TRUE(prints(31, integer(0)));
    EXPECT_TRUE(prints(33, integer(0)));
    for (int n : {55, 87, 91})
        EXPECT_TRUE(prints(n, text(""))) << n;
    EXPECT_EQ(sources.Truck, truck);

    fill();
    // Compares all 300 slots, including those no other check names. Slots count from 0 and fields
    // from 1, so slot 0 is field 1 and the message adds 1.
    for (int slot = 0; slot < 300; ++slot)
        EXPECT_EQ(fields.TicketFieldValues[slot], first[slot]) << "field " << slot + 1;
    EXPECT_EQ(sources.Truck, truck);
}

TEST_F(TicketFieldFill, DriverPrintsOnlyWhenItBeginsWithANumberOtherThanZero)
{
    // The number at the start decides, and the text is then printed whole: "12 Smith" is not cut
    // to 12, and " 7" keeps its blank. "0 Joe" starts with zero and counts as no number.
    const struct {
        const char *driver, *printed;
    } cases[] = {{"Bob", ""}, {"", ""}, {"0 Joe", ""}, {"12 Smith", "12 Smith"}, {" 7", " 7"}};
    for (const auto &c : cases) {
        sources.Truck.TruckDriver = QString::fromLatin1(c.driver);
        fill();
        for (int n : {55, 87, 91})
            EXPECT_TRUE(prints(n, text(c.printed))) << c.driver;
        EXPECT_EQ(sources.Truck.TruckDriver, QString::fromLatin1(c.driver));
    }
}

TEST_F(TicketFieldFill, OrderLimitRuleZeroesTheOrderTotals)
{
    // These inputs are set once and must survive all the cases. The first case is limited and
    // prints zeros, and the second must print 1000, 250 and 750 again, so the rule may zero what
    // is printed but not these totals in the sources.
    sources.TonsOrdered = 1000;
    sources.TonsDelivered = 250;
    sources.TonsRemaining = 750;
    sources.SalesDailyOrdered = 100;
    sources.SalesDailyDelivered = 40;
    sources.SalesDailyRemaining = 60;
    // Four earlier trips plus the load on this ticket give the 5 loads expected when no limit
    // applies.
    sources.JPD.JPDTripsToday = 4;
    sources.Control.LoadsPeriod = QStringLiteral("D");
    const int limitedFields[] = {21, 63, 64, 79, 81, 83, 84, 85, 89, 137, 138, 139, 149, 150};

    const struct {
        const char *name, *kind, *key, *po;
        bool limited;
    } cases[] = {
        {"customer named", "C", "ACME", "PO-9", true},
        {"other customer", "C", "BETA", "PO-9", false},
        {"purchase order named", "P", "PO-9", "PO-9", true},
        {"other purchase order", "P", "PO-7", "PO-9", false},
        {"no limit", "", "ACME", "PO-9", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sources.Options.LimitKind = QString::fromLatin1(c.kind);
        sources.Options.LimitKey = QString::fromLatin1(c.key);
        sales.SalesPO = QString::fromLatin1(c.po);
        // Field 85 is written only when the limit applies; otherwise it keeps its former value. It
        // is set again for every case because a limited one overwrites it with 0, which would hide
        // whether the next case left it alone.
        fields.setValue(85, QStringLiteral("held"));
        fill();
        if (c.limited) {
            // Field 21 shows the loads total, an int even when it is 0, while the other limited
            // fields get a short 0.
            for (int n : limitedFields)
                EXPECT_TRUE(prints(n, n == 21 ? longValue(0) : integer(0)));
            // The loads total is zeroed in the sources as well as in print. It recovers in the
            // next case because period "D" works it out afresh from the trips.
            EXPECT_EQ(sources.LoadsTotal, 0);
        } else {
            EXPECT_TRUE(prints(21, longValue(5)));
            EXPECT_TRUE(prints(63, longValue(1000)));
            EXPECT_TRUE(prints(64, longValue(250)));
            EXPECT_TRUE(prints(79, longValue(40)));
            EXPECT_TRUE(prints(81, longValue(750)));
            EXPECT_TRUE(prints(83, longValue(5)));
            EXPECT_TRUE(prints(84, longValue(5)));
            EXPECT_TRUE(prints(85, text("held")));
            EXPECT_TRUE(prints(89, longValue(750)));
            EXPECT_TRUE(prints(137, longValue(100)));
            EXPECT_TRUE(prints(138, longValue(40)));
            EXPECT_TRUE(prints(139, longValue(60)));
            EXPECT_TRUE(prints(149, longValue(5)));
            EXPECT_TRUE(prints(150, longValue(40)));
            EXPECT_EQ(sources.LoadsTotal, 5);
        }
    }

    // "P" with an empty key and no purchase order: only the rules without the empty check.
    sources.Options.LimitKind = QStringLiteral("P");
    // An empty key equals the empty purchase order, so a plain comparison takes the limit as met.
    // Fields 21 and 89 go to zero this way, while 63, 81 and 85 also need a purchase order and
    // keep their values.
    sources.Options.LimitKey.clear();
    sales.SalesPO.clear();
    fields.setValue(85, QStringLiteral("held"));
    fill();
    EXPECT_TRUE(prints(21, longValue(0)));
    EXPECT_TRUE(prints(89, integer(0)));
    EXPECT_TRUE(prints(63, longValue(1000)));
    EXPECT_TRUE(prints(81, longValue(750)));
    // Field 84 is 0 here as an int, not as the short 0 of the limited cases above: it is showing
    // the loads total, which is now 0, and has not been zeroed by a rule of its own.
    EXPECT_TRUE(prints(84, longValue(0)));
    EXPECT_TRUE(prints(85, text("held")));
}

TEST_F(TicketFieldFill, LoadsCountByPeriod)
{
    sources.JPD.JPDTripsToday = 1;
    sources.JPD.JPDTripsWeek = 6;
    sources.JPD.JPDTripsMonth = 20;
    sources.JPD.JPDTripsTotal = 300;
    // Each known period takes its own trip count and adds this load: "W" gives 6 + 1 = 7 and "T"
    // gives 300 + 1 = 301. "Y" counts like "D". An unknown letter such as "X" leaves LoadsTotal as
    // it came, so 9 prints.
    const struct {
        const char *period;
        int loads;
    } cases[] = {{"D", 2}, {"Y", 2}, {"W", 7}, {"M", 21}, {"T", 301}, {"X", 9}};
    for (const auto &c : cases) {
        // Set again on every pass because the fill stores its count here; otherwise "X" would show
        // the 301 of the case before it.
        sources.LoadsTotal = 9;
        sources.Control.LoadsPeriod = QString::fromLatin1(c.period);
        fill();
        EXPECT_TRUE(prints(21, longValue(c.loads))) << c.period;
        EXPECT_TRUE(prints(84, longValue(c.loads))) << c.period;
    }
}

TEST_F(TicketFieldFill, OrderTotalsInTonsAndMetricTons)
{
    // Ordered, delivered and remaining agree in both groups (100 = 40 + 60 and 1000 = 250 + 750).
    // They are read as tons or as metric tons according to the metric setting.
    sources.SalesDailyOrdered = 100;
    sources.SalesDailyDelivered = 40;
    sources.SalesDailyRemaining = 60;
    sources.TonsOrdered = 1000;
    sources.TonsDelivered = 250;
    sources.TonsRemaining = 750;
    fill();
    // Fields 211 to 222 in order: the daily three in tons, the same three in metric tons, then the
    // order's three in each unit. The unit the order is kept in prints as an int, and the
    // converted one as a double with two decimals: 100 x 0.9071848 = 90.72.
    const Printed tonsOrder[] = {longValue(100), longValue(40), longValue(60), real(90.72), real(36.29), real(54.43),
                                 longValue(1000), longValue(250), longValue(750), real(907.18), real(226.80), real(680.39)};
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(prints(211 + i, tonsOrder[i]));
    EXPECT_TRUE(prints(261, longValue(1000)));
    EXPECT_TRUE(prints(262, longValue(250)));
    EXPECT_TRUE(prints(263, longValue(750)));

    // The same numbers now count as metric tons, so the int and double groups change places and
    // the conversion is turned round: 100 / 0.9071848 = 110.23.
    sources.Cust.CustMetric = QStringLiteral("M");
    fill();
    const Printed metricOrder[] = {real(110.23), real(44.09), real(66.14), longValue(100), longValue(40), longValue(60),
                                   real(1102.31), real(275.58), real(826.73), longValue(1000), longValue(250), longValue(750)};
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(prints(211 + i, metricOrder[i]));

    // Nothing ordered: the remaining total prints 0, and so do 262 and 263.
    sources.TonsOrdered = 0;
    fill();
    EXPECT_TRUE(prints(219, integer(0)));
    EXPECT_TRUE(prints(81, integer(0)));
    EXPECT_TRUE(prints(262, integer(0)));
    EXPECT_TRUE(prints(263, integer(0)));
}

TEST_F(TicketFieldFill, ShipToLinesAreReCutIntoSixOfTwenty)
{
    // The first two lines fill 30 characters each, so together they make exactly three pieces of
    // 20. The second piece takes the last 10 of one line and the first 10 of the next.
    sales.SalesShipTo1 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    sales.SalesShipTo2 = QStringLiteral("abcdefghijklmnopqrstuvwxyz5678");
    sales.SalesShipTo3 = QStringLiteral("12 Quarry Rd");
    sales.SalesShipTo4 = QStringLiteral("Gate B, north side");
    fill();
    EXPECT_TRUE(prints(241, text("ABCDEFGHIJKLMNOPQRST")));
    EXPECT_TRUE(prints(242, text("UVWXYZ1234abcdefghij")));
    EXPECT_TRUE(prints(243, text("klmnopqrstuvwxyz5678")));
    EXPECT_TRUE(prints(244, text("12 Quarry Rd")));
    // Lines three and four are shorter than 30 but are cut as if filled up to it. Characters 21 to
    // 40 of the pair are then 10 blanks and "Gate B, no", and the blanks are dropped in print.
    // Joining the bare texts would give other pieces.
    EXPECT_TRUE(prints(245, text("Gate B, no")));
    EXPECT_TRUE(prints(246, text("rth side")));
    // The cutting does not touch the original lines, which print whole in their own fields.
    EXPECT_TRUE(prints(101, text("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")));
    EXPECT_TRUE(prints(254, text("Gate B, north side")));
}

TEST_F(TicketFieldFill, WeightSourceWords)
{
    // Only a capital "M" counts as manual; "m" and an empty source both count as scale.
    // Calibration "Y" chooses the longer words, and "" and "N" the short ones.
    const struct {
        const char *calibration, *source, *word;
    } cases[] = {{"", "M", "(M)"}, {"", "S", "(S)"}, {"", "", "(S)"}, {"N", "m", "(S)"},
                 {"Y", "M", "(MAN)WT)"}, {"Y", "S", "(SCALE)"}, {"Y", "", "(SCALE)"}};
    for (const auto &c : cases) {
        sources.Control.CalibrationCheck = QString::fromLatin1(c.calibration);
        // The truck's tare and the sale get the same letter, since fields 60 and 62 are expected
        // to show the same word in each case.
        sources.Truck.TruckTareManual = QString::fromLatin1(c.source);
        sales.SalesManualGen = QString::fromLatin1(c.source);
        fill();
        EXPECT_TRUE(prints(60, text(c.word))) << c.calibration << c.source;
        EXPECT_TRUE(prints(62, text(c.word))) << c.calibration << c.source;
    }
}

TEST_F(TicketFieldFill, PaymentWordsAndPayAmount)
{
    // The word and the amount follow separate rules. The customer's charge flag "Y" beats the
    // record type for the word, so "PAID" then prints "Charge". The amount of a "PAID" record has
    // its sign turned, -4100 to 4100, while "COD" keeps its -4100. Letter case counts: "Chrg" is a
    // charge, but "chrg" falls through to "Cash" with no amount.
    const struct {
        const char *recordType, *charge;
        int32_t total;
        const char *word;
        Printed pay;
    } cases[] = {
        {"Chrg", "", 4100, "Charge", integer(0)},
        {"", "Y", 4100, "Charge", longValue(4100)},
        {"PAID", "Y", -4100, "Charge", longValue(4100)},
        {"PAY", "", 4100, "PAID OUT", integer(0)},
        {"PAID", "", -4100, "PAID OUT", longValue(4100)},
        {"CASH", "", 4100, "Cash", longValue(4100)},
        {"COD", "", -4100, "Cash", longValue(-4100)},
        {"", "", 4100, "Cash", integer(0)},
        {"chrg", "N", 4100, "Cash", integer(0)},
    };
    for (const auto &c : cases) {
        sales.SalesRecordType = QString::fromLatin1(c.recordType);
        sources.Cust.CustCharge = QString::fromLatin1(c.charge);
        sales.SalesTotalAll = c.total;
        fill();
        EXPECT_TRUE(prints(124, text(c.word))) << c.recordType << "/" << c.charge;
        EXPECT_TRUE(prints(92, c.pay)) << c.recordType << "/" << c.charge;
    }
}

TEST_F(TicketFieldFill, HaulAndUnitWords)
{
    // Letter case counts here too: "O" is delivered, but "o" falls to "FOB" like any code without
    // a word. Field 9 prints the code itself, whatever word is chosen.
    const struct {
        const char *haul, *word;
    } hauls[] = {{"S", "DELIVERED"}, {"O", "DELIVERED"}, {"M", "DELIVERED"}, {"P", "PLACED"},
                 {"Y", "FOB"},       {"", "FOB"},        {"o", "FOB"}};
    for (const auto &c : hauls) {
        sales.SalesHaulCode = QString::fromLatin1(c.haul);
        fill();
        EXPECT_TRUE(prints(201, text(c.word))) << c.haul;
        EXPECT_TRUE(prints(9, text(c.haul))) << c.haul;
    }

    // Several codes share a word, and a code without one prints an empty text, not the code. "EACH
    // " ends in a blank that belongs to the expected value. Field 207 always shows the raw code.
    const struct {
        const char *unit, *word;
    } units[] = {{"Y", "CUBIC YARD"}, {"YD", "CUBIC YARD"}, {"T", "TONS"}, {"TN", "TONS"},  {"TO", "TONS"},
                 {"MT", "METRIC TONS"}, {"EA", "EACH "}, {"BG", ""},  {"ea", ""}};
    for (const auto &c : units) {
        sales.SalesUM = QString::fromLatin1(c.unit);
        fill();
        EXPECT_TRUE(prints(208, text(c.word))) << c.unit;
        EXPECT_TRUE(prints(65, text(c.word))) << c.unit;
        EXPECT_TRUE(prints(207, text(c.unit))) << c.unit;
    }
}

TEST_F(TicketFieldFill, MinimumTonsMessage)
{
    // The job's minimum comes before the plant's, which serves when the job has 0. An answer of
    // "Y" silences both but not the zone's: 15 tons against a zone minimum of 22 still prints a
    // message, provided the zone is in use. Tons below zero print nothing, though -1 is under
    // every minimum.
    const struct {
        const char *name, *answer;
        int32_t tons, jobMin, truckingMin, zoneInUse, zoneMin;
        const char *message;
    } cases[] = {
        {"job minimum", "N", 15, 20, 18, 0, 0, "20 Ton Trucking"},
        {"plant minimum", "", 15, 0, 18, 0, 0, "18 Ton Trucking"},
        {"minimum answered", "Y", 15, 20, 18, 0, 0, ""},
        {"zone minimum", "Y", 15, 20, 18, 1, 22, "22 Ton Trucking"},
        {"zone not in use", "Y", 15, 20, 18, 0, 22, ""},
        {"above every minimum", "N", 25, 20, 18, 1, 22, ""},
        {"negative tons", "N", -1, 20, 18, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sales.SalesMinHaulAnswer = QString::fromLatin1(c.answer);
        sales.SalesTonsQty = c.tons;
        sources.Job.JobMinTons = c.jobMin;
        sources.Control.MinTruckingTons = c.truckingMin;
        sources.ZoneInUse = c.zoneInUse;
        sources.ZoneMinTons = c.zoneMin;
        fill();
        EXPECT_TRUE(prints(210, text(c.message)));
    }
}

TEST_F(TicketFieldFill, FeeWordsKeepTheirBlanks)
{
    fill();
    EXPECT_TRUE(prints(226, text("")));
    EXPECT_TRUE(prints(227, text("")));
    EXPECT_TRUE(prints(228, text("")));
    // Without a fee this field holds a single blank, unlike the three above, which are empty. The
    // exact comparison of texts would fail if either were trimmed or padded.
    EXPECT_TRUE(prints(237, text(" ")));

    sales.SalesMisc2 = 10;
    sales.SalesMisc3 = 20;
    sales.SalesMisc4 = 30;
    sales.SalesMisc5 = 40;
    fill();
    EXPECT_TRUE(prints(226, text("STATE LEVY")));
    EXPECT_TRUE(prints(227, text("PULL OFF FEE")));
    EXPECT_TRUE(prints(228, text("TARP FEE  ")));
    EXPECT_TRUE(prints(237, text("ENVIRONMENTAL FEE")));
    EXPECT_TRUE(prints(66, longValue(40)));

    sources.Control.EnviroFeeOn = QStringLiteral("Y");
    // The state levy word must stay although its add-on is now 0, here with a product levy code of
    // "I". SalesMisc5 is still 40 from the step before, yet field 66 becomes a short 0 and field
    // 237 a blank, so the switch and not the amount decides.
    sales.SalesMisc2 = 0;
    sources.Product.ProductLevyCode = QStringLiteral("I");
    fill();
    EXPECT_TRUE(prints(226, text("STATE LEVY")));
    EXPECT_TRUE(prints(237, text(" ")));
    EXPECT_TRUE(prints(66, integer(0)));
}

TEST_F(TicketFieldFill, DatePartsComeFromTheSaleDate)
{
    // The date is a serial day number: 46023 is 1 January 2026, and 31 + 28 + 6 = 65 days more
    // give 7 March. Field 3 prints the number itself, and the parts are texts, so that "03" and
    // "07" keep their leading zero.
    sales.SalesDate = 46088;  // 7 March 2026
    fill();
    EXPECT_TRUE(prints(3, longValue(46088)));
    EXPECT_TRUE(prints(49, text("03")));
    EXPECT_TRUE(prints(50, text("26")));
    EXPECT_TRUE(prints(58, text("2603")));
    EXPECT_TRUE(prints(67, text("07")));
}

TEST_F(TicketFieldFill, TimesPrintAsHoursAndMinutes)
{
    // A time is held as hours x 100 + minutes. The 59 seconds are dropped, not rounded, so
    // 14:35:59 is 1435; five past midnight is plain 5, without leading zeros.
    sales.SalesTimeLeave = TimeOfDay::hhmm(QTime(14, 35, 59));
    sales.SalesTimeBack = TimeOfDay::hhmm(QTime(0, 5));
    sources.Truck.TruckTareTime = TimeOfDay::hhmm(QTime(9, 0));
    fill();
    EXPECT_TRUE(prints(51, longValue(1435)));
    EXPECT_TRUE(prints(76, longValue(5)));
    EXPECT_TRUE(prints(59, longValue(900)));

    // The time back changes type as well: when the customer does not show it, the field is an
    // empty text and not 0, which would read as midnight.
    sources.Cust.CustShowTimeBack = QStringLiteral("N");
    fill();
    EXPECT_TRUE(prints(76, text("")));
}

TEST_F(TicketFieldFill, TicketCountsTakeTheTicketNumbersLeadingNumber)
{
    // The count is the ticket's leading number less this base, 100234 - 100000 = 234, and the next
    // ticket is that number plus one. Blanks before the number and letters after it are passed
    // over; a ticket that begins with a letter or is empty has no number, and both fields print
    // empty text.
    sources.Control.TicketCountBase = 100000;
    const struct {
        const char *ticket;
        Printed count, next;
    } cases[] = {{"100234", real(234), real(100235)},
                 {" 100234B", real(234), real(100235)},
                 {"A100234", text(""), text("")},
                 {"", text(""), text("")}};
    for (const auto &c : cases) {
        sales.SalesTicket = QString::fromLatin1(c.ticket);
        fill();
        EXPECT_TRUE(prints(120, c.count)) << c.ticket;
        EXPECT_TRUE(prints(133, c.next)) << c.ticket;
        EXPECT_TRUE(prints(100, text(c.ticket))) << c.ticket;
    }
}

TEST_F(TicketFieldFill, CopiesFixedValuesAndFieldsNeverFilled)
{
    sales.SalesVendor = QStringLiteral("HAUL1");
    sales.SalesPalletQty = 3;
    sales.SalesMisc2 = 44;
    sales.OrderDeliver3 = QStringLiteral("Use gate B");
    sources.Control.CompanyName = QStringLiteral("Stone Co");
    sources.Control.CompanyAddress3 = QStringLiteral("Millbrook");
    sources.Control.PalletCharge = 850;
    sources.Job.JobDesc = QStringLiteral("Main St bridge");
    sources.Job.JohHaulMinutes = 45;
    sources.Job.SampleLotPoint = 6;
    sources.Cust.CustAddress2 = QStringLiteral("Suite 4");
    sources.Truck.TruckLicenseNo = QStringLiteral("ABC 123");
    sources.Truck.TruckNoTrips = 11;
    sources.SalesProduct = QStringLiteral("57");
    sources.ProductDesc = QStringLiteral("57 stone");
    sources.WeighMaster = QStringLiteral("J. Doe 4411");
    // Six axles are set, but fields 111 to 114 take the first four. Fields 115 and 116 are among
    // those that must keep their held value.
    sources.WeightAxle = {11000, 12000, 13000, 14000, 15000, 16000};
    // Marks the fields that a fill must leave alone. Each gets its own text, so a value copied
    // from one to another would also show.
    for (int n : {54, 115, 116, 125, 151, 180, 185, 206, 271, 300})
        fields.setValue(n, QStringLiteral("held %1").arg(n));
    fill();

    EXPECT_TRUE(prints(1, integer(1)));
    EXPECT_TRUE(prints(2, integer(2)));
    EXPECT_TRUE(prints(6, text("57")));
    EXPECT_TRUE(prints(7, text("100234")));
    EXPECT_TRUE(prints(17, longValue(3)));
    EXPECT_TRUE(prints(24, text("Main St bridge")));
    EXPECT_TRUE(prints(25, text("57 stone")));
    EXPECT_TRUE(prints(27, text("HAUL1")));
    EXPECT_TRUE(prints(47, text("HAUL1")));
    EXPECT_TRUE(prints(56, longValue(7500)));
    // Some counts include this ticket: 11 trips print as 12 here, and sample point 6 prints as 7
    // in field 224. The truck record and the job are given the count before this load.
    EXPECT_TRUE(prints(74, longValue(12)));
    EXPECT_TRUE(prints(75, text("J. Doe 4411")));
    EXPECT_TRUE(prints(77, text("Stone Co")));
    EXPECT_TRUE(prints(144, text("Stone Co")));
    EXPECT_TRUE(prints(147, text("Millbrook")));
    EXPECT_TRUE(prints(82, longValue(44)));
    EXPECT_TRUE(prints(95, text("ABC 123")));
    EXPECT_TRUE(prints(106, text("Suite 4")));
    EXPECT_TRUE(prints(111, longValue(11000)));
    EXPECT_TRUE(prints(114, longValue(14000)));
    EXPECT_TRUE(prints(191, longValue(3)));
    EXPECT_TRUE(prints(197, longValue(850)));
    // 3 pallets x 850 = 2550, which is also the last part of the sum in field 196.
    EXPECT_TRUE(prints(198, longValue(2550)));
    EXPECT_TRUE(prints(196, longValue(41300)));  // 31250 + 7500 + 2550
    EXPECT_TRUE(prints(192, longValue(3)));
    EXPECT_TRUE(prints(193, integer(0)));
    EXPECT_TRUE(prints(223, longValue(45)));
    EXPECT_TRUE(prints(224, longValue(7)));
    EXPECT_TRUE(prints(257, text("Use gate B")));

    EXPECT_TRUE(prints(46, integer(1)));
    EXPECT_TRUE(prints(225, integer(0)));
    EXPECT_TRUE(prints(183, text("Gross")));
    EXPECT_TRUE(prints(184, text("Tare")));
    // These are overwritten with an empty text, in contrast to the fields below, which are not
    // written at all.
    for (int n : {57, 186, 190, 229, 238, 240, 247, 248, 249, 250, 259, 260, 264, 270})
        EXPECT_TRUE(prints(n, text(""))) << n;
    for (int n : {54, 115, 116, 125, 151, 180, 185, 206, 271, 300})
        EXPECT_EQ(fields.value(n), QVariant(QStringLiteral("held %1").arg(n))) << n;
}

TEST_F(TicketFieldFill, PurchaseOrderOfAVoqSiteIsTheJobDescription)
{
    sources.Job.JobDesc = QStringLiteral("Main St bridge");
    sales.SalesPO.clear();
    fill();
    EXPECT_TRUE(prints(12, text("")));

    sources.Control.CompanyAddress3 = QStringLiteral("VOQ");
    fill();
    EXPECT_TRUE(prints(12, text("Main St bridge")));
    // The description is stored in the sale too, so code that reads the purchase order after a
    // fill sees the replaced value.
    EXPECT_EQ(sales.SalesPO, QStringLiteral("Main St bridge"));

    // Needed because the purchase order now holds the job description. The reset brings back
    // "PO-9", and a purchase order that is filled in must print unchanged.
    reset();
    sources.Control.SiteCode = QStringLiteral("VOQ");
    sources.Job.JobDesc = QStringLiteral("Main St bridge");
    fill();
    EXPECT_TRUE(prints(12, text("PO-9")));
}

TEST_F(TicketFieldFill, SmallerRules)
{
    // A zone made only of zeros and blanks prints as nothing. "0A" has another character, so it
    // prints in full.
    const struct {
        const char *zone, *printed;
    } zones[] = {{"0", ""}, {"00", ""}, {" 0 ", ""}, {"", ""}, {"5", "5"}, {"0A", "0A"}, {"A1", "A1"}};
    for (const auto &c : zones) {
        sources.Job.JobZone = QString::fromLatin1(c.zone);
        fill();
        EXPECT_TRUE(prints(94, text(c.printed))) << c.zone;
    }

    sales.SalesTaxGroup = QStringLiteral("CNTY");
    // A job tax group that is empty or just a blank gives way to the sale's group; a filled one
    // wins.
    for (const char *group : {"", " "}) {
        sources.Job.JobTaxGroup = QString::fromLatin1(group);
        fill();
        EXPECT_TRUE(prints(80, text("CNTY"))) << group;
    }
    sources.Job.JobTaxGroup = QStringLiteral("CITY");
    fill();
    EXPECT_TRUE(prints(80, text("CITY")));

    sources.Truck.TruckStateTare = 28000;
    fill();
    EXPECT_TRUE(prints(118, integer(0)));
    sources.Truck.TruckStateCertified = QStringLiteral("Y");
    fill();
    EXPECT_TRUE(prints(118, longValue(28000)));

    sources.Product.ProductCashPrice = 1400;
    sources.Product.ProductUnitCost = 700;
    sources.Product.ProductYardFactor = 1;
    sales.SalesGross = 35000;
    sales.SalesTare = 30000;
    // Chosen to differ from the net: 5000 lb are 2.5 tons, so a yards figure taken from this
    // quantity would be 3 and not 2.
    sales.SalesQuantity = 3; // tons: the yards come from the net pounds
    sales.SalesPalletQty = -2;
    fill();
    // Cash price less sold price: 1400 - 1250 = 150. The cost in the next field uses the ticket's
    // 25 tons and not the new weights: 700 x 25 = 17500.
    EXPECT_TRUE(prints(71, longValue(150)));
    EXPECT_TRUE(prints(72, longValue(17500)));
    EXPECT_TRUE(prints(182, real(2)));  // 1 x 5000 lb / 2000 = 2.5
    // The sign of the pallet count picks the field: -2 means two returned, so field 193 shows a
    // positive 2 and the delivered count is a short 0.
    EXPECT_TRUE(prints(192, integer(0)));
    EXPECT_TRUE(prints(193, longValue(2)));

    // The description alone is not enough. It prints only once ZoneFound is set.
    sources.ZoneDesc = QStringLiteral("North zone");
    fill();
    EXPECT_TRUE(prints(204, text("")));
    sources.ZoneFound = true;
    fill();
    EXPECT_TRUE(prints(204, text("North zone")));
}

TEST_F(TicketFieldFill, AddOnOneAndMountainRatesForChargeCustomers)
{
    sales.SalesMisc1 = 125;
    // The rates are texts and print as they stand, while their leading number is used for the
    // sums. With 26 tons, 0.125 gives 3.25 and "1.5 per mile" gives 39. Both rates are exact in
    // binary, so the exact comparison holds.
    sources.Options.MountainRate = QStringLiteral("0.125");
    sources.Options.MountainMilesRate = QStringLiteral("1.5 per mile");
    for (int n : {230, 231, 232, 233})
        fields.setValue(n, QStringLiteral("earlier"));
    fill();
    EXPECT_TRUE(prints(134, text("")));
    // For a customer who is not on charge these four are left untouched, not emptied, so whatever
    // was there before still prints.
    for (int n : {230, 231, 232, 233})
        EXPECT_EQ(fields.value(n), QVariant(QStringLiteral("earlier"))) << n;

    for (const char *payType : {"PAID", "CASH", "COD"}) {
        sources.Cust.CustPayType = QString::fromLatin1(payType);
        fill();
        EXPECT_TRUE(prints(134, longValue(125))) << payType;
    }
    // Each way of showing the first add-on is tried alone: the pay type is cleared before the
    // option is set, and the option before the charge flag.
    sources.Cust.CustPayType.clear();
    sources.Options.O139 = QStringLiteral("Y");
    fill();
    EXPECT_TRUE(prints(134, longValue(125)));

    sources.Options.O139.clear();
    sources.Cust.CustCharge = QStringLiteral("Y");
    sales.SalesTonsQty = 26;
    fill();
    EXPECT_TRUE(prints(134, longValue(125)));
    EXPECT_TRUE(prints(230, text("0.125")));
    EXPECT_TRUE(prints(231, real(3.25)));
    EXPECT_TRUE(prints(232, text("1.5 per mile")));
    EXPECT_TRUE(prints(233, real(39)));
}

TEST_F(TicketFieldFill, ValuesOutsideTheLongRangeAreReportedAndPrintEmpty)
{
    // Each input leads to a result just outside 32 bits, or far outside: 100000 x 100000 =
    // 10000000000, the lowest int with its sign turned is 2147483648, and the highest int plus one
    // is the same. The sums must be done in a wider type, or they would wrap before the range
    // check.
    sources.Product.ProductUnitCost = 100000;
    sales.SalesTonsQty = 100000;
    sales.SalesPalletQty = std::numeric_limits<int32_t>::min();
    sales.SalesRecordType = QStringLiteral("PAID");
    sales.SalesTotalAll = std::numeric_limits<int32_t>::min();
    sources.Truck.TruckNoTrips = std::numeric_limits<int32_t>::max();
    fill();
    EXPECT_TRUE(prints(72, empty()));
    EXPECT_TRUE(prints(92, empty()));
    EXPECT_TRUE(prints(193, empty()));
    EXPECT_TRUE(prints(74, empty()));
    // The lowest int itself still fits and prints. Only the fields worked out from it fail, and
    // the rest of the ticket is filled as usual.
    EXPECT_TRUE(prints(191, longValue(std::numeric_limits<int32_t>::min())));
    EXPECT_TRUE(prints(126, longValue(100000)));
    // The whole list is compared, so its order counts too: field 92 comes before 72, which is not
    // the order of the numbers.
    EXPECT_EQ(problems,
              QStringList({QStringLiteral("Ticket field 92 \"PayAmount\" is out of range (2147483648) and prints empty."),
                           QStringLiteral("Ticket field 72 \"TotalCost\" is out of range (10000000000) and prints empty."),
                           QStringLiteral("Ticket field 74 \"TruckNoTrips\" is out of range (2147483648) and prints empty."),
                           QStringLiteral("Ticket field 193 \"SalesPalletsReturn\" is out of range (2147483648) and prints empty.")}));
}

} // namespace
