// The ticketing window over its master tables: opening, the screen after start-up, Clear Screen
// with the tables it keeps or reads again, the port choice, the text boxes, the lists' keys and
// checks, and Exit.
#include "TicketingWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QFocusEvent>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

TicketInProgress &state() { return TicketInProgress::shared(); }

// Files this process has open.
int openFiles() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size()); }

// Moves a file's modification time on, as another program writing it would.
void touch(const QString &path, int secondsAhead)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead), QFileDevice::FileModificationTime));
}

QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace

TEST_F(TicketingWindow, OpensOnTheDemoPlantWithItsListsAndAnEmptyTicket)
{
    open();
    frmTicketing &w = *window;
    // 20 trucks, one of them deleted; 10 customers.
    EXPECT_EQ(w.ComboTrucks->count(), 19);
    EXPECT_EQ(w.ComboTrucks->currentText(), "Enter a Truck Code or Select from List");
    EXPECT_TRUE(w.ComboTrucks->itemText(0).startsWith("101         "));
    EXPECT_EQ(w.ComboCustomers->count(), 10);
    EXPECT_EQ(w.ComboCustomers->currentText(), "");
    EXPECT_EQ(w.ComboJobs->count(), 0);
    EXPECT_EQ(w.ComboProducts->count(), 0);

    EXPECT_EQ(w.lblTicketNo->text(), "10451");
    EXPECT_EQ(state().Ticket.TicketNumber, "10451");
    EXPECT_NE(w.lblDateLabel->text(), "Date Here");
    EXPECT_EQ(state().TodayDate, QDate::currentDate());
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    for (QLineEdit *box : {w.txtGrossLb, w.txtTareLb, w.txtNetLb, w.txtCustPO, w.txtReleaseNo, w.txtDelivery})
        EXPECT_EQ(box->text(), "");
    for (QLabel *label : {w.lblGrossTons, w.lblTareTons, w.lblNetTons})
        EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(w.OptFOB->isChecked());
    EXPECT_FALSE(w.OptDelivered->isChecked());

    // Every master table is loaded hidden; the truck table with every column, the others with
    // their first eleven.
    for (TickGridForm *grid : {w.ProductGrid.data(), w.JobGrid.data(), w.CustGrid.data(), w.TruckGrid.data(),
                               w.JPDGrid.data(), w.TaxGroupGrid.data(), w.ZoneGrid.data()}) {
        ASSERT_NE(grid, nullptr);
        EXPECT_GT(grid->Cols(), 0);
        EXPECT_FALSE(grid->isVisible());
    }
    EXPECT_EQ(w.OrdersGrid, nullptr);
    EXPECT_EQ(w.SalesGrid, nullptr);
    EXPECT_TRUE(w.TruckGrid->windowTitle().startsWith("truckData Grid: "));
    EXPECT_TRUE(w.JPDGrid->windowTitle().startsWith("JPD Data Grid: "));
    EXPECT_FALSE(w.TruckGrid->TextMatrix(1, 59).isEmpty());
    EXPECT_EQ(w.CustGrid->TextMatrix(1, 11), "");
    EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
    EXPECT_FALSE(w.lblComPort->isVisibleTo(&w));
    EXPECT_FALSE(w.ComboComPorts->isVisibleTo(&w));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(TicketingWindow, ZonesNotUsedLoadNoZoneTable)
{
    open([](TicketingMain &tm) { tm.Control.ZonesUsed = QStringLiteral("N"); });
    EXPECT_EQ(window->ZoneGrid, nullptr);
    EXPECT_NE(window->TaxGroupGrid, nullptr);
}

TEST_F(TicketingWindow, PortChoiceListsTheSetUpPortsOnlyWhenTheControlRecordSaysB)
{
    open([](TicketingMain &tm) {
        tm.Control.ComPortSetting = QStringLiteral("B");
        tm.Control.K231 = tm.Control.K233 = tm.Control.K234 = tm.Control.K236 = QString();
        tm.Control.K232 = QStringLiteral("9600,N,8,1");
        tm.Control.K235 = QStringLiteral("4800,E,7,1");
    });
    frmTicketing &w = *window;
    EXPECT_TRUE(w.ComboComPorts->isVisibleTo(&w));
    EXPECT_TRUE(w.lblComPort->isVisibleTo(&w));
    EXPECT_EQ(items(w.ComboComPorts), QStringList({"ComPort 2", "ComPort 5"}));
    EXPECT_EQ(w.ComboComPorts->currentText(), "Select Scale to Read");

    choose(w.ComboComPorts, QStringLiteral("ComPort 5"));
    EXPECT_EQ(TicketingMain::instance().CompPortToRead, "ComPort 5");

    // A port typed is one of the list's, in any case, left by Enter or Tab; any other text is
    // refused by the list's name and the list shows the port chosen before. (The truck list keeps
    // the focus until it has a truck.)
    choose(w.ComboTrucks, QStringLiteral("103"));
    using namespace TypedEntryCases;
    for (int n = 0; n < typedTextCount; ++n) {
        const QString typed = n == tooLong ? QStringLiteral("ComPort 55") : n == fits ? QStringLiteral("comport 2")
                                                                                      : QLatin1String(typedTexts[n]);
        SCOPED_TRACE(typed.toStdString());
        prompts.clear();
        if (n != fits)
            prompts.ok();
        WindowInput::click(w.ComboComPorts);
        WindowInput::key(w.ComboComPorts, Qt::Key_A, Qt::ControlModifier);
        WindowInput::key(w.ComboComPorts, Qt::Key_Backspace);
        WindowInput::keys(w.ComboComPorts, typed);
        WindowInput::key(w.ComboComPorts, n % 2 ? Qt::Key_Tab : Qt::Key_Return);
        if (n == fits) {
            EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
            EXPECT_EQ(TicketingMain::instance().CompPortToRead, "ComPort 2");
            EXPECT_EQ(w.ComboComPorts->currentText(), "ComPort 2");
            choose(w.ComboComPorts, QStringLiteral("ComPort 5"));
        } else {
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].text, "Scale port \"" + typed + "\" is not one of the list's ports; it was not taken.");
            EXPECT_EQ(TicketingMain::instance().CompPortToRead, "ComPort 5");
            EXPECT_EQ(w.ComboComPorts->currentText(), "ComPort 5");
        }
    }
}

