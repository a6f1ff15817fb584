// The truck of a ticket: chosen or typed, added when new (on the record entry screen or without
// it), the screen filled from it, the FOB/delivered restrictions, the prompts before a weigh-in
// and the truck row written back.
#include "TicketingWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "support/WindowInput.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
TicketInProgress &state() { return TicketInProgress::shared(); }
GridScans &scans() { return GridScans::shared(); }
} // namespace

class TruckSelection : public TicketingWindow {
protected:
    // The grid row of a truck code, 0 when it is not in the table.
    int truckRow(const QString &code)
    {
        int row = 0;
        scans().FindTruckInGrid(window->TruckGrid, window->Site(), code, row);
        return scans().FoundFlag ? row : 0;
    }
};

TEST_F(TruckSelection, ATruckBringsItsCustomerJobProductHaulCodeAndTare)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    EXPECT_EQ(state().CurTruck, "103");
    EXPECT_TRUE(scans().TruckFound);
    EXPECT_EQ(state().Truck.TruckCode, "103");
    EXPECT_EQ(state().Truck.TruckDriver, "DAN OKAFOR");
    // Its customer, job and product, each found and loaded.
    EXPECT_EQ(state().CurCust, "STATE");
    EXPECT_EQ(w.ComboCustomers->currentText(), ChoiceLists::CustEntry(*w.CustGrid, w.CustRow));
    EXPECT_EQ(state().Cust.CustName, "STATE DEPT OF TRANSPORTATION");
    EXPECT_EQ(state().CurJob, "S9002");
    EXPECT_EQ(state().Job.JobDesc, "EXIT 21 RAMP");
    EXPECT_EQ(state().CurProduct, "38PEA");
    EXPECT_EQ(state().Product.ProductUnit, "TN");
    // FOB from the truck; the stored tare preloaded in tare-first mode.
    EXPECT_TRUE(w.OptFOB->isChecked());
    EXPECT_EQ(state().Ticket.TicketHaulCode, "Y");
    EXPECT_EQ(state().Ticket.TicketTare, 15460);
    EXPECT_EQ(w.txtTareLb->text(), "15460");
    EXPECT_EQ(w.txtNetLb->text(), "0");
    // The job's zone and tax code (a state job is not taxed) reached the ticket.
    EXPECT_EQ(state().Ticket.TicketZone, "EAST");
    EXPECT_EQ(state().Ticket.TicketTaxable, "N");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(TruckSelection, CodesAreCutTrimmedAndComparedWithoutCase)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral(" 104 "));
    EXPECT_EQ(state().CurTruck, "104");
    EXPECT_EQ(state().Truck.TruckCode, "104");

    // The hint text of the list is no truck.
    state().CurTruck.clear();
    choose(w.ComboTrucks, QStringLiteral("Enter a Truck Code or Select from List"));
    EXPECT_EQ(state().CurTruck, "");

    // An empty choice asks for a truck.
    prompts.ok().ok();
    choose(w.ComboTrucks, QString());
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "Please Enter a Truck or Select Truck from List");
    EXPECT_EQ(prompts.seen()[0].title, "Truck is Required  Start!");
    EXPECT_EQ(prompts.seen()[1].title, "Truck Not Found!");
}

TEST_F(TruckSelection, AnotherTruckAsksWhetherItBringsItsOwnCustomerAndJob)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    ASSERT_EQ(state().CurCust, "STATE");
    prompts.no();
    choose(w.ComboTrucks, QStringLiteral("104"));
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Do you want to change Customer and Job to new Truck Customer and Job?");
    EXPECT_EQ(prompts.seen()[0].title, "Truck has Changed!");
    EXPECT_EQ(state().UseTruckCustJob, "N");
    EXPECT_EQ(state().CurTruck, "104");
    EXPECT_EQ(state().CurCust, "STATE");

    prompts.yes();
    choose(w.ComboTrucks, QStringLiteral("105"));
    EXPECT_EQ(state().UseTruckCustJob, "Y");
    EXPECT_EQ(state().CurCust, state().Truck.TruckCust);
}

