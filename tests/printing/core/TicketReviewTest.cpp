// The review window's rules without the window: Recalculate's re-pricing of the sales record,
// the price letters, the typed price and the add-ons, and the sales table's columns.
#include "printing/core/SalesColumns.h"
#include "printing/core/TicketReview.h"

#include <gtest/gtest.h>

using namespace TicketReview;

namespace {

// A delivered ticket of 27 tons at 12.50 a ton with freight at 3.00 a ton, taxed at 6 %.
SalesRecord ticket()
{
    SalesRecord s;
    s.SalesTonsQty = 27;
    s.SalesPrice = 1250;
    s.SalesTruckRate = 300;
    s.SalesTaxRate = 6;
    s.SalesTaxable = QStringLiteral("Y");
    s.SalesFreightTaxable = QStringLiteral("N");
    return s;
}

} // namespace

TEST(Recalculate, RepricesAmountFreightHaulerTaxAndTotal)
{
    struct Case {
        const char *name;
        std::function<void(SalesRecord &)> change;
        const char *productTaxable;
        int32_t amount, freight, vendor, tax, total;
        int64_t work;
    };
    const Case cases[] = {
        // 27 x 1250 = 33750; 27 x 300 = 8100; tax 6 % of 33750 = 2025.
        {"per ton", [](SalesRecord &) {}, "Y", 33750, 8100, 0, 2025, 43875, 33750},
        // A lump price is the amount whatever the tons.
        {"lump price", [](SalesRecord &s) { s.SalesPriceType = "L"; s.SalesPrice = 50000; }, "Y", 50000, 8100, 0, 3000,
         61100, 50000},
        // Lump freight, or the minimum-hauling answer "N" (charge it): the rate is the freight.
        {"lump freight", [](SalesRecord &s) { s.SalesHaulRateType = "L"; }, "Y", 33750, 300, 0, 2025, 36075, 33750},
        {"minimum charged", [](SalesRecord &s) { s.SalesMinHaulAnswer = "N"; }, "Y", 33750, 300, 0, 2025, 36075, 33750},
        {"minimum not charged", [](SalesRecord &s) { s.SalesMinHaulAnswer = "Z"; }, "Y", 33750, 8100, 0, 2025, 43875,
         33750},
        // Freight in the price for "A", "Y" and "C": folded into the amount.
        {"included A", [](SalesRecord &s) { s.SalesFreightIncluded = "A"; }, "Y", 41850, 0, 0, 2511, 44361, 41850},
        {"included Y", [](SalesRecord &s) { s.SalesFreightIncluded = "Y"; }, "Y", 41850, 0, 0, 2511, 44361, 41850},
        {"included C", [](SalesRecord &s) { s.SalesFreightIncluded = "C"; }, "Y", 41850, 0, 0, 2511, 44361, 41850},
        {"not included N", [](SalesRecord &s) { s.SalesFreightIncluded = "N"; }, "Y", 33750, 8100, 0, 2025, 43875, 33750},
        {"not included blank", [](SalesRecord &s) { s.SalesFreightIncluded = " "; }, "Y", 33750, 8100, 0, 2025, 43875,
         33750},
        // Hauler at 10 % of a freight of 1235: 123.5 goes to the even 124; of 1225: 122.5 to 122.
        {"hauler percent",
         [](SalesRecord &s) { s.SalesHaulRateType = "L"; s.SalesTruckRate = 1235; s.SalesVendorRateType = "P"; s.SalesVendorRate = 10; },
         "Y", 33750, 1235, 124, 2025, 37010, 33750},
        {"hauler percent even",
         [](SalesRecord &s) { s.SalesHaulRateType = "L"; s.SalesTruckRate = 1225; s.SalesVendorRateType = "P"; s.SalesVendorRate = 10; },
         "Y", 33750, 1225, 122, 2025, 37000, 33750},
        {"hauler lump", [](SalesRecord &s) { s.SalesVendorRateType = "L"; s.SalesVendorRate = 5000; }, "Y", 33750, 8100,
         5000, 2025, 43875, 33750},
        {"hauler per ton", [](SalesRecord &s) { s.SalesVendorRate = 250; }, "Y", 33750, 8100, 6750, 2025, 43875, 33750},
        // Tax code "N" with taxable freight: the freight and the taxable add-ons only (add-ons
        // 1 and 5 taxable, 2 not): 6 % of 8100 + 500 + 100 = 522.
        {"tax N freight Y",
         [](SalesRecord &s) { s.SalesTaxable = "N"; s.SalesFreightTaxable = "Y"; s.SalesMisc1 = 500; s.SalesMisc2 = 300; s.SalesMisc5 = 100; },
         "Y", 33750, 8100, 0, 522, 43272, 8700},
        // "B" taxes material and freight; a product that is not taxable leaves its material out.
        {"tax B", [](SalesRecord &s) { s.SalesTaxable = "B"; }, "Y", 33750, 8100, 0, 2511, 44361, 41850},
        {"product not taxable", [](SalesRecord &) {}, "N", 33750, 8100, 0, 0, 41850, 0},
        // No tax code that taxes: the tax is left as it was and no base is kept.
        {"not taxed", [](SalesRecord &s) { s.SalesTaxable = "G"; s.SalesTax = 77; }, "Y", 33750, 8100, 0, 77, 41927, 0},
    };
    ControlValues control;
    control.Misc1Taxable = QStringLiteral("Y");
    control.Misc2Taxable = QStringLiteral("N");
    control.Misc5Taxable = QStringLiteral("Y");
    for (const Case &c : cases) {
        SalesRecord s = ticket();
        c.change(s);
        int64_t work = -1;
        ASSERT_FALSE(Recalculate(s, QString::fromLatin1(c.productTaxable), control, work)) << c.name;
        EXPECT_EQ(s.SalesAmount, c.amount) << c.name;
        EXPECT_EQ(s.SalesFreightTotal, c.freight) << c.name;
        EXPECT_EQ(s.SalesFreightVendor, c.vendor) << c.name;
        EXPECT_EQ(s.SalesTax, c.tax) << c.name;
        EXPECT_EQ(s.SalesTotalAll, c.total) << c.name;
        EXPECT_EQ(work, c.work) << c.name;
    }
}