TEST_F(TicketingWindow, CompanionFileNamesOfTheDataFileBeingEdited)
{
    TicketingMain &tm = TicketingMain::instance();
    const struct {
        const char *datFile, *ext, *prefix, *expected;
    } cases[] = {
        {"stfTruck.dat", "img", "i", "stiTruck.img"},
        {"stfTruck.dat", "chg", "", "stfTruck.chg"},
        {"stfTruck.dat", "log", "", "stfTruck.log"},
        {"stfsales.dat", "img", "i", "stisales.img"},
        {"stfcust.dat", "img", "i", "sticust.img"},
        {"plant\\stfcust.dat", "img", "i", "plant\\sticust.img"},
    };
    for (const auto &c : cases) {
        tm.CurDatFile = QString::fromLatin1(c.datFile);
        EXPECT_EQ(tm.CompanionFileName(QString::fromLatin1(c.ext), QString::fromLatin1(c.prefix)),
                  QString::fromLatin1(c.expected))
            << c.datFile << " " << c.ext;
    }
}

// A unit test of the text boxes' Click and LostFocus procedures: what each takes from its text.
TEST_F(TicketingWindow, TextBoxesGiveTheirValuesToTheTicket)
{
    open();
    frmTicketing &w = *window;
    const QString delivery = QString(30, 'A') + QString(30, 'B') + QString(10, 'C');
    w.txtDelivery->setText(delivery);
    w.txtDelivery_Click();
    EXPECT_EQ(state().Ticket.TicketDeliver1, QString(30, 'A'));
    EXPECT_EQ(state().Ticket.TicketDeliver2, QString(30, 'B'));
    EXPECT_EQ(state().Ticket.TicketDeliver3, QString(10, 'C'));
    EXPECT_EQ(state().Ticket.TicketDeliver4, "");

    // A weight is a whole number of pounds; any other text is refused and the gross stays.
    const struct {
        const char *typed;
        int gross;
        bool refused;
    } weights[] = {{" 12345 ", 12345, false}, {"12345.5", 12345, true}, {"  800 LB", 12345, true},
                   {"LB 800", 12345, true},   {"", 12345, true},         {"800", 800, false}};
    for (const auto &c : weights) {
        prompts.clear();
        if (c.refused)
            prompts.ok();
        w.txtGrossLb->setText(QString::fromLatin1(c.typed));
        w.txtGrossLb_Click();
        EXPECT_EQ(state().Ticket.TicketGross, c.gross) << c.typed;
        EXPECT_EQ(prompts.texts().size(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(w.txtGrossLb->text(), QString::number(c.gross)) << c.typed;
    }

    // A count of pallets is whole: one with a fraction or words is refused, never rounded.
    prompts.clear();
    prompts.ok();
    w.txtPalletQty->setText(QStringLiteral("3.5 PALLETS"));
    w.txtPalletQty_Click();
    EXPECT_EQ(state().Ticket.TicketPalletQty, 0);
    EXPECT_EQ(prompts.texts(), QStringList{"Pallets \"3.5 PALLETS\" is not a number; it was not taken."});
    w.txtReleaseNo->setText(QStringLiteral("R-2231"));
    w.txtReleaseNo_Click();
    EXPECT_EQ(state().Ticket.TicketRelease, "R-2231");
    w.txtCustPO->setText(QStringLiteral("PO 77"));
    w.txtCustPO_LostFocus();
    EXPECT_EQ(state().Ticket.TicketPO, "PO 77");
}

TEST_F(TicketingWindow, ATypedWeightIsTakenByAClickAndWhenTheBoxIsLeft)
{
    open();
    frmTicketing &w = *window;
    state().CurTruck = QStringLiteral("101"); // the truck list lets the focus go
    showActive();
    WindowInput::click(w.txtGrossLb);
    EXPECT_EQ(state().Ticket.TicketGross, 0);
    WindowInput::key(w.txtGrossLb, Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.txtGrossLb, QStringLiteral("61200"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    EXPECT_EQ(state().Ticket.TicketGross, 61200);
    EXPECT_EQ(state().Ticket.WeightSource, "M");
    EXPECT_EQ(w.lblGrossTons->text(), "30.6");
}

TEST_F(TicketingWindow, ClearScreenKeepsUnchangedTablesWithTheirEditsAndStartsTheNextTicket)
{
    open();
    frmTicketing &w = *window;
    TickGridForm *trucks = w.TruckGrid;
    TickGridForm *customers = w.CustGrid;
    // A truck added on this ticket, and values of the ticket.
    ASSERT_TRUE(w.TruckAddProcess(QStringLiteral("NEW1")));
    TicketValues &ticket = state().Ticket;
    ticket.TicketGross = 79540;
    ticket.TicketMisc1 = 250;
    ticket.TicketZone = QStringLiteral("Z1");
    ticket.TicketPO = QStringLiteral("PO");
    state().PrintPrice = 1375;
    w.cmdPricePreview->setEnabled(true);

    showActive();
    WindowInput::click(w.CmdClearScreen);
    flushDeletes();
    EXPECT_EQ(w.TruckGrid, trucks);
    EXPECT_EQ(w.CustGrid, customers);
    int row = 0;
    EXPECT_TRUE(GridScans::shared().FindTruckInGrid(w.TruckGrid, w.Site(), QStringLiteral("NEW1"), row));
    EXPECT_EQ(w.TruckGrid->EditCount(QStringLiteral("A")), 1);
    EXPECT_EQ(ticket.TicketNumber, "10451");
    EXPECT_EQ(ticket.TicketGross, 0);
    EXPECT_EQ(ticket.TicketMisc1, 0);
    EXPECT_EQ(ticket.TicketZone, "");
    EXPECT_EQ(ticket.TicketPO, "");
    EXPECT_EQ(state().PrintPrice, 0);
    EXPECT_EQ(ticket.CompanyText, TicketingMain::instance().CompanyText);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    EXPECT_EQ(state().Truck, TruckRecordBlank);
    EXPECT_FALSE(QFile::exists(folder.file("stfTruck.log")));
}

TEST_F(TicketingWindow, ClearScreenReadsAChangedFileAgainAndCarriesThePendingEdits)
{
    open();
    frmTicketing &w = *window;
    ASSERT_TRUE(w.TruckAddProcess(QStringLiteral("NEW1")));
    // A change to a stored truck, as the truck assignment makes it.
    const int truck102 = 2;
    w.TruckGrid->SetTextMatrix(truck102, 12, QStringLiteral("25000"));
    w.TruckGrid->AddEditedRow(truck102, QStringLiteral("C"));
    QPointer<TickGridForm> old = w.TruckGrid;
    touch(folder.file("stfTruck.dat"), 5);

    showActive();
    WindowInput::click(w.CmdClearScreen);
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(w.TruckGrid, nullptr);
    // Logged when the old table went ...
    const QByteArray log = folder.read(QStringLiteral("stfTruck.log"));
    EXPECT_TRUE(log.startsWith("~3 "));
    EXPECT_EQ(log.count("\r\nA|0|"), 1);
    EXPECT_EQ(log.count("\r\nC|2|"), 1);
    // ... and written into the file with it, so the new table reads them from the file.
    int row = 0;
    EXPECT_TRUE(GridScans::shared().FindTruckInGrid(w.TruckGrid, w.Site(), QStringLiteral("NEW1"), row));
    EXPECT_NE(w.TruckGrid->FileRow(row), 0);
    EXPECT_EQ(w.TruckGrid->TextMatrix(truck102, 12), "25000");
    EXPECT_EQ(w.TruckGrid->FileText(truck102, 12), "25000");
    EXPECT_EQ(w.TruckGrid->EditCount(QString()), 0);
    EXPECT_EQ(w.ComboTrucks->count(), 20);
}

TEST_F(TicketingWindow, ClearingTheScreenAgainAndAgainKeepsTheNumberOfGridsAndOpenFiles)
{
    open();
    // One clear of each kind first: the toolkit starts some helpers of its own once.
    touch(folder.file("stfTruck.dat"), 1);
    showActive();
    WindowInput::click(window->CmdClearScreen);
    WindowInput::click(window->CmdClearScreen);
    flushDeletes();
    const int grids = liveGrids();
    const int files = openFiles();
    for (int i = 0; i < 200; ++i) {
        // Every other time the truck and customer files changed on disk and are read again.
        if (i % 2 == 0) {
            touch(folder.file("stfTruck.dat"), i + 2);
            touch(folder.file("stfcust.dat"), i + 2);
        }
        WindowInput::click(window->CmdClearScreen);
        flushDeletes();
    }
    EXPECT_EQ(liveGrids(), grids);
    EXPECT_EQ(openFiles(), files);
    EXPECT_EQ(window->ComboTrucks->count(), 19);
}

TEST_F(TicketingWindow, AFileThatCannotBeReadAgainLeavesTheTableInHand)
{
    open();
    TickGridForm *customers = window->CustGrid;
    ASSERT_TRUE(QFile::remove(folder.file("stfcust.dat")));
    prompts.ok();
    showActive();
    WindowInput::click(window->CmdClearScreen);
    flushDeletes();
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Dat file not found."));
    EXPECT_EQ(window->CustGrid, customers);
    EXPECT_EQ(window->ComboCustomers->count(), 10);
}

// A unit test of the FOB/delivered options' rules (SetOption is what a click on one does).
TEST_F(TicketingWindow, FobAndDeliveredRecordTheHaulCodeAndOneOfThemIsRequired)
{
    open();
    frmTicketing &w = *window;
    w.SetOption(w.OptDelivered, true);
    EXPECT_EQ(state().Ticket.TicketHaulCode, "O");
    w.SetOption(w.OptFOB, true);
    EXPECT_EQ(state().Ticket.TicketHaulCode, "Y");
    EXPECT_FALSE(w.OptDelivered->isChecked());
    EXPECT_TRUE(w.OptDelivered_Validate());

    w.SetOption(w.optPlaced, true);
    EXPECT_FALSE(w.OptFOB->isChecked());
    // The choice is needed once the ticket has a truck and a customer.
    EXPECT_TRUE(w.OptDelivered_Validate());
    state().CurTruck = QStringLiteral("101");
    EXPECT_TRUE(w.OptDelivered_Validate());
    state().CurCust = QStringLiteral("ACME");
    prompts.ok();
    EXPECT_FALSE(w.OptDelivered_Validate());
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Please Select FOB or Delivered Option");
    EXPECT_EQ(prompts.seen()[0].title, "Delivery Option is Required  Continue!");
}

TEST_F(TicketingWindow, ListsKeepTheFocusUntilTheirRecordIsChosen)
{
    open();
    frmTicketing &w = *window;
    showActive();
    // No truck yet: the truck list keeps the focus.
    ASSERT_TRUE(w.ComboTrucks->hasFocus());
    WindowInput::click(w.ComboCustomers);
    EXPECT_TRUE(w.ComboTrucks->hasFocus());
    choose(w.ComboTrucks, QStringLiteral("101"));
    ASSERT_EQ(state().CurTruck, "101");

    WindowInput::click(w.ComboCustomers);
    WindowInput::click(w.ComboJobs);
    EXPECT_TRUE(w.ComboCustomers->hasFocus());
    EXPECT_EQ(w.ComboCustomers->currentText(), "Please enter a Customer or Select from List");

    // The command buttons are always reachable: Exit pressed takes the focus (the mouse let go
    // beside it, so it does not click).
    QTest::mousePress(WindowInput::windowOf(w.cmdExit), Qt::LeftButton, {},
                      WindowInput::inWindow(w.cmdExit, w.cmdExit->rect().center()));
    EXPECT_TRUE(w.cmdExit->hasFocus());
    QTest::mouseRelease(WindowInput::windowOf(w.cmdExit), Qt::LeftButton, {},
                        WindowInput::inWindow(w.cmdExit, w.cmdExit->rect().bottomRight() + QPoint(40, 40)));
    ASSERT_TRUE(window) << "Exit clicked";

    WindowInput::click(w.ComboProducts);
    WindowInput::click(w.txtCustPO);
    EXPECT_TRUE(w.ComboProducts->hasFocus());
    EXPECT_EQ(w.ComboProducts->currentText(), "Please select Product from List");
}

TEST_F(TicketingWindow, PagingThroughAListLoadsOnlyTheEntryTakenWithEnter)
{
    open();
    frmTicketing &w = *window;
    state().CurTruck = QStringLiteral("101"); // the truck list lets the focus go
    showActive();
    WindowInput::click(w.ComboCustomers);
    QWidget *keys = w.ComboCustomers;
    for (int i = 0; i < 3; ++i)
        WindowInput::key(keys, Qt::Key_Down);
    EXPECT_EQ(state().CurCust, "");
    EXPECT_EQ(w.CustRow, 0);
    EXPECT_FALSE(w.Paging);
    WindowInput::key(keys, Qt::Key_Return);
    EXPECT_EQ(state().CurCust, w.ComboCustomers->itemText(2).left(10).trimmed());
    EXPECT_EQ(state().Cust.CustCode, state().CurCust);
    EXPECT_TRUE(w.ComboJobs->hasFocus());

    // In the job list the first arrow key moves on to the products without loading a job.
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    ASSERT_EQ(w.ComboJobs->count(), 3);
    ASSERT_EQ(state().CurJob, "A1001");
    WindowInput::click(w.ComboJobs);
    WindowInput::key(w.ComboJobs, Qt::Key_Down);
    EXPECT_EQ(state().CurJob, "A1001");
    EXPECT_TRUE(w.ComboProducts->hasFocus());
}

TEST_F(TicketingWindow, MasterFileButtonsBrowseTheFileWhenNoRecordIsChosen)
{
    open();
    showActive();
    frmTicketing &w = *window;
    const struct {
        QPushButton *button;
        QComboBox *list;
        const char *text;
        QPointer<TickGridForm> *grid;
    } cases[] = {
        {w.CmdDoCustomers, w.ComboCustomers, "Please enter a Customer or Select from List", &w.CustGrid},
        {w.CmdDoTrucks, w.ComboTrucks, "Enter a Truck Code or Select from List", &w.TruckGrid},
        {w.CmdDoJobs, w.ComboJobs, "", &w.JobGrid},
        {w.CmdDoPricing, w.ComboProducts, "", &w.JPDGrid},
    };
    for (const auto &c : cases) {
        c.list->setEditText(QString::fromLatin1(c.text));
        const int closed = closingModalGrids([&] { WindowInput::click(c.button); });
        EXPECT_EQ(closed, 1) << c.button->text().toStdString();
        EXPECT_FALSE(GridShared::instance().OpenedFromTicket);
        EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
        // Browsing read the whole file; the table serves on.
        EXPECT_GT((*c.grid)->Cols(), 11);
        EXPECT_FALSE((*c.grid)->isVisible());
    }
    EXPECT_EQ(w.CustImgFile, "sticust.img");
    EXPECT_EQ(w.JPDImgFile, "stijpd.img");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(TicketingWindow, AChosenRecordWithoutARecordEntryScreenChangesNothingAndSaysWhy)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104")); // the customer is chosen after a truck
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    ASSERT_EQ(state().CurCust, "ACME");
    prompts.ok();
    WindowInput::click(w.CmdDoCustomers);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "ACME cannot be changed: the screen file sticust.img is missing from the plant's folder.");
    EXPECT_EQ(prompts.seen()[0].title, "Screen Missing");
    EXPECT_EQ(w.CustGrid->EditCount(QStringLiteral("C")), 0);
    EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
}

TEST_F(TicketingWindow, TicketChangeFindsTheTicketOrBrowsesTheSalesFile)
{
    open();
    frmTicketing &w = *window;
    showActive();
    // An empty answer: the sales grid shown while it loads, then shown again for browsing.
    prompts.cancel();
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }), 2);
    EXPECT_EQ(prompts.seen()[0].text, "Enter Ticket Number to Change");
    EXPECT_EQ(prompts.seen()[0].title, " Change Ticket Information");
    EXPECT_EQ(prompts.seen()[0].defaultText, "10450");
    EXPECT_EQ(w.SalesImgFile, "stisales.img");
    EXPECT_EQ(GridShared::instance().GridLoadMode, 1);

    // A ticket that is not on file changes nothing and says so; the sales table in hand is
    // searched, not read again.
    prompts.clear();
    prompts.type(QStringLiteral("99999")).ok();
    w.SalesRow = 1;
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }), 0);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[1].text, "Ticket 99999 is not in the sales file.");
    EXPECT_EQ(w.SalesRow, 1);
}

