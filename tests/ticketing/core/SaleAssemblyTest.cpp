/*
 * Runs GatherSalesInfo on a prepared weighed load and checks the ticket values it leaves in the
 * shared state. The fixture fills the truck, customer, job, product and ticket; a test changes the
 * few fields it is about, queues answers for the prompts it expects, calls gather() and reads the
 * result. The price comes from a matching row of the fake grid, or else from the customer's price
 * level. State lives on between two gather() calls of one test, so a test that calls it again must
 * first set back the fields the former call overwrote.
 */
#include "support/ScriptedPrompts.h"
#include "ticketing/FakeGrid.h"
#include "ticketing/TicketingSalePrompts.h"
#include "ticketing/core/SaleAssembly.h"

#include <gtest/gtest.h>

namespace {

constexpr SiteKeys site{1, 1};
// Saturday 12 December 2026, 2:35 pm: day number 46368.
const QDateTime pricedAt(QDate(2026, 12, 12), QTime(14, 35, 20));

// A truck weighed in and out for ACME's job J1000 with product 57ST, and the screen as the weigh
// master left it.
struct Sale : ::testing::Test {
    // GoogleTest builds a new fixture object for each TEST_F, so a change made in one test does
    // not reach the next.
    TicketInProgress state;
    ProgramOptions options;
    ControlValues control;
    FakeGrid prices{110, 11};
    GridScans scans;
    SaleScreen screen;
    TicketingSalePrompts prompts;
    // Is not handed to gather(): it answers the prompts raised while it exists, taking the queued
    // answers in order.
    ScriptedPrompts script;

    Sale()
    {
        TruckRecord &truck = state.Truck;
        truck.TruckCode = "T12";
        truck.TruckVendor = "HAUL1";
        truck.TruckTareDate = "12/12/26";
        // Hours times 100 plus minutes, so 705 is 7:05, the same form as the 1435 expected for a
        // ticket priced at 14:35.
        truck.TruckTareTime = 705;
        truck.TruckLicenseNo = "00000000";
        truck.TruckTicketNo = "5123";
        truck.TruckTicketKept = "Y";
        CustRecord &cust = state.Cust;
        cust.CustCode = "ACME";
        cust.CustName = "ACME CONSTRUCTION INC";
        cust.CustPayType = "CASH";
        // Level 2 makes ProductPrice2, 1200, the price when no grid row matches; level 1 gives
        // ProductCashPrice, 1250.
        cust.CustPriceLevel = 2;
        JobRecord &job = state.Job;
        job.JobCust = "ACME";
        job.JobCode = "J1000";
        job.JobDesc = "HIGHWAY 20 OVERLAY";
        job.JobDelivery1 = "GATE 2";
        job.JobDelivery2 = "ASK FOR BOB";
        job.JobDelivery3 = "NO LOADS AFTER 3";
        job.JobDelivery4 = "CALL AHEAD";
        ProductRecord &product = state.Product;
        product.ProductCode = "57ST";
        product.ProductDescription = "#57 STONE";
        product.ProductCashPrice = 1250;
        product.ProductPrice2 = 1200;
        // The codes as the weigh master typed them.
        state.TypedCust = "acme";
        state.CurCust = "acme";
        state.TypedJob = "j1000";
        state.CurJob = "j1000";
        state.TypedProduct = "57st";
        state.CurProduct = "57st";
        TicketValues &t = state.Ticket;
        t.CompanyText = "1";
        t.PlantText = "1";
        t.TicketNumber = "1001";
        t.TicketTruck = "T12";
        t.TicketGross = 79540;
        t.TicketTare = 23500;
        t.TicketQty = 28;
        t.TicketTonnes = 25;
        t.TicketHaulCode = "Y";
    }

    // Prices this customer, job and product at 1300, which goes before the level price of 1200.
    // Columns 54 and 55 hold the ordered 500 and delivered 120 that the remaining quantity is
    // worked out from. Must run before gather() to have an effect.
    void addOwnPriceRow()
    {
        prices.addRecord({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "J1000"}, {5, "57ST"}, {6, "1300"}, {54, "500"},
                          {55, "120"}});
    }

    // Reads options, control and screen afresh on each call, so a test may change them between
    // calls. The fixed pricedAt supplies the ticket date, the leaving time and the "today" that
    // the tare date is compared with.
    void gather()
    {
        GatherSalesInfo(state, PriceSources{options, control, &prices, site, scans}, screen, prompts, pricedAt);
    }
};