TEST(Recalculate, AmountBeyondALongIsReportedAndNothingChanges)
{
    SalesRecord s = ticket();
    s.SalesTonsQty = 100000;
    s.SalesPrice = 30000; // 3,000,000,000 cents
    const SalesRecord before = s;
    int64_t work = 5;
    const auto message = Recalculate(s, QStringLiteral("Y"), ControlValues{}, work);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "The ticket cannot be recalculated: the material amount (3000000000 cents) is too large.");
    EXPECT_EQ(s, before);
    EXPECT_EQ(work, 5);

    // Each amount fits, their total does not.
    s = ticket();
    s.SalesPriceType = QStringLiteral("L");
    s.SalesPrice = 2000000000;
    s.SalesMisc1 = 2000000000;
    EXPECT_EQ(Recalculate(s, QStringLiteral("Y"), ControlValues{}, work).value_or(""),
              "The ticket cannot be recalculated: the total (4120008100 cents) is too large.");
}

TEST(PriceLetters, FirstLetterInTheOrderLCEZWins)
{
    const std::pair<const char *, int32_t> cases[] = {{"1250", 0}, {"1250 L", 1}, {"1250 CL", 1}, {"1250 C", 4},
                                                      {"1250 EC", 4}, {"1250 E", 2}, {"0 Z", 3}, {"1250 l", 0}};
    for (const auto &[text, state] : cases)
        EXPECT_EQ(CheckFixedPrice(QString::fromLatin1(text)), state) << text;
}

TEST(Addons, AddOn3FromItsTextAndAddOn4Cleared)
{
    ProgramOptions options;
    ControlValues control;
    control.SurchargeMode = QStringLiteral("N");
    struct Case {
        const char *text;
        int32_t misc3;
        AddonMode mode;
    };
    // 2500 cents of material, 27 tons (2.5 % is 62.5, to the even 62; 27 x 0.125 is 3.375, 3.38, 3); the price row has a second add-on, so add-on 4 is kept.
    const Case cases[] = {{"10%", 250, AddonMode::Percent},     {"2.5%", 62, AddonMode::Percent},
                          {"25L", 25, AddonMode::Lump},        {"3", 81, AddonMode::PerTon},
                          {"0.125", 3, AddonMode::PerTon},     {"", 0, AddonMode::None}};
    for (const Case &c : cases) {
        TicketValues t;
        t.TicketAmount = 2500;
        t.TicketTons = 27;
        t.TicketMisc4 = 40;
        AddonMode mode = AddonMode::Lump;
        ASSERT_FALSE(ProcessAddon(t, QString::fromLatin1(c.text), {options, control, 0, "", "5"}, mode)) << c.text;
        EXPECT_EQ(t.TicketMisc3, c.misc3) << c.text;
        EXPECT_EQ(t.AddonValue, c.misc3) << c.text;
        EXPECT_EQ(mode, c.mode) << c.text;
        EXPECT_EQ(t.TicketMisc4, 40) << c.text;
    }

    // No second add-on on the price row: add-on 4 is cleared, per ton, and the add-on value with it.
    TicketValues t;
    t.TicketAmount = 2500;
    t.TicketMisc4 = 40;
    AddonMode mode = AddonMode::None;
    ASSERT_FALSE(ProcessAddon(t, QStringLiteral("10%"), {options, control, 0, "", ""}, mode));
    EXPECT_EQ(t.TicketMisc3, 250);
    EXPECT_EQ(t.TicketMisc4, 0);
    EXPECT_EQ(t.AddonValue, 0);
    EXPECT_EQ(mode, AddonMode::PerTon);

    // An add-on that does not fit a long changes nothing.
    t = TicketValues{};
    t.TicketTons = 2000000;
    t.TicketMisc3 = 9;
    EXPECT_TRUE(ProcessAddon(t, QStringLiteral("5000"), {options, control, 0, "", "5"}, mode));
    EXPECT_EQ(t.TicketMisc3, 9);
}

