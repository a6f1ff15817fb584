/*
 * Prices a ticket once for each entry of a case table and checks the unit price, price state,
 * add-ons and freight fields written to it. Each entry is turned into ticket state, program
 * options, control values and a fake grid of price rows, all handed to a PriceChain. GetTruePrice
 * then writes its results into the ticket inside that state, where the checks read them. It runs
 * twice on the same ticket, so a result that builds on its own earlier output fails too.
 */
#include "ticketing/FakeGrid.h"
#include "ticketing/core/PriceChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same 1 and 1 that priceGrid writes into columns 1 and 2 of its rows; change them together.
constexpr SiteKeys site{1, 1};

// One row of the job/product price file, as the cells of its grid row.
struct PriceRow {
    // The product defaults to the one the test puts on the ticket, so a case names only customer,
    // job and the cells it is about. The cases use designated initializers, which must follow the
    // order of declaration, so moving a field here or in PriceCase breaks them.
    QString cust, job, product = "57ST";
    QString price;                 // column 6
    // Read for types M and Z: with level 3 the price is the product's 1150, not the 1300 in the
    // row.
    QString level;                 // column 9
    // A number with an optional suffix: 25L is a flat 25, 3% a share of the material, a bare 2 is
    // per ton (2 x 28 = 56). 2M is per metric ton in add-on 2 (2 x 25 = 50), but per ton in add-on
    // 1 (56).
    QString addon1, addon2;        // columns 18 and 20
    QString includeTrucking;       // column 23
    // With Y a price of 0 stands and gives price state 3; without it a 0 counts as no price and
    // the customer level decides.
    QString zeroPriceOK;           // column 24
    // L and A make the price a lump. F takes the row's price off the base (1250 - 100 = 1150) and
    // Y takes it off as a percentage (1250 less 10 percent = 1125), both from the base and not
    // from the 1200 of the customer's level.
    QString priceType;             // column 25
    QString lump;                  // column 27
};

// One pricing: the plant as the case sets it up (a product at 1250 / 1200 / 1150 / 1100, break
// prices 1050 (column 95) and 1000 (column 22); customer ACME on job J1000; 28 tons, 25 metric
// tons) and the values the ticket must come out with.
struct PriceCase {
    // Also becomes the test's name, with other characters than letters and digits turned into
    // underscores, so two names must differ in more than punctuation.
    const char *name;
    // plant
    std::vector<PriceRow> rows;
    // Level 2 means 1200, so a case that leaves it alone and expects 1250 shows that the base was
    // chosen over the level.
    int custLevel = 2;
    // The job zone picks the PRICE row to read. For level 98 without its own row, that happens
    // when the customer zone is PRICE; otherwise the price is that of level 1.
    QString custZone, jobZone, jobZoneMode;
    int jobFreightRate = 0;
    bool delivered = false;
    QString breaksOn = "N";
    // The test reads entries 0 to 5, so a case must list all six, with empty strings for breaks
    // that are not set.
    QStringList breaks = {"", "", "", "", "", ""};
    // With alpha Y the job zone's row sets the price. A zone sorting before A, such as 1, gives
    // way to the zone named by the customer level (2, so 1325). A zone without a row goes to
    // defaultZone, or to C4 when that is empty.
    QString alpha = "N", defaultZone;
    QString surchargeMode;         // control value K242
    int base = 1250, price2 = 1200;
    QString productLump;
    // The two are independent: a case that changes tons keeps 25 metric tons unless it sets them
    // too.
    int tons = 28, tonnes = 25;
    int net = -1; // net pounds; -1: the whole tons' pounds
    // expected
    int unitPrice = 0;
    // 0 is a price per unit, 1 a lump price, 3 an accepted price of zero.
    int priceState = 0;
    // L comes from a zone row with the lump flag. A lump from the ticket's own row or from the
    // product sets the price state but leaves this empty.
    QString priceType = "";
    int misc1 = 0;
    QString misc1Type = "";
    int misc4 = 0;
    QString misc4Type = "";
    QString freightIncluded = "";
    // 1 when freight is in the price, 3 when the row says A and the ticket is delivered with a job
    // freight rate. It stays 0 for a lump price or a job priced by zone.
    int freightType = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const PriceCase &c, std::ostream *os) { *os << c.name; }

