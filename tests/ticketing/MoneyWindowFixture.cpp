/*
 * Drives the ticketing window by clicks and keys and reads back what it charges, on screen and in
 * print. addPlant writes the job, price and zone rows; weighOut chooses a load and weighs it, and
 * pricePreview opens the review window, where expectBoxes compares the amounts. Printing goes
 * through printedWords, which waits for the PDF and returns its words.
 */
#include "MoneyWindowFixture.h"

#include "platform/SettingsStore.h"
#include "printing/PrintingFixture.h"
#include "printing/frmTickPrint.h"
#include "support/WindowInput.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <utility>

QString dollars(const QString &cents)
{
    // Text that is no number counts as 0 and gives 0.00. The remainder is padded to two digits:
    // 450 gives 4.50 and 5 gives 0.05.
    const qint64 n = cents.toLongLong();
    return QStringLiteral("%1.%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0'));
}

void MoneyWindow::SetUp()
{
    ReviewWindowTest::SetUp();
    SettingsStore::save(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), QStringLiteral("2"), PdfQueue);
}

void MoneyWindow::addPlant(const Job &job)
{
    file(QStringLiteral("stfJob.dat"))
        .addRow({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "M1"}, {5, "MONEY TEST JOB"}, {31, job.taxCode},
                 {32, job.freightTaxCode}, {33, "0"}, {40, job.minFlag}, {41, job.minTons}, {43, job.freightRate},
                 {44, job.freightLump}, {50, "Y"}, {51, "N"}, {102, job.zone}, {103, "N"}});
    // Columns 1 to 4 repeat the key of the job row, so this price belongs to that job; CSAND is
    // the product.
    file(QStringLiteral("stfjpd.dat"))
        .addRow({{1, "1"}, {2, "1"}, {3, "ACME"}, {4, "M1"}, {5, "CSAND"}, {6, job.price}, {18, job.addon1},
                 {23, job.priceIncludes}, {25, job.priceType}});
    // Apart from their names the two zones differ only in column 11, which is taken from the
    // name's last letter.
    for (const char *zone : {"EXACTY", "EXACTN"})
        file(QStringLiteral("stfzone.dat"))
            .addRow({{1, "1"}, {2, "1"}, {3, zone}, {4, "EXACT"}, {5, "450"}, {6, "380"}, {7, "6000"},
                     {8, "28"}, {9, "0"}, {10, "0"}, {11, QString(zone).endsWith(u'Y') ? "Y" : "N"}, {12, ""}});
    // Zones whose rate is a lump of 40.00 with a 60.00 minimum charge: FLAT without minimum tons,
    // FLAT10 with a minimum of 10 tons.
    for (const auto &[zone, minTons] : {std::pair{"FLAT", "0"}, std::pair{"FLAT10", "10"}})
        file(QStringLiteral("stfzone.dat"))
            .addRow({{1, "1"}, {2, "1"}, {3, zone}, {4, "FLAT RATE"}, {5, "4000L"}, {6, "3000L"}, {7, "6000"},
                     {8, minTons}, {9, "0"}, {10, "0"}, {11, "N"}, {12, ""}});
}

void MoneyWindow::weighOut(bool delivered, const QString &truck, const QString &cust, const QString &job,
                           const QString &product)
{
    frmTicketing &w = *window;
    chooseLoad(truck, cust, job, product);
    WindowInput::click(delivered ? static_cast<QWidget *>(w.OptDelivered) : w.OptFOB);
    WindowInput::click(w.CmdWeighIn);
    WindowInput::click(w.cmdWeighOut);
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
}

frmTickPrint *MoneyWindow::weighAndPrice(bool delivered)
{
    weighOut(delivered);
    return pricePreview();
}

frmTickPrint *MoneyWindow::pricePreview()
{
    WindowInput::click(window->cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    // A failed wait is reported but does not stop here; the pointer is returned all the same.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(review));
    return review;
}

void MoneyWindow::replaceText(QLineEdit *box, const QString &text)
{
    WindowInput::click(box); // scrolled into view first, as on a small screen the boxes scroll
    WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
    WindowInput::key(box, Qt::Key_Backspace);
    WindowInput::keys(box, text);
}

void MoneyWindow::typeOver(QLineEdit *box, const QString &text)
{
    // Empty means leave the box as it stands; replaceText would clear it.
    if (!text.isEmpty())
        replaceText(box, text);
}

void MoneyWindow::expectBoxes(frmTickPrint *review, const Money &m, const std::string &where)
{
    EXPECT_EQ(review->txtMaterial->text(), m.material) << where;
    EXPECT_EQ(review->txtHauling->text(), m.hauling) << where;
    EXPECT_EQ(review->txtSalesTax->text(), m.tax) << where;
    EXPECT_EQ(review->txtTotal->text(), m.total) << where;
    // An empty haul rate in the expectation means it is not checked.
    if (!m.haulRate.isEmpty())
        EXPECT_EQ(review->txtHaulRate->text(), m.haulRate) << where;
}

QString MoneyWindow::saveAndPrint(frmTickPrint *review, const QString &what)
{
    return printed(review, what, [&] { WindowInput::click(review->CmdSavePrint); });
}

QString MoneyWindow::printed(frmTickPrint *review, const QString &what, const std::function<void()> &print)
{
    QStringList words;
    for (const PdfWord &word : printedWords(review, what, print))
        words << word.text;
    return words.join(u' ');
}

QList<PdfWord> MoneyWindow::printedWords(frmTickPrint *review, const QString &what, const std::function<void()> &print)
{
    const QString job = uniqueJobName(what);
    // The name is set before printing, since the PDF is looked for under it afterwards; a unique
    // one keeps this print apart from others.
    review->NextDocName = job;
    print();
    const QString pdf = waitForQueuePdf(job);
    // No PDF gives an empty list, and printed then an empty text, so callers have to check for the
    // words they expect.
    if (pdf.isEmpty())
        return {};
    const QList<PdfWord> words = pdfWords(pdf);
    QFile::remove(pdf);
    return words;
}
