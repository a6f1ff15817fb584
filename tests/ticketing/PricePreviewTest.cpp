// The whole road of a ticket on the demo plant, through the window's buttons: pick a truck, Weigh
// In, Weigh Out, Price & Preview, Save and Print through the CUPS queue that writes PDF files;
// the saved ticket in the sales table and its edit log, and the next ticket's number.
#include "ReviewWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/SettingsStore.h"
#include "printing/PrintingFixture.h"
#include "printing/core/SalesColumns.h"
#include "printing/frmPrintPreferences.h"
#include "printing/frmTickPrint.h"
#include "screens/ImgParser.h"
#include "screens/NewChange.h"
#include "startup/TicketingMain.h"
#include "support/WhileShown.h"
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
#include <QRegularExpression>
#include <QTest>

namespace {

// Where the demo layout prints a field (twips: left, top, width, height).
struct Box {
    double left, top, width, height;
};
const Box TicketNumberBox{9720, 800, 1800, 270};
const Box TruckBox{2160, 1880, 5760, 270};
const Box CustomerBox{2160, 2150, 5760, 270};
const Box ProductBox{2160, 2690, 5760, 270};
const Box NetPoundsBox{2880, 3980, 2160, 270};
const Box PriceBox{9000, 4520, 2520, 270};
const Box AmountBox{9000, 4790, 2520, 270};
const Box PoBox{2520, 4790, 4500, 270};

QString printedIn(const QList<PdfWord> &words, const Box &b)
{
    return wordsInBox(words, b.left, b.top, b.width, b.height);
}

class PricePreview : public ReviewWindowTest {
protected:
    void SetUp() override
    {
        ReviewWindowTest::SetUp();
        SettingsStore::remove(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"));
    }

    void click(QPushButton *button) { WindowInput::click(button); }

    // Exit clicked in the ticketing window, which closes and deletes itself.
    void exitProgram()
    {
        const QPointer<frmTicketing> exiting = window.release();
        click(exiting->cmdExit);
        flushDeletes();
        EXPECT_FALSE(exiting) << "the ticketing window is still there after Exit";
    }

    // Truck 104 (CITYW, job W3002, CSAND), delivered, weighed out at 79540 over its 23500 tare
    // through the PDF queue's printer; then `gross` typed over the gross box and taken (the
    // gross read leaves the scale's weight).
    void weighOutAndTypeGross(const QString &gross)
    {
        SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
        open();
        frmTicketing &w = *window;
        choose(w.ComboTrucks, QStringLiteral("104"));
        WindowInput::click(w.OptDelivered);
        click(w.CmdWeighIn);
        click(w.cmdWeighOut);
        ASSERT_EQ(w.txtNetLb->text(), "56040");
        WindowInput::retype(w.txtGrossLb, gross);
        WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    }

    // A truck picked in the list with its customer, job and product, weighed in and out.
    void weighOut(const QString &truck, const QString &cust, const QString &job, const QString &product)
    {
        frmTicketing &w = *window;
        choose(w.ComboTrucks, truck);
        choose(w.ComboCustomers, cust);
        choose(w.ComboJobs, job);
        choose(w.ComboProducts, product);
        click(w.CmdWeighIn);
        click(w.cmdWeighOut);
    }

    // A truck picked in the list (it brings its customer, job and product), weighed in and out
    // with the demonstration weights, then priced.
    frmTickPrint *weighAndPrice(const QString &truck, const QString &cust, const QString &job,
                                const QString &product)
    {
        frmTicketing &w = *window;
        weighOut(truck, cust, job, product);
        EXPECT_TRUE(w.cmdPricePreview->isEnabled());
        click(w.cmdPricePreview);
        frmTickPrint *review = frmTickPrint::instance();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(review));
        return review;
    }

    // The words of the one PDF the queue made of the print job (a second one fails the test).
    QList<PdfWord> printedAs(const QString &job)
    {
        const QString pdf = waitForQueuePdf(job);
        EXPECT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 30 s";
        if (pdf.isEmpty())
            return {};
        // One print request, one printed ticket.
        EXPECT_FALSE(QTest::qWaitFor([&] { return pdfCount(job) > 1; }, 2000)) << job.toStdString();
        const QList<PdfWord> words = pdfWords(pdf);
        QFile::remove(pdf);
        return words;
    }

    // Save and Print; the words of the one PDF it made.
    QList<PdfWord> saveAndPrint(frmTickPrint *review, const QString &what)
    {
        const QString job = uniqueJobName(what);
        review->NextDocName = job;
        click(review->CmdSavePrint);
        return printedAs(job);
    }

