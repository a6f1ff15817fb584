// The customer, job and product of a ticket: their choices, new customers and jobs, and the job
// rules a truck's customer and job bring (closed jobs, zones, ship-to lines and tax code).
#include "TicketingWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QComboBox>

namespace {
// The window writes what it finds into these two process-wide objects, so a test drives a combo
// box and then reads the outcome here. Some tests also write to them directly, to reach a rule
// without making the choice that normally leads to it.
TicketInProgress &state() { return TicketInProgress::shared(); }
GridScans &scans() { return GridScans::shared(); }
} // namespace

using CustomerJobProduct = TicketingWindow;

// The customer code is read from the customer's row, so CustCode comes out as ACME although acme
// was typed.
TEST_F(CustomerJobProduct, ACustomerTypedInSmallLettersIsFoundAndListsItsJobs)
{
    open();
    frmTicketing &w = *window;
    takeChoice(w.ComboCustomers, QStringLiteral("acme"));
    EXPECT_TRUE(scans().CustFound);
    EXPECT_EQ(state().Cust.CustCode, "ACME");
    EXPECT_EQ(state().Ticket.TicketCustName, "ACME CONSTRUCTION INC");
    // The typed text is replaced by the entry built from row CustRow, so this also checks that
    // CustRow points at the customer's row.
    EXPECT_EQ(w.ComboCustomers->currentText(), ChoiceLists::CustEntry(*w.CustGrid, w.CustRow));
    // The count comes first because with an empty list the next comparison would be of two empty
    // strings and would pass.
    ASSERT_EQ(w.ComboJobs->count(), 3);
    EXPECT_EQ(w.ComboJobs->currentText(), w.ComboJobs->itemText(0));
    // The job filled in is the ticket's job until another is chosen.
    EXPECT_EQ(state().CurJob, "A1001");

    // The same customer again changes nothing.
    takeChoice(w.ComboJobs, QStringLiteral("A1003"));
    // A1003 is not the job filled in by default, so a second fill of the job list would show as a
    // return to A1001.
    takeChoice(w.ComboCustomers, QStringLiteral("ACME"));
    EXPECT_EQ(state().CurJob, "A1003");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(CustomerJobProduct, AnEmptyOrUnknownCustomerIsAskedForOrAdded)
{
    open();
    frmTicketing &w = *window;
    // The answer has to be queued before the choice that raises the message.
    prompts.ok();
    takeChoice(w.ComboCustomers, QString());
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Please Enter a Customer or Select Customer from List");
    EXPECT_EQ(prompts.seen()[0].title, "Customer is Required to Continue!");

    // The list's own prompt is not looked up.
    prompts.clear();
    takeChoice(w.ComboCustomers, QStringLiteral("Please enter a Customer or Select from List"));
    EXPECT_TRUE(prompts.seen().isEmpty());

    // The empty file is in place before the customer is added; its name is expected in CustImgFile
    // at the end.
    folder.write(QStringLiteral("sticust.img"), QByteArray());
    FakeEntryScreen screen;
    // The entry screen is answered with OK and a value for column 5 only. The code in column 3
    // therefore has to come from the text typed into the combo box.
    screen.ok({{5, QStringLiteral("NEW CUSTOMER LLC")}});
    prompts.ok();
    // Rows count from 0 and the new one is appended, so the count taken before the addition is the
    // index of the new row.
    const int rows = w.CustGrid->Rows();
    takeChoice(w.ComboCustomers, QStringLiteral("NEWC"));
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "NEWC");
    EXPECT_EQ(prompts.seen()[0].title, "Trying  Add a Customer");
    ASSERT_EQ(w.CustGrid->Rows(), rows + 1);
    EXPECT_EQ(w.CustGrid->TextMatrix(rows, 3), "NEWC");
    EXPECT_EQ(w.CustGrid->TextMatrix(rows, 5), "NEW CUSTOMER LLC");
    // The customer added is the ticket's.
    EXPECT_TRUE(scans().CustFound);
    EXPECT_EQ(state().CurCust, "NEWC");
    EXPECT_EQ(state().Cust.CustName, "NEW CUSTOMER LLC");
    EXPECT_EQ(w.CustImgFile, "sticust.img");
}

