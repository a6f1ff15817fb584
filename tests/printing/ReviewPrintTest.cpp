// The review window driven through its buttons on a small sales table built here: the boxes show
// the ticket in progress every time, Recalculate re-prices what is saved and printed, Save and
// Print saves the ticket once as an added row of the sales table and prints it once, with this
// ticket's values, through the CUPS queue that writes PDF files.
#include "PrintingFixture.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/SettingsStore.h"
#include "printing/TicketLayout.h"
#include "printing/frmPrintPreferences.h"
#include "printing/frmTickPrint.h"
#include "startup/DemoPlant.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Where the demo layout prints a field (twips: left, top, width, height).
struct Box {
    int field;
    double left, top, width, height;
};
const Box TicketNumberBox{7, 9720, 800, 1800, 270};
const Box TruckBox{8, 2160, 1880, 5760, 270};
const Box CustomerBox{20, 2160, 2150, 5760, 270};
const Box TotalBox{32, 9000, 6950, 2520, 270};

// The words the PDF shows inside a field's box.
QString printedIn(const QList<PdfWord> &words, const Box &b)
{
    return wordsInBox(words, b.left, b.top, b.width, b.height);
}

class ReviewPrint : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseQueueAndDemoLayout());

        // Yesterday's last ticket, 10450, is in the sales file.
        PlantFile sales = DemoPlant::salesFile();
        QStringList earlier = sales.blankRow();
        earlier[1] = "1";
        earlier[2] = "1";
        earlier[3] = "12/11/26";
        earlier[4] = "10450";
        earlier[115] = "Earlier Customer";
        sales.addRow(earlier);
        ASSERT_TRUE(sales.write(folder.path()));
        GridShared::instance().GridLoadMode = 2;
        salesGrid.LoadProgGrid("stfsales.dat", "stdsales.rlf", 1056);
        GridShared::instance().GridLoadMode = 1;
        ASSERT_EQ(salesGrid.Rows(), 2);

        ticket.CompanyText = "1";
        ticket.PlantText = "1";
        ticket.TicketDate = 46368;
        ticket.TicketNumber = "10451";
        ticket.TicketCust = "C100";
        ticket.TicketCustName = "Acme Paving";
        ticket.TicketJob = "J0100";
        ticket.TicketJobDesc = "Main Street Resurfacing";
        ticket.TicketProduct = "57";
        ticket.TicketTruck = "T17";
        ticket.TicketHaulCode = "Y";
        ticket.TicketGross = 80000;
        ticket.TicketTare = 26990;
        ticket.TicketNet = 53010;
        ticket.TicketTons = 27;
        ticket.TicketQty = 27;
        ticket.TicketPrice = 1250;
        ticket.UnitPrice = 1250;
        ticket.TicketAmount = 33750;
        ticket.TicketTotalAll = 33750;
        ticket.TicketTimeLeave = 1435;
        ticket.TicketStatus = "A";
        sources.WeighMaster = "Pat Jones";
        sources.Truck.TruckDriver = "Sam Smith";
        sources.Product.ProductTaxable = "Y";
        sources.Product.ProductCashPrice = 1500;
        sources.Control.CompanyName = "Riverside Sand & Gravel";
        sources.Control.Misc1Taxable = "Y";
        sources.Job.JobTaxCode = "N";
        baseTicket = ticket;
        tables.Sales = &salesGrid;
        tables.Found.JobFound = true;
        tables.Found.ProductFound = true;
    }

    void SetUpTicketAgain() { ticket = baseTicket; }

    // Clicks into the box, selects what it holds and types the text over it.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        WindowInput::click(box);
        WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(box, text);
    }

    // Prints through the button and reads the ticket's words back from the queue's PDF.
    QList<PdfWord> printedTicket(const QString &what)
    {
        const QString job = uniqueJobName(what);
        review.NextDocName = job;
        WindowInput::click(review.CmdSavePrint);
        const QString pdf = waitForQueuePdf(job);
        EXPECT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 30 s";
        if (pdf.isEmpty())
            return {};
        // One print request, one printed ticket.
        EXPECT_FALSE(QTest::qWaitFor([&] { return pdfCount(job) > 1; }, 2000)) << job.toStdString();
        const QList<PdfWord> words = pdfWords(pdf);
        if (qEnvironmentVariableIsEmpty("DAVUVAVA_KEEP_PDF"))
            QFile::remove(pdf);
        return words;
    }

    TickGridForm salesGrid;
    TicketValues ticket;
    TicketValues baseTicket;
    TicketPrintSources sources;
    ReviewTables tables;
    frmTickPrint review;
};

} // namespace