// Customer and job must equal the ones the test sets on the ticket, or the row is passed over as
// another customer's.
PriceRow own(QString price) { return {.cust = "ACME", .job = "J1000", .price = price}; }
// The type comes before the level here, the reverse of their order in the row.
PriceRow own(QString price, QString type, QString level = "") { return {.cust = "ACME", .job = "J1000", .price = price, .level = level, .priceType = type}; }
// The price is fixed at 1300, on which the expected percentages rest: 28 x 1300 = 36400, and 3
// percent of it is 1092.
PriceRow addons(QString addon1, QString addon2) { return {.cust = "ACME", .job = "J1000", .price = "1300", .addon1 = addon1, .addon2 = addon2}; }
// Zone prices sit in the same file as job prices, with PRICE in the customer column and the zone
// in the job column.
PriceRow zone(QString z, QString price, QString lump = "") { return {.cust = "PRICE", .job = z, .price = price, .lump = lump}; }

// The table is built on the first call, so it is ready whenever the suite's instantiation asks for
// it, whatever the order of static initialization.
const std::vector<PriceCase> &priceCases()
{
    // Breaks are tested in order and a later match replaces an earlier one: at 30 tons with
    // 10/50/100, both 50 and 100 reach the tons, and the third gives 1150. Amounts ending in one
    // half go to the even number: 1120.5 becomes 1120 and 22.5 becomes 22. A percentage of a lump
    // price ignores the tons: 10 percent of 4500 is 450.
    static const std::vector<PriceCase> cases = {
        // Quantity breaks: every break reaching the tons sets the price, the last one decides.
        {.name = "breaks 10/50/100, 30 tons: break 3", .breaksOn = "Y", .breaks = {"10", "50", "100", "", "", ""},
         .tons = 30, .unitPrice = 1150},
        {.name = "breaks 10/50/100, 120 tons: none, the base", .breaksOn = "Y", .breaks = {"10", "50", "100", "", "", ""},
         .tons = 120, .unitPrice = 1250},
        {.name = "break 5 is product column 95", .breaksOn = "Y", .breaks = {"5", "5", "5", "5", "40", ""},
         .tons = 30, .unitPrice = 1050},
        {.name = "break 6 is product column 22", .breaksOn = "Y", .breaks = {"100", "100", "100", "100", "100", "100"},
         .tons = 30, .unitPrice = 1000},
        {.name = "a break price of 0 falls back to the base", .breaksOn = "Y", .breaks = {"", "50", "", "", "", ""},
         .price2 = 0, .tons = 30, .unitPrice = 1250},
        {.name = "breaks decide even with a price row", .rows = {own("900")}, .breaksOn = "Y",
         .breaks = {"10", "50", "100", "", "", ""}, .tons = 30, .unitPrice = 1150},
        {.name = "breaks on with 0 tons: the level decides", .breaksOn = "Y", .breaks = {"10", "50", "100", "", "", ""},
         .tons = 0, .unitPrice = 1200},

        // The ticket's own job/product price row and its price types.
        {.name = "own row, no type", .rows = {own("1300")}, .unitPrice = 1300},
        {.name = "type L: lump", .rows = {own("4500", "L")}, .unitPrice = 4500, .priceState = 1},
        {.name = "type A: lump", .rows = {own("4500", "A")}, .unitPrice = 4500, .priceState = 1},
        {.name = "type M level 3", .rows = {own("1300", "M", "3")}, .unitPrice = 1150},
        {.name = "type Z level 7: the base", .rows = {own("1300", "Z", "7")}, .unitPrice = 1250},
        {.name = "type Z level 5: the zone row", .rows = {own("1300", "Z", "5"), zone("B2", "1400")}, .jobZone = "B2",
         .unitPrice = 1400},
        {.name = "type F: 100 off", .rows = {own("100", "F")}, .unitPrice = 1150},
        {.name = "type Y: 10 percent off", .rows = {own("10", "Y")}, .unitPrice = 1125},
        {.name = "type Y: 1245 less 10 percent is 1120.5, even", .rows = {own("10", "Y")}, .base = 1245,
         .unitPrice = 1120},
        {.name = "JPD lump flag", .rows = {{.cust = "ACME", .job = "J1000", .price = "3000", .lump = "L"}},
         .unitPrice = 3000, .priceState = 1},
        {.name = "zero price accepted", .rows = {{.cust = "ACME", .job = "J1000", .price = "0", .zeroPriceOK = "Y"}},
         .unitPrice = 0, .priceState = 3},
        {.name = "row price 0 without the flag: the level", .rows = {own("0")}, .custLevel = 3, .unitPrice = 1150},
        {.name = "another customer's row is not the ticket's", .rows = {{.cust = "BLDRS", .job = "J1000", .price = "900"}},
         .unitPrice = 1200},

        // Customer price levels.
        {.name = "level 1", .custLevel = 1, .unitPrice = 1250},
        {.name = "level 3", .custLevel = 3, .unitPrice = 1150},
        {.name = "level 4", .custLevel = 4, .unitPrice = 1100},
        {.name = "level 91", .custLevel = 91, .unitPrice = 1250},
        {.name = "level 92", .custLevel = 92, .unitPrice = 1200},
        {.name = "level 93", .custLevel = 93, .unitPrice = 1150},
        {.name = "level 94", .custLevel = 94, .unitPrice = 1100},
        {.name = "level 7", .custLevel = 7, .unitPrice = 1250},
        {.name = "level 90", .custLevel = 90, .unitPrice = 1250},
        {.name = "level 0", .custLevel = 0, .unitPrice = 1250},
        {.name = "level 98 with its row", .rows = {{.cust = "98", .job = "1", .price = "1000"}}, .custLevel = 98,
         .unitPrice = 1000},
        {.name = "level 98, no row, zone PRICE", .rows = {zone("B2", "1400", "L")}, .custLevel = 98, .custZone = "PRICE",
         .jobZone = "B2", .unitPrice = 1400, .priceState = 1, .priceType = "L"},
        {.name = "level 98, no row, no zone: level 1", .rows = {zone("B2", "1400")}, .custLevel = 98, .jobZone = "B2",
         .unitPrice = 1250},
        {.name = "lump product at its level", .custLevel = 3, .productLump = "L", .unitPrice = 1150, .priceState = 1},

        // Alpha price zones.
        {.name = "alpha: job zone B2, lump", .rows = {zone("B2", "1400", "L")}, .jobZone = "B2", .alpha = "Y",
         .unitPrice = 1400, .priceState = 1, .priceType = "L"},
        {.name = "alpha: job zone 1 sorts before A, the level's zone", .rows = {zone("1", "1390"), zone("2", "1325")},
         .jobZone = "1", .alpha = "Y", .unitPrice = 1325},
        {.name = "alpha: no B2 row, default C4", .rows = {zone("C4", "1275")}, .jobZone = "B2", .alpha = "Y",
         .unitPrice = 1275},
        {.name = "alpha: default zone D1", .rows = {zone("C4", "1275"), zone("D1", "1290")}, .jobZone = "B2",
         .alpha = "Y", .defaultZone = "D1", .unitPrice = 1290},
        {.name = "alpha: zone price 0, the base", .rows = {zone("B2", "0")}, .jobZone = "B2", .alpha = "Y",
         .unitPrice = 1250},
        {.name = "alpha: no zone row, the base", .jobZone = "B2", .alpha = "Y", .unitPrice = 1250},

        // No price found: the base price stands.
        {.name = "level 2 without a price: the base", .price2 = 0, .unitPrice = 1250},

        // Add-ons of the ticket's own row (price 1300, 28 tons, 25 metric tons).
        {.name = "25L and 2", .rows = {addons("25L", "2")}, .unitPrice = 1300, .misc1 = 25, .misc1Type = "L",
         .misc4 = 56, .misc4Type = "T"},
        {.name = "3% of 28 x 1300", .rows = {addons("3%", "")}, .unitPrice = 1300, .misc1 = 1092, .misc1Type = "%"},
        // The material of a product sold by the ton is of its net pounds: 56980 x 1300 / 2000 =
        // 37037, and 3 % of it 1111.11, 1111 (not 3 % of 28 whole tons' 36400, 1092).
        {.name = "3% of 56980 lb at 1300", .rows = {addons("3%", "")}, .net = 56980, .unitPrice = 1300, .misc1 = 1111,
         .misc1Type = "%"},
        {.name = "add-on 1 has no per metric ton", .rows = {addons("2M", "")}, .unitPrice = 1300, .misc1 = 56,
         .misc1Type = "T"},
        {.name = "add-on 2 per metric ton", .rows = {addons("", "2M")}, .unitPrice = 1300, .misc4 = 50,
         .misc4Type = "M"},
        {.name = "add-on 2 lump", .rows = {addons("", "15L")}, .unitPrice = 1300, .misc4 = 15, .misc4Type = "L"},
        {.name = "add-on 2 percent", .rows = {addons("", "5%")}, .unitPrice = 1300, .misc4 = 1820, .misc4Type = "%"},
        {.name = "add-on of 0 sets nothing", .rows = {addons("0L", "")}, .unitPrice = 1300},
        {.name = "K242 N: add-on 1 stays add-on 1", .rows = {addons("25L", "2")}, .surchargeMode = "N",
         .unitPrice = 1300, .misc1 = 25, .misc1Type = "L", .misc4 = 56, .misc4Type = "T"},
        {.name = "K242 Y: add-on 1 in add-on 4 with add-on 2", .rows = {addons("25L", "2")}, .surchargeMode = "Y",
         .unitPrice = 1300, .misc4 = 81, .misc4Type = "L"},
        {.name = "K242 I: add-on 1 in add-on 4 with add-on 2", .rows = {addons("25L", "2")}, .surchargeMode = "I",
         .unitPrice = 1300, .misc4 = 81, .misc4Type = "L"},
        {.name = "K242 Y without add-on 1", .rows = {addons("", "2")}, .surchargeMode = "Y", .unitPrice = 1300,
         .misc4 = 56, .misc4Type = "T"},
        {.name = "percent of the price after 10 percent off",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "10", .addon1 = "10%", .priceType = "Y"}},
         .unitPrice = 1125, .misc1 = 3150, .misc1Type = "%"},
        {.name = "percent of 2 tons at 1125: 22.5, even",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "1125", .addon1 = "1%"}}, .tons = 2, .unitPrice = 1125,
         .misc1 = 22, .misc1Type = "%"},
        {.name = "percent of a lump price",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "4500", .addon1 = "10%", .priceType = "L"}},
         .unitPrice = 4500, .priceState = 1, .misc1 = 450, .misc1Type = "%"},

        // Freight included in the price.
        {.name = "freight included", .rows = {{.cust = "ACME", .job = "J1000", .price = "1300", .includeTrucking = "Y"}},
         .unitPrice = 1300, .freightIncluded = "Y", .freightType = 1},
        {.name = "freight included A, delivered with a rate",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "1300", .includeTrucking = "A"}}, .jobFreightRate = 300,
         .delivered = true, .unitPrice = 1300, .freightIncluded = "Y", .freightType = 3},
        {.name = "freight included A, not delivered",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "1300", .includeTrucking = "A"}}, .jobFreightRate = 300,
         .unitPrice = 1300, .freightIncluded = "Y", .freightType = 1},
        {.name = "freight included, job priced by zone",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "1300", .includeTrucking = "Y"}}, .jobZoneMode = "Y",
         .unitPrice = 1300},
        {.name = "freight included, lump price",
         .rows = {{.cust = "ACME", .job = "J1000", .price = "1300", .includeTrucking = "Y", .priceType = "L"}},
         .unitPrice = 1300, .priceState = 1},
    };
    return cases;
}