    // Reprint a Ticket of the ticket number; the words of the one PDF it made.
    QList<PdfWord> reprint(const QString &ticket, const QString &what)
    {
        const QString job = uniqueJobName(what);
        frmTickPrint::instance()->NextDocName = job;
        prompts.type(ticket);
        click(window->CmdReprintTicket);
        return printedAs(job);
    }
};

} // namespace

TEST_F(PricePreview, TwoTicketsOfTheDemoPlantArePricedSavedAndPrintedWithTheirOwnValues)
{
    open();
    frmTicketing &w = *window;
    // Ticket 10451: truck 103, customer CASH (level 1), job J0001, product CSAND at 12.50.
    frmTickPrint *review = weighAndPrice("103", "CASH", "J0001", "CSAND");
    EXPECT_EQ(TicketInProgress::shared().Ticket.UnitPrice, 1250);
    EXPECT_EQ(review->lblTicket->text(), "10451");
    EXPECT_EQ(review->txtPrice->text().trimmed(), "1250");
    EXPECT_EQ(review->txtNet->text().trimmed(), "56040");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    ASSERT_TRUE(w.SalesGrid);
    const int salesRows = w.SalesGrid->Rows();
    // Price & Preview has figured the money, and Recalculate with nothing typed keeps it: 56040 lb
    // at 12.50 a ton is 56040 x 1250 / 2000 = 35025, with 6 % sales tax 2101.5, 2102: 37127.
    EXPECT_EQ(review->txtMaterial->text(), "35025");
    EXPECT_EQ(review->txtTotal->text(), "37127");
    click(review->CmdRecalc);
    EXPECT_EQ(review->txtMaterial->text(), "35025");
    EXPECT_EQ(review->txtTotal->text(), "37127");

    // The first print ever of layout 2 asks for its printer, once.
    bool chooserShown = false;
    onPrinterChooser(
        [](frmPrintPreferences *chooser) {
            chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(PdfQueue));
            WindowInput::click(chooser->Command2);
        },
        &chooserShown);
    prompts.ok();
    QList<PdfWord> words = saveAndPrint(review, "road1");
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(),
              QStringList{"This is the first time printing with this ticket, please set default printer to be used."});
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");
    EXPECT_EQ(printedIn(words, TruckBox), "103");
    EXPECT_EQ(printedIn(words, NetPoundsBox), "56,040");
    // The amounts print in dollars: 12.50 a ton, 56040 lb for 350.25.
    EXPECT_EQ(printedIn(words, PriceBox), "12.50");
    EXPECT_EQ(printedIn(words, AmountBox), "350.25");

    // The ticket is an added row of the sales table.
    ASSERT_TRUE(w.SalesGrid);
    ASSERT_EQ(w.SalesGrid->Rows(), salesRows + 1);
    EXPECT_EQ(w.SalesGrid->TextMatrix(salesRows, 4), "10451");
    EXPECT_EQ(w.SalesGrid->FileText(salesRows, 4), "10451"); // written to the sales file at once
    EXPECT_EQ(w.SalesGrid->EditCount(QString()), 0);

    // Ticket 10452: truck 104, customer ACME (level 2), job A1002, product BASE at 10.50; the
    // printer is not asked for again.
    click(review->cmdCancel);
    click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    prompts.clear();
    chooserShown = false;
    review = weighAndPrice("104", "ACME", "A1002", "BASE");
    EXPECT_EQ(review->lblTicket->text(), "10452");
    EXPECT_EQ(review->txtPrice->text().trimmed(), "1050");
    // 56040 lb at 10.50: 56040 x 1050 / 2000 = 29421.
    EXPECT_EQ(review->txtMaterial->text(), "29421");
    words = saveAndPrint(review, "road2");
    EXPECT_FALSE(chooserShown);
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10452");
    EXPECT_EQ(printedIn(words, TruckBox), "104");
    EXPECT_EQ(printedIn(words, PriceBox), "10.50");
    EXPECT_EQ(printedIn(words, AmountBox), "294.21");
    ASSERT_EQ(w.SalesGrid->Rows(), salesRows + 2);
    EXPECT_EQ(w.SalesGrid->TextMatrix(salesRows + 1, 4), "10452");

    // Exit logs both saved tickets to the sales file's edit log.
    click(review->cmdCancel);
    exitProgram();
    const QByteArray log = folder.read(QStringLiteral("stfsales.log"));
    EXPECT_EQ(log.count("\r\nA|"), 2);
    EXPECT_TRUE(log.contains("10451"));
    EXPECT_TRUE(log.contains("10452"));
}

