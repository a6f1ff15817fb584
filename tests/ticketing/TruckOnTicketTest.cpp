// The truck on the ticket, weighed on an indicator played on a pseudo-terminal: a gross weighed
// in and the number the truck keeps stay with the load until its ticket is saved, a truck swapped
// for another leaves nothing of the first on the ticket, and the screen shows what the ticket
// uses (the net worked out, the scale read, the job's entry, the weight a refused entry kept).
#include "ReviewWindowFixture.h"

#include "grid/TickGridForm.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "support/FakeIndicator.h"
#include "support/WindowInput.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
QByteArray frameOf(int weight) { return "\x02G " + QByteArray::number(weight).rightJustified(5, ' ') + " LB\r"; }

// An indicator on port 1 that sends "<STX>G nnnnn LB<CR>".
void serialScale(TicketingMain &tm)
{
    ControlValues &k = tm.Control;
    k.ScaleType = QStringLiteral("Y");
    k.ComPortSetting = QStringLiteral("1");
    k.ComInputLen = 24;
    k.K231 = k.K232 = k.K233 = k.K234 = k.K235 = QStringLiteral("9600,N,8,1");
    k.ScaleTemplate = QStringLiteral("G>/////>LB");
    k.TemplateMinMatch = 4;
    k.CalibrationCheck = QStringLiteral("N");
    k.WeightDigits = 6;
    k.ScaleGraduation = 20;
}

// A gross-first plant whose trucks keep the ticket number they weighed in under.
void grossFirstKeepingNumbers(TicketingMain &tm)
{
    serialScale(tm);
    tm.Control.GrossFirstMode = QStringLiteral("Y");
    tm.Options.TicketNoOnTruck = QStringLiteral("Y");
}

const QString DemoSalesNumber = QStringLiteral("10451");
} // namespace

class TruckOnTicket : public ReviewWindowTest {
protected:
    void SetUp() override
    {
        ReviewWindowTest::SetUp();
        ASSERT_TRUE(indicator.ok());
        indicator.mapAs(1);
    }

    // The button pressed while the indicator sends this weight.
    void weigh(QPushButton *button, int pounds, FakeIndicator *scale = nullptr)
    {
        FakeIndicator &on = scale ? *scale : indicator;
        on.sendContinuously(frameOf(pounds), 5);
        WindowInput::click(button);
        on.stop();
    }
    // A tare-first load of this truck: chosen, weighed in empty and out loaded, ready to price.
    void weighInAndOut(const QString &truck, int tare, int gross)
    {
        choose(window->ComboTrucks, truck);
        weigh(window->CmdWeighIn, tare);
        weigh(window->cmdWeighOut, gross);
        ASSERT_TRUE(window->cmdPricePreview->isEnabled());
    }
    // Gross, tare and net as the boxes show them.
    QStringList weights() const
    {
        return {window->txtGrossLb->text(), window->txtTareLb->text(), window->txtNetLb->text()};
    }
    // Cells of a truck's row in the truck table: gross, weigh mode, kept number, kept flag.
    QStringList keptOn(const QString &truck) const
    {
        const TickGridForm &grid = *window->TruckGrid;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 3).trimmed() == truck)
                return {grid.TextMatrix(r, 20).trimmed(), grid.TextMatrix(r, 25).trimmed(),
                        grid.TextMatrix(r, 45).trimmed(), grid.TextMatrix(r, 73).trimmed()};
        return {};
    }
    // Rows of the sales table saved under a ticket number, each as its gross, tare and net.
    QList<QStringList> salesRows(const QString &ticket) const
    {
        QList<QStringList> rows;
        const TickGridForm *sales = window->SalesGrid;
        for (int r = 1; sales && r < sales->Rows(); ++r)
            if (sales->TextMatrix(r, 4).trimmed() == ticket)
                rows << QStringList{sales->TextMatrix(r, 51).trimmed(), sales->TextMatrix(r, 52).trimmed(),
                                    sales->TextMatrix(r, 53).trimmed()};
        return rows;
    }
    void saveToPrintLater() { WindowInput::click(window->cmdCF4); }

    FakeIndicator indicator;
};