TEST_F(Sale, EveryStepOnOneTicket)
{
    control.CompanyFromCustomer = "Y";
    options.AskVendor = "Y";
    options.TicketNoOnTruck = "Y";
    state.Cust.CustCompanyNo = 7;
    state.Cust.CustPayType = "COD";
    // Asks for the customer's own product description, which is not set up here: that raises the
    // third prompt and leaves the product's normal description on the ticket.
    state.Cust.CustOwnDesc = "Y";
    addOwnPriceRow();
    screen.OptDelivered = true;
    screen.txtDelivery = "1180 INDUSTRIAL WAY, GRANITE FALLS, NORTH GATE"; // 46 characters
    screen.txtReleaseNo = "R9";
    screen.txtPalletQty = "12";
    // The answers must follow the order of the questions: OK to the COD notice, HAUL9 typed as
    // vendor, OK to the missing description.
    script.ok().type("HAUL9").ok();

    gather();

    // ASSERT stops the test here on a wrong count, because the lines below index the first three
    // entries.
    ASSERT_EQ(script.seen().size(), 3);
    EXPECT_EQ(script.seen()[0].text, "You must pay for this COD Order Now!");
    EXPECT_EQ(script.seen()[0].title, "Customer is COD - Must Pay Now");
    EXPECT_EQ(script.seen()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(script.seen()[1].kind, PromptKind::Input);
    EXPECT_EQ(script.seen()[1].text, "Enter Vendor for this truck");
    EXPECT_EQ(script.seen()[1].title, "Special Vendor Input Request");
    EXPECT_EQ(script.seen()[1].defaultText, "HAUL1");
    EXPECT_EQ(script.seen()[2].text, "Customer Own Product Description not set up!!");
    EXPECT_EQ(script.seen()[2].title, Prompts::defaultTitle());

    const TicketValues &t = state.Ticket;
    EXPECT_EQ(t.CompanyText, "7");
    // Counts days with 30 December 1899 as day 0.
    EXPECT_EQ(t.TicketDate, 46368);
    // The ticket takes the spelling of the customer record, not the "acme" that was typed; job and
    // product go the same way.
    EXPECT_EQ(t.TicketCust, "ACME");
    EXPECT_EQ(t.TicketCustName, "ACME CONSTRUCTION INC");
    EXPECT_EQ(t.TicketRecordType, "COD");
    EXPECT_EQ(t.TicketJob, "J1000");
    EXPECT_EQ(t.TicketJobDesc, "HIGHWAY 20 OVERLAY");
    EXPECT_EQ(t.TicketProduct, "57ST");
    EXPECT_EQ(t.TicketHaulCode, "O");
    // Comes from TicketQty, not from the weights: 56040 / 2000 would be 28.02.
    EXPECT_EQ(t.TicketTons, 28);
    EXPECT_EQ(t.TicketNet, 56040);
    EXPECT_EQ(t.UnitPrice, 1300);
    EXPECT_EQ(t.TicketPrice, 1300);
    // The delivery text is cut after 30 characters, even inside a word: 46 characters make a line
    // of 30 and one of 16, and the last two lines stay empty.
    EXPECT_EQ(t.TicketShipTo1, "1180 INDUSTRIAL WAY, GRANITE F");
    EXPECT_EQ(t.TicketShipTo2, "ALLS, NORTH GATE");
    EXPECT_EQ(t.TicketShipTo3, "");
    EXPECT_EQ(t.TicketShipTo4, "");
    EXPECT_EQ(t.TicketRemaining, 352); // 500 ordered - 120 delivered - 28
    EXPECT_EQ(t.TicketRelease, "R9");
    EXPECT_EQ(t.TicketNumber, "5123");
    EXPECT_EQ(t.TicketPalletQty, 12);
    // A licence of nothing but zeros is blanked on the truck record itself.
    EXPECT_EQ(state.Truck.TruckLicenseNo, "");
    EXPECT_EQ(t.TicketVendor, "HAUL9");
    EXPECT_EQ(t.TicketStatus, "A");
    EXPECT_EQ(t.TicketTimeLeave, 1435);
    EXPECT_EQ(t.TicketTimeBack, 0);
    EXPECT_EQ(t.TicketZeroTime, 0);
    EXPECT_EQ(t.TicketTareTime, 705);
    EXPECT_EQ(t.TicketDeliver1, "GATE 2");
    EXPECT_EQ(t.TicketDeliver2, "ASK FOR BOB");
    EXPECT_EQ(t.TicketDeliver3, "NO LOADS AFTER 3");
    EXPECT_EQ(t.TicketDeliver4, "CALL AHEAD");
    EXPECT_EQ(t.ProductDesc, "#57 STONE");
    EXPECT_EQ(t.SalesProduct, "57ST");
    EXPECT_EQ(t.TicketQty, 28);
    EXPECT_EQ(t.TicketTonnes, 25);
}

TEST_F(Sale, NoPromptForAPaidCustomerWithoutOwnDescriptionOrVendorQuestion)
{
    gather(); // the scripted answerer fails on any prompt
    EXPECT_EQ(state.Ticket.TicketRecordType, "CASH");
    EXPECT_EQ(state.Ticket.UnitPrice, 1200); // level 2: no price row of its own
    EXPECT_EQ(state.Ticket.TicketRemaining, 0); // nothing ordered: nothing to count down
}

// Only the COD notice may appear; a second prompt would find no queued answer.
TEST_F(Sale, CodComparedWithoutRegardToCase)
{
    state.Cust.CustPayType = "cod";
    script.ok();
    gather();
    EXPECT_EQ(script.texts(), QStringList{"You must pay for this COD Order Now!"});
}

TEST_F(Sale, HaulCodeFromTheButtonsOrKept)
{
    const struct {
        bool delivered, fob, placed;
        const char *expected;
    } cases[] = {
        {false, false, false, "Y"}, // none set: what the truck left
        {true, true, false, "O"},   // delivered is tested first
        {false, true, true, "Y"},
        {false, false, true, "P"},
    };
    for (const auto &c : cases) {
        // gather() overwrites the haul code, so without this reset the "none set" case would
        // depend on the row before it.
        state.Ticket.TicketHaulCode = "Y";
        screen.OptDelivered = c.delivered;
        screen.OptFOB = c.fob;
        screen.optPlaced = c.placed;
        gather();
        EXPECT_EQ(state.Ticket.TicketHaulCode, c.expected) << c.delivered << c.fob << c.placed;
    }
}

// A product company other than 0 goes first. With 0 there, the customer's company counts only if
// CompanyFromCustomer is "Y"; otherwise the ticket keeps its own.
TEST_F(Sale, CompanyOfTheProductWinsOverTheCustomers)
{
    control.CompanyFromCustomer = "Y";
    state.Cust.CustCompanyNo = 7;
    state.Product.ProductCompanyNo = 3;
    gather();
    EXPECT_EQ(state.Ticket.CompanyText, "3");

    // The first gather() left "3" here, which would hide whether the second one keeps the ticket's
    // company.
    state.Ticket.CompanyText = "1";
    state.Product.ProductCompanyNo = 0;
    control.CompanyFromCustomer = "N";
    gather();
    EXPECT_EQ(state.Ticket.CompanyText, "1");
}

// A counted product: the net stays the load's pounds (79540 - 23500 = 56040); the count stands in
// the tons and the quantity.
TEST_F(Sale, ACountedProductKeepsTheNetPoundsAndItsCount)
{
    state.Ticket.TicketQty = 40;
    gather();
    EXPECT_EQ(state.Ticket.TicketNet, 56040);
    EXPECT_EQ(state.Ticket.TicketTons, 40);
    EXPECT_EQ(state.Ticket.TicketQty, 40);
}

TEST_F(Sale, LumpProductIsOneLoadAndKeepsItsNet)
{
    for (const char *lump : {"Y", "L"}) {
        state.Product.ProductLump = lump;
        // The pass before left 1 in both fields, so they are set back to show that "L" brings them
        // down to 1 as well.
        state.Ticket.TicketQty = 28;
        state.Ticket.TicketTonnes = 25;
        gather();
        EXPECT_EQ(state.Ticket.TicketQty, 1) << lump;
        EXPECT_EQ(state.Ticket.TicketTons, 1) << lump;
        EXPECT_EQ(state.Ticket.TicketTonnes, 1) << lump;
        EXPECT_EQ(state.Ticket.TicketNet, 56040) << lump;
    }
}

TEST_F(Sale, VendorQuestionOnlyWhenTheTicketHasNone)
{
    options.AskVendor = "Y";
    state.Ticket.TicketVendor = "OTHER";
    gather(); // no question: the truck's hauler replaces it
    EXPECT_EQ(state.Ticket.TicketVendor, "HAUL1");

    // The call above left HAUL1 on the ticket, and the question is asked only while the vendor is
    // empty. Cancelling leaves it empty and does not fall back to the truck's hauler.
    state.Ticket.TicketVendor.clear();
    script.cancel();
    gather();
    EXPECT_EQ(state.Ticket.TicketVendor, "");

    options.AskVendor = "N";
    state.Ticket.TicketVendor = "OTHER";
    gather();
    EXPECT_EQ(state.Ticket.TicketVendor, "OTHER");
}

// The tare date is compared as a date, not as text: two-digit and four-digit years both match 12
// December 2026. Any other listed value gives time 0 rather than the stored 705.
TEST_F(Sale, TareTimeOnlyForATareTakenToday)
{
    const struct {
        const char *tareDate;
        int expected;
    } cases[] = {
        {"12/12/26", 705},   // as the weigh-in stores it
        {"12/12/2026", 705},
        {"12/11/26", 0},     // an earlier day
        {"00/00/00", 0},     // no tare date
        {"", 0},
    };
    for (const auto &c : cases) {
        state.Truck.TruckTareDate = c.tareDate;
        gather();
        EXPECT_EQ(state.Ticket.TicketTareTime, c.expected) << c.tareDate;
    }
}

// Either option is enough, but the number must also be kept on the truck and be a number other
// than 0; in the other rows the ticket holds on to 1001.
TEST_F(Sale, TicketNumberOfTheTruckOnlyWhenKept)
{
    const struct {
        const char *onTruck, *fromTruck, *kept, *number, *expected;
    } cases[] = {
        {"Y", "N", "Y", "5123", "5123"},
        {"N", "Y", "Y", "5123", "5123"},
        {"N", "N", "Y", "5123", "1001"},
        {"Y", "N", "N", "5123", "1001"},
        {"Y", "N", "Y", "0", "1001"},
        {"Y", "N", "Y", "ABC", "1001"},
    };
    for (const auto &c : cases) {
        state.Ticket.TicketNumber = "1001";
        options.TicketNoOnTruck = c.onTruck;
        options.TicketNoFromTruck = c.fromTruck;
        state.Truck.TruckTicketKept = c.kept;
        state.Truck.TruckTicketNo = c.number;
        gather();
        EXPECT_EQ(state.Ticket.TicketNumber, c.expected) << c.onTruck << c.fromTruck << c.kept << c.number;
    }
}

// An empty first line wipes the second on the job record too, while the third still reaches the
// ticket.
TEST_F(Sale, NoFirstDeliveryLineClearsTheSecond)
{
    state.Job.JobDelivery1.clear();
    state.Ticket.TicketDeliver4 = "TYPED ON THE SCREEN";
    gather();
    EXPECT_EQ(state.Job.JobDelivery2, "");
    EXPECT_EQ(state.Ticket.TicketDeliver1, "");
    EXPECT_EQ(state.Ticket.TicketDeliver2, "");
    EXPECT_EQ(state.Ticket.TicketDeliver3, "NO LOADS AFTER 3");
    EXPECT_EQ(state.Ticket.TicketDeliver4, "TYPED ON THE SCREEN");
}

TEST_F(Sale, PalletsThatAreNoNumberCountZeroAndALicenceIsKept)
{
    screen.txtPalletQty = "abc";
    state.Truck.TruckLicenseNo = "ABC123";
    gather();
    EXPECT_EQ(state.Ticket.TicketPalletQty, 0);
    EXPECT_EQ(state.Truck.TruckLicenseNo, "ABC123");
}

TEST_F(Sale, TheNextTicketCarriesNothingOfThePrevious)
{
    prices.addRecord({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "J1000"}, {5, "57ST"}, {6, "1300"}, {18, "25L"},
                      {20, "2"}, {23, "Y"}});
    state.Ticket.TicketDeliver4 = "CALL AHEAD";
    gather();
    // Proves the first ticket really had these values; otherwise the zero and empty checks at the
    // end would show nothing.
    ASSERT_EQ(state.Ticket.TicketMisc1, 25);
    ASSERT_EQ(state.Ticket.TicketFreightIncluded, "Y");

    // Clear Screen, then a cash sale of the same product without a price row.
    state.ClearForNextTicket("1", "1");
    // The grid still holds the row for ACME and J1000; this customer and job do not match it, so
    // the price falls back to level 1, 1250.
    state.Cust.CustCode = "CASH";
    state.Cust.CustPriceLevel = 1;
    state.Job.JobCode = "J2000";
    state.Product.ProductCode = "57ST";
    state.Product.ProductCashPrice = 1250;
    state.Ticket.TicketGross = 60000;
    state.Ticket.TicketTare = 20000;
    state.Ticket.TicketQty = 20;
    gather();

    const TicketValues &t = state.Ticket;
    EXPECT_EQ(t.UnitPrice, 1250);
    EXPECT_EQ(t.TicketPrice, 1250);
    EXPECT_EQ(t.TicketMisc1, 0);
    EXPECT_EQ(t.TicketMisc1Type, "");
    EXPECT_EQ(t.TicketMisc4, 0);
    EXPECT_EQ(t.TicketFreightIncluded, "");
    EXPECT_EQ(t.FreightType, 0);
    // Needs the job's fourth delivery line cleared as well, because gather() would copy it into an
    // empty ticket line.
    EXPECT_EQ(t.TicketDeliver4, "");
    EXPECT_EQ(t.TicketNet, 40000);
}

} // namespace