// Only a weight typed is manual: a tare typed after the weigh-out leaves the gross the scale read
// printed as the scale's.
TEST_F(PricePreview, ATareTypedAfterTheWeighOutLeavesTheScalesGrossAsRead)
{
    weighOutAndTypeGross(QStringLiteral("79540"));
    frmTicketing &w = *window;
    WindowInput::retype(w.txtTareLb, QStringLiteral("25680"));
    WindowInput::key(w.txtTareLb, Qt::Key_Tab);
    ASSERT_EQ(w.txtNetLb->text(), "53860"); // 79540 - 25680
    click(w.cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    const QList<PdfWord> words = saveAndPrint(review, "typedtare");
    EXPECT_EQ(printedIn(words, {2880, 3440, 2160, 270}), "79,540");
    EXPECT_EQ(printedIn(words, {7020, 3440, 1440, 270}), "(S)");
    EXPECT_EQ(printedIn(words, NetPoundsBox), "53,860");
}

TEST_F(PricePreview, AWeightTypedAfterTheWeighOutIsTheWeightOfTheWholeTicket)
{
    // The weigh master types the gross the scale should have read: 63500 lb.
    weighOutAndTypeGross(QStringLiteral("63500"));
    frmTicketing &w = *window;
    EXPECT_EQ(w.txtNetLb->text(), "40000"); // 63500 - 23500
    ASSERT_TRUE(w.cmdPricePreview->isEnabled());
    click(w.cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    // One quantity: 40000 lb is 20 tons (20.00), for 40000 x 1150 / 2000 = 23000 of material, and
    // the CITY zone's 3.50 a ton hauls the same 20 tons: 20 x 350 = 7000.
    EXPECT_EQ(review->txtGross->text(), "63500");
    EXPECT_EQ(review->txtNet->text(), "40000");
    EXPECT_EQ(review->txtTons->text(), "20");
    EXPECT_EQ(review->txtQty->text(), "20");
    EXPECT_EQ(review->txtMaterial->text(), "23000");
    EXPECT_EQ(review->txtHauling->text(), "7000");

    prompts.clear();
    const QList<PdfWord> words = saveAndPrint(review, "typedgross");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    // Printed as typed: the gross beside "(M)", the net of the typed gross.
    EXPECT_EQ(printedIn(words, {2880, 3440, 2160, 270}), "63,500");
    EXPECT_EQ(printedIn(words, {7020, 3440, 1440, 270}), "(M)");
    EXPECT_EQ(printedIn(words, NetPoundsBox), "40,000");
    EXPECT_EQ(printedIn(words, AmountBox), "230.00");
    // The saved row: 20 tons, 40000 lb / 2204.623 = 18.14, 18 tonnes, a manual weight.
    const int row = w.SalesGrid->Rows() - 1;
    QStringList cells;
    for (int c = 0; c < w.SalesGrid->Cols(); ++c)
        cells << w.SalesGrid->TextMatrix(row, c);
    const SalesRecord saved = SalesColumns::recordOf(cells);
    EXPECT_EQ(saved.SalesGross, 63500);
    EXPECT_EQ(saved.SalesQty, 40000);
    EXPECT_EQ(saved.SalesTonsQty, 20);
    EXPECT_EQ(saved.SalesTonnes, 18);
    EXPECT_EQ(saved.SalesAmount, 23000);
    EXPECT_EQ(saved.SalesFreightTotal, 7000);
    EXPECT_EQ(saved.SalesManualGen, "M");
}

TEST_F(PricePreview, ACancelledJobAddLeavesTheTicketWithTheJobItHasAndItsTax)
{
    open();
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stiJob.img"), QByteArray());
    FakeEntryScreen screen;
    showActive();
    // Truck 108 hauls for nobody; customer JONES fills in its job J7001.
    choose(w.ComboTrucks, QStringLiteral("108"));
    choose(w.ComboCustomers, QStringLiteral("JONES"));
    ASSERT_EQ(TicketInProgress::shared().CurJob, "J7001");
    const QString listed = w.ComboJobs->currentText();
    // A job not on file is typed; its adding is cancelled on the record entry screen.
    screen.cancel();
    prompts.ok();
    choose(w.ComboJobs, QStringLiteral("ZZ99"));
    EXPECT_EQ(prompts.texts(), QStringList{"ZZ99"});
    ASSERT_EQ(screen.shown.size(), 1);
    // The screen shows the job the ticket has, and the job list keeps the focus to correct it.
    EXPECT_EQ(w.ComboJobs->currentText(), listed);
    EXPECT_EQ(QApplication::focusWidget(), w.ComboJobs);
    EXPECT_EQ(TicketInProgress::shared().CurJob, "J7001");
    EXPECT_TRUE(GridScans::shared().JobFound);

    choose(w.ComboProducts, QStringLiteral("CSAND"));
    click(w.CmdWeighIn);
    click(w.cmdWeighOut);
    prompts.clear();
    prompts.ok(); // JONES pays cash on delivery
    click(w.cmdPricePreview);
    EXPECT_EQ(prompts.texts(), QStringList{"You must pay for this COD Order Now!"});
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    EXPECT_EQ(review->txtJobNo->text(), "J7001");
    // 56040 lb of CSAND at 12.50: 35025, with the job's 6 % sales tax 2101.5, 2102.
    EXPECT_EQ(review->txtMaterial->text(), "35025");
    EXPECT_EQ(review->txtTaxRate->text(), "6");
    EXPECT_EQ(review->txtSalesTax->text(), "2102");
}

// View Orders leaves the tables' load mode at interactive; Price & Preview after it opens the
// review window at once, not the sales file's window first.
TEST_F(PricePreview, PriceAndPreviewAfterViewOrdersOpensTheReviewWindowAtOnce)
{
    open();
    frmTicketing &w = *window;
    weighOut("103", "CASH", "J0001", "CSAND");
    prompts.ok(); // the demo plant has no orders for today
    click(w.CmdViewOrders);
    EXPECT_EQ(closingModalGrids([&] { click(w.cmdPricePreview); }), 0);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frmTickPrint::instance()));
    EXPECT_EQ(prompts.texts(), QStringList{"There are no orders for today."});
}

