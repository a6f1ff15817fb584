/*
 * Follows a ticket's values into a sales record, from there into a row of text cells and back, and
 * through the text boxes in which some of them can be typed over. FillSalesRecord copies a
 * TicketValues into a SalesRecord and returns a message when company or plant cannot be read,
 * leaving the record unchanged. SalesColumns::cellsOf and recordOf are checked as a round trip.
 * For the boxes, typedLimits turns column widths into lengths, typedTextsOf builds the shown texts
 * with them, and takeTypedTexts needs the same limits to cut the texts back into the ticket.
 */
#include "printing/core/SalesColumns.h"
#include "printing/core/SalesRecord.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// Shared starting point for the FillSalesRecord tests. The values here and the expectations in the
// copying test belong together, so changing one means changing the other. Tests that need a bad or
// extreme company or plant overwrite those two texts on their own copy.
TicketValues sampleTicket()
{
    TicketValues t;
    t.CompanyText = QStringLiteral("1");
    // The blanks around the digit are deliberate: the plant must still be read as 2.
    t.PlantText = QStringLiteral(" 2 ");
    t.TicketDate = 46003;
    t.TicketNumber = QStringLiteral("100234");
    t.TicketCust = QStringLiteral("ACME");
    t.TicketProduct = QStringLiteral("57");
    t.TicketPO = QStringLiteral("PO-9");
    t.TicketHaulCode = QStringLiteral("O");
    t.TicketPrice = 1250;
    t.TicketFreightIncluded = QStringLiteral("A");
    t.TicketAmount = 31250;
    t.TicketTruckRate = 300;
    t.TicketFreightTotal = 7500;
    t.TicketMisc2 = 44;
    t.TicketMisc5 = 55;
    t.TicketTotalAll = 41000;
    t.Unnamed39 = QStringLiteral("u39");
    t.Unnamed40 = 40;
    t.Unnamed47 = QStringLiteral("u47");
    t.TicketGross = 80000;
    t.TicketTare = 30000;
    t.TicketNet = 50000;
    t.TicketTons = 25;
    t.TicketUM = QStringLiteral("TN");
    t.Unnamed71 = 71;
    // A negative number, so that the sign is seen to survive the conversion to text in S72.
    t.Unnamed72 = -72;
    t.TicketStatus = QStringLiteral("A");
    t.Unnamed82 = QStringLiteral("u82");
    t.Unnamed91 = 91;
    t.Unnamed92 = 92;
    t.TicketTimeLeave = 1435;
    t.TicketZeroTime = 95;
    t.TicketPalletQty = 3;
    t.Unnamed101 = 101;
    t.WeightSource = QStringLiteral("M");
    t.TicketCustName = QStringLiteral("Acme Paving");
    t.TicketQty = 25;
    t.TicketShipTo1 = QStringLiteral("12 Quarry Road");
    t.TicketDeliver4 = QStringLiteral("Gate B");
    t.TicketToday = 135;
    t.Unnamed138 = 138;
    t.Unnamed140 = QStringLiteral("u140");
    t.TicketFreightSurcharge = 142;
    t.Unnamed143 = 143;
    return t;
}

