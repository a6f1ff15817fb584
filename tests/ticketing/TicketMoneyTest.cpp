// The money of a ticket as the weigh master gets it: weighed on the demo plant (demonstration
// weights 79540 / 23500 lb, 56040 lb net, 28 tons) through the ticketing window, priced by Price &
// Preview, typed over in the review window, recalculated, saved and printed through the buttons.
// Each case checks the review boxes, the saved sales row and the printed ticket's text.
#include "MoneyWindowFixture.h"

#include "grid/TickGridForm.h"
#include "platform/SettingsStore.h"
#include "printing/PrintingFixture.h"
#include "printing/frmTickPrint.h"
#include "startup/DemoPlant.h"
#include "startup/TicketingMain.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The sales table's columns of the ticket's money.
constexpr int PriceColumn = 13, TaxColumn = 16, AmountColumn = 17, FreightColumn = 20, FeeColumn = 30,
              TotalColumn = 34;

struct Case {
    const char *name;
    Job job;
    std::function<void(TicketingMain &)> adjust;
    bool delivered = false;
    QStringList answers;            // typed into the questions asked, in order
    std::vector<std::pair<Typed, Money>> steps; // each typed, recalculated, then shown
    Money saved;                    // saved and printed by Save and Print
    QStringList messages;           // the messages the weigh master is shown
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class TicketMoneyWindow : public MoneyWindow, public ::testing::WithParamInterface<Case> {};

TEST_P(TicketMoneyWindow, BoxesSavedRowAndPrintedTicketShowTheSameMoney)
{
    const Case &c = GetParam();
    addPlant(c.job);
    writePlant();
    open(c.adjust);
    for (const QString &answer : c.answers)
        prompts.type(answer);
    prompts.acceptAllMessages();
    frmTickPrint *review = weighAndPrice(c.delivered);
    for (size_t n = 0; n < c.steps.size(); ++n) {
        const auto &[typed, money] = c.steps[n];
        typeOver(review->txtPrice, typed.price);
        typeOver(review->txtHaulRate, typed.haulRate);
        typeOver(review->txtZone, typed.zone);
        typeOver(review->txtMisc3, typed.fee);
        WindowInput::click(review->CmdRecalc);
        expectBoxes(review, money, "step " + std::to_string(n + 1));
    }
    frmTicketing &w = *window;
    const int rows = w.SalesGrid->Rows();
    const QString printed = saveAndPrint(review, QStringLiteral("money"));
    expectBoxes(review, c.saved, "saved");
    EXPECT_EQ(prompts.texts(), c.messages);

    ASSERT_EQ(w.SalesGrid->Rows(), rows + 1);
    const int row = rows;
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 4), "10451");
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, AmountColumn), c.saved.material);
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, FreightColumn), c.saved.hauling);
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, TaxColumn), c.saved.tax);
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, TotalColumn), c.saved.total);

    // The printed ticket shows the material and the total of the saved row.
    ASSERT_FALSE(printed.isEmpty()) << "no PDF from the queue within 30 s";
    EXPECT_TRUE(printed.contains(dollars(c.saved.material))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(dollars(c.saved.total))) << printed.toStdString();
}

const auto optionO105N = [](TicketingMain &tm) { tm.Options.O105 = QStringLiteral("N"); };
const auto controlK33Y = [](TicketingMain &tm) { tm.Control.K33 = QStringLiteral("Y"); };