TEST_F(PricePreview, RecalculateFiguresTheMoneyOnAPlantThatDoesNotPriceEveryTicketAtTheWindow)
{
    // The control record leaves pricing to the review window (column 120 "N").
    open([](TicketingMain &tm) { tm.Control.K120 = QStringLiteral("N"); });
    frmTickPrint *review = weighAndPrice("103", "CASH", "J0001", "CSAND");
    EXPECT_EQ(review->txtTaxRate->text(), "6");
    // 56040 lb at 12.50 is 35025; 6 % of it is 2101.5, 2102 of sales tax.
    click(review->CmdRecalc);
    EXPECT_EQ(review->txtMaterial->text(), "35025");
    EXPECT_EQ(review->txtTaxRate->text(), "6");
    EXPECT_EQ(review->txtSalesTax->text(), "2102");
    EXPECT_EQ(review->txtTotal->text(), "37127");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

TEST_F(PricePreview, DemoTicketOfTruck101PrintsItsWeightsAndAmountsThatAddUpToItsTotal)
{
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
    open();
    // Truck 101's state-certified tare (14000 lb) gives way to the reading, confirmed at weigh-in.
    prompts.type(QStringLiteral("Y"));
    frmTickPrint *review = weighAndPrice("101", "CASH", "J0001", "CSAND");
    EXPECT_EQ(prompts.seen().value(0).title, "Verify State Certified Tare - CAUTION!!");
    // An additional fee of 5.00, typed over the box's "0".
    WindowInput::click(review->txtMisc3);
    WindowInput::key(review->txtMisc3, Qt::Key_Backspace);
    WindowInput::keys(review->txtMisc3, QStringLiteral("500L"));
    EXPECT_EQ(review->txtMisc3->text(), "500L");
    // Recalculate's own notices are not what this ticket checks.
    prompts.acceptAllMessages();
    click(review->CmdRecalc);
    prompts.acceptAllMessages(false);
    prompts.clear();
    const QList<PdfWord> words = saveAndPrint(review, "truck101");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

    // The demonstration weights: gross 79540 lb is 39.77 tons, tare 23500 lb 11.75 tons, net
    // 79540 - 23500 = 56040 lb, 28.02 tons; each in its own place.
    const struct {
        Box box;
        const char *printed;
    } weights[] = {
        {{2880, 3440, 2160, 270}, "79,540"}, {{5040, 3440, 1800, 270}, "39.77"},
        {{2880, 3710, 2160, 270}, "23,500"}, {{5040, 3710, 1800, 270}, "11.75"},
        {NetPoundsBox, "56,040"},            {{5040, 3980, 1800, 270}, "28.02"},
    };
    for (const auto &w : weights)
        EXPECT_EQ(printedIn(words, w.box), w.printed) << w.printed;

    // Material, freight, the five add-ons and the tax add up to the printed total, which is the
    // total of the saved ticket.
    auto cents = [](const QString &printed) {
        bool ok = false;
        const qint64 value = QString(printed).remove(u',').remove(u'.').toLongLong(&ok);
        EXPECT_TRUE(ok) << printed.toStdString();
        return value;
    };
    qint64 sum = 0;
    for (const double top : {4790, 5060, 5330, 5600, 5870, 6140, 6410, 6680})
        sum += cents(printedIn(words, {9000, top, 2520, 270}));
    const QString total = printedIn(words, {9000, 6950, 2520, 270});
    EXPECT_EQ(sum, cents(total)) << total.toStdString();
    EXPECT_GT(sum, 0);
    EXPECT_EQ(printedIn(words, {9000, 5870, 2520, 270}), "5.00"); // the additional fee
    EXPECT_EQ(cents(total), review->txtTotal->text().toLongLong());
}

TEST_F(PricePreview, SavedToPrintLaterThenPrintedByReprintATicket)
{
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
    open();
    frmTicketing &w = *window;

    // Not weighed out: nothing to save.
    prompts.ok();
    click(w.cmdCF4);
    EXPECT_EQ(prompts.texts(), QStringList{"Weigh the truck out before the ticket is saved."});
    prompts.clear();

    weighOut(QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    click(w.cmdCF4);
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    ASSERT_TRUE(w.SalesGrid);
    const int row = w.SalesGrid->Rows() - 1;
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 4), "10451");
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 13), "1250"); // PRICE
    EXPECT_EQ(w.SalesGrid->FileText(row, 4), "10451"); // written to the sales file at once
    EXPECT_FALSE(frmTickPrint::instance()->isVisible());

    // The saved ticket used its number, even when a later weigh-out of it is refused.
    TicketInProgress::shared().Truck.TruckTare = QStringLiteral("90000");
    prompts.ok();
    click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Tare Greater Than Gross");
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    prompts.clear();
    click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");

    // Reprint a Ticket finds it in this run's sales table and prints it.
    const QList<PdfWord> words = reprint(QStringLiteral("10451"), QStringLiteral("later"));
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");
    EXPECT_EQ(printedIn(words, TruckBox), "103");
    EXPECT_EQ(printedIn(words, PriceBox), "12.50");
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Ticket to Reprint"});
}

