// The review window's boxes besides the money, as the weigh master meets them on the demo plant:
// the texts typed there are saved and printed as typed, the other boxes take no typing, a ticket
// sold by count shows and prints its count and unit, and every box shows the whole value it holds.
#include "MoneyWindowFixture.h"

#include "grid/TickGridForm.h"
#include "printing/core/SalesColumns.h"
#include "printing/frmTickPrint.h"
#include "support/TextShown.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Where the demo layout prints a field (twips: left, top, width, height).
struct Box {
    double left, top, width, height;
};
const Box PrintedPO{2520, 4790, 4500, 270};
const Box PrintedRelease{2520, 5060, 4500, 270};
const Box PrintedDelivery[] = {{2520, 5330, 4500, 270}, {2520, 5600, 4500, 270}, {2520, 5870, 4500, 270},
                               {2520, 6140, 4500, 270}};
const Box PrintedCount{7920, 2690, 1080, 270};
const Box PrintedUnit{9090, 2690, 2430, 270};
const Box PrintedMaterial{9000, 4790, 2520, 270};

QString printedIn(const QList<PdfWord> &words, const Box &b) { return wordsInBox(words, b.left, b.top, b.width, b.height); }

class ReviewBoxes : public MoneyWindow {
protected:
    // The row of the sales table saved last, as a sales record.
    SalesRecord savedLast()
    {
        const TickGridForm &sales = *window->SalesGrid;
        QStringList cells;
        for (int c = 0; c < sales.Cols(); ++c)
            cells << sales.TextMatrix(sales.Rows() - 1, c);
        return SalesColumns::recordOf(cells);
    }
    QList<PdfWord> saveAndPrintWords(frmTickPrint *review, const QString &what)
    {
        return printedWords(review, what, [&] { WindowInput::click(review->CmdSavePrint); });
    }
};

} // namespace