// Material: 56040 lb x 1250 / 2000 = 35025 unless a case says otherwise.
const Case cases[] = {
    {.name = "priced at Price & Preview, saved without Recalculate",
     .saved = {"35025", "0", "0", "35025"}},
    // 56040 x 1100 / 2000 = 30822.
    {.name = "typed price with O105 N",
     .adjust = optionO105N,
     .steps = {{{.price = "1100"}, {"30822", "0", "0", "30822"}}},
     .saved = {"30822", "0", "0", "30822"}},
    {.name = "typed lump with O105 N",
     .adjust = optionO105N,
     .steps = {{{.price = "60000 L"}, {"60000", "0", "0", "60000"}}},
     .saved = {"60000", "0", "0", "60000"}},
    {.name = "typed price refused with O105 Y",
     .steps = {{{.price = "1100"}, {"35025", "0", "0", "35025"}}},
     .saved = {"35025", "0", "0", "35025"},
     .messages = {"The price \"1100\" was not taken: with program option O105 \"Y\" a typed price needs the letter I "
                  "(freight included), or is 0 L for the product's cash price. The price was not changed."}},
    // 28 x 4.50 = 12600; 35025 + 12600 = 47625.
    {.name = "zone NORTH",
     .delivered = true,
     .steps = {{{.zone = "NORTH"}, {"35025", "12600", "0", "47625", "450 "}}},
     .saved = {"35025", "12600", "0", "47625"}},
    // A lump of 50.00, then 3.00 a ton: 28 x 300 = 8400.
    {.name = "lump haul rate, then a rate a ton",
     .delivered = true,
     .steps = {{{.haulRate = "5000L"}, {"35025", "5000", "0", "40025", "5000 L"}},
               {{.haulRate = "300"}, {"35025", "8400", "0", "43425", "300 "}}},
     .saved = {"35025", "8400", "0", "43425"}},
    // The job's own rate of 3.00 prices the freight at Price & Preview.
    {.name = "job freight rate",
     .job = {.freightRate = "300"},
     .delivered = true,
     .saved = {"35025", "8400", "0", "43425"}},
    // Minimum 40 tons, 28 delivered at 3.00: column 33 "N" charges 28 x 300 = 8400.
    {.name = "job minimum, column 33 N",
     .job = {.freightRate = "300", .minFlag = "Y", .minTons = "40"},
     .delivered = true,
     .saved = {"35025", "8400", "0", "43425"}},
    // Column 33 "Y", the weigh master charges the minimum: 40 x 300 = 12000.
    {.name = "job minimum, column 33 Y, answer Y",
     .job = {.freightRate = "300", .minFlag = "Y", .minTons = "40"},
     .adjust = controlK33Y,
     .delivered = true,
     .answers = {"Y"},
     .steps = {{{}, {"35025", "12000", "0", "47025"}}},
     .saved = {"35025", "12000", "0", "47025"},
     .messages = {"Do you want to charge MINIMUM hauling? "}},
    {.name = "job minimum, column 33 Y, answer N",
     .job = {.freightRate = "300", .minFlag = "Y", .minTons = "40"},
     .adjust = controlK33Y,
     .delivered = true,
     .answers = {"N"},
     .saved = {"35025", "8400", "0", "43425"},
     .messages = {"Do you want to charge MINIMUM hauling? "}},
    // Quantity breaks of 10, 20 and 28 tons: a break prices a load up to its tons, so 28 tons
    // take break 3, CSAND's third price 11.50: 56040 x 1150 / 2000 = 32223.
    {.name = "load of exactly a quantity break",
     .adjust =
         [](TicketingMain &tm) {
             tm.Options.QtyBreaksOn = QStringLiteral("Y");
             tm.Options.O86 = QStringLiteral("10");
             tm.Options.O87 = QStringLiteral("20");
             tm.Options.O88 = QStringLiteral("28");
             tm.Options.O89 = tm.Options.O90 = tm.Options.O91 = QString();
         },
     .saved = {"32223", "0", "0", "32223"}},
    // A job minimum of 30 tons, the weigh master charging it, zone NORTH at 4.50 a ton with a
    // 60.00 minimum charge: the 28 tons at the rate, 28 x 450 = 12600, are more than the charge,
    // which is not charged below them; 35025 + 12600 = 47625.
    {.name = "job minimum above the load, zone charge below the freight at its rate",
     .job = {.minFlag = "Y", .minTons = "30"},
     .adjust = controlK33Y,
     .delivered = true,
     .answers = {"Y"},
     .steps = {{{.zone = "NORTH"}, {"35025", "12600", "0", "47625", "450 "}}},
     .saved = {"35025", "12600", "0", "47625"},
     .messages = {"Do you want to charge MINIMUM hauling? "}},
    // A job whose freight is a lump of 50.00 with a zone typed that is not on file: the lump is
    // the freight, whatever the tons; 35025 + 5000 = 40025. The zone is told at the Recalculate
    // and again as the ticket is saved.
    {.name = "job lump freight with a zone not on file",
     .job = {.freightRate = "5000", .freightLump = "L"},
     .delivered = true,
     .steps = {{{.zone = "NOZONE"}, {"35025", "5000", "0", "40025", "5000 L"}}},
     .saved = {"35025", "5000", "0", "40025"},
     .messages = {"Zone NOZONE is not on file: the freight is priced at the job's freight rate.",
                  "Zone NOZONE is not on file: the freight is priced at the job's freight rate."}},
    // Exactly the job's minimum of 28 tons: no minimum, 28 x 300.
    {.name = "load of exactly the job minimum",
     .job = {.freightRate = "300", .minFlag = "Y", .minTons = "28"},
     .adjust = controlK33Y,
     .delivered = true,
     .saved = {"35025", "8400", "0", "43425"}},
    // Exactly the zone's minimum of 28 tons, with the minimum flag "Y" and "N": 28 x 450.
    {.name = "load of exactly a zone minimum, flag Y",
     .delivered = true,
     .steps = {{{.zone = "EXACTY"}, {"35025", "12600", "0", "47625"}}},
     .saved = {"35025", "12600", "0", "47625"}},
    {.name = "load of exactly a zone minimum, flag N",
     .delivered = true,
     .steps = {{{.zone = "EXACTN"}, {"35025", "12600", "0", "47625"}}},
     .saved = {"35025", "12600", "0", "47625"}},
    // A lump zone rate of 40.00 below the zone's 60.00 minimum charge, no minimum tons: the freight
    // is the charge, 60.00, a lump whatever the tons; 35025 + 6000 = 41025.
    {.name = "lump zone rate below the zone minimum charge",
     .delivered = true,
     .steps = {{{.zone = "FLAT"}, {"35025", "6000", "0", "41025", "6000 L"}}},
     .saved = {"35025", "6000", "0", "41025"}},
    // The same with 10 minimum tons: 28 tons are above them, the charge is not due, the lump of
    // 40.00 is the freight; 35025 + 4000 = 39025.
    {.name = "lump zone rate with minimum tons below the load",
     .delivered = true,
     .steps = {{{.zone = "FLAT10"}, {"35025", "4000", "0", "39025", "4000 L"}}},
     .saved = {"35025", "4000", "0", "39025"}},
    // A blank tax code takes the site's: "Y" at 6 %; 6 % of 35025 is 2101.5, 2102.
    {.name = "blank job tax code",
     .job = {.taxCode = ""},
     .steps = {{{}, {"35025", "0", "2102", "37127"}}},
     .saved = {"35025", "0", "2102", "37127"}},
    // 3 % add-on at 13.00: 56040 x 1300 / 2000 = 36426, 3 % 1092.78, 1093; 36426 + 1093 = 37519.
    {.name = "percent add-on of the net pounds' material",
     .job = {.addon1 = "3%", .price = "1300"},
     .saved = {"36426", "0", "0", "37519"}},
    // The same add-on on a delivered load after a typed price of 11.00: 56040 x 1100 / 2000 =
    // 30822, 3 % 924.66, 925; 30822 + 925 = 31747.
    {.name = "percent add-on of a typed price",
     .job = {.addon1 = "3%", .price = "1300"},
     .adjust = optionO105N,
     .delivered = true,
     .steps = {{{.price = "1100"}, {"30822", "0", "0", "31747"}}},
     .saved = {"30822", "0", "0", "31747"}},
    // A 5.00 additional fee: 35025 + 500 = 35525.
    {.name = "additional fee",
     .steps = {{{.fee = "500L"}, {"35025", "0", "0", "35525"}}},
     .saved = {"35025", "0", "0", "35525"}},
    // Entries that do not fit are refused by name and change nothing.
    {.name = "haul rate beyond a long",
     .delivered = true,
     .steps = {{{.haulRate = "2147483648"}, {"35025", "0", "0", "35025"}}},
     .saved = {"35025", "0", "0", "35025"},
     .messages = {"Haul Rate \"2147483648\" is too large for any amount. The ticket was not recalculated."}},
    {.name = "percent fee beyond a long",
     .steps = {{{.fee = "99999999999%"}, {"35025", "0", "0", "35025"}}},
     .saved = {"35025", "0", "0", "35025"},
     .messages = {"Additional Fee \"99999999999%\" is too large for any amount. The fee was not changed."}},
    // Typed over the review boxes, a text that is no amount of its box is refused by the box's name
    // and its text, and the money stays; an amount typed then is charged: 28 x 3.00 = 8400.
    {.name = "typed entries that are no amount",
     .delivered = true,
     .steps = {{{.haulRate = "14x25"}, {"35025", "0", "0", "35025", "0 "}},
               {{.haulRate = "- 5"}, {"35025", "0", "0", "35025", "0 "}},
               {{.fee = "7b"}, {"35025", "0", "0", "35025"}},
               {{.fee = "1.2.3%"}, {"35025", "0", "0", "35025"}},
               {{.price = "14x25"}, {"35025", "0", "0", "35025"}},
               {{.price = "ab"}, {"35025", "0", "0", "35025"}},
               {{.haulRate = "300"}, {"35025", "8400", "0", "43425", "300 "}}},
     .saved = {"35025", "8400", "0", "43425"},
     .messages = {"Haul Rate \"14x25\" is not a haul rate: type whole cents, then L for a lump, then I or C when the "
                  "freight is included. The ticket was not recalculated.",
                  "Haul Rate \"- 5\" is not a haul rate: type whole cents, then L for a lump, then I or C when the "
                  "freight is included. The ticket was not recalculated.",
                  "Additional Fee \"7b\" is not a fee: type cents for each ton, cents then L for a fixed amount, or a "
                  "percent of the material then %. The fee was not changed.",
                  "Additional Fee \"1.2.3%\" is not a fee: type cents for each ton, cents then L for a fixed amount, "
                  "or a percent of the material then %. The fee was not changed.",
                  "Price \"14x25\" is not a price: type whole cents, then L, E, Z or C for the price kind, then I when "
                  "the freight is included. The price was not changed.",
                  "Price \"ab\" is not a price: type whole cents, then L, E, Z or C for the price kind, then I when the "
                  "freight is included. The price was not changed."}},
    // With PRICE FROM PRINT "Y" a price with I is read no more than one without.
    {.name = "typed price with I that is no amount",
     .adjust = [](TicketingMain &tm) { tm.Options.O106 = QStringLiteral("Y"); },
     .delivered = true,
     .steps = {{{.price = "14x25 I"}, {"35025", "0", "0", "35025"}}, {{.price = "9b I"}, {"35025", "0", "0", "35025"}}},
     .saved = {"35025", "0", "0", "35025"},
     .messages = {"Price \"14x25 I\" is not a price: type whole cents, then L, E, Z or C for the price kind, then I "
                  "when the freight is included. The price was not changed.",
                  "Price \"9b I\" is not a price: type whole cents, then L, E, Z or C for the price kind, then I when "
                  "the freight is included. The price was not changed."}},
    // A zone in force prices the freight (28 x 4.50 = 12600): a haul rate typed beside it, or a
    // zone code that is not looked up, is refused with the reason, never replaced.
    {.name = "typed haul rate or zone the pricing does not use",
     .delivered = true,
     .steps = {{{.zone = "EXACTY"}, {"35025", "12600", "0", "47625", "450 "}},
               {{.haulRate = "300"}, {"35025", "12600", "0", "47625", "450 "}},
               {{.zone = "L1"}, {"35025", "12600", "0", "47625", "450 "}},
               {{.zone = "5ABC"}, {"35025", "12600", "0", "47625", "450 "}}},
     .saved = {"35025", "12600", "0", "47625"},
     .messages = {"Haul Rate \"300\" was not taken: zone EXACTY prices the freight at 450. Empty the Zone box to "
                  "price the freight at a typed haul rate. The ticket was not recalculated.",
                  "Zone \"L1\" was not taken: a zone code begins with a letter other than L (an L or a digit marks a "
                  "freight without a zone). The ticket was not recalculated.",
                  "Zone \"5ABC\" was not taken: a zone code begins with a letter other than L (an L or a digit marks "
                  "a freight without a zone). The ticket was not recalculated."}},
    // A price with the freight in it is at most the unit price 12.50: 13.00 I is refused by reason.
    {.name = "price with freight included above the unit price",
     .delivered = true,
     .steps = {{{.price = "1300 I"}, {"35025", "0", "0", "35025"}}},
     .saved = {"35025", "0", "0", "35025"},
     .messages = {"The price \"1300 I\" was not taken: a price with the freight included (I) may not be above the "
                  "unit price 1250. The price was not changed."}},
    // 12.00 I: 56040 x 1200 / 2000 = 33624 holds the job's freight 28 x 3.50 = 9800, not charged again.
    {.name = "price with freight included on the job's freight rate",
     .job = {.freightRate = "350"},
     .delivered = true,
     .steps = {{{.price = "1200 I"}, {"33624", "0", "0", "33624", "350 "}}},
     .saved = {"33624", "0", "0", "33624"}},
    // By tax group: MATERIAL 4 % of 35025 = 1401, FREIGHT 2.5 % of 28 x 350 = 9800 is 245: 1646.
    {.name = "tax groups with a fraction of a percent",
     .job = {.taxCode = "G", .freightRate = "350", .freightTaxCode = "G"},
     .delivered = true,
     .saved = {"35025", "9800", "1646", "46471"}}, // 35025 + 9800 + 1646
};