// The boxes the weigh master types into that are saved into the sales record hold what the demo
// sales layout's columns hold (PO 12, RELEASE 12, SHIP TO and DELIVER lines 30 each): a text
// typed longer is kept in its box as typed and refused by the box's name, never cut.
TEST_F(PricePreview, TypedBoxesTakeWhatTheSalesColumnsHoldAndTheTicketIsSaved)
{
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
    open();
    frmTicketing &w = *window;
    weighOut(QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    WindowInput::typeInto(w.txtCustPO, QStringLiteral("PO-ABCDEFGHIJKLMNOPQ")); // 20 characters, kept as typed
    EXPECT_EQ(w.txtCustPO->text(), "PO-ABCDEFGHIJKLMNOPQ");
    prompts.ok();
    WindowInput::key(w.txtCustPO, Qt::Key_Tab);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Customer P.O. \"PO-ABCDEFGHIJKLMNOPQ\" is longer than its 12 characters; it was not taken."});
    prompts.clear();
    WindowInput::retype(w.txtCustPO, QStringLiteral("PO-ABCDEFGHI"));
    WindowInput::typeInto(w.txtReleaseNo, QStringLiteral("REL-12345678"));
    // Four delivery lines of 30 and five characters more.
    const QString lines[] = {QString(30, u'A'), QString(30, u'B'), QString(30, u'C'), QString(30, u'D')};
    const QString tooLong = lines[0] + lines[1] + lines[2] + lines[3] + QStringLiteral("EEEEE");
    WindowInput::typeInto(w.txtDelivery, tooLong);
    EXPECT_EQ(w.txtDelivery->text(), tooLong);
    prompts.ok();
    WindowInput::key(w.txtDelivery, Qt::Key_Tab);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Delivery Info \"" + tooLong + "\" is longer than its 120 characters; it was not taken."});
    EXPECT_EQ(w.txtDelivery->text(), "");
    prompts.clear();
    WindowInput::typeInto(w.txtDelivery, lines[0] + lines[1] + lines[2] + lines[3]);

    click(w.cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    EXPECT_EQ(review->txtPO->text(), "PO-ABCDEFGHI");
    EXPECT_EQ(review->txtReleaseNo->text(), "REL-12345678");
    WindowInput::retype(review->txtPO, QStringLiteral("RV-ABCDEFGHI"));
    // Delivery lines 3 and 4: 30 + 30. The refusal puts back only the box refused.
    const QString shown = review->txtDelivery3_4->text();
    WindowInput::retype(review->txtDelivery3_4, QString(70, u'Z'));
    prompts.ok();
    click(review->CmdRecalc);
    EXPECT_EQ(prompts.texts(), QStringList{"Delivery \"" + QString(70, u'Z') +
                                           "\" is longer than its 60 characters; it was not taken."});
    EXPECT_EQ(review->txtDelivery3_4->text(), shown);
    EXPECT_EQ(review->txtPO->text(), "RV-ABCDEFGHI");
    prompts.clear();
    WindowInput::retype(review->txtDelivery3_4, QString(60, u'Z'));

    const int row = w.SalesGrid->Rows();
    saveAndPrint(review, "fit");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
    // Saved at once, with the texts as the review window's boxes hold them.
    const std::pair<int, QString> saved[] = {{4, "10451"},
                                             {9, "RV-ABCDEFGHI"},      // PO
                                             {66, "REL-12345678"},     // RELEASE
                                             {124, lines[0]},          // SHIP TO 1
                                             {125, lines[1]},          // SHIP TO 2
                                             {126, lines[2]},          // SHIP TO 3
                                             {127, lines[3]},          // SHIP TO 4
                                             {130, QString(30, u'Z')}, // DELIVER 3
                                             {131, QString(30, u'Z')}}; // DELIVER 4
    for (const auto &[column, text] : saved) {
        EXPECT_EQ(w.SalesGrid->TextMatrix(row, column), text) << column;
        EXPECT_EQ(w.SalesGrid->FileText(row, column), text) << column;
    }
    EXPECT_EQ(w.SalesGrid->EditCount(QString()), 0);
}