TEST_F(ReviewBoxes, APOReleaseAndDeliveryTypedInTheReviewAreSavedAndPrintedAsTyped)
{
    open();
    weighOut(false, QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    frmTickPrint *review = pricePreview();
    // The job's two delivery lines, the first filled out to its 30 characters.
    EXPECT_EQ(review->txtDelivery1_2->text(), "DELIVER TO SITE ENTRANCE      CALL 30 MIN AHEAD");
    EXPECT_EQ(review->txtDelivery3_4->text(), "");

    replaceText(review->txtPO, QStringLiteral("PO-STATE-77"));
    replaceText(review->txtReleaseNo, QStringLiteral("R-5"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(review->txtPO->text(), "PO-STATE-77");
    EXPECT_EQ(review->txtReleaseNo->text(), "R-5");
    // Typed again after the Recalculate, and delivery lines 3 and 4: the first line's 30
    // characters and the rest.
    replaceText(review->txtPO, QStringLiteral("PO-STATE-78"));
    replaceText(review->txtDelivery3_4, QStringLiteral("USE THE NORTH GATE AT ELM ST. SHOW PASS"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(review->txtPO->text(), "PO-STATE-78");

    const QList<PdfWord> words = saveAndPrintWords(review, "typedtexts");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    const SalesRecord saved = savedLast();
    EXPECT_EQ(saved.SalesTicket, "10451");
    EXPECT_EQ(saved.SalesPO, "PO-STATE-78");
    EXPECT_EQ(saved.SalesRelease, "R-5");
    const QString lines[] = {"DELIVER TO SITE ENTRANCE", "CALL 30 MIN AHEAD", "USE THE NORTH GATE AT ELM ST. ",
                             "SHOW PASS"};
    const QString savedLines[] = {saved.OrderDeliver1, saved.OrderDeliver2, saved.OrderDeliver3, saved.OrderDeliver4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(savedLines[k].trimmed(), lines[k].trimmed()) << "delivery line " << k + 1;
        EXPECT_EQ(printedIn(words, PrintedDelivery[k]), lines[k].trimmed()) << "delivery line " << k + 1;
    }
    EXPECT_EQ(printedIn(words, PrintedPO), "PO-STATE-78");
    EXPECT_EQ(printedIn(words, PrintedRelease), "R-5");
    // The boxes show what was saved.
    EXPECT_EQ(review->txtPO->text(), "PO-STATE-78");
    EXPECT_EQ(review->txtDelivery3_4->text(), "USE THE NORTH GATE AT ELM ST. SHOW PASS");
}

TEST_F(ReviewBoxes, OnlyTheMoneyBoxesAndTheTextsSavedAsTypedTakeTyping)
{
    open();
    weighOut(false, QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    frmTickPrint *review = pricePreview();
    const QList<QLineEdit *> typed = {review->txtPrice, review->txtHaulRate,    review->txtZone,
                                      review->txtMisc3, review->txtPO,          review->txtReleaseNo,
                                      review->txtDelivery1_2, review->txtDelivery3_4};
    // Pallets, the rates of the add-ons and every other box show the ticket and keep it.
    const QList<QLineEdit *> boxes = review->findChildren<QLineEdit *>();
    ASSERT_GT(boxes.size(), typed.size());
    for (QLineEdit *box : boxes) {
        const QString before = box->text();
        WindowInput::click(box);
        WindowInput::key(box, Qt::Key_End);
        WindowInput::keys(box, QStringLiteral("7"));
        if (typed.contains(box))
            EXPECT_EQ(box->text(), before + "7") << box->objectName().toStdString();
        else
            EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
}

TEST_F(ReviewBoxes, ATicketSoldByCountShowsAndPrintsItsCountAndUnit)
{
    open();
    // Three landscape boulders, at 74.00 each on CASH's price row for job J0001, on the
    // demonstration weights (56040 lb, 28.02 t).
    prompts.type(QStringLiteral("3"));
    weighOut(false, QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("BOULDER"));
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Quantity of Product"});
    frmTickPrint *review = pricePreview();
    EXPECT_EQ(review->txtQty->text(), "3");
    EXPECT_EQ(review->txtUM->text(), "EA");
    EXPECT_EQ(review->txtTons->text(), "28"); // 56040 / 2000 = 28.02, 28 tons of load
    EXPECT_EQ(review->txtPrice->text().trimmed(), "7400");
    EXPECT_EQ(review->txtMaterial->text(), "22200"); // 3 x 7400
    prompts.clear();
    QList<PdfWord> words = saveAndPrintWords(review, "counted");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    SalesRecord saved = savedLast();
    EXPECT_EQ(saved.SalesUM, "EA");
    EXPECT_EQ(saved.SalesTonsQty, 3);
    EXPECT_EQ(saved.SalesQuantity, 3);
    EXPECT_EQ(saved.SalesAmount, 22200);
    EXPECT_EQ(printedIn(words, PrintedCount), "3");
    EXPECT_EQ(printedIn(words, PrintedUnit), "EACH");
    EXPECT_EQ(printedIn(words, PrintedMaterial), "222.00");

    // The next ticket, sold by the ton: no count, its unit.
    WindowInput::click(review->cmdCancel);
    WindowInput::click(window->CmdClearScreen);
    weighOut(false, QStringLiteral("103"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    review = pricePreview();
    EXPECT_EQ(review->txtQty->text(), "28");
    EXPECT_EQ(review->txtUM->text(), "TN");
    EXPECT_EQ(review->txtTons->text(), "28");
    words = saveAndPrintWords(review, "tons");
    saved = savedLast();
    EXPECT_EQ(saved.SalesTicket, "10452");
    EXPECT_EQ(saved.SalesUM, "TN");
    EXPECT_EQ(printedIn(words, PrintedCount), "");
    EXPECT_EQ(printedIn(words, PrintedUnit), "TONS");
    EXPECT_EQ(printedIn(words, PrintedMaterial), "350.25"); // 56040 x 1250 / 2000
}

TEST_F(ReviewBoxes, EveryBoxShowsTheWholeValueItHolds)
{
    open();
    // Truck 119: ACME CONSTRUCTION INC, job NORTHGATE MALL PAD; the weigh master J. MARTINEZ LIC
    // 4471; the job's delivery lines.
    weighOut(false, QStringLiteral("119"), QStringLiteral("ACME"), QStringLiteral("A1002"), QStringLiteral("CSAND"));
    frmTickPrint *review = pricePreview();
    EXPECT_EQ(review->txtCustName->text(), "ACME CONSTRUCTION INC");
    EXPECT_EQ(review->txtJobDesc->text(), "NORTHGATE MALL PAD");
    EXPECT_EQ(review->txtWeighMaster->text(), "J. MARTINEZ LIC 4471");
    EXPECT_EQ(TextShown::cut(review), QStringList());
    // A longer text typed, then Recalculate: its box makes room for it.
    replaceText(review->txtDelivery3_4, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(review->txtDelivery3_4->text().size(), 60);
    EXPECT_EQ(TextShown::cut(review), QStringList());
}