// A new truck typed over the ticket's truck and its adding cancelled, or an empty truck list: the
// ticket keeps its truck with its weights, customer and job, nothing is asked about a change, and
// the list shows the ticket's truck again. The same twice gives the same.
TEST_F(TruckSelection, ACancelledNewTruckOrAnEmptyListLeavesTheTicketsTruck)
{
    open();
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stiTruck.img"), QByteArray());
    FakeEntryScreen screen;
    choose(w.ComboTrucks, QStringLiteral("103"));
    WindowInput::retype(w.txtTareLb, QStringLiteral("21000"));
    WindowInput::key(w.txtTareLb, Qt::Key_Tab);
    ASSERT_EQ(state().Ticket.TicketTare, 21000);
    const QString shown = w.ComboTrucks->currentText();
    for (int round = 0; round < 2; ++round) {
        prompts.clear();
        screen.cancel();
        choose(w.ComboTrucks, QStringLiteral("NEW7"));
        prompts.ok().ok();
        choose(w.ComboTrucks, QString());
        EXPECT_EQ(prompts.texts(), (QStringList{"Please Enter a Truck or Select Truck from List", ""})) << round;
        EXPECT_EQ(state().CurTruck, "103");
        EXPECT_EQ(state().Ticket.TicketTare, 21000);
        EXPECT_EQ(state().CurCust, "STATE");
        EXPECT_EQ(state().CurJob, "S9002");
        EXPECT_EQ(w.ComboTrucks->currentText(), shown);
    }
    EXPECT_EQ(screen.shown.size(), 2);
}

TEST_F(TruckSelection, ANewTruckIsAddedOnTheRecordEntryScreenOrItsAddingCancelled)
{
    open();
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stiTruck.img"), QByteArray());
    FakeEntryScreen screen;
    const int rows = w.TruckGrid->Rows();

    // Cancelled: the new row is gone and nothing is loaded.
    screen.cancel();
    choose(w.ComboTrucks, QStringLiteral("NEW7"));
    EXPECT_EQ(w.TruckGrid->Rows(), rows);
    EXPECT_EQ(state().CurTruck, "");
    EXPECT_EQ(state().Truck, TruckRecordBlank);

    // Completed: the truck is added with the site, its code and what the screen filled in.
    screen.ok({{4, QStringLiteral("SMITHTRK")}, {12, QStringLiteral("21000")}});
    choose(w.ComboTrucks, QStringLiteral("NEW7"));
    ASSERT_EQ(w.TruckGrid->Rows(), rows + 1);
    EXPECT_EQ(w.TruckRow, rows);
    EXPECT_EQ(state().CurTruck, "NEW7");
    EXPECT_EQ(state().Truck.TruckCode, "NEW7");
    EXPECT_EQ(state().Truck.TruckVendor, "SMITHTRK");
    EXPECT_EQ(state().Ticket.TicketTare, 21000);
    EXPECT_EQ(w.TruckGrid->EditCount(QStringLiteral("A")), 1);
    ASSERT_EQ(screen.shown.size(), 2);
    EXPECT_TRUE(screen.shown[1].JustAdded);
    EXPECT_EQ(screen.shown[1].cells.mid(1, 3), QStringList({"1", "1", "NEW7"}));
    EXPECT_EQ(truckRow(QStringLiteral("new7")), rows);
}

TEST_F(TruckSelection, WithoutARecordEntryScreenANewTruckIsAddedWithItsCode)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("NEW8"));
    EXPECT_TRUE(prompts.seen().isEmpty());
    EXPECT_EQ(state().CurTruck, "NEW8");
    EXPECT_EQ(state().Truck.TruckCode, "NEW8");
    EXPECT_NE(truckRow(QStringLiteral("NEW8")), 0);
}