TEST_F(ReviewPrint, EachTicketIsShownSavedOnceAndPrintedOnceWithItsOwnValues)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    ScriptedPrompts prompts; // nothing may be asked
    QSignalSpy saved(&review, &frmTickPrint::TicketSaved);
    review.ShowTicket(ticket, sources, tables);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    EXPECT_EQ(review.windowTitle(), " DAVUVAVA - Review and Print");
    EXPECT_EQ(review.lblTicket->text(), "10451");
    EXPECT_EQ(review.txtCustName->text(), "Acme Paving");
    EXPECT_EQ(review.txtPrice->text(), "1250 ");
    EXPECT_EQ(review.txtWeighMaster->text(), "Pat Jones");
    EXPECT_EQ(review.txtDriver->text(), "Sam Smith");

    QList<PdfWord> words = printedTicket("first");
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");
    EXPECT_EQ(printedIn(words, CustomerBox), "ACME PAVING"); // as it is saved
    EXPECT_EQ(printedIn(words, TruckBox), "T17");
    EXPECT_TRUE(review.isVisible()); // the window stays open after printing

    // The ticket is an added row of the sales table, recorded in its edit list.
    ASSERT_EQ(salesGrid.Rows(), 3);
    EXPECT_EQ(salesGrid.TextMatrix(2, 4), "10451");
    EXPECT_EQ(salesGrid.TextMatrix(2, 3), "12/12/26");
    EXPECT_EQ(salesGrid.TextMatrix(2, 115), "ACME PAVING"); // as the sales file stores text, in capitals
    // Written to the sales file at once, as its record 2: no edit is left pending.
    EXPECT_EQ(salesGrid.FileRow(2), 2);
    EXPECT_EQ(salesGrid.FileText(2, 4), "10451");
    EXPECT_EQ(salesGrid.EditCount(""), 0);
    EXPECT_EQ(saved.count(), 1);

    // A second Save and Print is refused with its reason: nothing is saved or printed again.
    prompts.ok();
    const QString again = uniqueJobName("again");
    review.NextDocName = again;
    WindowInput::click(review.CmdSavePrint);
    EXPECT_EQ(prompts.texts(), QStringList{"Ticket 10451 is saved already: it was not saved or printed again. Reprint "
                                           "a Ticket prints it from the sales table."});
    EXPECT_FALSE(QTest::qWaitFor([&] { return pdfCount(again) > 0; }, 2000));
    review.NextDocName.clear();
    EXPECT_EQ(salesGrid.Rows(), 3);
    EXPECT_EQ(salesGrid.FileRows(), 2);
    EXPECT_EQ(salesGrid.EditCount(""), 0);
    EXPECT_EQ(saved.count(), 1);

    // Cancel hides the window; the next ticket shows and prints its own values.
    WindowInput::click(review.cmdCancel);
    EXPECT_FALSE(review.isVisible());
    ticket.TicketNumber = "10452";
    ticket.TicketCustName = "Hill County Roads";
    ticket.TicketTruck = "T20";
    ticket.TicketPrice = 1300;
    review.ShowTicket(ticket, sources, tables);
    EXPECT_TRUE(review.isVisible());
    EXPECT_EQ(review.lblTicket->text(), "10452");
    EXPECT_EQ(review.txtCustName->text(), "Hill County Roads");
    EXPECT_EQ(review.txtTruck->text(), "T20");
    EXPECT_EQ(review.txtPrice->text(), "1300 ");
    words = printedTicket("second");
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10452");
    EXPECT_EQ(printedIn(words, CustomerBox), "HILL COUNTY ROADS");
    EXPECT_EQ(printedIn(words, TruckBox), "T20");
    ASSERT_EQ(salesGrid.Rows(), 4);
    EXPECT_EQ(salesGrid.TextMatrix(3, 4), "10452");
    EXPECT_EQ(salesGrid.FileText(3, 4), "10452");
    EXPECT_EQ(salesGrid.EditCount(""), 0);
    EXPECT_EQ(saved.count(), 2);
    EXPECT_EQ(saved.at(1).at(0).toString(), "10452");

    // Closing the table logs both tickets in the sales file's edit log.
    salesGrid.close();
    const QByteArray log = folder.read("stfsales.log");
    EXPECT_TRUE(log.contains("10451")) << log.toStdString();
    EXPECT_TRUE(log.contains("10452"));
}