INSTANTIATE_TEST_SUITE_P(Cases, TicketMoneyWindow, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return QString::fromLatin1(info.param.name)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
                                 .toStdString();
                         });

// Save and Print at once, again, after Clear Screen; Save to Print Later; Reprint after Clear
// Screen: every saved and printed ticket carries its own money, each number is saved once.
TEST_F(MoneyWindow, SavedOncePrintedWithItsMoneyAndReprintedFromItsRow)
{
    addPlant(Job{});
    writePlant();
    open();
    frmTicketing &w = *window;
    TickGridForm *sales = nullptr;

    // Ticket 10451, priced at Price & Preview; Clear Screen while the review window stays open.
    frmTickPrint *review = weighAndPrice(false);
    sales = w.SalesGrid;
    const int rows = sales->Rows();
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    // Save and Print saves and prints the ticket the window shows, with its money: 35025.
    QString words = saveAndPrint(review, QStringLiteral("afterclear"));
    EXPECT_TRUE(words.contains("350.25")) << words.toStdString();
    ASSERT_EQ(sales->Rows(), rows + 1);
    EXPECT_EQ(sales->TextMatrix(rows, 4), "10451");
    EXPECT_EQ(sales->TextMatrix(rows, 64), "102"); // TRUCK
    EXPECT_EQ(sales->TextMatrix(rows, TotalColumn), "35025");
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" | ").toStdString();

    // A second Save and Print is refused with its reason: no second row, no second print.
    prompts.ok();
    words = saveAndPrint(review, QStringLiteral("second"));
    EXPECT_TRUE(words.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{"Ticket 10451 is saved already: it was not saved or printed again. "
                                           "Reprint a Ticket prints it from the sales table."});
    EXPECT_EQ(sales->Rows(), rows + 1);

    // Ticket 10452 of CASH's job J0001 (taxed 6 %), Save to Print Later without Price & Preview:
    // 35025 + 2101.5, 2102 = 37127.
    WindowInput::click(review->cmdCancel);
    prompts.clear();
    weighOut(false, QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"));
    WindowInput::click(w.cmdCF4);
    ASSERT_EQ(sales->Rows(), rows + 2);
    EXPECT_EQ(sales->TextMatrix(rows + 1, 4), "10452");
    EXPECT_EQ(sales->TextMatrix(rows + 1, AmountColumn), "35025");
    EXPECT_EQ(sales->TextMatrix(rows + 1, TaxColumn), "2102");
    EXPECT_EQ(sales->TextMatrix(rows + 1, TotalColumn), "37127");

    // After Clear Screen each reprint prints its saved row with the records of its own codes.
    WindowInput::click(w.CmdClearScreen);
    prompts.type(QStringLiteral("10452"));
    words = printed(review, QStringLiteral("reprint10452"), [&] { WindowInput::click(w.CmdReprintTicket); });
    EXPECT_TRUE(words.contains("10452")) << words.toStdString();
    EXPECT_TRUE(words.contains("371.27")) << words.toStdString();
    EXPECT_TRUE(words.contains("CASH SALES")) << words.toStdString();
    EXPECT_TRUE(words.contains("CONCRETE SAND")) << words.toStdString();
    prompts.type(QStringLiteral("10451"));
    words = printed(review, QStringLiteral("reprint10451"), [&] { WindowInput::click(w.CmdReprintTicket); });
    EXPECT_TRUE(words.contains("10451")) << words.toStdString();
    EXPECT_TRUE(words.contains("350.25")) << words.toStdString();
    EXPECT_TRUE(words.contains("MONEY TEST JOB")) << words.toStdString();
    EXPECT_FALSE(words.contains("CASH SALES")) << words.toStdString();
    EXPECT_EQ(sales->Rows(), rows + 2);

    // The demo's own saved ticket 10450 holds money that adds up, and reprints it.
    int demoRow = 0;
    for (int r = 1; r < sales->Rows(); ++r)
        if (sales->TextMatrix(r, 4) == u"10450")
            demoRow = r;
    ASSERT_NE(demoRow, 0);
    // Reprinted first: the table's row is read in full for it.
    prompts.type(QStringLiteral("10450"));
    words = printed(review, QStringLiteral("reprint10450"), [&] { WindowInput::click(w.CmdReprintTicket); });
    const QString amount = sales->TextMatrix(demoRow, AmountColumn), tax = sales->TextMatrix(demoRow, TaxColumn),
                  total = sales->TextMatrix(demoRow, TotalColumn);
    EXPECT_GT(total.toInt(), 0);
    EXPECT_EQ(amount.toInt() + tax.toInt(), total.toInt()) << amount.toStdString() << " + " << tax.toStdString();
    EXPECT_TRUE(words.contains(dollars(amount))) << words.toStdString();
    EXPECT_TRUE(words.contains(dollars(total))) << words.toStdString();
}