// A second Weigh Out of one load, and a weigh-out cleared before it was saved and weighed out
// again, both find the gross and the number the truck kept; the save releases them once, and the
// saved ticket is neither priced nor saved again.
TEST_F(TruckOnTicket, TheKeptGrossAndNumberStayWithTheLoadUntilItsTicketIsSaved)
{
    open(grossFirstKeepingNumbers);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    weigh(w.CmdWeighIn, 79540);
    EXPECT_EQ(w.lblTicketNo->text(), "10452"); // 104 keeps 10451
    EXPECT_EQ(keptOn("104"), (QStringList{"79540", "G", "10451", "Y"}));
    WindowInput::click(w.CmdClearScreen);

    choose(w.ComboTrucks, QStringLiteral("104"));
    weigh(w.cmdWeighOut, 23500);
    EXPECT_EQ(weights(), (QStringList{"79540", "23500", "56040"})); // 79540 - 23500
    // The truck was put back on the scale: weighed out again under the same gross.
    weigh(w.cmdWeighOut, 23520);
    EXPECT_EQ(weights(), (QStringList{"79540", "23520", "56020"})); // 79540 - 23520
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    // Cleared before it was saved: the truck still keeps its load.
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(keptOn("104"), (QStringList{"79540", "G", "10451", "Y"}));
    choose(w.ComboTrucks, QStringLiteral("104"));
    weigh(w.cmdWeighOut, 23500);
    EXPECT_EQ(weights(), (QStringList{"79540", "23500", "56040"}));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

    saveToPrintLater();
    EXPECT_EQ(w.lblMessage->text(), "Ticket 10451 is saved; Reprint a Ticket prints it.");
    EXPECT_EQ(salesRows(QStringLiteral("10451")), (QList<QStringList>{{"79540", "23500", "56040"}}));
    EXPECT_EQ(keptOn("104"), (QStringList{"0", "T", "", "N"}));
    // Saved: not priced or saved again on this screen.
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    prompts.ok();
    saveToPrintLater();
    EXPECT_EQ(prompts.texts(), QStringList{"Ticket 10451 is saved already; Clear Screen starts the next ticket."});
    EXPECT_EQ(salesRows(QStringLiteral("10451")).size(), 1);
    prompts.clear();

    // The next ticket: its own number, no message of the last one, and truck 104 keeps nothing.
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    EXPECT_EQ(w.lblMessage->text(), "");
    choose(w.ComboTrucks, QStringLiteral("104"));
    prompts.cancel();
    weigh(w.cmdWeighOut, 23500);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, " MISSING  GROSS WEIGHT - You Must Enter!!!");
}