TEST_F(TicketingWindow, ViewOrdersSaysWhenThereAreNoOrdersForToday)
{
    open();
    frmTicketing &w = *window;
    showActive();
    // The demo plant's orders are all of past days.
    prompts.ok();
    WindowInput::click(w.CmdViewOrders);
    ASSERT_NE(w.OrdersGrid, nullptr);
    EXPECT_EQ(GridShared::instance().GridLoadMode, 0);
    EXPECT_EQ(w.ComboJobs->count(), 0);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "There are no orders for today.");
}

TEST_F(TicketingWindow, ViewOrdersPutsTodaysOrdersIntoTheJobList)
{
    // Two live orders of today among a deleted one, one of yesterday and one of another plant.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yy"));
    PlantFile &orders = file(QStringLiteral("stfos.dat"));
    orders = DemoPlant::ordersFile();
    orders.addRow({{0, today}, {2, "1"}, {3, "1"}, {4, "MESA READY MIX"}, {5, "ORD1"}});
    orders.addRow({{0, today}, {1, "D"}, {2, "1"}, {3, "1"}, {4, "GONE"}, {5, "ORD2"}});
    orders.addRow({{0, yesterday}, {2, "1"}, {3, "1"}, {4, "OLD"}, {5, "ORD3"}});
    orders.addRow({{0, today}, {2, "1"}, {3, "2"}, {4, "OTHER PLANT"}, {5, "ORD4"}});
    orders.addRow({{0, today}, {2, "1"}, {3, "1"}, {4, "CITY OF ALTA"}, {5, "ORD5"}});
    open();
    frmTicketing &w = *window;
    showActive();
    WindowInput::click(w.CmdViewOrders);
    ASSERT_NE(w.OrdersGrid, nullptr);
    ASSERT_EQ(w.ComboJobs->count(), 2);
    EXPECT_EQ(w.ComboJobs->itemText(0), "ORD1        MESA READY MIX");
    EXPECT_EQ(w.ComboJobs->itemText(1), "ORD5        CITY OF ALTA");
}