TEST_F(TruckSelection, ATruckAddedBeforeTheFileIsBrowsedIsStillFoundAfterwards)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("NEW8"));
    const int added = truckRow(QStringLiteral("NEW8"));
    ASSERT_NE(added, 0);
    // Clear Screen (the truck list names no truck again, the added truck still waits in the
    // table), then the Trucks button browses the file.
    WindowInput::click(w.CmdClearScreen);
    ASSERT_EQ(w.ComboTrucks->currentText(), "Enter a Truck Code or Select from List");
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdDoTrucks); }), 1);
    EXPECT_EQ(truckRow(QStringLiteral("NEW8")), added);
    // Written into the truck file when the browsing window closed: the row is its record now.
    EXPECT_NE(w.TruckGrid->FileRow(added), 0);
    EXPECT_EQ(w.TruckGrid->FileText(added, 3), "NEW8");
    EXPECT_EQ(w.TruckGrid->EditList().at(1).GridRow, added);
}

TEST_F(TruckSelection, FobAndDeliveredFollowTheTruckAndJobRestrictions)
{
    open();
    frmTicketing &w = *window;
    // Truck 105 is FOB only.
    choose(w.ComboTrucks, QStringLiteral("105"));
    ASSERT_EQ(state().Truck.TruckFOBRestrict, "S");
    EXPECT_TRUE(w.OptFOB->isChecked());
    prompts.ok();
    w.SetOption(w.OptDelivered, true);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Truck is set for FOB ONLY.  Must change Truck Record to allow DELIVERED");
    EXPECT_TRUE(w.OptFOB->isChecked());
    EXPECT_FALSE(w.OptDelivered->isChecked());
    EXPECT_EQ(state().Ticket.TicketHaulCode, "Y");

    // A job for delivery only, with a truck without restriction.
    prompts.clear();
    state().Truck.TruckFOBRestrict.clear();
    state().Job.JobFOBRestrict = QStringLiteral("A");
    prompts.ok();
    w.SetOption(w.OptFOB, true);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Job is set for DELIVERED ONLY.  Must change Job Record to allow FOB");
    EXPECT_TRUE(w.OptDelivered->isChecked());
    EXPECT_EQ(state().Ticket.TicketHaulCode, "O");

    // A truck and a job that restrict opposite ways: one message, no endless switching.
    prompts.clear();
    state().Truck.TruckFOBRestrict = QStringLiteral("S");
    prompts.ok();
    w.SetOption(w.OptDelivered, true);
    EXPECT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(w.OptFOB->isChecked());
}

TEST_F(TruckSelection, TheTruckPresetsHaulCodeWeightsReleaseAndLicenceAsTheSettingsSay)
{
    open([](TicketingMain &tm) {
        tm.Options.HaulCodeSource = QStringLiteral("Y");
        tm.Options.HaulCodeDefault = QStringLiteral("O");
        tm.Control.ReleaseFromTruck = QStringLiteral("Y");
        tm.Options.LicenseFromTruckCode = QStringLiteral("Y");
    });
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    EXPECT_TRUE(w.OptDelivered->isChecked());
    EXPECT_FALSE(w.OptFOB->isEnabled());
    EXPECT_FALSE(w.OptDelivered->isEnabled());
    EXPECT_EQ(state().Ticket.TicketRelease, "DAN OKAFOR");
    EXPECT_EQ(w.txtReleaseNo->text(), "DAN OKAFOR");
    EXPECT_EQ(state().Truck.TruckLicenseNo, "103");
}