TEST(SalesRecord, SaveAndPrintCopiesTheTicketValuesInOrder)
{
    SalesRecord s;
    // The returned optional holds a message on failure, so no value means success. ASSERT stops
    // the test here, since the field checks below mean nothing if the record was not filled.
    ASSERT_FALSE(FillSalesRecord(sampleTicket(), s).has_value());
    EXPECT_EQ(s.SalesCo, 1);
    EXPECT_EQ(s.SalesPlant, 2);
    EXPECT_EQ(s.SalesDate, 46003);
    EXPECT_EQ(s.SalesTicket, QStringLiteral("100234"));
    EXPECT_EQ(s.SalesCust, QStringLiteral("ACME"));
    EXPECT_EQ(s.SalesProductCode, QStringLiteral("57"));
    EXPECT_EQ(s.SalesPO, QStringLiteral("PO-9"));
    EXPECT_EQ(s.SalesHaulCode, QStringLiteral("O"));
    EXPECT_EQ(s.SalesPrice, 1250);
    EXPECT_EQ(s.SalesFreightIncluded, QStringLiteral("A"));
    EXPECT_EQ(s.SalesAmount, 31250);
    EXPECT_EQ(s.SalesTruckRate, 300);
    EXPECT_EQ(s.SalesFreightTotal, 7500);
    EXPECT_EQ(s.SalesMisc2, 44);
    EXPECT_EQ(s.SalesMisc5, 55);
    EXPECT_EQ(s.SalesTotalAll, 41000);
    EXPECT_EQ(s.S39, QStringLiteral("u39"));
    EXPECT_EQ(s.S40, 40);
    EXPECT_EQ(s.S47, QStringLiteral("u47"));
    EXPECT_EQ(s.SalesGross, 80000);
    EXPECT_EQ(s.SalesTare, 30000);
    // The similar names do not pair up by spelling: SalesQty takes the ticket's net weight, 50000,
    // while SalesTonsQty takes the tons and SalesQuantity takes TicketQty.
    EXPECT_EQ(s.SalesQty, 50000);
    EXPECT_EQ(s.SalesTonsQty, 25);
    EXPECT_EQ(s.SalesUM, QStringLiteral("TN"));
    // S71, S72, S101 and S143 are text in the record though the ticket holds numbers, so 71 must
    // arrive as "71". Their neighbours S91, S92 and S138 stay numbers.
    EXPECT_EQ(s.S71, QStringLiteral("71"));
    EXPECT_EQ(s.S72, QStringLiteral("-72"));
    EXPECT_EQ(s.SalesStatus, QStringLiteral("A"));
    EXPECT_EQ(s.S82, QStringLiteral("u82"));
    EXPECT_EQ(s.S91, 91);
    EXPECT_EQ(s.S92, 92);
    EXPECT_EQ(s.SalesTimeLeave, 1435);
    EXPECT_EQ(s.S95, 95);
    EXPECT_EQ(s.SalesPalletQty, 3);
    EXPECT_EQ(s.S101, QStringLiteral("101"));
    EXPECT_EQ(s.SalesManualGen, QStringLiteral("M"));
    EXPECT_EQ(s.CustCustName, QStringLiteral("Acme Paving"));
    EXPECT_EQ(s.SalesQuantity, 25);
    EXPECT_EQ(s.SalesShipTo1, QStringLiteral("12 Quarry Road"));
    EXPECT_EQ(s.OrderDeliver4, QStringLiteral("Gate B"));
    EXPECT_EQ(s.SalesToday, 135);
    EXPECT_EQ(s.S138, 138);
    EXPECT_EQ(s.S140, QStringLiteral("u140"));
    EXPECT_EQ(s.SalesFreightSurcharge, 142);
    EXPECT_EQ(s.S143, QStringLiteral("143"));
}

TEST(SalesRecord, SaveAndPrintWritesItsConstantsAndLeavesField85)
{
    // A record still holding an earlier ticket's leftovers in every constant field.
    SalesRecord s;
    // S90, S144 and S145 are dirtied along with the fields that end up empty, because they too
    // must be overwritten, though with fixed texts of their own.
    for (QString *text : {&s.S4, &s.S7, &s.LastLoadFlag, &s.S48, &s.S83, &s.S84, &s.SalesPriorRRL,
                          &s.SalesNextRRL, &s.S109, &s.S110, &s.SalesInvoice, &s.S113, &s.S114, &s.S115,
                          &s.S123, &s.S124, &s.S141, &s.S90, &s.S144, &s.S145})
        *text = QStringLiteral("old");
    for (int32_t *number : {&s.S86, &s.S87, &s.S88, &s.S89, &s.S112, &s.S133, &s.S137, &s.S139})
        *number = 9;
    // S85 is the exception among these fields: filling must not touch it, so it gets a text that
    // can be recognised afterwards.
    s.S85 = QStringLiteral("field 85 as it was");

    ASSERT_FALSE(FillSalesRecord(sampleTicket(), s).has_value());

    // Qt treats a null and an empty string as equal, so this accepts either form of "no text".
    for (const QString *text : {&s.S4, &s.S7, &s.LastLoadFlag, &s.S48, &s.S83, &s.S84, &s.SalesPriorRRL,
                                &s.SalesNextRRL, &s.S109, &s.S110, &s.SalesInvoice, &s.S113, &s.S114,
                                &s.S115, &s.S123, &s.S124, &s.S141})
        EXPECT_EQ(*text, QString());
    for (const int32_t *number : {&s.S86, &s.S87, &s.S88, &s.S89, &s.S112, &s.S133, &s.S137, &s.S139})
        EXPECT_EQ(*number, 0);
    EXPECT_EQ(s.S90, QStringLiteral("0"));
    EXPECT_EQ(s.S144, QStringLiteral("Y"));
    EXPECT_EQ(s.S145, QStringLiteral("."));
    EXPECT_EQ(s.S85, QStringLiteral("field 85 as it was"));
}