// A P.O. typed in small letters is saved as the sales file holds it, in capitals, and the ticket
// prints what is saved: the same when it is printed at once and when it is reprinted.
TEST_F(PricePreview, TheTicketPrintsThePoAsItIsSaved)
{
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
    open();
    frmTicketing &w = *window;
    frmTickPrint *review = weighAndPrice(QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"),
                                         QStringLiteral("CSAND"));
    WindowInput::retype(review->txtPO, QStringLiteral("po-lower"));
    const int row = w.SalesGrid->Rows();
    const QList<PdfWord> printed = saveAndPrint(review, "po");
    ASSERT_EQ(w.SalesGrid->Rows(), row + 1);
    EXPECT_EQ(w.SalesGrid->FileText(w.SalesGrid->FileRow(row), 9).trimmed(), "PO-LOWER");
    EXPECT_EQ(printedIn(printed, PoBox), "PO-LOWER");
    EXPECT_EQ(printedIn(reprint(QStringLiteral("10451"), QStringLiteral("poreprint")), PoBox), "PO-LOWER");
}

// A ticket the sales file cannot take now is said to be not saved, and is saved with the next
// save of the sales table.
TEST_F(PricePreview, ATicketThatCannotBeSavedIsSaidToBeNotSavedAndIsSavedLater)
{
    open();
    frmTicketing &w = *window;
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("stfsales.log"))); // a folder where the log should be
    const QByteArray sales = folder.read(QStringLiteral("stfsales.dat"));
    weighOut(QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    prompts.ok();
    click(w.cmdCF4);
    ASSERT_EQ(prompts.seen().size(), 1);
    const QString text = prompts.seen()[0].text;
    EXPECT_EQ(prompts.seen()[0].title, "Ticket Not Saved");
    EXPECT_TRUE(text.startsWith("Ticket 10451 was not saved to the sales file:\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("stfsales.log")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("The ticket is kept in the sales table and is saved with the next save of the sales "
                              "file (at Exit at the latest).")) << text.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("stfsales.dat")), sales);

    // The log can be written again: Exit saves the kept ticket.
    ASSERT_TRUE(dir.rmdir(QStringLiteral("stfsales.log")));
    prompts.clear();
    exitProgram();
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    const QByteArray after = folder.read(QStringLiteral("stfsales.dat"));
    EXPECT_EQ(after.size(), sales.size() + 1056);
    EXPECT_EQ(folder.read(QStringLiteral("stfsales.log")).count("\r\nA|0|"), 1);
}