TEST_F(TicketingWindow, ExitClosesEveryGridWhichLogsItsEditsThenEndsTheWindow)
{
    open();
    showActive();
    QPointer<frmTicketing> w = window.release();
    w->CustGrid->SetTextMatrix(3, 5, QStringLiteral("RENAMED"));
    w->CustGrid->AddEditedRow(3, QStringLiteral("C"));
    // The customer file open for browsing when the program is told to close (a desktop logout
    // closes the window, which exits as Exit does; the browse grid blocks the Exit button).
    w->ComboCustomers->setEditText(QString());
    bool blocked = false;
    QTimer::singleShot(20, [&] {
        blocked = QApplication::activeModalWidget() && QApplication::activeModalWidget() != w.data();
        w->close();
    });
    WindowInput::click(w->CmdDoCustomers);
    EXPECT_TRUE(blocked) << "the customer file was not browsed in a modal grid";
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(folder.read(QStringLiteral("stfcust.log")).contains("RENAMED"));
}

TEST_F(TicketingWindow, TypingIntoAListReplacesItsPrompt)
{
    open();
    frmTicketing &w = *window;
    showActive();
    ASSERT_TRUE(w.ComboTrucks->hasFocus());
    WindowInput::keys(w.ComboTrucks, QStringLiteral("103"));
    EXPECT_EQ(w.ComboTrucks->currentText(), "103");
    WindowInput::key(w.ComboTrucks, Qt::Key_Return);
    EXPECT_EQ(state().CurTruck, "103");
}