TEST(SalesRecord, CompanyOrPlantThatIsNotANumberIsReportedAndNothingSaved)
{
    // Company and plant must fit a signed 16-bit number, -32768 to 32767. The rows step just past
    // both ends (32768 and -32769) and also try an empty text and digits followed by a letter,
    // which must not be read as 12. The message quotes the text as it was given.
    const struct {
        const char *company;
        const char *plant;
        const char *message;
    } cases[] = {
        {"abc", "1", "The company number \"abc\" is not a number."},
        {"", "1", "The company number \"\" is not a number."},
        {"32768", "1", "The company number \"32768\" is not a number."},
        {"-32769", "1", "The company number \"-32769\" is not a number."},
        {"12x", "1", "The company number \"12x\" is not a number."},
        {"1", "P1", "The plant number \"P1\" is not a number."},
        {"1", "99999", "The plant number \"99999\" is not a number."},
    };
    for (const auto &c : cases) {
        TicketValues ticket = sampleTicket();
        ticket.CompanyText = QString::fromLatin1(c.company);
        ticket.PlantText = QString::fromLatin1(c.plant);
        SalesRecord s;
        // Gives the record some content, so that a fill which cleared it before failing would show
        // up in the comparison below.
        s.SalesTicket = QStringLiteral("earlier");
        const SalesRecord before = s;
        const auto problem = FillSalesRecord(ticket, s);
        ASSERT_TRUE(problem.has_value()) << c.company << " " << c.plant;
        EXPECT_EQ(*problem, QString::fromLatin1(c.message));
        // The whole record is compared, not just the ticket number. The rows with company "1" and
        // a bad plant matter most: the company can be read, yet it must not be stored before the
        // plant has been checked too.
        EXPECT_EQ(s, before);
    }

    // Both ends of the range are themselves accepted, which fixes the limits exactly: -32768
    // passes where -32769 failed.
    TicketValues edges = sampleTicket();
    edges.CompanyText = QStringLiteral("-32768");
    edges.PlantText = QStringLiteral("32767");
    SalesRecord s;
    ASSERT_FALSE(FillSalesRecord(edges, s).has_value());
    EXPECT_EQ(s.SalesCo, -32768);
    EXPECT_EQ(s.SalesPlant, 32767);
}

} // namespace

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
    // Cells count from 0 while the numbered fields count from 1, so S91 lands in cells[90] and
    // S145 in cells[144], the last of the 145.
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
    // Comparing whole records also covers the fields left at their defaults. The date must come
    // back as day 46368, so the two-digit year 26 has to be read as 2026.
    EXPECT_EQ(SalesColumns::recordOf(cells), s);

    // No date, and cells that are not numbers of their size.
    SalesRecord blank;
    QStringList odd = SalesColumns::cellsOf(blank);
    EXPECT_EQ(odd[3], "00/00/00");
    // 70000 does not fit the company's 16 bits and "12x" is no number. Both must read back as the
    // blank record's own values, and 00/00/00 as no date, instead of failing the whole row.
    odd[1] = QStringLiteral("70000");
    odd[13] = QStringLiteral("12x");
    EXPECT_EQ(SalesColumns::recordOf(odd), blank);
}

// The boxes' limits follow the sales layout's widths: the delivery box stops at the first line
// whose ship-to or delivery column is narrower than a line of 30, and a column without width
// leaves its box unlimited.
TEST(SalesColumns, TypedLimitsFollowTheColumnWidths)
{
    struct Case {
        const char *what;
        QHash<int, int> widths; // column -> width; 30 for the columns not given
        SalesColumns::TypedLimits expected;
    };
    // Columns: PO 9, RELEASE 66, SHIP TO 1-4 124-127, DELIVER 1-4 128-131.
    const Case cases[] = {
        {"demo widths", {{9, 12}, {66, 12}}, {12, 12, 120, 60, 60, 30, 30}},
        {"ship-to 3 of 20", {{9, 8}, {66, 15}, {126, 20}}, {8, 15, 30 + 30 + 20, 60, 60, 30, 30}},
        {"deliver 4 of 25", {{9, 12}, {66, 12}, {131, 25}}, {12, 12, 90 + 25, 60, 30 + 25, 30, 30}},
        {"deliver 1 of 10", {{9, 12}, {66, 12}, {128, 10}}, {12, 12, 10, 10 + 30, 60, 10, 30}},
        {"no PO column", {{9, 0}, {66, 12}}, {SalesColumns::NoLimit, 12, 120, 60, 60, 30, 30}},
        {"no deliver 3 column", {{9, 12}, {66, 12}, {130, 0}}, {12, 12, 60, 60, 30, 30, 30}},
    };
    for (const Case &c : cases) {
        // typedLimits asks for widths through a function, so the test can answer from the row's
        // map without any real table.
        const auto limits = SalesColumns::typedLimits([&](int column) { return c.widths.value(column, 30); });
        EXPECT_EQ(limits.PO, c.expected.PO) << c.what;
        EXPECT_EQ(limits.Release, c.expected.Release) << c.what;
        EXPECT_EQ(limits.Delivery, c.expected.Delivery) << c.what;
        EXPECT_EQ(limits.Delivery1_2, c.expected.Delivery1_2) << c.what;
        EXPECT_EQ(limits.Delivery3_4, c.expected.Delivery3_4) << c.what;
        EXPECT_EQ(limits.Deliver1, c.expected.Deliver1) << c.what;
        EXPECT_EQ(limits.Deliver3, c.expected.Deliver3) << c.what;
    }
}