// A job is looked up by customer and code together. A code that exists under another customer
// counts as unknown, and the added row carries the current customer in column 3 and the typed code
// in column 4.
TEST_F(CustomerJobProduct, AJobCodeOfAnotherCustomerIsANewJobOfThisOne)
{
    open();
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stiJob.img"), QByteArray());
    FakeEntryScreen screen;
    takeChoice(w.ComboCustomers, QStringLiteral("BLDRS"));
    // A1001 is ACME's job.
    screen.ok();
    prompts.ok();
    const int rows = w.JobGrid->Rows();
    takeChoice(w.ComboJobs, QStringLiteral("A1001"));
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Trying  add a Job");
    ASSERT_EQ(w.JobGrid->Rows(), rows + 1);
    EXPECT_EQ(w.JobGrid->TextMatrix(rows, 3), "BLDRS");
    EXPECT_EQ(w.JobGrid->TextMatrix(rows, 4), "A1001");
    EXPECT_EQ(w.JobRow, rows);
    // The screen opened once, on the new job.
    ASSERT_EQ(screen.shown.size(), 1);
    EXPECT_TRUE(screen.shown[0].JustAdded);
    // The job added is the ticket's.
    EXPECT_TRUE(scans().JobFound);
    EXPECT_EQ(state().CurJob, "A1001");
    EXPECT_EQ(w.JobRow, rows);

    // Messages collect until cleared; without this, seen()[0] would still be the message about
    // adding the job.
    prompts.clear();
    prompts.ok();
    takeChoice(w.ComboJobs, QString());
    EXPECT_EQ(prompts.seen()[0].text, "Please Enter a Job or Select Job from List");
    EXPECT_EQ(prompts.seen()[0].title, "Job is Required to Continue!");
}

TEST_F(CustomerJobProduct, AChosenJobShowsItsEntryAndListsTheProducts)
{
    open();
    frmTicketing &w = *window;
    takeChoice(w.ComboCustomers, QStringLiteral("CITYW"));
    takeChoice(w.ComboJobs, QStringLiteral("w3002"));
    EXPECT_TRUE(scans().JobFound);
    // CurJob keeps the text as it was typed, while the entry shown in the combo box has the code
    // as the job file spells it.
    EXPECT_EQ(state().CurJob, "w3002");
    EXPECT_EQ(state().Job.JobDesc, "PARK TRAILS");
    // Code and description stay apart, so the entry's first 12 characters are the code again.
    EXPECT_EQ(w.ComboJobs->currentText(), "W3002         PARK TRAILS");
    EXPECT_EQ(w.ComboJobs->currentText().left(12).trimmed(), "W3002");
    EXPECT_EQ(w.ComboProducts->count(), 12);
}

