// The review window's money after a sequence of entries: whatever the weigh master typed and
// recalculated before, the money is that of the boxes as they stand. Each sequence is typed into
// the review window of a ticket weighed on the demo plant, Recalculate after each step; then the
// window is cancelled, Price & Preview opens it afresh on the same ticket, the final boxes are
// typed once, and Recalculate must show the same money. The demo's job A1002 of ACME is taxed
// 6 % on the material, delivered by zone NORTH (4.50 a ton, a 60.00 minimum below 10 tons) at a
// freight rate of 4.00; its price row for CSAND is 12.00 with add-on 1 "25L" and add-on 2 "2"
// (0.02 a ton: 28 x 2 = 56 in add-on 4); BASE sells to ACME at level 2, 10.50.
#include "MoneyWindowFixture.h"

#include "grid/TickGridForm.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>
#include <random>

namespace {

// A box typed over in a step: nothing leaves it, "" empties it.
using Entry = std::optional<QString>;

struct Step {
    Entry price, haulRate, zone, fee;
};

// The ticket of a case: truck, customer, job, product, delivered or not, and the weights typed at
// Weigh In and Weigh Out (none: the demonstration weights, 56040 lb net, 28 tons).
struct Load {
    QString truck = QStringLiteral("102"), cust = QStringLiteral("ACME"), job = QStringLiteral("A1002"),
            product = QStringLiteral("CSAND");
    bool delivered = false;
    QString tare, gross;
};

// The review window's boxes that show the money and the entries it was priced with.
struct Boxes {
    QString price, haulRate, zone, fee, included, material, hauling, misc1, misc2, misc4, misc5, tax, total,
        feeAmount, taxRate;
    friend bool operator==(const Boxes &, const Boxes &) = default;
};

void PrintTo(const Boxes &b, std::ostream *os)
{
    *os << "price \"" << b.price.toStdString() << "\" rate \"" << b.haulRate.toStdString() << "\" zone \""
        << b.zone.toStdString() << "\" fee \"" << b.fee.toStdString() << "\" included \"" << b.included.toStdString()
        << "\" material " << b.material.toStdString() << " hauling " << b.hauling.toStdString() << " add-ons "
        << b.misc1.toStdString() << "/" << b.misc2.toStdString() << "/" << b.misc4.toStdString() << "/"
        << b.misc5.toStdString() << " tax " << b.tax.toStdString() << " total " << b.total.toStdString()
        << " fee amount " << b.feeAmount.toStdString() << " tax rate " << b.taxRate.toStdString();
}

Boxes boxesOf(const frmTickPrint *r)
{
    return {r->txtPrice->text(),   r->txtHaulRate->text(), r->txtZone->text(),     r->txtMisc3->text(),
            r->txtIncludeTrucking->text(), r->txtMaterial->text(), r->txtHauling->text(), r->txtMisc1->text(),
            r->txtMisc2->text(),   r->txtMisc4->text(),    r->txtMisc5->text(),    r->txtSalesTax->text(),
            r->txtTotal->text(),   r->txtMisc3Amount->text(), r->txtTaxRate->text()};
}

struct Case {
    const char *name;
    Load load;
    Job job; // the job M1 and its price row, for a case of that job
    std::function<void(TicketingMain &)> adjust;
    std::vector<Step> steps;
    // The boxes after the last step: the entries, then material, hauling, add-ons 1 and 4, tax and
    // total.
    QString price, haulRate, zone, fee;
    QString material, hauling, misc1, misc4, tax, total;
    QStringList answers; // typed into the questions, each time the ticket is priced afresh
    // Checked when given: the freight-included box, the fee's amount and the tax rate shown.
    QString included, feeAmount, taxRate;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ReviewSequence : public MoneyWindow {
protected:
    // The plant with the job M1, opened with the case's options (typed weights need a scale that
    // asks for them), the ticket weighed out.
    void openAndWeigh(const Load &load, const Job &job, const std::function<void(TicketingMain &)> &adjust)
    {
        addPlant(job);
        writePlant();
        const bool typedWeights = !load.gross.isEmpty();
        open([&](TicketingMain &tm) {
            if (typedWeights) {
                tm.Control.ScaleType = QStringLiteral("N");
                tm.Options.ManualWeighMessage = QStringLiteral("N");
            }
            if (adjust)
                adjust(tm);
        });
        prompts.acceptAllMessages();
        if (typedWeights)
            prompts.type(load.tare).type(load.gross);
        weighOut(load.delivered, load.truck, load.cust, load.job, load.product);
    }

    void type(frmTickPrint *review, const Step &step)
    {
        const std::pair<QLineEdit *, const Entry &> boxes[] = {{review->txtPrice, step.price},
                                                               {review->txtHaulRate, step.haulRate},
                                                               {review->txtZone, step.zone},
                                                               {review->txtMisc3, step.fee}};
        for (const auto &[box, entry] : boxes)
            if (entry)
                replaceText(box, *entry);
        WindowInput::click(review->CmdRecalc);
    }

    // The review window opened afresh on the ticket, the boxes typed once and recalculated.
    Boxes typedOnceAfresh(const Boxes &final, const QStringList &answers)
    {
        WindowInput::click(frmTickPrint::instance()->cmdCancel);
        for (const QString &answer : answers)
            prompts.type(answer);
        frmTickPrint *fresh = pricePreview();
        type(fresh, {final.price, final.haulRate, final.zone, final.fee});
        return boxesOf(fresh);
    }
};

class SequenceTable : public ReviewSequence, public ::testing::WithParamInterface<Case> {};

TEST_P(SequenceTable, MoneyIsThatOfTheFinalBoxesTypedOnceIntoAFreshWindow)
{
    const Case &c = GetParam();
    openAndWeigh(c.load, c.job, c.adjust);
    for (const QString &answer : c.answers)
        prompts.type(answer);
    frmTickPrint *review = pricePreview();
    for (const Step &step : c.steps)
        type(review, step);
    const Boxes final = boxesOf(review);
    EXPECT_EQ(final.price, c.price);
    EXPECT_EQ(final.haulRate, c.haulRate);
    EXPECT_EQ(final.zone, c.zone);
    EXPECT_EQ(final.fee, c.fee);
    EXPECT_EQ(final.material, c.material);
    EXPECT_EQ(final.hauling, c.hauling);
    EXPECT_EQ(final.misc1, c.misc1);
    EXPECT_EQ(final.misc4, c.misc4);
    EXPECT_EQ(final.tax, c.tax);
    EXPECT_EQ(final.total, c.total);
    for (const auto &[shown, expected] : {std::pair{final.included, c.included},
                                          std::pair{final.feeAmount, c.feeAmount}, std::pair{final.taxRate, c.taxRate}})
        if (!expected.isEmpty())
            EXPECT_EQ(shown, expected);
    EXPECT_EQ(typedOnceAfresh(final, c.answers), final);
    EXPECT_EQ(prompts.pending(), 0);
}

const auto optionO105N = [](TicketingMain &tm) { tm.Options.O105 = QStringLiteral("N"); };
const auto productMinimum500 = [](TicketingMain &tm) {
    tm.Control.ProductMinMode = QStringLiteral("Y");
    tm.Control.ProductMinAmount = 50000;
};
// 70000 lb in, 79540 lb out: 9540 lb, 4.77 tons, 5 tons.
const Load smallBaseDelivered{.product = QStringLiteral("BASE"), .delivered = true, .tare = "70000", .gross = "79540"};
const Load csandDelivered{.delivered = true};

const Case cases[] = {
    // BASE at 10.50: 9540 x 1050 / 2000 = 5008.5, 5008; tax 6 % 300.48, 300. Zone EAST: 5 tons below
    // its 12, flag "Y": 5 x 600 + 8000 = 11000, a lump. Cleared, the lump stays a lump.
    {.name = "zone minimum stays a lump when the zone is cleared",
     .load = smallBaseDelivered,
     .steps = {{.zone = "EAST"}, {.zone = ""}},
     .price = "1050 ", .haulRate = "11000 L", .zone = "", .fee = "0",
     .material = "5008", .hauling = "11000", .misc1 = "0", .misc4 = "0", .tax = "300",
     .total = "16308"}, // 5008 + 11000 + 300
    // As it came: the job's zone NORTH, 5 tons below its 10, flag "N": the 60.00 minimum charge.
    {.name = "zone of the job as the ticket came",
     .load = smallBaseDelivered,
     .price = "1050 ", .haulRate = "6000 L", .zone = "NORTH", .fee = "0",
     .material = "5008", .hauling = "6000", .misc1 = "0", .misc4 = "0", .tax = "300",
     .total = "11308"}, // 5008 + 6000 + 300
    // NORTH typed: 5 tons below its 10, flag "N": the 60.00 minimum charge, a lump.
    {.name = "zone minimum charge",
     .load = smallBaseDelivered,
     .steps = {{.zone = "NORTH"}},
     .price = "1050 ", .haulRate = "6000 L", .zone = "NORTH", .fee = "0",
     .material = "5008", .hauling = "6000", .misc1 = "0", .misc4 = "0", .tax = "300",
     .total = "11308"}, // 5008 + 6000 + 300
    // After "1100 I" (no freight) "0 L" goes back to the cash price 12.50, 56040 x 1250 / 2000 =
    // 35025, and zone NORTH charges 28 x 450 = 12600; tax 6 % of 35025 = 2101.5, 2102.
    {.name = "freight charged again after a price with freight included",
     .load = csandDelivered,
     .steps = {{.price = "1100 I"}, {.price = "0 L", .zone = "NORTH"}},
     .price = "1250 ", .haulRate = "450 ", .zone = "NORTH", .fee = "0",
     .material = "35025", .hauling = "12600", .misc1 = "25", .misc4 = "56", .tax = "2102",
     .total = "49808"}, // 35025 + 12600 + 25 + 56 + 2102
    // "1100 I" alone: 56040 x 1100 / 2000 = 30822 holds the freight of zone NORTH (28 x 450 =
    // 12600, the hauler's), which is not charged again; tax 6 % of 30822 = 1849.32, 1849.
    {.name = "price with freight included",
     .load = csandDelivered,
     .steps = {{.price = "1100 I"}},
     .price = "1100 I", .haulRate = "450 ", .zone = "NORTH", .fee = "0",
     .material = "30822", .hauling = "0", .misc1 = "25", .misc4 = "56", .tax = "1849",
     .total = "32752", .included = "Y"}, // 30822 + 25 + 56 + 1849
    // The price with the freight in it taken back by "0 L": the zone and rate the boxes kept
    // charge the freight again, 28 x 450 = 12600; 35025 at the cash price, tax 6 % 2101.5, 2102.
    {.name = "freight back when a price with freight included is taken back",
     .load = csandDelivered,
     .steps = {{.price = "1100 I"}, {.price = "0 L"}},
     .price = "1250 ", .haulRate = "450 ", .zone = "NORTH", .fee = "0",
     .material = "35025", .hauling = "12600", .misc1 = "25", .misc4 = "56", .tax = "2102",
     .total = "49808"}, // 35025 + 12600 + 25 + 56 + 2102
    // Truck 104 of CITYW's job W3002 in zone CITY (3.50 a ton, 28 x 350 = 9800), "1000 I": 56040 x
    // 1000 / 2000 = 28020 holds the freight; the job is not taxed.
    {.name = "freight included on a zone ticket",
     .load = {.truck = QStringLiteral("104"), .cust = QStringLiteral("CITYW"), .job = QStringLiteral("W3002"),
              .delivered = true},
     .steps = {{.price = "1000 I"}},
     .price = "1000 I", .haulRate = "350 ", .zone = "CITY", .fee = "0",
     .material = "28020", .hauling = "0", .misc1 = "0", .misc4 = "0", .tax = "0",
     .total = "28020", .included = "Y"},
    // Taxed by group: MATERIAL 4 % of 35025 = 1401, FREIGHT 2.5 % of 28 x 350 = 9800 is 245.
    {.name = "tax groups of material and freight",
     .load = {.job = QStringLiteral("M1"), .delivered = true},
     .job = {.taxCode = "G", .freightRate = "350", .freightTaxCode = "G"},
     .steps = {{}},
     .price = "1250 ", .haulRate = "350 ", .zone = "", .fee = "0",
     .material = "35025", .hauling = "9800", .misc1 = "0", .misc4 = "0", .tax = "1646",
     .total = "46471", .taxRate = "4"}, // 35025 + 9800 + 1401 + 245
    // Zone XYZ is not on file: the job's freight rate 4.00 prices the freight (28 x 400 = 11200),
    // not the lump 75.00 zone WEST left in the haul-rate box; 33624 at 12.00, tax 6 % 2017.44, 2017.
    {.name = "zone not on file priced at the job's rate",
     .load = csandDelivered,
     .steps = {{.zone = "WEST"}, {.zone = "XYZ"}},
     .price = "1200 ", .haulRate = "400 ", .zone = "XYZ", .fee = "0",
     .material = "33624", .hauling = "11200", .misc1 = "25", .misc4 = "56", .tax = "2017",
     .total = "46922"}, // 33624 + 11200 + 25 + 56 + 2017
    // BASE at 10.50: "1075 I" is above the unit price and is refused; 56040 x 1050 / 2000 = 29421,
    // tax 6 % 1765.26, 1765.
    {.name = "price with freight included above the unit price refused",
     .load = {.product = QStringLiteral("BASE")},
     .steps = {{.price = "1075 I"}},
     .price = "1050 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "29421", .hauling = "0", .misc1 = "0", .misc4 = "0", .tax = "1765",
     .total = "31186"}, // 29421 + 1765
    // A 10 % fee of 56040 x 1100 / 2000 = 30822 is 3082.2, 3082 (not 10 % of the 33624 before).
    {.name = "percent fee of the material beside it",
     .steps = {{.fee = "10%"}, {.price = "1100 I"}},
     .price = "1100 I", .haulRate = "0 ", .zone = "NORTH", .fee = "10%",
     .material = "30822", .hauling = "0", .misc1 = "25", .misc4 = "56", .tax = "1849",
     .total = "35834", .feeAmount = "3082"}, // 30822 + 25 + 3082 + 56 + 1849
    // MSAND at 13.00 a ton after a lump and a price with freight included: 56040 x 1300 / 2000 =
    // 36426; add-on 1 3 % 1092.78, 1093; add-on 2 "2M" 25 metric tons x 2 = 50; tax 6 % 2185.56, 2186.
    {.name = "price kind and freight of the last price typed",
     .load = {.product = QStringLiteral("MSAND")},
     .adjust = optionO105N,
     .steps = {{.price = "45000 L"}, {.price = "1300 I"}, {.price = "1300"}},
     .price = "1300 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "36426", .hauling = "0", .misc1 = "1093", .misc4 = "50", .tax = "2186",
     .total = "39755"}, // 36426 + 1093 + 50 + 2186
    // "0 L" is the cash price 12.50 for each of the 28 tons: 35025; tax 2102.
    {.name = "zero lump is the cash price a ton",
     .steps = {{.price = "0 L"}},
     .price = "1250 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "35025", .hauling = "0", .misc1 = "25", .misc4 = "56", .tax = "2102",
     .total = "37208"}, // 35025 + 25 + 56 + 2102
    // BASE 56040 x 1050 / 2000 = 29421 is below the 500.00 minimum: asked, charged as a lump of
    // 500.00, which the price box shows; tax 6 % 3000.
    {.name = "product minimum asked once and charged",
     .load = {.product = QStringLiteral("BASE")},
     .adjust = productMinimum500,
     .steps = {{}, {.fee = "0"}},
     .price = "50000 L", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "50000", .hauling = "0", .misc1 = "0", .misc4 = "0", .tax = "3000",
     .total = "53000", .answers = {"Y"}},
    // Answered "N": no minimum; tax 6 % of 29421 = 1765.26, 1765.
    {.name = "product minimum declined",
     .load = {.product = QStringLiteral("BASE")},
     .adjust = productMinimum500,
     .steps = {{}},
     .price = "1050 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "29421", .hauling = "0", .misc1 = "0", .misc4 = "0", .tax = "1765",
     .total = "31186", .answers = {"N"}},
    // Answered "V" and 400.00 typed: that minimum; tax 6 % 2400.
    {.name = "product minimum typed by the weigh master",
     .load = {.product = QStringLiteral("BASE")},
     .adjust = productMinimum500,
     .steps = {{}, {.price = "1050"}},
     .price = "40000 L", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "40000", .hauling = "0", .misc1 = "0", .misc4 = "0", .tax = "2400",
     .total = "42400", .answers = {"V", "40000"}},
    // 56040 lb at 11.75 is 329.235: 329.24, never cut to 329.23; tax 6 % 1975.44, 1975.
    {.name = "material amount with half a cent",
     .adjust = optionO105N,
     .steps = {{.price = "1175"}},
     .price = "1175 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "32924", .hauling = "0", .misc1 = "25", .misc4 = "56", .tax = "1975",
     .total = "34980"}, // 32924 + 25 + 56 + 1975
    // The price row's add-ons "25L" and "2": 25 and 28 x 2 = 56, each counted once; 56040 x 1200 /
    // 2000 = 33624, tax 2017.44, 2017.
    {.name = "add-ons 1 and 4 of the price row in the total",
     .price = "1200 ", .haulRate = "0 ", .zone = "NORTH", .fee = "0",
     .material = "33624", .hauling = "0", .misc1 = "25", .misc4 = "56", .tax = "2017",
     .total = "35722"}, // 33624 + 25 + 56 + 2017
    // The job's own freight rate 50.00 with its lump flag is 50.00 for the load, not 28 x 50.00.
    {.name = "the job's own lump freight rate",
     .load = {.job = QStringLiteral("M1"), .delivered = true},
     .job = {.freightRate = "5000", .freightLump = "L"},
     .steps = {{}},
     .price = "1250 ", .haulRate = "5000 L", .zone = "", .fee = "0",
     .material = "35025", .hauling = "5000", .misc1 = "0", .misc4 = "0", .tax = "0",
     .total = "40025"},
    // A lump haul rate, then a rate a ton, then the lump again: 28 x 300 = 8400 in between.
    {.name = "lump, rate a ton, lump",
     .load = {.job = QStringLiteral("M1"), .delivered = true},
     .steps = {{.haulRate = "5000L"}, {.haulRate = "300"}, {.haulRate = "5000 L"}},
     .price = "1250 ", .haulRate = "5000 L", .zone = "", .fee = "0",
     .material = "35025", .hauling = "5000", .misc1 = "0", .misc4 = "0", .tax = "0",
     .total = "40025"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceTable, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return QString::fromLatin1(info.param.name)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
                                 .toStdString();
                         });

// Random sequences of entries over tickets delivered and FOB, with and without a zone, below and
// above the minimums: each ends with the money of its final boxes typed once into a fresh window.
struct RandomRun {
    Load load;
    const char *o105;
};

void PrintTo(const RandomRun &r, std::ostream *os)
{
    *os << r.load.product.toStdString() << (r.load.delivered ? " delivered" : " FOB") << ", O105 " << r.o105;
}

class RandomSequences : public ReviewSequence, public ::testing::WithParamInterface<RandomRun> {};

TEST_P(RandomSequences, EndWithTheMoneyOfTheirFinalBoxes)
{
    const QStringList prices = {"1100 I", "0 L", "45000 L", "1300", "1250", "1100", "1050", "900 E", "0 Z", "1175 I", ""};
    const QStringList rates = {"400", "5000L", "0", "300 I", "250 C", "11000 L", "", "7"};
    const QStringList zones = {"EAST", "NORTH", "SOUTH", "WEST", "CITY", "XYZ", "5", ""};
    const QStringList fees = {"10%", "500L", "25", "0", "", "2.5%"};
    const RandomRun &run = GetParam();
    std::mt19937 random(20261213 + run.load.product.size() + (run.load.delivered ? 7 : 0));
    const auto pick = [&](const QStringList &from) -> Entry {
        if (random() % 2)
            return std::nullopt;
        return from[int(random() % from.size())];
    };
    openAndWeigh(run.load, Job{}, [&](TicketingMain &tm) { tm.Options.O105 = QString::fromLatin1(run.o105); });
    for (int sequence = 0; sequence < 12; ++sequence) {
        frmTickPrint *review = pricePreview();
        std::vector<Step> steps(1 + random() % 4);
        std::string typed;
        for (Step &step : steps) {
            step = {pick(prices), pick(rates), pick(zones), pick(fees)};
            type(review, step);
            typed += "[" + step.price.value_or("-").toStdString() + "|" + step.haulRate.value_or("-").toStdString() +
                     "|" + step.zone.value_or("-").toStdString() + "|" + step.fee.value_or("-").toStdString() + "] ";
        }
        const Boxes final = boxesOf(review);
        EXPECT_EQ(typedOnceAfresh(final, {}), final) << typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Tickets, RandomSequences,
                         ::testing::Values(RandomRun{csandDelivered, "Y"}, RandomRun{csandDelivered, "N"},
                                           RandomRun{{.product = QStringLiteral("BASE")}, "N"},
                                           RandomRun{smallBaseDelivered, "Y"}, RandomRun{smallBaseDelivered, "N"}));

// A ticket saved after a sequence holds in its row and on its printed ticket the money the review
// window showed: MSAND after "45000 L", "1300 I", "1300" (see the table): price 1300 a ton,
// material 36426, total 39755.
TEST_F(ReviewSequence, TicketSavedAfterASequenceHoldsTheMoneyShown)
{
    openAndWeigh({.product = QStringLiteral("MSAND")}, Job{}, optionO105N);
    frmTickPrint *review = pricePreview();
    for (const char *price : {"45000 L", "1300 I", "1300"})
        type(review, {.price = QString::fromLatin1(price)});
    EXPECT_EQ(review->txtMaterial->text(), "36426");
    EXPECT_EQ(review->txtTotal->text(), "39755");
    EXPECT_EQ(review->txtRemain->text(), "0"); // the job has no order to count down
    TickGridForm *sales = window->SalesGrid;
    const int row = sales->Rows();
    const QString words = saveAndPrint(review, QStringLiteral("sequence"));
    ASSERT_EQ(sales->Rows(), row + 1);
    EXPECT_EQ(sales->TextMatrix(row, 12), "");      // PRICE TYPE: a price for each ton
    EXPECT_EQ(sales->TextMatrix(row, 13), "1300");  // PRICE
    EXPECT_EQ(sales->TextMatrix(row, 17), "36426"); // AMOUNT
    EXPECT_EQ(sales->TextMatrix(row, 34), "39755"); // TOTAL ALL
    ASSERT_FALSE(words.isEmpty()) << "no PDF from the queue within 30 s";
    EXPECT_TRUE(words.contains("364.26")) << words.toStdString();
    EXPECT_TRUE(words.contains("397.55")) << words.toStdString();
}

} // namespace