// Gross first, with the ticket number kept on the truck: each ticket is saved under the number
// its truck kept at Weigh In, and no ticket rewrites another's row.
TEST_F(MoneyWindow, TicketUsesTheNumberItsTruckKept)
{
    addPlant(Job{});
    writePlant();
    open([](TicketingMain &tm) {
        tm.Control.GrossFirstMode = QStringLiteral("Y");
        tm.Options.TicketNoOnTruck = QStringLiteral("Y");
    });
    frmTicketing &w = *window;
    prompts.acceptAllMessages();
    const qint64 fileSize = QFileInfo(folder.file(QStringLiteral("stfsales.dat"))).size();
    const auto weighInOut = [&](const char *truck) {
        choose(w.ComboTrucks, QString::fromLatin1(truck));
        choose(w.ComboCustomers, QStringLiteral("ACME"));
        choose(w.ComboJobs, QStringLiteral("M1"));
        choose(w.ComboProducts, QStringLiteral("CSAND"));
        WindowInput::click(w.OptFOB);
        WindowInput::click(w.CmdWeighIn);
        const QString screenAfterWeighIn = w.lblTicketNo->text();
        WindowInput::click(w.cmdWeighOut);
        WindowInput::click(w.cmdCF4);
        return screenAfterWeighIn;
    };
    // Truck 103 keeps 10451 at Weigh In, the screen moves on to 10452.
    EXPECT_EQ(weighInOut("103"), "10452");
    ASSERT_TRUE(w.SalesGrid);
    TickGridForm *sales = w.SalesGrid;
    const int rows = sales->Rows() - 1; // the demo's saved tickets and the header row
    ASSERT_EQ(rows, 6);
    EXPECT_EQ(sales->TextMatrix(rows, 4), "10451");
    EXPECT_EQ(sales->TextMatrix(rows, 64), "103");
    EXPECT_EQ(sales->TextMatrix(rows, TotalColumn), "35025");
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");

    // Truck 104 keeps 10452: a row of its own, truck 103's row stays as saved.
    EXPECT_EQ(weighInOut("104"), "10453");
    ASSERT_EQ(sales->Rows(), rows + 2);
    EXPECT_EQ(sales->TextMatrix(rows, 4), "10451");
    EXPECT_EQ(sales->TextMatrix(rows, 64), "103");
    EXPECT_EQ(sales->TextMatrix(rows + 1, 4), "10452");
    EXPECT_EQ(sales->TextMatrix(rows + 1, 64), "104");
    // Both tickets are written into the sales file at once: two records of 1,056 bytes more.
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("stfsales.dat"))).size(), fileSize + 2 * 1056);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// The saved row's columns of the price type, freight included, freight rate, hauler rate and
// amount, tax rate, tax group and zone.
constexpr int PriceTypeColumn = 12, IncludedColumn = 14, TruckRateColumn = 19, VendorRateColumn = 36,
              VendorAmountColumn = 37, TaxRateColumn = 41, TaxGroupColumn = 42, ZoneColumn = 49,
              VendorRateTypeColumn = 35;

