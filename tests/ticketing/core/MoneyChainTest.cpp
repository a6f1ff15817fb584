/*
 * Prices one ticket at a time through MoneyChain and compares material, freight, hauler pay,
 * add-ons, tax and total with amounts worked out by hand in whole cents. A Sale starts as a plain
 * FOB ticket; a case changes its ticket, job, product, settings, review texts or grid rows, and
 * figure() then runs a chain over them. The chain writes its results into the sale's own ticket,
 * where the checks read them. Prompts are scripted beforehand, in the order the questions will
 * come, so answers and settings must be in place before figure() is called.
 */
#include "ticketing/core/MoneyChain.h"

#include "support/ScriptedPrompts.h"
#include "ticketing/FakeGrid.h"
#include "ticketing/TicketingSalePrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A small site: company 1, plant 1. A zone row and a tax group row are written as the hidden
// grids hold them.
struct Plant {
    FakeGrid Zones{13, 4};
    FakeGrid Groups{9, 9};

    // Rates and discounts are text because a closing letter changes their meaning: the rate "525"
    // is per ton but "7500l" is the whole freight, and the discount "5" is 5 cents off the rate
    // but "5L" is 5 percent off.
    void zone(const char *code, const char *rate, const char *haulerRate, const char *minCharge,
              const char *minTons, const char *vendorMin, const char *vendorMinTons, const char *minFlag,
              const char *discount)
    {
        // Columns 1 and 2 are the company and plant that figure() passes as SiteKeys{1, 1}; change
        // them together. The other columns are fixed by position too, so a value moved to another
        // column changes what the chain reads.
        Zones.addRecord({{1, "1"}, {2, "1"}, {3, code}, {4, "ZONE"}, {5, rate}, {6, haulerRate},
                         {7, minCharge}, {8, minTons}, {9, vendorMin}, {10, vendorMinTons}, {11, minFlag},
                         {12, discount}});
    }
    // The value carries its kind in its last letter: "5" is a percentage, "300L" a fixed amount
    // and "2E" an amount per ton.
    void group(const char *code, const char *value)
    {
        Groups.addRecord({{1, "1"}, {2, "1"}, {3, code}, {4, "TAX"}, {8, value}});
    }
};

// One ticket: 56040 lb net (28 tons, 25 metric tons) of a product at 1250 a ton, FOB, a job that
// is found and charges no tax; add-on tax flags "N".
struct Sale {
    // The chain works on this object directly, so after figure() the ticket holds the result and
    // the values set by a case may have been replaced.
    TicketInProgress State;
    ProgramOptions Options;
    ControlValues Control;
    GridScans Scans;
    Plant Site;
    ReviewTexts Review;
    // The cases use 0 for pricing at the ticketing window, 1 for a charged account and -1 for the
    // review window. Minimums, product add-ons and the total depend on it.
    int32_t ChargeMode = 0;
    // The unit price step run first (the price of the ticket stays as set when there is none).
    std::function<void()> Price;

    Sale()
    {
        TicketValues &t = State.Ticket;
        // The pounds price the material, not the rounded tons: 56040 x 1250 / 2000 = 35025, where
        // 28 x 1250 would give 35000. Freight and per-ton add-ons use the 28 tons.
        t.TicketNet = 56040;
        t.TicketTons = 28;
        t.TicketQty = 28;
        t.TicketTonnes = 25;
        t.UnitPrice = 1250;
        t.TicketPrice = 1250;
        t.TicketHaulCode = "Y";
        State.Product.ProductUnit = "TN";
        State.Job.JobTaxCode = "N";
        State.Job.JobTaxFreight = "N";
        State.Job.JobZoneMode = "N";
        // Without this "Y" the chain prices nothing, as NothingIsPricedWithoutK120 shows.
        Control.K120 = "Y";
        // A blank flag counts as taxable, so the flags have to be "N" here for the add-ons to stay
        // out of the tax unless a case asks for it.
        Control.Misc1Taxable = Control.Misc2Taxable = Control.Misc3Taxable = Control.Misc4Taxable = "N";
        Control.Misc5Taxable = "N";
        // No scan is run in these tests, so the found flags are set by hand. A case that needs the
        // price row sets JPDFound itself.
        Scans.JobFound = true;
        Scans.ProductFound = true;
    }
    TicketValues &ticket() { return State.Ticket; }
    // A lighter load: `tons` tons of net weight.
    void tons(int32_t n)
    {
        // Pounds, tons and quantity are set together because material is figured from the pounds
        // and freight from the tons. With n = 6 the net is 12000 lb and the material 7500. The
        // metric tons stay at 25.
        ticket().TicketNet = n * 2000;
        ticket().TicketTons = n;
        ticket().TicketQty = n;
    }
    // Delivered, with the rate typed in the review window.
    void delivered(const char *haulRate)
    {
        ticket().TicketHaulCode = "O";
        // An empty rate leaves the freight to the zone, or to the job's rate when the zone is not
        // on file.
        Review.HaulRate = haulRate;
    }

    // Builds a new chain on each call and hands it the sale's settings, grids and price step as
    // they are at that moment. The return value tells whether the ticket was priced and in range;
    // the money itself is read from ticket().
    SalesTotalResult figure()
    {
        TicketingSalePrompts prompts;
        MoneyChain chain(State, MoneySources{Options, Control, &Site.Zones, &Site.Groups, SiteKeys{1, 1}, Scans,
                                             prompts, Price, {}, {}});
        // The mode belongs to the chain's working values and not to its sources, so it has to be
        // set between building the chain and figuring.
        chain.W.ChargeMode = ChargeMode;
        return chain.FigureSalesTotal(Review);
    }
};