// A review box of two delivery lines shows the first filled out to its width when a second
// follows, and is cut back into the same lines; a typed text is cut at the first line's width.
TEST(SalesColumns, DeliveryBoxesAreCutBackIntoTheirLines)
{
    struct Case {
        const char *what;
        QString first, second; // the ticket's lines
        int width;             // of the first line's column
        QString shown;         // the box as it shows them
        // Null and empty differ here: {} leaves the box as shown, while "" is a user clearing it,
        // which must empty both lines.
        QString typed;         // over the box (null: left as shown)
        QString takenFirst, takenSecond;
    };
    // SITE ENTRANCE has 13 characters, so two blanks fill it out to 15 before CALL AHEAD. Typed
    // text is cut at 15 too: "USE THE NORTH GATE" splits into "USE THE NORTH G" and "ATE", and
    // blanks left at the end of the first part are dropped. With width 5, a plain cut of the
    // unchanged box would give "SITE" and "ENTRANCEX", so unedited text must give the ticket's own
    // lines back.
    const Case cases[] = {
        {"two lines", "SITE ENTRANCE", "CALL AHEAD", 15, "SITE ENTRANCE  CALL AHEAD", {}, "SITE ENTRANCE", "CALL AHEAD"},
        {"first line only", "SITE ENTRANCE", "", 15, "SITE ENTRANCE", {}, "SITE ENTRANCE", ""},
        {"second line only", "", "CALL AHEAD", 15, "               CALL AHEAD", {}, "", "CALL AHEAD"},
        {"a first line wider than its column kept", "SITE ENTRANCE", "X", 5, "SITE ENTRANCEX", {}, "SITE ENTRANCE", "X"},
        {"typed over two lines", "A", "B", 15, "A              B", "USE THE NORTH GATE", "USE THE NORTH G", "ATE"},
        {"typed with the first line's blanks", "A", "B", 15, "A              B", "GATE 3         KEYS", "GATE 3", "KEYS"},
        {"typed short", "A", "B", 15, "A              B", "GATE 3", "GATE 3", ""},
        {"emptied", "A", "B", 15, "A              B", "", "", ""},
    };
    for (const Case &c : cases) {
        TicketValues ticket;
        ticket.TicketDeliver3 = c.first;
        ticket.TicketDeliver4 = c.second;
        ticket.TicketPO = QStringLiteral("PO-1");
        SalesColumns::TypedLimits limits;
        limits.Deliver1 = 30;
        limits.Deliver3 = c.width;
        SalesColumns::TypedTexts texts = SalesColumns::typedTextsOf(ticket, limits);
        EXPECT_EQ(texts.Delivery3_4, c.shown) << c.what;
        // Two empty lines give an empty box, not 30 blanks: filling out happens only when a second
        // line follows.
        EXPECT_EQ(texts.Delivery1_2, "") << c.what;
        EXPECT_EQ(texts.PO, "PO-1") << c.what;
        // Must stay a null test, since isEmpty would skip the "emptied" row and leave the shown
        // text in place.
        if (!c.typed.isNull())
            texts.Delivery3_4 = c.typed;
        texts.Release = QStringLiteral("R-5");
        // The ticket still holds its old lines at this point, and the call replaces them. Release
        // was typed without having been on the ticket, so it checks that a new text is taken over
        // as well.
        SalesColumns::takeTypedTexts(ticket, texts, limits);
        EXPECT_EQ(ticket.TicketDeliver3, c.takenFirst) << c.what;
        EXPECT_EQ(ticket.TicketDeliver4, c.takenSecond) << c.what;
        EXPECT_EQ(ticket.TicketDeliver1, "") << c.what;
        EXPECT_EQ(ticket.TicketRelease, "R-5") << c.what;
    }
}