// The cells of a saved row.
QString cellOf(frmTicketing &w, int row, int column) { return w.SalesGrid->TextMatrix(row, column).trimmed(); }

// Truck 102, ACME's job A1002 (zone NORTH, 4.50 a ton, hauler 4.50 by the zone), CSAND delivered,
// "1100 I": 56040 x 1100 / 2000 = 30822 holds the freight 28 x 450 = 12600, which goes to the
// hauler and is not charged again; tax 6 % of 30822 = 1849.32, 1849; add-ons 25 and 56.
TEST_F(MoneyWindow, PriceWithFreightIncludedKeepsItsZoneRateAndHaulerInTheSavedRowAndPrint)
{
    writePlant();
    open();
    prompts.acceptAllMessages();
    weighOut(true, QStringLiteral("102"), QStringLiteral("ACME"), QStringLiteral("A1002"), QStringLiteral("CSAND"));
    frmTickPrint *review = pricePreview();
    expectBoxes(review, {"33624", "12600", "2017", "48322", "450 "}, "as it came"); // 33624 + 12600 + 25 + 56 + 2017
    replaceText(review->txtPrice, QStringLiteral("1100 I"));
    WindowInput::click(review->CmdRecalc);
    expectBoxes(review, {"30822", "0", "1849", "32752", "450 "}, "1100 I"); // 30822 + 25 + 56 + 1849
    EXPECT_EQ(review->txtZone->text(), "NORTH");
    EXPECT_EQ(review->txtIncludeTrucking->text(), "Y");
    frmTicketing &w = *window;
    const int row = w.SalesGrid->Rows();
    const QString words = saveAndPrint(review, QStringLiteral("included"));
    ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
    EXPECT_EQ(cellOf(w, row, PriceTypeColumn), "I");
    EXPECT_EQ(cellOf(w, row, 13), "1100");
    EXPECT_EQ(cellOf(w, row, IncludedColumn), "Y");
    EXPECT_EQ(cellOf(w, row, 17), "30822");         // AMOUNT: the freight is in it
    EXPECT_EQ(cellOf(w, row, TruckRateColumn), "450");
    EXPECT_EQ(cellOf(w, row, 20), "0");             // FREIGHT TOTAL: not charged again
    EXPECT_EQ(cellOf(w, row, VendorRateColumn), "450");
    EXPECT_EQ(cellOf(w, row, VendorAmountColumn), "12600");
    EXPECT_EQ(cellOf(w, row, ZoneColumn), "NORTH");
    EXPECT_EQ(cellOf(w, row, 34), "32752");
    ASSERT_FALSE(words.isEmpty()) << "no PDF from the queue within 30 s";
    EXPECT_TRUE(words.contains("308.22")) << words.toStdString();
    EXPECT_TRUE(words.contains("327.52")) << words.toStdString();
    EXPECT_FALSE(words.contains("126.00")) << words.toStdString();
}