TEST_F(TruckSelection, BeforeAWeighInTheWeighMasterIsAskedForWhatTheTruckLacks)
{
    open([](TicketingMain &tm) {
        tm.Control.AskMaxGross = QStringLiteral("Y");
        tm.Options.AskAxles = QStringLiteral("Y");
        tm.Options.AskExpiryDates = QStringLiteral("Y");
    });
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    TruckRecord &truck = state().Truck;
    truck.TruckMaxGross = 0;
    truck.TruckNoAxles = 0;
    truck.TruckInsExpire = QStringLiteral("12/31/29");
    truck.TruckWCExpire = QStringLiteral("06/30/20");
    // A maximum gross is whole pounds of the truck file's 6 digits, the axles a count of 2.
    for (const char *refused : {"lots", "-5", "1234567"})
        prompts.type(QLatin1String(refused)).ok();
    prompts.type(QStringLiteral("80000"));
    for (const char *refused : {"-5", "123"})
        prompts.type(QLatin1String(refused)).ok();
    prompts.cancel();
    prompts.type(QStringLiteral("063027"));
    w.EditTruck();
    const QList<PromptRequest> &seen = prompts.seen();
    ASSERT_EQ(seen.size(), 13) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(seen[0].text, "Enter Max Gross ");
    EXPECT_EQ(seen[0].title, "Max Gross for New Truck 104");
    EXPECT_EQ(seen[1].text, "\"lots\" is not a whole number. Please type a whole number, or Cancel.");
    EXPECT_EQ(seen[3].text,
              "\"-5\" is not a weight: a weight is typed in whole pounds. Please type it again, or Cancel.");
    EXPECT_EQ(seen[5].text, "\"1234567\" is too large: a weight here holds 6 digits. Please type it again, or Cancel.");
    EXPECT_EQ(seen[7].text, "Enter Number of Axles ");
    EXPECT_EQ(seen[8].text, "\"-5\" is below 0. Please type it again, or Cancel.");
    EXPECT_EQ(seen[10].text, "\"123\" is too large: its field holds 2 digits. Please type it again, or Cancel.");
    EXPECT_EQ(seen[12].text, "Enter WC Expire Date as mmddyy ");
    EXPECT_EQ(seen[12].title, "Workman's Comp. Expiration Date for New Truck 104");
    EXPECT_EQ(truck.TruckMaxGross, 80000);
    EXPECT_EQ(truck.TruckNoAxles, 0); // cancelled: kept
    EXPECT_EQ(truck.TruckWCExpire, "06/30/27");
    EXPECT_EQ(truck.TruckInsExpire, "12/31/29");

    // With the maximum gross and axles on the truck nothing is asked.
    prompts.clear();
    truck.TruckNoAxles = 5;
    w.EditTruck();
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(TruckSelection, SaveTruckWritesTheTicketsCustomerJobProductAndWeightsIntoTheTruckRow)
{
    open();
    frmTicketing &w = *window;
    showActive();
    // No truck found: nothing is written, and the weigh master is told.
    prompts.ok();
    WindowInput::click(w.CmdAssignTruck);
    EXPECT_EQ(w.TruckGrid->EditCount(QString()), 0);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Save Truck");

    choose(w.ComboTrucks, QStringLiteral("101"));
    ASSERT_EQ(state().Truck.TruckCust, "");
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    choose(w.ComboJobs, QStringLiteral("A1002"));
    choose(w.ComboProducts, QStringLiteral("BASE"));
    state().Ticket.TicketTare = 0;
    state().Ticket.TicketGross = 61000;
    const QString storedTare = w.TruckGrid->TextMatrix(w.TruckRow, 12);
    WindowInput::click(w.CmdAssignTruck);
    const int row = w.TruckRow;
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 28), "ACME");
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 29), "A1002");
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 30), "BASE");
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 33), "61000");
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 12), storedTare);
    EXPECT_EQ(w.TruckGrid->EditCount(QStringLiteral("C")), 1);
}

TEST_F(TruckSelection, TheTicketNumberAdvancesByOne)
{
    open();
    state().Ticket.TicketNumber = QStringLiteral("1041");
    window->UpdateTicketNo();
    EXPECT_EQ(state().Ticket.TicketNumber, "1042");
    EXPECT_EQ(window->lblTicketNo->text(), "1042");
}

TEST_F(TruckSelection, TrucksAddedWhileTheEditLogCannotBeWrittenStayInTheEditList)
{
    open();
    frmTicketing &w = *window;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("stfTruck.log"))); // a log that cannot be opened
    prompts.acceptAllMessages();
    ASSERT_TRUE(w.TruckAddProcess(QStringLiteral("NEW1")));
    ASSERT_TRUE(w.TruckAddProcess(QStringLiteral("NEW2")));
    EXPECT_TRUE(prompts.texts().join('\n').contains("The edit log could not be written"));
    EXPECT_EQ(w.TruckGrid->EditCount(QStringLiteral("A")), 2);
}