TEST_F(ReviewPrint, RecalculateRepricesWhatTheBoxesShowAndWhatIsSavedAndPrinted)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    ScriptedPrompts prompts;
    // A lump price of 500.00 whatever the weight.
    ticket.TicketPriceType = "L";
    ticket.PriceState = 1;
    ticket.TicketPrice = 50000;
    review.ShowTicket(ticket, sources, tables);
    EXPECT_EQ(review.txtMaterial->text(), "50000");
    EXPECT_EQ(review.txtTotal->text(), "50000");

    // A lump of 600.00 typed and recalculated is what is saved and printed.
    typeOver(review.txtPrice, "60000 L");
    WindowInput::click(review.CmdRecalc);
    EXPECT_EQ(review.txtTotal->text(), "60000");
    EXPECT_EQ(printedIn(printedTicket("repriced"), TotalBox), "600.00");
    ASSERT_EQ(salesGrid.Rows(), 3);
    EXPECT_EQ(salesGrid.TextMatrix(2, 13), "60000"); // PRICE
    EXPECT_EQ(salesGrid.TextMatrix(2, 17), "60000"); // AMOUNT
    EXPECT_EQ(salesGrid.TextMatrix(2, 34), "60000"); // TOTAL ALL

    // Once saved its money stays as saved.
    prompts.ok();
    typeOver(review.txtPrice, "70000 L");
    WindowInput::click(review.CmdRecalc);
    EXPECT_EQ(prompts.texts(), QStringList{"Ticket 10451 is saved: its money is not changed any more."});
    EXPECT_EQ(review.txtTotal->text(), "60000");
    EXPECT_EQ(salesGrid.TextMatrix(2, 34), "60000");
    EXPECT_EQ(salesGrid.FileText(2, 13), "60000"); // the saved record rewritten in place
    EXPECT_EQ(salesGrid.FileRows(), 2);
}

TEST_F(ReviewPrint, AdditionalFeeTypedInItsBoxIsChargedByRecalculate)
{
    struct Case {
        const char *name;
        const char *fee;  // typed over the Additional Fee box
        bool feeTaxed;    // 6 % sales tax on the material and the fee
        const char *feeAmount, *tax, *total, *printedTotal;
    };
    // 53010 lb at 12.50 a ton is 53010 x 1250 / 2000 = 33131.25, 331.31 of material, no freight.
    const Case cases[] = {
        // 25 cents a ton: 27 x 25 = 675; 33131 + 675 = 33806.
        {"per ton", "25", false, "675", "0", "33806", "338.06"},
        // 10 % of the material 33131: 3313.1, 3313; 33131 + 3313 = 36444.
        {"percent", "10%", false, "3313", "0", "36444", "364.44"},
        {"lump", "500L", false, "500", "0", "33631", "336.31"},
        // Tax on 33131 + 500 = 33631 at 6 %: 2017.86, 2018; 33631 + 2018 = 35649.
        {"lump, taxed", "500L", true, "500", "2018", "35649", "356.49"},
    };
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    int number = 10451;
    for (const Case &c : cases) {
        ScriptedPrompts prompts; // nothing may be asked
        SetUpTicketAgain();
        ticket.TicketNumber = QString::number(number++);
        sources.Job.JobTaxCode = c.feeTaxed ? "Y" : "N";
        sources.Job.JobTaxRate = 6;
        sources.Control.Misc3Taxable = c.feeTaxed ? "Y" : "N";
        review.ShowTicket(ticket, sources, tables);
        EXPECT_EQ(review.txtMisc3->text(), "0") << c.name;
        typeOver(review.txtMisc3, c.fee);
        WindowInput::click(review.CmdRecalc);
        // The box keeps what was typed; the amount is saved.
        EXPECT_EQ(review.txtMisc3->text(), QString::fromLatin1(c.fee)) << c.name;
        EXPECT_EQ(review.txtMaterial->text(), "33131") << c.name;
        EXPECT_EQ(review.txtSalesTax->text(), QString::fromLatin1(c.tax)) << c.name;
        EXPECT_EQ(review.txtTotal->text(), QString::fromLatin1(c.total)) << c.name;

        const QList<PdfWord> words =
            printedTicket(QString::fromLatin1(c.name).replace(QRegularExpression("[^A-Za-z0-9]"), "-"));
        EXPECT_EQ(printedIn(words, TotalBox), QString::fromLatin1(c.printedTotal)) << c.name;
        const int row = salesGrid.Rows() - 1;
        EXPECT_EQ(salesGrid.TextMatrix(row, 4), ticket.TicketNumber) << c.name;
        EXPECT_EQ(salesGrid.TextMatrix(row, 30), QString::fromLatin1(c.feeAmount)) << c.name; // MISC 3
        EXPECT_EQ(salesGrid.TextMatrix(row, 34), QString::fromLatin1(c.total)) << c.name;    // TOTAL ALL
        EXPECT_TRUE(prompts.texts().isEmpty()) << c.name << ": " << prompts.texts().join(" | ").toStdString();
    }
}