// A tax group of 4 % and one of 0.5 % for the material: 4.5 % of 35025 = 1576.125, 1576.12, 1576;
// the freight group 2.5 % of 9800 = 245. The sales record's tax rate is a whole percent: the rate
// charged is kept as the text "4.5" in the tax group column, and the review shows it.
TEST_F(MoneyWindow, FractionOfATaxGroupPercentIsChargedAndKept)
{
    addPlant({.taxCode = "G", .freightRate = "350", .freightTaxCode = "G"});
    file(QStringLiteral("arfgroup.dat")).addRow({{1, "1"}, {2, "1"}, {3, "MATERIAL"}, {4, "CITY PART"}, {8, "0.5"}});
    writePlant();
    open();
    frmTickPrint *review = weighAndPrice(true);
    expectBoxes(review, {"35025", "9800", "1821", "46646"}, "preview"); // 35025 + 9800 + 1576 + 245
    EXPECT_EQ(review->txtTaxRate->text(), "4.5");
    frmTicketing &w = *window;
    const int row = w.SalesGrid->Rows();
    const QString words = saveAndPrint(review, QStringLiteral("taxgroup"));
    ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
    EXPECT_EQ(cellOf(w, row, 16), "1821");
    EXPECT_EQ(cellOf(w, row, TaxRateColumn), "0");
    EXPECT_EQ(cellOf(w, row, TaxGroupColumn), "4.5");
    ASSERT_FALSE(words.isEmpty()) << "no PDF from the queue within 30 s";
    EXPECT_TRUE(words.contains("18.21")) << words.toStdString();
    EXPECT_TRUE(words.contains("466.46")) << words.toStdString();
}