// The expected results, filled by position in the cases: Hauler is what the hauler is owed and
// HaulerRate the rate kept for it. Add-ons 3 and 4 are not compared on their own, so they show up
// through tax and total.
struct Money {
    int32_t Amount, Freight, Hauler, HaulerRate, Misc1, Misc2, Misc5, Tax;
    const char *Taxable;
    int32_t Total;
    // Last and with a default, so that rows without a freight surcharge can leave it out. It is
    // compared by itself and is not part of Total.
    int32_t FreightSurcharge = 0;
};

// The arrange function receives a fresh Sale before anything is figured, so a case states just
// what differs from the plain FOB ticket.
struct Case {
    const char *name;
    std::function<void(Sale &)> arrange;
    Money want;
};

// GoogleTest finds this through the namespace of Case and prints the name on a failure; without it
// the report would show the raw bytes of the struct. It must stay beside the type.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Uses EXPECT and not ASSERT, so one run reports each wrong amount. That helps to see whether a
// wrong total comes from the freight, an add-on or the tax.
void expectMoney(const TicketValues &t, const Money &m)
{
    EXPECT_EQ(t.TicketAmount, m.Amount);
    EXPECT_EQ(t.TicketFreightTotal, m.Freight);
    EXPECT_EQ(t.TicketFreightVendor, m.Hauler);
    EXPECT_EQ(t.TicketVendorRate, m.HaulerRate);
    EXPECT_EQ(t.TicketMisc1, m.Misc1);
    EXPECT_EQ(t.TicketMisc2, m.Misc2);
    EXPECT_EQ(t.TicketMisc5, m.Misc5);
    EXPECT_EQ(t.TicketTax, m.Tax);
    EXPECT_EQ(t.TicketTaxable, QString::fromLatin1(m.Taxable));
    EXPECT_EQ(t.TicketTotalAll, m.Total);
    EXPECT_EQ(t.TicketFreightSurcharge, m.FreightSurcharge);
}

class MoneyChainCases : public ::testing::TestWithParam<Case> {};

// Runs once for each row of the table, with its own prompts and sale, so nothing carries over from
// one case to the next. No typed answer is scripted here; cases that need one have their own tests
// further down.
TEST_P(MoneyChainCases, FiguresTheMoneyOfTheTicket)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    Sale sale;
    GetParam().arrange(sale);
    const SalesTotalResult result = sale.figure();
    EXPECT_TRUE(result.Priced);
    EXPECT_TRUE(result.InRange);
    expectMoney(sale.ticket(), GetParam().want);
}