TEST_F(TicketingWindow, AFocusArrivingLateLeavesTheListsPromptSelected)
{
    open();
    frmTicketing &w = *window;
    showActive();
    ASSERT_TRUE(w.ComboTrucks->hasFocus());
    // The window activated once more after the list was entered (the cursor had been moved).
    w.ComboTrucks->lineEdit()->setCursorPosition(0);
    QFocusEvent late(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.ComboTrucks, &late);
    WindowInput::keys(w.ComboTrucks, QStringLiteral("103"));
    EXPECT_EQ(w.ComboTrucks->currentText(), "103");
}

TEST_F(TicketingWindow, LeavingAListIsNotAChoice)
{
    open();
    frmTicketing &w = *window;
    state().CurTruck = QStringLiteral("101"); // the truck list lets the focus go
    showActive();
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    choose(w.ComboJobs, QStringLiteral("A1002"));
    WindowInput::click(w.OptFOB);
    choose(w.ComboProducts, QStringLiteral("BASE"));
    // The job list shows the job's entry; leaving it chooses nothing and moves the focus nowhere else.
    WindowInput::click(w.ComboJobs);
    ASSERT_TRUE(w.ComboJobs->hasFocus());
    state().CurJob = QStringLiteral("SEEN");
    WindowInput::click(w.txtCustPO);
    EXPECT_TRUE(w.txtCustPO->hasFocus());
    EXPECT_EQ(state().CurJob, "SEEN");
}