// Price & Preview after a save offers nothing: the saved ticket is not priced anew.
TEST_F(TruckOnTicket, ASavedTicketIsNotPricedAgain)
{
    open(serialScale);
    frmTicketing &w = *window;
    weighInAndOut(QStringLiteral("104"), 16190, 79540);
    saveToPrintLater();
    ASSERT_EQ(salesRows(DemoSalesNumber).size(), 1);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    // A weight typed after the save changes nothing saved and offers no pricing either.
    WindowInput::click(w.txtGrossLb);
    WindowInput::key(w.txtGrossLb, Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.txtGrossLb, QStringLiteral("79560"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    EXPECT_FALSE(frmTickPrint::instance()->isVisible());
    EXPECT_EQ(salesRows(DemoSalesNumber), (QList<QStringList>{{"79540", "16190", "63350"}})); // 79540 - 16190
}

// Truck 104 brings CITYW, job W3002 and zone CITY; truck 108 has no customer. Swapped for 108
// with Yes, nothing of 104's stays: the ticket for STATE's job S9001 is priced as the same ticket
// made for truck 108 on a clear screen.
TEST_F(TruckOnTicket, ATruckSwappedForAnotherLeavesNothingOfTheFirst)
{
    open(serialScale);
    frmTicketing &w = *window;
    frmTickPrint *review = frmTickPrint::instance();
    // Customer STATE, job S9001, product 112CR, delivered, weighed out at 79110 lb (19110 lb tare
    // on file: 60000 lb, 30 tons); the review window's zone, haul rate and hauling.
    const auto priced = [&] {
        choose(w.ComboCustomers, QStringLiteral("STATE"));
        choose(w.ComboJobs, QStringLiteral("S9001"));
        choose(w.ComboProducts, QStringLiteral("112CR"));
        WindowInput::click(w.OptDelivered);
        weigh(w.cmdWeighOut, 79110);
        EXPECT_EQ(weights(), (QStringList{"79110", "19110", "60000"})); // 79110 - 19110
        WindowInput::click(w.cmdPricePreview);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(review));
        const QStringList money{review->txtJobNo->text().trimmed(), review->txtZone->text().trimmed(),
                                review->txtHaulRate->text().trimmed(), review->txtHauling->text().trimmed()};
        review->hide();
        return money;
    };
    choose(w.ComboTrucks, QStringLiteral("108"));
    const QStringList alone = priced();
    WindowInput::click(w.CmdClearScreen);

    choose(w.ComboTrucks, QStringLiteral("104"));
    ASSERT_EQ(TicketInProgress::shared().CurJob, "W3002");
    ASSERT_EQ(TicketInProgress::shared().Ticket.TicketZone, "CITY");
    weigh(w.CmdWeighIn, 16190);
    prompts.yes();
    choose(w.ComboTrucks, QStringLiteral("108"));
    EXPECT_EQ(prompts.texts(), QStringList{"Do you want to change Customer and Job to new Truck Customer and Job?"});
    prompts.clear();
    EXPECT_EQ(w.ComboCustomers->currentText(), "Please enter a Customer or Select from List");
    EXPECT_EQ(w.ComboJobs->currentText(), "");
    EXPECT_EQ(w.ComboJobs->count(), 0);
    EXPECT_EQ(w.ComboProducts->currentText(), "");
    // 104's weighing is not 108's: 108's tare on file is shown.
    EXPECT_EQ(weights(), (QStringList{"0", "19110", "0"}));
    const QStringList swapped = priced();
    EXPECT_EQ(swapped, alone);
    ASSERT_EQ(swapped.size(), 4);
    EXPECT_EQ(swapped[0], "S9001");
    EXPECT_NE(swapped[1], "CITY");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// Answered No, the customer and job stay; the weights of the first truck do not.
TEST_F(TruckOnTicket, ATruckSwappedKeepingTheCustomerAndJobStillTakesItsOwnWeights)
{
    open(serialScale);
    frmTicketing &w = *window;
    weighInAndOut(QStringLiteral("104"), 16200, 79540);
    prompts.no();
    choose(w.ComboTrucks, QStringLiteral("108"));
    EXPECT_EQ(TicketInProgress::shared().CurJob, "W3002");
    EXPECT_EQ(weights(), (QStringList{"0", "19110", "0"}));
    EXPECT_FALSE(w.cmdPricePreview->isEnabled()); // 108 is not weighed out yet
}

// The Net box shows the net worked out from the boxes above it; typing there changes nothing.
TEST_F(TruckOnTicket, TheNetBoxIsWorkedOutNotTyped)
{
    open(serialScale);
    frmTicketing &w = *window;
    weighInAndOut(QStringLiteral("104"), 20000, 79540);
    ASSERT_EQ(w.txtNetLb->text(), "59540"); // 79540 - 20000
    const QString tons = w.lblNetTons->text();
    WindowInput::click(w.txtNetLb);
    ASSERT_EQ(QApplication::focusWidget(), w.txtNetLb);
    WindowInput::key(w.txtNetLb, Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.txtNetLb, QStringLiteral("99999"));
    WindowInput::key(w.txtNetLb, Qt::Key_Tab);
    EXPECT_EQ(w.txtNetLb->text(), "59540");
    EXPECT_EQ(w.lblNetTons->text(), tons);
}

// With the port chosen on the window, the scale read is the one the list shows: the port chosen
// stays shown (and read) after Clear Screen, and another port chosen is read from then on.
TEST_F(TruckOnTicket, TheScaleReadIsTheScaleShown)
{
    FakeIndicator five;
    ASSERT_TRUE(five.ok());
    five.mapAs(5);
    indicator.mapAs(2);
    open([](TicketingMain &tm) {
        serialScale(tm);
        tm.Control.ComPortSetting = QStringLiteral("B");
        tm.Control.K231 = tm.Control.K233 = tm.Control.K234 = tm.Control.K236 = QString();
    });
    frmTicketing &w = *window;
    ASSERT_EQ(w.ComboComPorts->currentText(), "Select Scale to Read");
    choose(w.ComboComPorts, QStringLiteral("ComPort 5"));
    choose(w.ComboTrucks, QStringLiteral("108"));
    weigh(w.CmdWeighIn, 20500, &five);
    EXPECT_EQ(w.txtTareLb->text(), "20500");

    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.ComboComPorts->currentText(), "ComPort 5");
    choose(w.ComboTrucks, QStringLiteral("108"));
    weigh(w.CmdWeighIn, 20520, &five);
    EXPECT_EQ(w.txtTareLb->text(), "20520");

    choose(w.ComboComPorts, QStringLiteral("ComPort 2"));
    weigh(w.CmdWeighIn, 20540, &indicator);
    EXPECT_EQ(w.txtTareLb->text(), "20540");
    EXPECT_EQ(TicketInProgress::shared().Ticket.TicketComPort, "ComPort 2");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// A job the truck brings shows as the job list shows it when it is chosen through the customer:
// its code and description. Trucks 106 and 104 bring CITYW's first job W3001 and its second W3002.
TEST_F(TruckOnTicket, AJobBroughtByTheTruckShowsItsEntry)
{
    open();
    frmTicketing &w = *window;
    const struct {
        const char *truck, *job;
    } cases[] = {{"106", "W3001 "}, {"104", "W3002 "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.truck);
        if (!TicketInProgress::shared().CurTruck.isEmpty())
            prompts.yes();
        choose(w.ComboTrucks, QString::fromLatin1(c.truck));
        const QString shown = w.ComboJobs->currentText();
        EXPECT_TRUE(shown.startsWith(QLatin1String(c.job))) << shown.toStdString();
        EXPECT_GE(w.ComboJobs->findText(shown), 0) << shown.toStdString();
    }
}

// A weight refused before the truck is weighed out leaves the box with the weight it keeps (the
// gross of 0 shown with the truck's tare), not an empty box; a weight typed next is taken.
TEST_F(TruckOnTicket, ARefusedWeightLeavesTheBoxWithItsKeptWeight)
{
    open(serialScale);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    ASSERT_EQ(weights(), (QStringList{"0", "16190", "0"}));
    prompts.ok();
    WindowInput::retype(w.txtGrossLb, QStringLiteral("7X540"));
    ASSERT_EQ(QApplication::focusWidget(), w.txtGrossLb);
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Weight Not Taken");
    EXPECT_EQ(weights(), (QStringList{"0", "16190", "0"}));
    prompts.clear();
    WindowInput::retype(w.txtGrossLb, QStringLiteral("79540"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    EXPECT_EQ(weights(), (QStringList{"79540", "16190", "63350"})); // 79540 - 16190
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// Truck 104 weighed in at 16190 lb and out at 79540 lb, its tare then typed as 20000 lb: the
// truck chosen again through its list is the ticket's truck already, and the ticket keeps its
// weights, customer, job and product. The saved row holds the typed tare's net and its tons as the
// quantity.
TEST_F(TruckOnTicket, TheTruckChosenAgainKeepsTheTicketsWeightsAndTheQuantityFollowsTheNet)
{
    open(serialScale);
    frmTicketing &w = *window;
    weighInAndOut(QStringLiteral("104"), 16190, 79540);
    ASSERT_EQ(weights(), (QStringList{"79540", "16190", "63350"})); // 79540 - 16190
    WindowInput::retype(w.txtTareLb, QStringLiteral("20000"));
    WindowInput::key(w.txtTareLb, Qt::Key_Tab);
    ASSERT_EQ(weights(), (QStringList{"79540", "20000", "59540"})); // 79540 - 20000
    const QStringList lists{w.ComboCustomers->currentText(), w.ComboJobs->currentText(),
                            w.ComboProducts->currentText()};
    ASSERT_TRUE(lists[0].startsWith(QLatin1String("CITYW"))) << lists[0].toStdString();

    choose(w.ComboTrucks, QStringLiteral("104"));
    EXPECT_EQ(weights(), (QStringList{"79540", "20000", "59540"}));
    EXPECT_EQ((QStringList{w.ComboCustomers->currentText(), w.ComboJobs->currentText(),
                           w.ComboProducts->currentText()}),
              lists);
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

    saveToPrintLater();
    EXPECT_EQ(salesRows(DemoSalesNumber), (QList<QStringList>{{"79540", "20000", "59540"}}));
    // TONS QTY and QUANTITY: 59540 lb is 29.77 tons, saved as whole tons (63350 lb would be 32).
    const TickGridForm &sales = *w.SalesGrid;
    const int row = sales.Rows() - 1;
    ASSERT_EQ(sales.TextMatrix(row, 4).trimmed(), DemoSalesNumber);
    EXPECT_EQ(sales.TextMatrix(row, 54).trimmed(), "30");
    EXPECT_EQ(sales.TextMatrix(row, 121).trimmed(), "30");
}

// Truck 104 brings CITYW's job W3002 and its zone CITY; swapped for truck 108 (no customer) with
// Yes, the ticket priced before any job is chosen has no zone of the first truck's job.
TEST_F(TruckOnTicket, ATruckSwappedWithYesTakesNoZoneOfTheFirstTrucksJob)
{
    open(serialScale);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    ASSERT_EQ(w.ComboJobs->currentText().left(5), "W3002");
    prompts.yes();
    choose(w.ComboTrucks, QStringLiteral("108"));
    prompts.clear();
    WindowInput::click(w.OptDelivered);
    weigh(w.cmdWeighOut, 79110);
    ASSERT_EQ(weights(), (QStringList{"79110", "19110", "60000"})); // 79110 - 19110
    WindowInput::click(w.cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    EXPECT_EQ(review->txtZone->text().trimmed(), "");
    EXPECT_EQ(review->txtHauling->text(), "0");
    review->hide();
}