// Refusing a closed job has to undo the whole lookup: the current code, the job record and the
// found flag. The rule is tried through the combo box, through FillFromJob, and with the option
// that lifts it.
TEST_F(CustomerJobProduct, AClosedJobIsRefusedOnEveryRouteAndNothingOfItStays)
{
    // Column 9 is the job status, and C marks the job closed. The row is added before open() so
    // that it is in the job table the window works with.
    file(QStringLiteral("stfJob.dat")).addRow({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "A1999"}, {5, "OLD JOB"}, {9, "C"}});
    open();
    frmTicketing &w = *window;
    takeChoice(w.ComboCustomers, QStringLiteral("ACME"));
    prompts.ok();
    takeChoice(w.ComboJobs, QStringLiteral("A1999"));
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Job Closed or Expired - see Job Expire Date ");
    EXPECT_EQ(state().CurJob, "");
    EXPECT_EQ(state().Job, JobRecordBlank);
    EXPECT_FALSE(scans().JobFound);

    // The truck's route: its job is closed too.
    state().Job.JobStatus = QStringLiteral("C");
    // The refusal above blanked the shared job, so the closed job is put back by hand before
    // FillFromJob looks at it.
    state().CurJob = QStringLiteral("A1999");
    prompts.ok();
    w.FillFromJob();
    // The earlier message is still in the list, so 2 means one new message.
    EXPECT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(state().CurJob, "");

    // The options may say to take closed jobs.
    TicketingMain::instance().Options.IgnoreClosedJob = QStringLiteral("Y");
    takeChoice(w.ComboJobs, QStringLiteral("A1999"));
    EXPECT_EQ(state().CurJob, "A1999");
    // The count stays at 2: with the option set, the same choice is taken without a message.
    EXPECT_EQ(prompts.seen().size(), 2);
}

TEST_F(CustomerJobProduct, ProductsFoundOrNotByTheProductListSetting)
{
    // A price row for a product the product file does not have.
    file(QStringLiteral("stfjpd.dat")).addRow({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "A1001"}, {5, "GHOST"}, {6, "1000"}});
    open();
    frmTicketing &w = *window;
    takeChoice(w.ComboCustomers, QStringLiteral("ACME"));
    takeChoice(w.ComboJobs, QStringLiteral("A1001"));
    // As with jobs, the typed spelling stays in CurProduct while the combo box shows the entry
    // from the product file.
    takeChoice(w.ComboProducts, QStringLiteral("csand"));
    EXPECT_TRUE(scans().ProductFound);
    EXPECT_EQ(state().CurProduct, "csand");
    EXPECT_EQ(state().Product.ProductUnit, "TN");
    EXPECT_EQ(w.ComboProducts->currentText(), "CSAND         CONCRETE SAND       ");
    // The price row is located even while the list is not restricted to priced products.
    EXPECT_EQ(w.JPDRow, 1);

    // An unknown product refills the list and asks for one from it.
    takeChoice(w.ComboProducts, QStringLiteral("NOSUCH"));
    EXPECT_FALSE(scans().ProductFound);
    EXPECT_EQ(w.ComboProducts->currentText(), "Select Product from List");
    EXPECT_EQ(w.ComboProducts->count(), 12);

    // Restricted to the priced products: 34CR is priced for another job only.
    TicketingMain::instance().Options.ProductsByJPD = QStringLiteral("Y");
    // With the setting on, a price row for this customer and job is required, so a product that is
    // on file is still turned away.
    takeChoice(w.ComboProducts, QStringLiteral("34CR"));
    EXPECT_FALSE(scans().JPDFound);
    EXPECT_EQ(w.ComboProducts->currentText(), "Select from Products below");
    takeChoice(w.ComboProducts, QStringLiteral("RIPRAP"));
    EXPECT_TRUE(scans().JPDFound);
    EXPECT_EQ(state().JPD.JPDProduct, "RIPRAP");
    EXPECT_EQ(state().JPD.JPDJob, "A1001");
    // Both rejected choices, NOSUCH and 34CR, were answered only by the text in the combo box, not
    // by a message.
    EXPECT_TRUE(prompts.seen().isEmpty());

    prompts.ok();
    // GHOST passes the price lookup and then fails the product lookup. This is the one case here
    // that raises a message, and the price record stays loaded.
    takeChoice(w.ComboProducts, QStringLiteral("GHOST"));
    EXPECT_TRUE(scans().JPDFound);
    EXPECT_FALSE(scans().ProductFound);
    EXPECT_EQ(state().JPD.JPDProduct, "GHOST");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Error in Product Setup Info! call QUV!!");
    EXPECT_EQ(prompts.seen()[0].title, "Selected Product Does Not Exist!");
}