// BASE at 10.50 (56040 x 1050 / 2000 = 29421) below a 500.00 product minimum, answered "Y": the
// price box shows the lump the ticket is charged, saved and printed with, also after Recalculate.
TEST_F(MoneyWindow, PriceBoxShowsTheProductMinimumCharged)
{
    writePlant();
    open([](TicketingMain &tm) {
        tm.Control.ProductMinMode = QStringLiteral("Y");
        tm.Control.ProductMinAmount = 50000;
    });
    prompts.type(QStringLiteral("Y"));
    weighOut(false, QStringLiteral("102"), QStringLiteral("ACME"), QStringLiteral("A1002"), QStringLiteral("BASE"));
    frmTickPrint *review = pricePreview();
    EXPECT_EQ(review->txtPrice->text(), "50000 L");
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(review->txtPrice->text(), "50000 L");
    expectBoxes(review, {"50000", "0", "3000", "53000"}, "recalculated"); // 6 % of 50000
    frmTicketing &w = *window;
    const int row = w.SalesGrid->Rows();
    const QString words = saveAndPrint(review, QStringLiteral("minimum"));
    ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
    EXPECT_EQ(cellOf(w, row, 13), "50000");
    EXPECT_EQ(cellOf(w, row, PriceTypeColumn), "L");
    EXPECT_EQ(review->txtPrice->text(), "50000 L");
    ASSERT_FALSE(words.isEmpty()) << "no PDF from the queue within 30 s";
    EXPECT_TRUE(words.contains("500.00")) << words.toStdString();
    EXPECT_EQ(prompts.pending(), 0);
}