TEST_F(TicketingWindow, AChangedTicketStaysInTheSalesTableAndIsLoggedOnceAtExit)
{
    open();
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stisales.img"), QByteArray());
    showActive();
    FakeEntryScreen screen;
    screen.ok({{9, QStringLiteral("PO 5521")}}); // PO, column 9
    prompts.type(QStringLiteral("10449"));
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }), 1);
    ASSERT_EQ(screen.shown.size(), 1);
    EXPECT_EQ(screen.shown[0].cells[4], "10449");
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 1);

    // The next ticket change works on the same table: it shows the first change and its own
    // change is the same entry of the edit list.
    const TickGridForm *sales = w.SalesGrid;
    screen.ok({{9, QStringLiteral("PO 5522")}});
    prompts.type(QStringLiteral("10449"));
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }), 0);
    EXPECT_EQ(w.SalesGrid.data(), sales);
    ASSERT_EQ(screen.shown.size(), 2);
    EXPECT_EQ(screen.shown[1].cells[9], "PO 5521");
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 1);
    EXPECT_TRUE(folder.read(QStringLiteral("stfsales.log")).isEmpty());

    // Exit logs the ticket's change once, as it now stands.
    const QPointer<frmTicketing> exiting = window.release();
    WindowInput::click(exiting->cmdExit);
    flushDeletes();
    EXPECT_TRUE(exiting.isNull());
    const QByteArray log = folder.read(QStringLiteral("stfsales.log"));
    EXPECT_EQ(log.count("\r\nC|4|"), 1);
    EXPECT_TRUE(log.contains("PO 5522"));
    EXPECT_FALSE(log.contains("PO 5521"));
}

// A crash after a ticket reached the sales file but before the control record took its number:
// the next start goes on after the ticket, not after the control record. A deleted ticket used
// its number; a ticket of another plant is that plant's.
TEST_F(TicketingWindow, TheNextTicketNumberGoesOnAfterTheHighestSavedTicketOfThePlant)
{
    PlantFile &sales = file(QStringLiteral("stfsales.dat"));
    sales.addRow({{0, "D"}, {1, "1"}, {2, "1"}, {4, "10460"}});
    sales.addRow({{1, "1"}, {2, "1"}, {4, "10455"}});
    sales.addRow({{1, "1"}, {2, "2"}, {4, "10999"}}); // plant 2
    writePlant();
    open();
    // The control record's last ticket number is 10450 (the demo's); 10460 + 1.
    EXPECT_EQ(TicketingMain::instance().Control.LastTicketNo, 10450);
    EXPECT_EQ(window->lblTicketNo->text(), "10461");
    EXPECT_EQ(window->SalesGrid, nullptr); // read aside: the window's sales table is read when used
}