TEST_F(CustomerJobProduct, TheSpecialZoneRewriteUsesTheTruckTypeAndTheQuantityLimit)
{
    open();
    frmTicketing &w = *window;
    ControlValues &control = TicketingMain::instance().Control;
    TicketValues &ticket = state().Ticket;
    state().Truck.TruckType = QStringLiteral("XT");
    control.QtyLimit = 30;
    ticket.TicketQty = 20;
    // The rewrite keeps the first two characters, puts the X of the truck type XT third and a Y or
    // T fourth, and keeps the fifth: ABCDE becomes ABXYE. Only the tare differs in the second
    // case, and it turns the Y into T. ABCDEFG is cut to five characters, and AB grows to ABXY.
    // Zones starting with L or 5 stay as they are, but one starting with 0 is rewritten. Site GHA
    // needs the special option, ZARP does not.
    const struct {
        const char *site, *special, *zone;
        int tare;
        const char *expected;
    } cases[] = {
        {"ZARP", "N", "ABCDE", 0, "ABXYE"},
        {"ZARP", "N", "ABCDE", 23500, "ABXTE"},
        {"GHA", "Y", "ABCDEFG", 0, "ABXYE"},
        {"GHA", "N", "ABCDE", 0, "ABCDE"},
        {"ZARP", "N", "LBCDE", 0, "LBCDE"},
        {"ZARP", "N", "5BCDE", 0, "5BCDE"},
        {"ZARP", "N", "0BCDE", 0, "0BXYE"},
        {"ZARP", "N", "AB", 0, "ABXY"},
    };
    for (const auto &c : cases) {
        control.SiteCode = QString::fromLatin1(c.site);
        control.SpecialZoneOption = QString::fromLatin1(c.special);
        // CheckZarpZone changes the zone in place, so each case has to set it afresh.
        ticket.TicketZone = QString::fromLatin1(c.zone);
        ticket.TicketTare = c.tare;
        w.CheckZarpZone();
        EXPECT_EQ(ticket.TicketZone, c.expected) << c.zone << " " << c.site;
    }
}

TEST_F(CustomerJobProduct, TheJobGivesTheTicketItsTaxCodeAndRate)
{
    open();
    frmTicketing &w = *window;
    ControlValues &control = TicketingMain::instance().Control;
    control.DefaultTaxRate = 6;
    // A job code Y with taxable freight becomes B; without it, the code stays Y. An empty or
    // single-space code takes the default code, and then B makes freight taxable while Y and N do
    // not. G passes through unchanged. A job rate of 0 falls back to the default rate 6.
    const struct {
        const char *code, *freight;
        int rate;
        const char *defaultCode;
        const char *taxable, *freightTaxable;
        int expectedRate;
    } cases[] = {
        {"Y", "Y", 7, "Y", "B", "Y", 7},
        {"Y", "N", 0, "Y", "Y", "N", 6},
        {"B", "Y", 8, "Y", "B", "Y", 8},
        {"", "", 0, "B", "B", "Y", 6},
        {" ", "", 0, "Y", "Y", "N", 6},
        {"", "", 0, "N", "N", "N", 6},
        {"G", "N", 5, "Y", "G", "N", 5},
    };
    for (const auto &c : cases) {
        // A blank record for each case keeps values of the previous one from deciding the result.
        state().Job = JobRecordBlank;
        state().Job.JobTaxCode = QString::fromLatin1(c.code);
        state().Job.JobTaxFreight = QString::fromLatin1(c.freight);
        state().Job.JobTaxRate = c.rate;
        state().Job.JobTaxGroup = QStringLiteral("MATERIAL");
        control.DefaultTaxCode = QString::fromLatin1(c.defaultCode);
        w.FillFromJob();
        EXPECT_EQ(state().Ticket.TicketTaxable, c.taxable) << "job code '" << c.code << "'";
        EXPECT_EQ(state().Ticket.TicketFreightTaxable, c.freightTaxable) << "job code '" << c.code << "'";
        EXPECT_EQ(state().Ticket.TicketTaxRate, c.expectedRate) << "job code '" << c.code << "'";
    }
    EXPECT_EQ(state().Ticket.TicketTaxGroup, "MATERIAL");
}