TEST_F(PricePreview, ATicketSavedInThisRunIsChangedThenReprinted)
{
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
    // A small sales screen: the ticket number, the PO and the price; the other fields are kept
    // unshown.
    QByteArray img = "title: Sales\r\n"
                     "folder 1 Ticket\r\n"
                     "\ttext V \"Ticket:\" C2 L1\r\n"
                     "\tfield O 5 C18 L1 W8 Tab 1\r\n"
                     "\ttext V \"PO:\" C2 L2.5\r\n"
                     "\tfield O 10 C18 L2.5 W12 Tab 2\r\n"
                     "\ttext V \"Price:\" C2 L4\r\n"
                     "\tfield O 14 C18 L4 W7 Tab 3\r\n";
    QFile layout(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/stdsales.rlf"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\S.*\\s(\\d+)[A-Z]+\\s*$"));
    for (const QByteArray &text : layout.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(text).trimmed().prepend(u' '));
        if (m.hasMatch() && m.captured(1) != u"5" && m.captured(1) != u"10" && m.captured(1) != u"14")
            img += "\tfiller O " + m.captured(1).toLatin1() + " W" + m.captured(2).toLatin1() + "\r\n";
    }
    folder.write(QStringLiteral("stisales.img"), img);
    NewChange screen;
    RecordEntryScreen::setCurrent(&screen);
    open();
    frmTicketing &w = *window;
    weighOut(QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    click(w.cmdCF4);
    ASSERT_TRUE(w.SalesGrid);
    const int row = w.SalesGrid->Rows() - 1;
    ASSERT_EQ(w.SalesGrid->TextMatrix(row, 4), "10451");
    click(w.CmdClearScreen);

    // Change a Ticket finds the saved ticket in this run's sales table and opens its screen.
    QString ticketShown;
    whenShown(screen, [&] {
        auto field = [&](int order) {
            return qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(order)));
        };
        ticketShown = field(5)->text().trimmed();
        QLineEdit *po = field(10);
        WindowInput::click(po);
        WindowInput::key(po, Qt::Key_A, Qt::ControlModifier);
        WindowInput::key(po, Qt::Key_Backspace);
        WindowInput::keys(po, QStringLiteral("PO 7788"));
        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
    });
    prompts.type(QStringLiteral("10451"));
    click(w.CmdChangeTicket);
    EXPECT_EQ(ticketShown, "10451");
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Ticket Number to Change"});
    ASSERT_TRUE(w.SalesGrid);
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 4), "10451");
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 9).trimmed(), "PO 7788");
    // The saved ticket is a record of the sales file: the change is a change of it.
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("A")), 0);
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 1);

    // Its price is not typed over: the amounts would no longer agree with it. The screen shows the
    // Price box read-only; closed, the row is as it was.
    const QStringList before = [&] {
        QStringList cells;
        for (int c = 0; c < w.SalesGrid->Cols(); ++c)
            cells << w.SalesGrid->TextMatrix(row, c);
        return cells;
    }();
    ASSERT_EQ(before[13], "1250"); // PRICE, 12.50 a ton
    bool priceTakesInput = true;
    whenShown(screen, [&] {
        QWidget *price = screen.IRead()->GetField(QStringLiteral("14"));
        priceTakesInput = price && price->isEnabled();
        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
    });
    prompts.clear();
    prompts.type(QStringLiteral("10451"));
    click(w.CmdChangeTicket);
    EXPECT_FALSE(priceTakesInput);
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Ticket Number to Change"});
    for (int c = 0; c < w.SalesGrid->Cols(); ++c)
        EXPECT_EQ(w.SalesGrid->TextMatrix(row, c), before[c]) << "column " << c;
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 1);

    // Reprint a Ticket after the change prints the ticket.
    prompts.clear();
    const QList<PdfWord> words = reprint(QStringLiteral("10451"), QStringLiteral("changed"));
    EXPECT_EQ(printedIn(words, PriceBox), "12.50"); // the price as saved
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");
    EXPECT_EQ(printedIn(words, TruckBox), "103");
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Ticket to Reprint"});

    // The log has the ticket as saved and then its change (logged at Exit, and written into the
    // ticket's record).
    exitProgram();
    RecordEntryScreen::setCurrent(nullptr);
    const QByteArray log = folder.read(QStringLiteral("stfsales.log"));
    EXPECT_EQ(log.count("\r\nA|"), 1);
    EXPECT_EQ(log.count("\r\nC|"), 1);
    EXPECT_EQ(log.count("PO 7788"), 1);
    EXPECT_TRUE(folder.read(QStringLiteral("stfsales.dat")).contains("PO 7788"));
}