// Material 56040 lb x 1250 / 2000 = 35025. Freight typed at 300 on 28 tons = 8400.
const Case cases[] = {
    // Freight only on delivered tickets.
    {"FOB: no freight whatever the rates",
     [](Sale &s) {
         // The typed rate, the job's rate and the two old freight amounts of 999 are all there to
         // be ignored or cleared: an FOB ticket must end with zero in both freight fields.
         s.Review.HaulRate = "300";
         s.State.Job.JobFreightRate = 400;
         s.ticket().TicketFreightTotal = 999;
         s.ticket().TicketFreightVendor = 999;
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    {"placed: no freight whatever the rates",
     [](Sale &s) {
         s.ticket().TicketHaulCode = "P";
         s.Review.HaulRate = "300";
         s.ChargeMode = -1;
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    {"counted unit EA: quantity x price",
     [](Sale &s) {
         // 40 x 1250 = 50000; the 56040 lb on the ticket play no part for a product sold by count.
         s.State.Product.ProductUnit = "EA";
         s.ticket().TicketQty = 40;
     },
     {50000, 0, 0, 0, 0, 0, 0, 0, "N", 50000}},
    {"unit LB: quantity x price",
     [](Sale &s) {
         // Written in small letters on purpose: the unit is recognised in either case, giving 3 x
         // 1250 = 3750.
         s.State.Product.ProductUnit = "lb";
         s.ticket().TicketQty = 3;
     },
     {3750, 0, 0, 0, 0, 0, 0, 0, "N", 3750}},
    // A quantity limit of the lowest long is negated in 64 bits, not wrapped to itself: the
    // quantity -5 is not within it, and the material is of the net pounds.
    {"quantity limit of the lowest long",
     [](Sale &s) {
         s.Control.QtyLimit = std::numeric_limits<int32_t>::min();
         s.ticket().TicketQty = -5;
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    {"lump price: the price is the amount",
     [](Sale &s) {
         // The lambda keeps a reference to this sale's ticket, so the Sale must not be copied or
         // moved before figure() runs it. PriceState 1 makes the 40000 the whole amount, whatever
         // the pounds and the unit price of 1250 say.
         s.Price = [&t = s.ticket()] {
             t.PriceState = 1;
             t.TicketPrice = 40000;
         };
     },
     {40000, 0, 0, 0, 0, 0, 0, 0, "N", 40000}},
    // Freight included in the price: the load's freight (28 x 300 = 8400) is worked out as for any
    // delivered ticket and owed to the hauler at its rate; the customer pays it in the price, so
    // it is not charged again (35025 + 500).
    {"freight kind 1: add-on 2 kept",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.ticket().FreightType = 1;
         s.ticket().TicketMisc2 = 500;
     },
     {35025, 0, 8400, 300, 0, 500, 0, 0, "N", 35525}},
    {"freight kind 3: add-on 2 cleared",
     [](Sale &s) {
         // Differs from the case before in the freight kind alone: the 500 already on add-on 2 is
         // wiped, and the total falls back to the material, 35025.
         s.delivered("300");
         s.ChargeMode = -1;
         s.ticket().FreightType = 3;
         s.ticket().TicketMisc2 = 500;
     },
     {35025, 0, 8400, 300, 0, 0, 0, 0, "N", 35025}},
    // Zones that are never looked up: the rate typed prices the freight.
    {"zone beginning with a digit",
     [](Sale &s) {
         // The row is on file with a rate of 999, so a lookup would be noticed: the freight would
         // be 28 x 999 = 27972 and not 8400.
         s.Site.zone("1N", "999", "999", "0", "0", "0", "0", "N", "");
         s.delivered("300");
         s.Review.Zone = "1N";
         s.ChargeMode = -1;
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 0, "N", 43425}},
    {"zone beginning with L",
     [](Sale &s) {
         s.Site.zone("LX", "999", "999", "0", "0", "0", "0", "N", "");
         s.delivered("300");
         s.Review.Zone = "LX";
         s.ChargeMode = -1;
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 0, "N", 43425}},
    {"blank zone",
     [](Sale &s) {
         s.delivered("300");
         s.Review.Zone = " ";
         s.ChargeMode = -1;
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 0, "N", 43425}},
    // Zone freight. The hauler is paid the zone rate (28 x 525 = 14700).
    {"zone: tons x rate",
     [](Sale &s) {
         // The total is 35025 + 14700 = 49725. The discount "5L" stands in the row but is not
         // applied, because the job's discount flag is not set.
         s.Site.zone("SOUTH", "525", "440", "0", "0", "0", "0", "N", "5L");
         s.delivered("");
         s.Review.Zone = "SOUTH";
     },
     {35025, 14700, 14700, 525, 0, 0, 0, 0, "N", 49725}},
    {"zone discount 5L: 5 percent off the rate",
     [](Sale &s) {
         s.Site.zone("SOUTH", "525", "440", "0", "0", "0", "0", "N", "5L");
         s.delivered("");
         // The small letters check that a zone is found whatever the case it is typed in. The
         // discount lowers the customer's freight while the hauler is still owed 28 x 525 = 14700.
         s.Review.Zone = "south";
         s.State.Job.JobZoneDisc = "Y";
     },
     // 525 - 26.25 = 498.75, 499; 28 x 499 = 13972.
     {35025, 13972, 14700, 525, 0, 0, 0, 0, "N", 48997}},
    {"zone discount 5: 5 off the rate",
     [](Sale &s) {
         s.Site.zone("SOUTH", "525", "440", "0", "0", "0", "0", "N", "5");
         s.delivered("");
         s.Review.Zone = "SOUTH";
         // The flag "B" switches the discount on as "Y" does in the case before. The rate is 525 -
         // 5 = 520, and 28 x 520 = 14560.
         s.State.Job.JobZoneDisc = "B";
     },
     {35025, 14560, 14700, 525, 0, 0, 0, 0, "N", 49585}},
    {"zone rate with l: the rate is the freight",
     [](Sale &s) {
         // With the letter l the 7500 is not multiplied by the 28 tons. The hauler's amount and
         // rate both take the same flat figure.
         s.Site.zone("WEST", "7500l", "6000L", "0", "0", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "WEST";
     },
     {35025, 7500, 7500, 7500, 0, 0, 0, 0, "N", 42525}},
    {"zone rate with l on 3 tons: the same freight",
     [](Sale &s) {
         s.Site.zone("WEST", "7500l", "6000L", "0", "0", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "WEST";
         // The lighter load brings the material down to 6000 x 1250 / 2000 = 3750, but the freight
         // stays at 7500.
         s.tons(3);
     },
     {3750, 7500, 7500, 7500, 0, 0, 0, 0, "N", 11250}},
    {"zone minimum charge above the freight",
     [](Sale &s) {
         // The minimum raises what the customer pays; the hauler is still owed the 16800 of the
         // load.
         s.Site.zone("EAST", "600", "500", "20000", "0", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "EAST";
     },
     // 28 x 600 = 16800 is below the minimum 20000.
     {35025, 20000, 16800, 600, 0, 0, 0, 0, "N", 55025}},
    {"zone minimum charge added to the freight (flag Y)",
     [](Sale &s) {
         // With the flag "Y" the minimum is an extra charge and not a floor: 16800 + 20000 =
         // 36800.
         s.Site.zone("EAST", "600", "500", "20000", "0", "0", "0", "Y", "");
         s.delivered("");
         s.Review.Zone = "EAST";
     },
     {35025, 36800, 16800, 600, 0, 0, 0, 0, "N", 71825}},
    {"zone mode B: the job's rate added to the zone's",
     [](Sale &s) {
         s.Site.zone("SOUTH", "525", "440", "0", "0", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "SOUTH";
         // The job's 100 goes on top for the customer, while the hauler's pay stays at the zone's
         // 525 a ton, 14700.
         s.State.Job.JobZoneMode = "B";
         s.State.Job.JobFreightRate = 100;
     },
     // 28 x 625
     {35025, 17500, 14700, 525, 0, 0, 0, 0, "N", 52525}},
    {"charged account: zone minimum charge",
     [](Sale &s) {
         s.Site.zone("EAST", "600", "500", "20000", "0", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "EAST";
         s.ChargeMode = 1;
     },
     {35025, 20000, 16800, 600, 0, 0, 0, 0, "N", 55025}},
    {"zone minimum tons: the rate x the minimum tons as a lump",
     [](Sale &s) {
         s.Site.zone("NORTH", "450", "380", "0", "10", "0", "0", "N", "");
         s.delivered("");
         s.Review.Zone = "NORTH";
         // The 6 tons are under the 10 tons set both on the zone row and on the job.
         s.State.Job.JobMinTons = 10;
         s.tons(6);
     },
     // Material 12000 x 1250 / 2000 = 7500; freight 450 x 10 = 4500; the hauler takes the rate
     // as a lump.
     {7500, 4500, 450, 450, 0, 0, 0, 0, "N", 12000}},
    {"zone hauler minimum",
     [](Sale &s) {
         // The minimum concerns the hauler alone: the customer pays 10 x 350 = 3500. The hauler's
         // rate becomes 4000 too, since the minimum is a flat amount.
         s.Site.zone("CITY", "350", "300", "0", "0", "4000", "6", "N", "");
         s.delivered("");
         s.Review.Zone = "CITY";
         s.tons(10);
     },
     // Hauler 10 x 350 = 3500 is below the hauler minimum 4000.
     {12500, 3500, 4000, 4000, 0, 0, 0, 0, "N", 16000}},
    // Surcharges into add-on 1 (a percent of the freight) and the freight surcharge.
    {"surcharges in percent",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         // Both surcharges need this switch. 10 % of 8400 = 840 goes to add-on 1 and into the
         // total, 35025 + 8400 + 840 = 44265; the 420 of the freight surcharge is kept in its own
         // field and left out.
         s.Control.SurchargeMode = "Y";
         s.Control.MaterialSurcharge = "10%";
         s.Control.FreightSurcharge = "5%";
     },
     // The hauler's 8400 differs from its rate: 5 % of 8400.
     {35025, 8400, 8400, 300, 840, 0, 0, 0, "N", 44265, 420}},
    {"surcharges as lumps",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.Control.SurchargeMode = "Y";
         // The closing L takes the figure as it stands, neither as a percentage nor per ton: 250
         // on add-on 1 and 100 as freight surcharge.
         s.Control.MaterialSurcharge = "250L";
         s.Control.FreightSurcharge = "100L";
     },
     {35025, 8400, 8400, 300, 250, 0, 0, 0, "N", 43675, 100}},
    {"surcharges per ton",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.Control.SurchargeMode = "Y";
         // A figure without a closing sign is per ton: 28 x 15 = 420.
         s.Control.MaterialSurcharge = "15";
         s.Control.FreightSurcharge = "2.5";
     },
     // 28 x 2.5
     {35025, 8400, 8400, 300, 420, 0, 0, 0, "N", 43845, 70}},
    {"surcharges off for the job",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.Control.SurchargeMode = "Y";
         s.Control.MaterialSurcharge = "15";
         // The job's "N" wins over the site's "Y". A blank flag does not count as "N";
         // ABlankCodeAndAnEmptyCodeAreAlike checks that.
         s.State.Job.JobSurcharge = "N";
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 0, "N", 43425}},
    // Product add-ons of a charged account; add-on 5 counts in the total.
    {"add-on 2 per ton",
     [](Sale &s) {
         s.ChargeMode = 1;
         // "T" multiplies by the tons: 28 x 50 = 1400.
         s.State.Product.ProductAddonType = "T";
         s.State.Product.ProductAddonRate = 50;
     },
     {35025, 0, 0, 0, 0, 1400, 0, 0, "N", 36425}},
    {"add-on 2 percent of the material",
     [](Sale &s) {
         s.ChargeMode = 1;
         // "P" takes the rate as a percentage of the material. A half cent goes to the even
         // neighbour, so 700.50 becomes 700 and not 701.
         s.State.Product.ProductAddonType = "P";
         s.State.Product.ProductAddonRate = 2;
     },
     // 700.50 goes to the even 700.
     {35025, 0, 0, 0, 0, 700, 0, 0, "N", 35725}},
    {"add-on 2 lump",
     [](Sale &s) {
         s.ChargeMode = 1;
         s.State.Product.ProductAddonType = "L";
         s.State.Product.ProductAddonRate = 900;
     },
     {35025, 0, 0, 0, 0, 900, 0, 0, "N", 35925}},
    {"add-on 2 from the price row per metric ton",
     [](Sale &s) {
         s.ChargeMode = 1;
         // The add-on of the price row is read once that row counts as found. "3M" is 3 cents per
         // metric ton: 3 x 25 = 75.
         s.Scans.JPDFound = true;
         s.State.JPD.JPDMisc5 = "3M";
     },
     {35025, 0, 0, 0, 0, 75, 0, 0, "N", 35100}},
    {"add-on 5 per ton",
     [](Sale &s) {
         s.ChargeMode = 1;
         // With no type given, the rate is per ton: 28 x 20 = 560. On a charged account it is part
         // of the total, unlike the 777 at the ticketing window further down.
         s.State.Product.ProductMisc5Rate = 20;
     },
     {35025, 0, 0, 0, 0, 0, 560, 0, "N", 35585}},
    {"add-on 5 percent",
     [](Sale &s) {
         s.ChargeMode = 1;
         // 1 % of 35025 is 350.25, which rounds to 350.
         s.State.Product.ProductMisc5Rate = 1;
         s.State.Product.ProductMisc5Type = "%";
     },
     {35025, 0, 0, 0, 0, 0, 350, 0, "N", 35375}},
    {"add-on 5 by pallets",
     [](Sale &s) {
         s.ChargeMode = 1;
         // The pallet charge takes the place of the product's rate: 4 x 150 = 600, where the rate
         // of 20 would have given 560.
         s.Control.EnviroFeeOn = "Y";
         s.Control.PalletCharge = 150;
         s.ticket().TicketPalletQty = 4;
         s.State.Product.ProductMisc5Rate = 20;
     },
     {35025, 0, 0, 0, 0, 0, 600, 0, "N", 35625}},
    {"add-on 5 left out of the total at the ticketing window",
     [](Sale &s) { s.ticket().TicketMisc5 = 777; },
     {35025, 0, 0, 0, 0, 0, 777, 0, "N", 35025}},
    // Product minimum.
    {"product minimum above the material",
     [](Sale &s) {
         // On a charged account the minimum replaces the material without a question: 35025 is
         // below 50000, so the amount becomes 50000.
         s.ChargeMode = 1;
         s.State.Product.ProductMinimum = 50000;
     },
     {50000, 0, 0, 0, 0, 0, 0, 0, "N", 50000}},
    // Priced in the review window, the minimum is asked about as from the screen (control column
    // 40) and the weigh master's answer, kept on the ticket, stands without a second question.
    {"product minimum in the review window, mode N: none",
     [](Sale &s) {
         s.ChargeMode = -1;
         s.State.Product.ProductMinimum = 50000;
         // The same product and minimum as before, but the mode "N" leaves the material at 35025.
         s.Control.ProductMinMode = "N";
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    {"product minimum in the review window, answered to charge it",
     [](Sale &s) {
         s.ChargeMode = -1;
         s.State.Product.ProductMinimum = 50000;
         s.Control.ProductMinMode = "Y";
         // The answer is kept the other way round: "N" on the ticket means that the minimum is
         // charged. The hauling answer is stored in the same way.
         s.ticket().TicketProductMinAnswer = "N";
     },
     {50000, 0, 0, 0, 0, 0, 0, 0, "N", 50000}},
    {"product minimum in the review window, answered not to",
     [](Sale &s) {
         s.ChargeMode = -1;
         s.State.Product.ProductMinimum = 50000;
         s.Control.ProductMinMode = "Y";
         // "Y" on the ticket means that the weigh master declined the minimum, so the material
         // stays at 35025.
         s.ticket().TicketProductMinAnswer = "Y";
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    {"release NO skips the product minimum",
     [](Sale &s) {
         s.ChargeMode = 1;
         s.State.Product.ProductMinimum = 50000;
         s.ticket().TicketRelease = "NO";
     },
     {35025, 0, 0, 0, 0, 0, 0, 0, "N", 35025}},
    // Tax at 7 percent of 35025 material and 8400 freight.
    {"tax code Y: the material",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         // Code Y taxes the material and leaves the 8400 of freight out: 7 % of 35025 = 2451.75,
         // rounded to 2452.
         s.State.Job.JobTaxCode = "Y";
         s.State.Job.JobTaxRate = 7;
     },
     // 2451.75
     {35025, 8400, 8400, 300, 0, 0, 0, 2452, "Y", 45877}},
    {"tax code Y with a taxable add-on",
     [](Sale &s) {
         s.State.Job.JobTaxCode = "Y";
         s.State.Job.JobTaxRate = 7;
         s.ticket().TicketMisc3 = 1000;
         // The blank makes add-on 3 taxable. Its 1000 is not compared directly but is part of the
         // total: 35025 + 1000 + 2522 = 38547.
         s.Control.Misc3Taxable = " ";
     },
     // 7 % of 36025 = 2521.75
     {35025, 0, 0, 0, 0, 0, 0, 2522, "Y", 38547}},
    {"tax code B: material and freight",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "B";
         s.State.Job.JobTaxRate = 7;
     },
     // 3039.75
     {35025, 8400, 8400, 300, 0, 0, 0, 3040, "B", 46465}},
    {"exempt product with B: freight only, code F",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "B";
         s.State.Job.JobTaxRate = 7;
         // The product takes the material out of the tax, which leaves 7 % of 8400 = 588. The
         // ticket's code changes from B to F to say so.
         s.State.Product.ProductTaxable = "N";
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 588, "F", 44013}},
    {"site's default rate when the job has none",
     [](Sale &s) {
         s.State.Job.JobTaxCode = "Y";
         // The job's rate is still 0, and that is what lets the site's 6 percent in.
         s.Control.DefaultTaxRate = 6;
     },
     // 2101.50 goes to the even 2102.
     {35025, 0, 0, 0, 0, 0, 0, 2102, "Y", 37127}},
    {"group MATERIAL",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "Y";
         s.State.Job.JobTaxRate = 7;
         // The switch turns the job's code Y into G on the ticket, and the 4 percent of the
         // MATERIAL row is used in place of the job's 7.
         s.Control.GroupTaxCode = "Y";
         s.Site.group("MATERIAL", "4");
     },
     // 4 % of 35025 = 1401
     {35025, 8400, 8400, 300, 0, 0, 0, 1401, "G", 44826}},
    {"the job's own group without MATERIAL",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "G";
         s.State.Job.JobTaxGroup = "CNTY";
         // A row of another group comes first, so taking the first row would show: 9 % would give
         // 3152. The job's CNTY at 6 % gives 2101.50, rounded to the even 2102.
         s.Site.group("CITY", "9");
         s.Site.group("CNTY", "6");
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 2102, "G", 45527}},
    {"freight group of kind %",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "Y";
         s.Control.GroupTaxCode = "Y";
         s.Site.group("MATERIAL", "4");
         // With a FREIGHT row on file the freight is taxed as well, even though the job's code is
         // Y: 1401 + 420 = 1821.
         s.Site.group("FREIGHT", "5");
     },
     // 1401 + 5 % of 8400
     {35025, 8400, 8400, 300, 0, 0, 0, 1821, "G", 45246}},
    {"freight group of kind L",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "Y";
         s.Control.GroupTaxCode = "Y";
         s.Site.group("MATERIAL", "4");
         // The closing L adds a flat 300, whatever the freight is: 1401 + 300 = 1701.
         s.Site.group("FREIGHT", "300L");
     },
     {35025, 8400, 8400, 300, 0, 0, 0, 1701, "G", 45126}},
    {"the job's freight group of kind E",
     [](Sale &s) {
         s.delivered("300");
         s.ChargeMode = -1;
         s.State.Job.JobTaxCode = "Y";
         // The job names its own freight group, so the row HAUL is used and no FREIGHT row is
         // needed.
         s.State.Job.JobFreightTaxGroup = "HAUL";
         s.Control.GroupTaxCode = "Y";
         s.Site.group("MATERIAL", "4");
         s.Site.group("HAUL", "2E");
     },
     // 1401 + 28 x 2
     {35025, 8400, 8400, 300, 0, 0, 0, 1457, "G", 44882}},
};

INSTANTIATE_TEST_SUITE_P(Tickets, MoneyChainCases, ::testing::ValuesIn(cases),
                         [](const auto &info) {
                             // GoogleTest takes letters, digits and underscores in a test name and
                             // wants each name once. Other characters become underscores here, so
                             // two cases whose names differ in punctuation alone would clash.
                             std::string name;
                             // The cast below matters because isalnum is undefined for a negative
                             // char.
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A code written as one blank or left empty is the same code: a delivered ticket with the rate
// 300 typed in the review window figures the same money either way.
TEST(MoneyChainTest, ABlankCodeAndAnEmptyCodeAreAlike)
{
    struct Code {
        const char *name;
        std::function<void(Sale &, const char *)> set;
        Money want;
    };
    // Each row names one code field that may be blank and the money expected for it; the setter
    // gets the code so that both spellings run through the same setup.
    const Code codes[] = {
        // Not looked up: the rate typed prices the freight, 28 x 300.
        {"the zone typed in the review window", [](Sale &s, const char *code) { s.Review.Zone = code; },
         {35025, 8400, 8400, 300, 0, 0, 0, 0, "N", 43425}},
        // Surcharges charged: 28 x 15 on the material, 28 x 2.5 on the freight.
        {"the job's surcharge flag",
         [](Sale &s, const char *code) {
             s.Control.SurchargeMode = "Y";
             s.Control.MaterialSurcharge = "15";
             s.Control.FreightSurcharge = "2.5";
             s.State.Job.JobSurcharge = code;
         },
         {35025, 8400, 8400, 300, 420, 0, 0, 0, "N", 43845, 70}},
        // Add-on 3 taxed with the material: 7 % of 36025 = 2521.75; 2522 + 35025 + 8400 + 1000.
        {"the tax flag of add-on 3",
         [](Sale &s, const char *code) {
             s.State.Job.JobTaxCode = "Y";
             s.State.Job.JobTaxRate = 7;
             s.ticket().TicketMisc3 = 1000;
             s.Control.Misc3Taxable = code;
         },
         {35025, 8400, 8400, 300, 0, 0, 0, 2522, "Y", 46947}},
    };
    for (const Code &c : codes) {
        // Both spellings are held against the same expected money, so a check in the chain that
        // treats just one of them as blank fails here.
        for (const char *code : {" ", ""}) {
            SCOPED_TRACE(std::string(c.name) + " \"" + code + "\"");
            ScriptedPrompts prompts;
            prompts.acceptAllMessages();
            Sale sale;
            sale.delivered("300");
            sale.ChargeMode = -1;
            // Comes after the common setup, so that a row can replace what delivered() and the
            // constructor have set.
            c.set(sale, code);
            const SalesTotalResult result = sale.figure();
            EXPECT_TRUE(result.Priced);
            expectMoney(sale.ticket(), c.want);
        }
    }
}

// The hauling minimum of a charged account: 6 tons at 300 against the job's 10 tons.
struct HaulingMinimum {
    // The answer typed and what the ticket should hold afterwards. The lump field tells a flat
    // freight, "L", from one figured by the ton.
    const char *typed;
    const char *stored;
    int32_t freight;
    int32_t hauler;
    const char *lump;
};

TEST(MoneyChainTest, HaulingMinimumAnswerIsStoredTheOtherWayRound)
{
    // "n" in small letters must work like "N". "Z" is stored unchanged and takes the freight away
    // from both customer and hauler.
    const HaulingMinimum answers[] = {
        {"Y", "N", 3000, 3000, "L"}, // charge the minimum: 300 x 10 as a lump
        {"n", "Y", 1800, 1800, ""},  // no minimum: 300 x 6
        {"Z", "Z", 0, 0, "L"},
    };
    for (const HaulingMinimum &a : answers) {
        SCOPED_TRACE(a.typed);
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        prompts.type(a.typed);
        Sale sale;
        sale.tons(6);
        sale.delivered("300");
        // The question comes up with the values set here together: a charged account, 6 tons under
        // the job's 10, and K33.
        sale.ChargeMode = 1;
        sale.State.Job.JobMinTons = 10;
        sale.Control.K33 = "Y";
        const SalesTotalResult result = sale.figure();
        const TicketValues &t = sale.ticket();
        const PromptRequest &question = prompts.seen().front();
        EXPECT_EQ(question.kind, PromptKind::Input);
        EXPECT_EQ(question.text, "Do you want to charge MINIMUM hauling? ");
        EXPECT_EQ(question.title, "Minimum Hauling for Small Loads");
        EXPECT_EQ(question.defaultText, "Y");
        EXPECT_EQ(t.TicketMinHaulAnswer, a.stored);
        EXPECT_EQ(t.TicketFreightTotal, a.freight);
        EXPECT_EQ(t.TicketFreightVendor, a.hauler);
        EXPECT_EQ(t.TicketFreightLump, a.lump);
        EXPECT_EQ(t.TicketTruckMinTons, 10);
        // The hauling box shows the freight of the load itself.
        EXPECT_EQ(result.Review.Hauling, "1800");
        // The 7500 is the material of 6 tons, 12000 x 1250 / 2000. The answer changes the freight
        // and never the material.
        EXPECT_EQ(t.TicketTotalAll, 7500 + a.freight);
    }
}

TEST(MoneyChainTest, CancelledHaulingQuestionStoresNothingAndKeepsTheLoadsFreight)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    // Answers the hauling question with Cancel, while notices are still accepted.
    prompts.cancel();
    Sale sale;
    sale.tons(6);
    sale.delivered("300");
    sale.ChargeMode = 1;
    sale.State.Job.JobMinTons = 10;
    sale.Control.K33 = "?";
    sale.figure();
    // The field stays empty, so the ticket does not claim an answer that nobody gave.
    EXPECT_EQ(sale.ticket().TicketMinHaulAnswer, "");
    // An answer other than "N" keeps the load's own freight as a lump.
    EXPECT_EQ(sale.ticket().TicketFreightTotal, 1800);
    // The typed rate is kept per ton, and 6 x 300 gives the 1800 above.
    EXPECT_EQ(sale.ticket().TicketTruckRate, 300);
}

TEST(MoneyChainTest, ZoneIsFoundFromItsFullRowWithoutANotice)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    Sale sale;
    sale.Site.zone("SOUTH", "525", "440", "0", "0", "0", "0", "N", "");
    // The empty rate makes the zone's row the source of the freight rate.
    sale.delivered("");
    sale.Review.Zone = "SOUTH";
    sale.figure();
    // Nothing meant for developers reaches the weigh master.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" | ").toStdString();
    // The hidden grid holds the first columns only: the rate comes from the row read in full.
    EXPECT_EQ(sale.Site.Zones.reloaded, QList<int>({1}));
    EXPECT_EQ(sale.ticket().TicketZoneUsed, "Y");
    EXPECT_EQ(sale.ticket().ZoneInUse, 1);
}

TEST(MoneyChainTest, ZoneNotOnFileFallsBackToTheJobRate)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    Sale sale;
    sale.delivered("");
    sale.Review.Zone = "NOWHERE";
    // No zone row is added, so NOWHERE cannot be found and the job's 400 a ton takes over: 28 x
    // 400 = 11200, and with the material 46225.
    sale.State.Job.JobFreightRate = 400;
    sale.figure();
    EXPECT_EQ(sale.ticket().ZoneInUse, 0);
    EXPECT_EQ(sale.ticket().TicketFreightTotal, 11200);
    EXPECT_EQ(sale.ticket().TicketTotalAll, 46225);
}

TEST(MoneyChainTest, DeliveredTicketKeepsItsTruck)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    Sale sale;
    sale.delivered("300");
    // Figuring the freight rewrites many fields of the ticket; the truck is not to be among them.
    sale.ticket().TicketTruck = "101";
    sale.figure();
    EXPECT_EQ(sale.ticket().TicketTruck, "101");
}

TEST(MoneyChainTest, NothingIsPricedWithoutK120)
{
    ScriptedPrompts prompts;
    Sale sale;
    sale.Control.K120 = "N";
    // The old amounts of 5 show that an unpriced ticket is cleared to zero and does not keep
    // earlier figures.
    sale.ticket().TicketAmount = 5;
    sale.ticket().TicketTotalAll = 5;
    EXPECT_FALSE(sale.figure().Priced);
    EXPECT_EQ(sale.ticket().TicketAmount, 0);
    EXPECT_EQ(sale.ticket().TicketTotalAll, 0);
    EXPECT_EQ(sale.ticket().TicketFreightTaxable, "N");
}

TEST(MoneyChainTest, AmountBeyondTheLongRangeIsReportedAndNothingChanges)
{
    ScriptedPrompts prompts;
    prompts.ok();
    Sale sale;
    // 56040 x 2000000000 / 2000 is about 56 billion, far above the 2147483647 that a 32-bit amount
    // can hold.
    sale.ticket().UnitPrice = 2000000000;
    sale.ticket().TicketTotalAll = 123;
    // A copy of the whole ticket, taken after the last change to it, so that the comparison below
    // covers each field. Here the old total of 123 must survive, unlike on a ticket without K120,
    // which is cleared.
    const TicketValues before = sale.ticket();
    const SalesTotalResult result = sale.figure();
    EXPECT_FALSE(result.InRange);
    EXPECT_FALSE(result.Priced);
    EXPECT_EQ(sale.ticket(), before);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen().front().text.contains("the material amount is too large"));
}

} // namespace