TEST_F(CustomerJobProduct, ZoneAndShipToLinesComeFromTheJobOrTheTruck)
{
    open();
    frmTicketing &w = *window;
    // Both are references into the shared state, so the values set here are the ones the window
    // works on.
    JobRecord &job = state().Job;
    TicketValues &ticket = state().Ticket;
    job.JobZone = QStringLiteral("NORTH");
    job.JobZoneMode = QStringLiteral("N");
    job.JobFreightRate = 1250;
    job.JobFreightLump = QStringLiteral("L");
    job.JobShipTo1 = QStringLiteral("JOB LINE 1");
    ticket.TicketHaulCode = QStringLiteral("O");
    w.FillFromJob();
    // With zone mode N the job's own zone NORTH is not used: the ticket's zone is the lump letter
    // L followed by the freight rate 1250.
    EXPECT_EQ(ticket.TicketZone, "L1250");
    EXPECT_EQ(w.ZoneChar1, "L");
    EXPECT_EQ(ticket.TicketShipTo1, "JOB LINE 1");

    // A job delivered by the truck takes the truck's delivery lines and zone.
    ticket.TicketZone.clear();
    // Ticket zone and job zone are both emptied so that the truck's zone can show. The job's
    // ship-to line stays filled, which proves that truck delivery replaces it.
    job.JobZone.clear();
    job.JobTruckDelivery = QStringLiteral("Y");
    state().Truck.TruckDelivery1 = QStringLiteral("TRUCK LINE 1");
    state().Truck.TruckZone = QStringLiteral("WEST");
    w.FillAllThings();
    EXPECT_EQ(ticket.TicketShipTo1, "TRUCK LINE 1");
    EXPECT_EQ(ticket.TicketZone, "WEST");
}

// A closed job is not shown as the ticket's job: neither when its customer's list fills it in (SHUT
// has only a closed job), nor when it is chosen, refused with its message, in place of an open one.
TEST_F(CustomerJobProduct, AClosedJobIsNotShownAsTheTicketsJob)
{
    // SHUT gets one job only, a closed one, so its list has no open job to fill in.
    file(QStringLiteral("stfcust.dat")).addRow({{1, "1"}, {2, "1"}, {3, "SHUT"}, {5, "CLOSED JOBS LTD"}});
    file(QStringLiteral("stfJob.dat")).addRow({{1, "1"}, {2, "1"}, {3, "SHUT"}, {4, "S0001"}, {5, "OLD JOB"}, {9, "C"}});
    file(QStringLiteral("stfJob.dat")).addRow({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "A1999"}, {5, "OLD JOB"}, {9, "C"}});
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("108")); // a truck without a customer
    choose(w.ComboCustomers, QStringLiteral("SHUT"));
    EXPECT_EQ(w.ComboJobs->currentText(), "");
    // A closed job passed over while the list is filled stays silent; the message belongs to
    // choosing one.
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

    choose(w.ComboCustomers, QStringLiteral("ACME"));
    // An open job must be showing first, otherwise the empty text after the refusal would prove
    // nothing.
    ASSERT_TRUE(w.ComboJobs->currentText().startsWith(QLatin1String("A1001")));
    prompts.ok();
    choose(w.ComboJobs, QStringLiteral("A1999"));
    EXPECT_EQ(prompts.texts(), QStringList{"Job Closed or Expired - see Job Expire Date "});
    // The refusal leaves the box empty and does not bring back A1001, in step with the emptied
    // CurJob.
    EXPECT_EQ(w.ComboJobs->currentText(), "");
    EXPECT_EQ(state().CurJob, "");
}
