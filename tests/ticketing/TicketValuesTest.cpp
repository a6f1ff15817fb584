/*
 * Checks what a ticket, and the shared state around it, still hold after being cleared for the
 * next ticket. Both tests start from the same filled-in ticket: one clears the ticket values
 * alone, the other clears the whole shared state after loading a truck from a fake grid. Results
 * are compared with blank values, so a leftover shows up without a check of its own.
 */
#include "FakeGrid.h"
#include "ticketing/core/TicketInProgress.h"

#include <gtest/gtest.h>

namespace {

// The values a priced and weighed ticket leaves behind.
TicketValues finishedTicket()
{
    TicketValues t;
    t.CompanyText = "7"; // taken from the customer by the sale
    t.PlantText = "2";
    t.TicketDate = 45000;
    t.TicketNumber = "1001";
    t.TicketCust = "C1";
    t.TicketPO = "PO-55";
    t.TicketHaulCode = "O";
    t.TicketPrice = 1250;
    t.TicketFreightIncluded = "Y";
    // 56040 lb is 28.02 tons, and 28.02 x 1250 = 35025.
    t.TicketAmount = 35025;
    t.TicketTax = 2452;
    t.TicketFreightTotal = 8400;
    t.TicketMisc1Type = "L";
    t.TicketMisc1 = 25;
    t.TicketMisc4Type = "T";
    t.TicketMisc4 = 56;
    // Amount, tax, freight and the two charges: 35025 + 2452 + 8400 + 25 + 56 = 45958.
    t.TicketTotalAll = 45958;
    t.TicketZone = "B2";
    t.TicketZoneUsed = "Y";
    t.TicketGross = 79540;
    t.TicketTare = 23500;
    // Gross less tare: 79540 - 23500.
    t.TicketNet = 56040;
    t.TicketTons = 28;
    t.TicketTonnes = 25;
    t.TicketQty = 28;
    t.TicketVendor = "HAUL1";
    t.TicketRelease = "R9";
    t.WeightSource = "S";
    t.TicketShipTo1 = "123 MAIN";
    t.TicketDeliver1 = "GATE 2";
    t.TicketDeliver4 = "CALL AHEAD";
    t.TicketFreightSurcharge = 300;
    t.UnitPrice = 1250;
    t.PriceState = 1;
    t.FreightType = 3;
    t.ZoneInUse = 1;
    t.JPDKeyCust = "PRICE";
    t.ProductDesc = "#57 STONE";
    return t;
}

TEST(TicketValues, NextTicketKeepsOnlyTheTicketNumberAndTheSitesCompanyAndPlant)
{
    TicketValues t = finishedTicket();
    // Both arguments differ from the ticket's own "7" and "2", so keeping the old company or plant
    // fails the test.
    t.ClearForNextTicket("1", "3");

    TicketValues expected;
    expected.TicketNumber = "1001";
    expected.CompanyText = "1";
    expected.PlantText = "3";
    EXPECT_TRUE(t == expected);
    // The values that used to reach the next ticket, spelled out.
    EXPECT_EQ(t.TicketMisc1, 0);
    EXPECT_EQ(t.TicketMisc4Type, "");
    EXPECT_EQ(t.TicketFreightIncluded, "");
    EXPECT_EQ(t.TicketZone, "");
    EXPECT_EQ(t.TicketVendor, "");
    EXPECT_EQ(t.TicketPO, "");
    EXPECT_EQ(t.TicketDeliver4, "");
    EXPECT_EQ(t.TicketAmount, 0);
    EXPECT_EQ(t.TicketGross, 0);
    EXPECT_EQ(t.TicketTare, 0);
}

TEST(TicketInProgress, ClearScreenBlanksTheRecordsAndStartsTheNextTicket)
{
    TicketInProgress &state = TicketInProgress::shared();
    // The state is one object for the whole process, so values from an earlier test could still be
    // in it.
    state.Reset();
    FakeGrid trucks(79, 79);
    const int row = trucks.addRecord({{3, "T12"}, {12, "23500"}, {52, "4"}});
    // Stops here if nothing was loaded; the blank check below would otherwise prove nothing.
    ASSERT_TRUE(LoadTruckValues(trucks, row, state.Truck));
    state.Cust.CustName = "ACME";
    state.Job.JobTaxRate = 7;
    state.Product.ProductCashPrice = 1250;
    state.JPD.JPDAddon1 = "25L";
    state.Ticket = finishedTicket();

    state.ClearForNextTicket("1", "2");

    EXPECT_TRUE(state.Truck == TruckRecordBlank);
    EXPECT_EQ(state.Truck.TruckTare, "") << "the stored tare reads as empty text";
    EXPECT_TRUE(state.Cust == CustRecordBlank);
    EXPECT_TRUE(state.Job == JobRecordBlank);
    EXPECT_TRUE(state.Product == ProductRecordBlank);
    EXPECT_TRUE(state.JPD == JPDRecordBlank);
    EXPECT_EQ(state.Ticket.TicketNumber, "1001");
    EXPECT_EQ(state.Ticket.CompanyText, "1");
    EXPECT_EQ(state.Ticket.TicketGross, 0);

    // Unlike the clear for the next ticket, a reset drops the ticket number too.
    state.Reset();
    EXPECT_EQ(state.Ticket.TicketNumber, "");
    EXPECT_EQ(&state, &TicketInProgress::shared());
}

} // namespace