// The hauler's rate and amount as saved with the freight: a lump haul rate of 50.00 is the hauler's
// lump too (its rate type "L"), and a rate a ton typed after it is a rate a ton again:
// 28 x 300 = 8400.
TEST_F(MoneyWindow, TheHaulersRateIsSavedWithItsKind)
{
    const struct {
        const char *name;
        QStringList haulRates; // typed in turn, each recalculated
        QString type, rate, amount;
    } cases[] = {
        {"lump", {"5000L"}, "L", "5000", "5000"},
        {"lump, then a rate a ton", {"5000L", "300"}, "", "300", "8400"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addPlant({});
        writePlant();
        open();
        frmTickPrint *review = weighAndPrice(true);
        for (const QString &rate : c.haulRates) {
            replaceText(review->txtHaulRate, rate);
            WindowInput::click(review->CmdRecalc);
        }
        frmTicketing &w = *window;
        const int row = w.SalesGrid->Rows();
        saveAndPrint(review, QStringLiteral("hauler"));
        ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
        EXPECT_EQ(cellOf(w, row, VendorRateTypeColumn), c.type);
        EXPECT_EQ(cellOf(w, row, VendorRateColumn), c.rate);
        EXPECT_EQ(cellOf(w, row, VendorAmountColumn), c.amount);
        EXPECT_EQ(cellOf(w, row, 20), c.amount);
        close();
        review->hide();
        plant = DemoPlant::files(DemoPlant::Size::Demo);
    }
}

// A material tax group of one row: its percent charged as it stands and kept as its text. Tax on
// 35025: 0.5 % is 175.125, 175.12, 175; 4.125 % is 1444.78125, 1444.78, 1445.
TEST_F(MoneyWindow, AMaterialTaxGroupOfOneRowIsChargedAndKeptAsItStands)
{
    const struct {
        const char *percent;
        QString tax, total;
    } cases[] = {
        {"0.5", "175", "35200"},   // 35025 + 175
        {"4.125", "1445", "36470"}, // 35025 + 1445
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        addPlant({.taxCode = "G"});
        PlantFile &groups = file(QStringLiteral("arfgroup.dat"));
        groups = DemoPlant::taxGroupFile();
        groups.addRow({{1, "1"}, {2, "1"}, {3, "MATERIAL"}, {4, "ONE RATE"}, {8, QString::fromLatin1(c.percent)}});
        writePlant();
        open();
        frmTickPrint *review = weighAndPrice(false);
        expectBoxes(review, {"35025", "0", c.tax, c.total}, "preview");
        EXPECT_EQ(review->txtTaxRate->text(), QString::fromLatin1(c.percent));
        frmTicketing &w = *window;
        const int row = w.SalesGrid->Rows();
        const QString words = saveAndPrint(review, QStringLiteral("onegroup"));
        ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
        EXPECT_EQ(cellOf(w, row, 16), c.tax);
        EXPECT_EQ(cellOf(w, row, TaxGroupColumn), QString::fromLatin1(c.percent));
        EXPECT_TRUE(words.contains(dollars(c.total))) << words.toStdString();
        close();
        review->hide();
        plant = DemoPlant::files(DemoPlant::Size::Demo);
    }
}

// A zone not on file is told and priced at the job's freight rate (A1002: 4.00, 28 x 400 =
// 11200), not by the lump 75.00 zone WEST left in the haul-rate box.
TEST_F(MoneyWindow, ZoneNotOnFileIsToldAndPricedAtTheJobsRate)
{
    writePlant();
    open();
    weighOut(true, QStringLiteral("102"), QStringLiteral("ACME"), QStringLiteral("A1002"), QStringLiteral("CSAND"));
    frmTickPrint *review = pricePreview();
    replaceText(review->txtZone, QStringLiteral("WEST"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(review->txtHauling->text(), "7500");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    prompts.ok();
    replaceText(review->txtZone, QStringLiteral("XYZ"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Zone XYZ is not on file: the freight is priced at the job's freight rate."});
    EXPECT_EQ(review->txtHauling->text(), "11200");
    EXPECT_EQ(review->txtHaulRate->text(), "400 ");
    EXPECT_EQ(review->txtZone->text(), "XYZ");
}

// A job chosen by hand brings its zone: A1002's NORTH, 28 x 4.50 = 12600.
TEST_F(MoneyWindow, JobChosenByHandBringsItsZone)
{
    writePlant();
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("102"));
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    choose(w.ComboJobs, QStringLiteral("A1002"));
    choose(w.ComboProducts, QStringLiteral("CSAND"));
    WindowInput::click(w.OptDelivered);
    WindowInput::click(w.CmdWeighIn);
    WindowInput::click(w.cmdWeighOut);
    frmTickPrint *review = pricePreview();
    EXPECT_EQ(review->txtZone->text(), "NORTH");
    EXPECT_EQ(review->txtHauling->text(), "12600");
    EXPECT_EQ(review->txtHaulRate->text(), "450 ");
}

// A ticket that comes priced as a lump (its price row's type "L") or with the freight in its price
// (its price row's code "Y" on a job with a freight rate), given a price a ton: the saved row's
// price type follows the price typed. 56040 x 1200 / 2000 = 33624. The job's freight 28 x 3.50 =
// 9800 is charged beside a lump that is taken back; a price row whose prices include the freight
// keeps it in the price typed (its code "Y" stands), so it is not charged again.
TEST_F(MoneyWindow, PriceTypedOverALumpOrIncludedPriceIsSavedAsTyped)
{
    const struct {
        const char *name;
        Job job;
        bool delivered;
        QString type, came, included, amount, freight, total; // included: as it came, as saved
    } cases[] = {
        {"lump", {.price = "45000", .priceType = "L"}, true, "L", "", "", "33624", "9800", "43424"}, // 33624 + 9800
        {"included", {.priceIncludes = "Y"}, true, "I", "Y", "Y", "33624", "0", "33624"},
        // FOB: no freight is in a plain price.
        {"included, FOB", {.priceIncludes = "Y"}, false, "I", "Y", "", "33624", "0", "33624"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Job job = c.job;
        job.freightRate = QStringLiteral("350");
        addPlant(job);
        writePlant();
        open([](TicketingMain &tm) { tm.Options.O105 = QStringLiteral("N"); });
        frmTickPrint *review = weighAndPrice(c.delivered);
        EXPECT_TRUE(review->txtPrice->text().endsWith(c.type)) << review->txtPrice->text().toStdString();
        EXPECT_EQ(review->txtIncludeTrucking->text(), c.came);
        replaceText(review->txtPrice, QStringLiteral("1200"));
        WindowInput::click(review->CmdRecalc);
        frmTicketing &w = *window;
        const int row = w.SalesGrid->Rows();
        saveAndPrint(review, QStringLiteral("typedover"));
        ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
        EXPECT_EQ(cellOf(w, row, PriceTypeColumn), "");
        EXPECT_EQ(cellOf(w, row, IncludedColumn), c.included);
        EXPECT_EQ(cellOf(w, row, 17), c.amount);
        EXPECT_EQ(cellOf(w, row, 20), c.freight);
        EXPECT_EQ(cellOf(w, row, 34), c.total);
        close();
        review->hide();
        plant = DemoPlant::files(DemoPlant::Size::Demo);
    }
}

} // namespace