// What the weigh office enters is still there the next morning: two tickets saved, a truck added
// with a stored tare, Exit, and the program started again on the same folder as main() starts it.
TEST_F(PricePreview, TicketsTrucksAndTaresOfOneRunAreThereWhenTheProgramStartsAgain)
{
    writePlant();
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    TicketingMain &tm = TicketingMain::instance();
    auto start = [&] {
        tm.ShowTicketingWindow = [&] {
            window = std::make_unique<frmTicketing>();
            window->Form_Initialize();
        };
        GridShared::instance().reset();
        ASSERT_EQ(tm.Main(QString()), 0);
        ASSERT_TRUE(window);
    };
    start();
    frmTicketing &w = *window;
    EXPECT_EQ(w.lblTicketNo->text(), "10451");
    weighOut("103", "CASH", "J0001", "CSAND");
    click(w.cmdCF4); // ticket 10451 saved to print later
    click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    weighOut("104", "ACME", "A1002", "BASE");
    click(w.cmdCF4);
    click(w.CmdClearScreen);
    // Truck 201 added, its tare stored by Save Truck (the ticket's weight, with no tare).
    ASSERT_TRUE(w.TruckAddProcess(QStringLiteral("201")));
    choose(w.ComboTrucks, QStringLiteral("201"));
    TicketInProgress::shared().Ticket.TicketTare = 0;
    TicketInProgress::shared().Ticket.TicketGross = 24680;
    click(w.CmdAssignTruck);
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

    exitProgram();
    TicketingMain::reset(); // the program has ended: its lock goes with it
    // The logs are as before: each ticket and the truck once, as added.
    const QByteArray salesLog = folder.read(QStringLiteral("stfsales.log"));
    EXPECT_EQ(salesLog.count("\r\nA|0|"), 2);
    const QByteArray truckLog = folder.read(QStringLiteral("stfTruck.log"));
    EXPECT_EQ(truckLog.count("\r\nA|0|"), 1);
    EXPECT_TRUE(truckLog.contains("24680"));
    // The data files hold the records as the field conversion writes them: blank delete flag,
    // company 001, plant 001, then the truck code in ten characters.
    const QByteArray trucks = folder.read(QStringLiteral("stfTruck.dat"));
    EXPECT_EQ((trucks.size() - 128) % 552, 0); // 128 bytes of header, then whole records
    EXPECT_EQ(trucks.mid(trucks.size() - 552, 19), QByteArray("\r\n 001001201       "));
    const QByteArray sales = folder.read(QStringLiteral("stfsales.dat"));
    EXPECT_EQ((sales.size() - 128) % 1056, 0);
    EXPECT_TRUE(sales.right(1056 * 2).startsWith("\r\n 001001"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("stfsales.jnl"))));

    // The next morning.
    start();
    frmTicketing &again = *window;
    EXPECT_EQ(again.lblTicketNo->text(), "10453");
    EXPECT_EQ(tm.Control.LastTicketNo, 10452);
    int row = 0;
    ASSERT_TRUE(GridScans::shared().FindTruckInGrid(again.TruckGrid, again.Site(), QStringLiteral("201"), row));
    EXPECT_EQ(again.TruckGrid->TextMatrix(row, 33), "24680");
    // Reprint a Ticket prints both tickets of the earlier run from the sales file, straight away
    // (no sales window to close first).
    const struct {
        QString ticket, truck;
    } saved[] = {{QStringLiteral("10451"), QStringLiteral("103")}, {QStringLiteral("10452"), QStringLiteral("104")}};
    for (const auto &t : saved) {
        SCOPED_TRACE(t.ticket.toStdString());
        const QList<PdfWord> words = reprint(t.ticket, QStringLiteral("restart"));
        EXPECT_EQ(printedIn(words, TicketNumberBox), t.ticket);
        EXPECT_EQ(printedIn(words, TruckBox), t.truck);
    }
    EXPECT_EQ(prompts.texts(), QStringList({"Enter Ticket to Reprint", "Enter Ticket to Reprint"}));
}