// The price file as a hidden table holds it: only the first eleven columns until a row is re-read.
FakeGrid priceGrid(const std::vector<PriceRow> &rows)
{
    // Customer, job, product, price and level lie within the first eleven columns. The add-ons,
    // freight flag, zero price flag, type and lump flag lie in columns 18 to 27, so the cases
    // using them also check that the row is re-read.
    FakeGrid grid(110, 11);
    for (const PriceRow &r : rows)
        grid.addRecord({{1, "1"}, {2, "1"}, {3, r.cust}, {4, r.job}, {5, r.product}, {6, r.price}, {9, r.level},
                        {18, r.addon1}, {20, r.addon2}, {23, r.includeTrucking}, {24, r.zeroPriceOK},
                        {25, r.priceType}, {27, r.lump}});
    return grid;
}

class PriceChainTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceChainTest, UnitPrice)
{
    const PriceCase &c = GetParam();
    TicketInProgress state;
    state.Product.ProductCode = "57ST";
    // The cash price is the base of 1250, used for level 1, for levels without a price of their
    // own and when nothing else is found.
    state.Product.ProductCashPrice = c.base;
    state.Product.ProductPrice2 = c.price2;
    state.Product.ProductPrice3 = 1150;
    state.Product.ProductPrice4 = 1100;
    // This and the next field serve as the prices of breaks 5 and 6.
    state.Product.ProductAddonRate = 1050;
    state.Product.ProductUnitCost = 1000;
    state.Product.ProductLump = c.productLump;
    state.Cust.CustPriceLevel = static_cast<int16_t>(c.custLevel);
    state.Cust.CustPriceZone = c.custZone;
    state.Job.JobPriceZone = c.jobZone;
    state.Job.JobZoneMode = c.jobZoneMode;
    state.Job.JobFreightRate = c.jobFreightRate;
    // A reference into the state, so the checks below see what the chain writes.
    TicketValues &t = state.Ticket;
    t.TicketCust = "ACME";
    t.TicketJob = "J1000";
    t.TicketProduct = "57ST";
    t.TicketTons = t.TicketQty = c.tons;
    // Percent add-ons are worked out from these pounds, at 2000 to the ton, so a case can give a
    // weight that is not whole tons.
    t.TicketNet = c.net >= 0 ? c.net : c.tons * 2000;
    t.TicketTonnes = c.tonnes;
    // What an earlier ticket could have left: a stale material amount and price.
    t.TicketAmount = 999999;
    // No case expects 777, so a price left unwritten shows up as a failure. Likewise, a percentage
    // taken from the stale 999999 would miss its expected amount.
    t.TicketPrice = 777;