// The minimum questions take one of their letters, and the minimum typed is whole cents: every
// other text of the typed table is refused, quoted under the question's title, and the question
// asked again; then the answer taken stands.
TEST(MoneyChainTest, TheMinimumQuestionsAskAgainUntilTheAnswerIsOneTheyTake)
{
    // The titles tell the three questions apart, and the refusal of an answer carries the title of
    // its question.
    const QString hauling = QStringLiteral("Minimum Hauling for Small Loads");
    const QString product = QStringLiteral("Product Sales less than Minimum ");
    const QString minimum = QStringLiteral("Minimum Value Needs to be Entered");
    const QString haulingLetters = QStringLiteral("is no answer: type Y, N, A, V, C or Z.");
    const QString productLetters = QStringLiteral("is no answer: type Y, N, Z, A, C or V.");
    const QString again = QStringLiteral(". Please type it again, or Cancel.");
    const struct {
        const char *name;
        std::function<void(Sale &)> arrange;
        QStringList answers;     // typed, in order; the last is taken
        QStringList told;        // the refusals, in order
        int32_t amount, freight; // the material and the freight of the answers taken
    } cases[] = {
        // 6 tons at 3.00 against the job's 10 tons; "n": no minimum, 300 x 6 = 1800.
        {"hauling",
         [](Sale &s) {
             // Small load, charged account and K33 bring up the hauling question, as in the test
             // of the stored answers above.
             s.tons(6);
             s.delivered("300");
             s.ChargeMode = 1;
             s.State.Job.JobMinTons = 10;
             s.Control.K33 = "Y";
         },
         {"ab", "7b", "14x25", "1.2.3", "- 5", "14.00", "YY", "n"},
         {"\"ab\" " + haulingLetters, "\"7b\" " + haulingLetters, "\"14x25\" " + haulingLetters,
          "\"1.2.3\" " + haulingLetters, "\"- 5\" " + haulingLetters, "\"14.00\" " + haulingLetters,
          "\"YY\" " + haulingLetters},
         7500, 1800},
        // The material 28 x 12.50 = 350.25 under the product's minimum of 500.00; "V" then a
        // minimum of 600.00 typed: the material becomes 60000.
        {"product",
         [](Sale &s) {
             // The material of 35025 is under 50000, and the mode "Y" asks about it. "V" opens a
             // second question for the amount, where 2147483648 is refused for being one above the
             // largest 32-bit number.
             s.ChargeMode = -1;
             s.State.Product.ProductMinimum = 50000;
             s.Control.ProductMinMode = "Y";
         },
         {"ab", "7b", "V", "14x25", "1.2.3", "- 5", "14.00", "2147483648", "60000"},
         {"\"ab\" " + productLetters, "\"7b\" " + productLetters,
          QStringLiteral("Minimum \"14x25\" is not a number") + again,
          QStringLiteral("Minimum \"1.2.3\" is not a number") + again,
          QStringLiteral("Minimum \"- 5\" is not a number") + again,
          QStringLiteral("Minimum \"14.00\" is not a whole number") + again,
          QStringLiteral("Minimum \"2147483648\" is too large for any amount") + again},
         60000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        // Each refused answer is followed by the message that refuses it.
        for (const QString &answer : c.answers) {
            prompts.type(answer);
            // The last answer and "V" are accepted, so no message follows them and no OK is
            // scripted. Another accepted answer in the middle of a row would need its own
            // exception here.
            if (answer != c.answers.last() && answer != u"V")
                prompts.ok();
        }
        Sale sale;
        c.arrange(sale);
        sale.figure();
        QStringList told;
        for (const PromptRequest &p : prompts.seen()) {
            // Questions are skipped, so that what remains are the messages. Comparing the full
            // list then also catches a message too many or one out of order.
            if (p.kind == PromptKind::Input)
                continue;
            told << p.text;
            EXPECT_TRUE(p.title == hauling || p.title == product || p.title == minimum) << p.title.toStdString();
        }
        EXPECT_EQ(told, c.told);
        // Checked after all the refusals, so that a refused text which still left its mark on the
        // money would be seen.
        EXPECT_EQ(sale.ticket().TicketAmount, c.amount);
        EXPECT_EQ(sale.ticket().TicketFreightTotal, c.freight);
    }
}