TEST(TypedPrice, TakenByTheProgramOptionsAndTheCashPrice)
{
    ControlValues control;
    struct Case {
        const char *name;
        const char *o105, *o106, *haul;
        int32_t unitBefore;
        const char *typed;
        int32_t price, unit;
        const char *type, *box;
        int32_t freightType;
        bool refused;
    };
    // The product's cash price is 1500.
    const Case cases[] = {
        {"below cash", "N", "N", "Y", 1200, "1100", 1100, 1100, "", "1100 ", 0, false},
        {"above cash", "N", "N", "Y", 1200, "1600", 1200, 1200, "", "1200 ", 0, true},
        {"above cash with a letter", "N", "N", "Y", 1200, "1600 L", 1600, 1600, "", "1600 ", 0, false},
        {"lump included, capped", "Y", "N", "Y", 1200, "1600 LI", 1500, 1500, "", "I 1500", 1, false},
        {"lump zero takes the cash price", "Y", "N", "Y", 1200, "0 L", 1500, 1500, "", "  1500", 0, false},
        {"delivered, lower typed price", "Y", "Y", "O", 1200, "1100", 1100, 1100, "I", "1100 I", 1, false},
        {"delivered, higher typed price", "Y", "Y", "O", 1200, "1300", 1200, 1200, "I", "1200 I", 1, false},
        {"FOB without I", "Y", "Y", "Y", 1200, "1100", 1200, 1200, "", "1200 ", 0, false},
    };
    for (const Case &c : cases) {
        ProgramOptions options;
        options.O105 = QString::fromLatin1(c.o105);
        options.O106 = QString::fromLatin1(c.o106);
        TicketValues t;
        t.TicketHaulCode = QString::fromLatin1(c.haul);
        t.UnitPrice = c.unitBefore;
        t.TicketPrice = c.unitBefore;
        const TypedPrice taken = RecalcPrice(t, QString::fromLatin1(c.typed), {options, control, 1500, "", ""});
        EXPECT_EQ(taken.refused.has_value(), c.refused) << c.name;
        EXPECT_EQ(t.TicketPrice, c.price) << c.name;
        EXPECT_EQ(t.UnitPrice, c.unit) << c.name;
        EXPECT_EQ(t.TicketPriceType, QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(taken.boxText, QString::fromLatin1(c.box)) << c.name;
        EXPECT_EQ(t.FreightType, c.freightType) << c.name;
    }
}

TEST(SalesColumns, RecordStandsInTheSalesTablesColumnsAndComesBack)
{
    SalesRecord s;
    s.SalesCo = 1;
    s.SalesPlant = 2;
    s.SalesDate = 46368; // 12/12/2026
    s.SalesTicket = QStringLiteral("10451");
    s.SalesCust = QStringLiteral("C100");
    s.SalesPrice = 1250;
    s.SalesTotalAll = 43875;
    s.SalesFreightVendor = 124;
    s.SalesTimeLeave = 1435;
    s.S91 = -3;
    s.CustCustName = QStringLiteral("Acme Paving");
    s.S145 = QStringLiteral(".");
    const QStringList cells = SalesColumns::cellsOf(s);
    ASSERT_EQ(cells.size(), 145);
    EXPECT_EQ(cells[0], " ");
    EXPECT_EQ(cells[1], "1");
    EXPECT_EQ(cells[2], "2");
    EXPECT_EQ(cells[3], "12/12/26");
    EXPECT_EQ(cells[4], "10451");
    EXPECT_EQ(cells[5], "C100");
    EXPECT_EQ(cells[13], "1250");  // PRICE
    EXPECT_EQ(cells[34], "43875"); // TOTAL ALL
    EXPECT_EQ(cells[37], "124");   // FREIGHT VENDOR
    EXPECT_EQ(cells[90], "-3");
    EXPECT_EQ(cells[92], "1435");  // TIME LEAVE
    EXPECT_EQ(cells[115], "Acme Paving");
    EXPECT_EQ(cells[144], ".");
    EXPECT_EQ(SalesColumns::recordOf(cells), s);

    // No date, and cells that are not numbers of their size.
    SalesRecord blank;
    QStringList odd = SalesColumns::cellsOf(blank);
    EXPECT_EQ(odd[3], "00/00/00");
    odd[1] = QStringLiteral("70000");
    odd[13] = QStringLiteral("12x");
    EXPECT_EQ(SalesColumns::recordOf(odd), blank);
}