    ProgramOptions options;
    options.QtyBreaksOn = c.breaksOn;
    options.O86 = c.breaks[0];
    options.O87 = c.breaks[1];
    options.O88 = c.breaks[2];
    options.O89 = c.breaks[3];
    options.O90 = c.breaks[4];
    options.O91 = c.breaks[5];
    options.UseAlphaPriceZone = c.alpha;
    options.DefaultPriceZone = c.defaultZone;
    ControlValues control;
    control.SurchargeMode = c.surchargeMode;
    // Passed on by address, so it has to outlive both pricing calls.
    FakeGrid grid = priceGrid(c.rows);
    GridScans scans;
    const PriceSources sources{options, control, &grid, site, scans};

    PriceChain chain(state, sources, c.delivered);
    chain.GetTruePrice();

    EXPECT_EQ(t.UnitPrice, c.unitPrice);
    // The price is written to two ticket fields, which must agree.
    EXPECT_EQ(t.TicketPrice, c.unitPrice);
    EXPECT_EQ(t.PriceState, c.priceState);
    EXPECT_EQ(t.TicketPriceType, c.priceType);
    EXPECT_EQ(t.TicketMisc1, c.misc1);
    EXPECT_EQ(t.TicketMisc1Type, c.misc1Type);
    EXPECT_EQ(t.TicketMisc4, c.misc4);
    EXPECT_EQ(t.TicketMisc4Type, c.misc4Type);
    EXPECT_EQ(t.TicketFreightIncluded, c.freightIncluded);
    EXPECT_EQ(t.FreightType, c.freightType);

    // Pricing the same ticket again gives the same values.
    const TicketValues first = t;
    // The ticket now holds the first run's results. Were add-on 1 added to what is already in
    // add-on 4, the 81 of the K242 cases would grow to 106 here.
    chain.GetTruePrice();
    EXPECT_TRUE(t == first);
}

// Each case becomes a test of its own, so one failing price does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, PriceChainTest, ::testing::ValuesIn(priceCases()),
                         [](const ::testing::TestParamInfo<PriceCase> &info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique: "type L: lump" becomes
                             // "type_L__lump". The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

} // namespace