TEST_F(ReviewPrint, TicketThatCannotBePrintedIsReportedAndNothingPrints)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    struct Case {
        const char *name;
        std::function<void(TicketValues &, const TempFolder &)> arrange;
        Qt::KeyboardModifiers keys;
        const char *message;
        int rowsAfter;
    };
    const Case cases[] = {
        {"company not a number", [](TicketValues &t, const TempFolder &) { t.CompanyText = "X1"; }, Qt::NoModifier,
         "The company number \"X1\" is not a number. The ticket was not saved or printed.", 2},
        {"plant not a number", [](TicketValues &t, const TempFolder &) { t.PlantText = "70000"; }, Qt::NoModifier,
         "The plant number \"70000\" is not a number. The ticket was not saved or printed.", 2},
        {"number already saved", [](TicketValues &t, const TempFolder &) { t.TicketNumber = "10450"; }, Qt::NoModifier,
         "Ticket number 10450 is already used by a saved ticket: this ticket was not saved or printed.", 2},
        {"Ctrl held: the designer opens instead", [](TicketValues &, const TempFolder &) {}, Qt::ControlModifier,
         "Ticket 10451 is saved and was not printed: Ctrl was held down, which opens the ticket layout designer "
         "instead. Reprint a Ticket prints it.",
         3},
        {"layout missing", [](TicketValues &t, const TempFolder &f) { t.TicketNumber = "10452"; QFile::remove(f.file("tickform2.frm")); }, Qt::NoModifier,
         "Can't find Ticket Form tickform2.frm to print ", 4},
    };
    for (const Case &c : cases) {
        SetUpTicketAgain();
        ScriptedPrompts prompts;
        if (*c.message)
            prompts.ok();
        c.arrange(ticket, folder);
        review.ShowTicket(ticket, sources, tables);
        const QString job = uniqueJobName("refused");
        review.NextDocName = job;
        WindowInput::click(review.CmdSavePrint, Qt::LeftButton, c.keys);
        EXPECT_EQ(prompts.texts(), *c.message ? QStringList{c.message} : QStringList{}) << c.name;
        if (c.keys.testFlag(Qt::ControlModifier)) {
            TicketLayout *designer = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<TicketLayout *>(w); form && form->isVisible() && form->bEditMode)
                    designer = form;
            ASSERT_NE(designer, nullptr) << c.name;
            EXPECT_EQ(designer->lTicketID, 2);
            designer->close();
        }
        EXPECT_EQ(salesGrid.Rows(), c.rowsAfter) << c.name;
        EXPECT_FALSE(QTest::qWaitFor([&] { return pdfCount(job) > 0; }, 2000)) << c.name;
        // The layout form, when one was made, never shows the field names.
        if (TicketLayout *form = review.LayoutForm())
            EXPECT_FALSE(form->bEditMode) << c.name;
    }
}

TEST_F(ReviewPrint, FirstPrintEverOfTheLayoutAsksForItsPrinterOnce)
{
    ScriptedPrompts prompts;
    prompts.ok();
    onChooser([](frmPrintPreferences *chooser) {
        EXPECT_EQ(chooser->cboPrinterList->currentIndex(), 0);
        chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(PdfQueue));
        WindowInput::click(chooser->Command2);
    });
    review.ShowTicket(ticket, sources, tables);
    QList<PdfWord> words = printedTicket("firstever");
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(),
              QStringList{"This is the first time printing with this ticket, please set default printer to be used."});
    EXPECT_EQ(SettingsStore::get("DAVUVAVA", "Printers", "2"), PdfQueue);
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");

    // Not asked again for the next ticket.
    prompts.clear();
    ticket.TicketNumber = "10452";
    review.ShowTicket(ticket, sources, tables);
    words = printedTicket("notasked");
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10452");
}

TEST_F(ReviewPrint, SavedForLaterIsPrintedByTheReprintFromItsRow)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    ScriptedPrompts prompts;
    ASSERT_TRUE(review.SaveForLater(ticket, sources, tables));
    EXPECT_EQ(review.LayoutForm(), nullptr); // saved, not printed
    ASSERT_EQ(salesGrid.Rows(), 3);
    EXPECT_EQ(salesGrid.FileText(2, 4), salesGrid.TextMatrix(2, 4)); // in the sales file at once

    // The ticket in progress moves on; the reprint prints the saved row's values.
    ticket = TicketValues{};
    const QString job = uniqueJobName("reprint");
    review.NextDocName = job;
    ASSERT_TRUE(review.Reprint(salesGrid, 2, sources));
    const QString pdf = waitForQueuePdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PdfWord> words = pdfWords(pdf);
    EXPECT_EQ(printedIn(words, TicketNumberBox), "10451");
    EXPECT_EQ(printedIn(words, CustomerBox), "ACME PAVING"); // as the sales file holds it
    QFile::remove(pdf);
}
