// A weigh master's morning on the demo plant: two tickets (the first chosen and weighed with the
// mouse, the second's truck typed), a price typed in the review window and recalculated, Save and
// Print through the printer chooser to the PDF queue, Save to Print Later, Reprint. Judged by the
// printed PDFs' text, the sales table's edit log and the ticket numbers the window shows.
#include "ProgramRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The demo plant's scale (type "D") gives 79540 lb gross and 23500 lb tare.
void weighInAndOut(QWidget *w)
{
    ProgramRun::press(ProgramRun::control<QPushButton>(w, "CmdWeighIn"));
    ProgramRun::press(ProgramRun::control<QPushButton>(w, "cmdWeighOut"));
}

// The sales edit log's added rows ("A|" entries), as written when the program ends.
QList<QByteArray> addedSales(const QByteArray &log)
{
    QList<QByteArray> added;
    for (const QByteArray &line : log.split('\n'))
        if (line.startsWith("A|"))
            added << line;
    return added;
}

} // namespace

class WeighMasterMorning : public ProgramRun {};

TEST_F(WeighMasterMorning, TwoTicketsPricedPrintedSavedForLaterAndReprinted)
{
    QStringList pdfs;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->windowTitle(), "DAVUVAVA");
        EXPECT_EQ(ProgramRun::shownText(w, "lblTicketNo"), "10451");

        // Ticket 10451 with the mouse: truck 103, customer CASH (level 1), job J0001, CSAND at 12.50.
        pickInDropDown(control<QComboBox>(w, "ComboTrucks"), "103");
        pickInDropDown(control<QComboBox>(w, "ComboCustomers"), "CASH");
        pickInDropDown(control<QComboBox>(w, "ComboJobs"), "J0001");
        pickInDropDown(control<QComboBox>(w, "ComboProducts"), "CSAND");
        weighInAndOut(w);
        EXPECT_EQ(ProgramRun::shownText(w, "txtGrossLb"), "79540");
        EXPECT_EQ(ProgramRun::shownText(w, "txtTareLb"), "23500");
        EXPECT_EQ(ProgramRun::shownText(w, "txtNetLb"), "56040"); // 79540 - 23500
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);
        EXPECT_EQ(ProgramRun::shownText(review, "lblTicket"), "10451");
        EXPECT_EQ(ProgramRun::shownText(review, "txtPrice"), "1250");
        // A price typed over the box (cents, below the product's cash price), then Recalculate. The
        // demo plant takes a typed price only with its letter: I, freight included.
        typeOver(control<QLineEdit>(review, "txtPrice"), "1100 I");
        press(control<QPushButton>(review, "CmdRecalc"));
        EXPECT_EQ(ProgramRun::shownText(review, "txtPrice"), "1100 I");
        EXPECT_EQ(ProgramRun::shownText(review, "txtMaterial"), "30822"); // 56040 lb x 11.00 / 2000 = 308.22
        EXPECT_EQ(ProgramRun::shownText(review, "txtSalesTax"), "1849");  // 6 % of 308.22 = 18.4932
        EXPECT_EQ(ProgramRun::shownText(review, "txtTotal"), "32671");    // 308.22 + 18.49
        // The first print ever of layout 2 asks for its printer: the PDF queue, chosen in the list.
        prompts->ok();
        bool chooserShown = false;
        choosePrinterWhenAsked("davuvava-pdf", &chooserShown);
        press(control<QPushButton>(review, "CmdSavePrint"));
        EXPECT_TRUE(chooserShown);
        EXPECT_EQ(prompts->texts(),
                  QStringList{"This is the first time printing with this ticket, please set default printer to be used."});
        prompts->clear();
        pdfs = waitForPdfs(1);
        press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "CmdClearScreen"));
        EXPECT_EQ(ProgramRun::shownText(w, "lblTicketNo"), "10452");

        // Ticket 10452, the truck typed: truck 104 brings CITYW, job W3002 and CSAND (level 3, 11.50).
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        EXPECT_TRUE(control<QComboBox>(w, "ComboCustomers")->currentText().startsWith("CITYW"));
        EXPECT_TRUE(control<QComboBox>(w, "ComboJobs")->currentText().startsWith("W3002"));
        EXPECT_TRUE(control<QComboBox>(w, "ComboProducts")->currentText().startsWith("CSAND"));
        weighInAndOut(w);
        EXPECT_EQ(ProgramRun::shownText(w, "txtNetLb"), "56040");
        // Save to Print Later prices it and saves it without printing.
        press(control<QPushButton>(w, "cmdCF4"));
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "CmdClearScreen"));
        EXPECT_EQ(ProgramRun::shownText(w, "lblTicketNo"), "10453");

        // Reprint a Ticket prints 10452 as it was saved.
        prompts->type("10452");
        press(control<QPushButton>(w, "CmdReprintTicket"));
        EXPECT_EQ(prompts->texts(), QStringList{"Enter Ticket to Reprint"});
        pdfs = waitForPdfs(2);

        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 2);

    const QString first = pdfText(pdfs[0]);
    EXPECT_TRUE(first.contains("10451")) << first.toStdString();
    EXPECT_TRUE(first.contains("56,040")) << first.toStdString();
    const QString reprinted = pdfText(pdfs[1]);
    EXPECT_TRUE(reprinted.contains("10452")) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Truck: +104\n"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Customer: +CITY OF GRANITE FALLS\n"))) << reprinted.toStdString();

    // Exit wrote both tickets to the sales file's edit log, numbered one after the other.
    const QList<QByteArray> added = addedSales(readPlantFile("stfsales.log"));
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added[0].contains("10451"));
    EXPECT_TRUE(added[1].contains("10452"));

    // 10451: 56040 lb at 11.00 = 308.22, tax 18.49, total 326.71.
    EXPECT_TRUE(first.contains("11.00")) << first.toStdString();
    EXPECT_TRUE(first.contains("308.22")) << first.toStdString();
    EXPECT_TRUE(first.contains("326.71")) << first.toStdString();
    EXPECT_TRUE(added[0].contains("30822"));
    // A reprint prints the saved ticket's job (W3002) and product (CSAND) with the unit it is sold
    // by, and its net tons: 56040 lb = 28.02 tons.
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Job: +PARK TRAILS\n"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Product: +CONCRETE SAND +TONS\n"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("56,040 +28.02"))) << reprinted.toStdString();
    // 10452: 56040 lb at 11.50 = 322.23; CITYW pays no sales tax (0.00); total 322.23.
    EXPECT_TRUE(reprinted.contains("11.50")) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Material: +322.23\n"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Tax: +0.00\n"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QRegularExpression("Total: +322.23\n"))) << reprinted.toStdString();
    EXPECT_TRUE(added[1].contains("32223"));
}
