#pragma once
// The review window's money as the weigh master meets it: a ticket weighed on the demo plant
// through the ticketing window, priced by Price & Preview, typed over in the review window and
// saved and printed through its buttons (the PDF queue takes the print).
#include "ReviewWindowFixture.h"
#include "printing/PrintingFixture.h"

#include <QList>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class frmTickPrint;

// A job of customer ACME, "M1", for CSAND at 12.50 a ton on its own price row; no tax, no freight
// rate, no zone, no minimum unless a case says so (columns of the job file).
struct Job {
    QString taxCode = QStringLiteral("N");
    QString freightRate = QStringLiteral("0");
    QString minFlag = QStringLiteral("N");
    QString minTons = QStringLiteral("0");
    QString zone;
    QString addon1; // of the price row
    QString price = QStringLiteral("1250");
    QString freightLump; // "L": the freight rate is a lump
    QString freightTaxCode = QStringLiteral("N");
    QString priceType;     // of the price row: "L" a lump
    QString priceIncludes; // of the price row: "Y" the price includes the freight
};

// What the weigh master types over the review boxes before a Recalculate ("" leaves a box).
struct Typed {
    QString price, haulRate, zone, fee;
};

// The money as the boxes, the saved row and the printed ticket show it; the haul-rate box when
// given.
struct Money {
    QString material, hauling, tax, total;
    QString haulRate;
};

// Dollars as the demo layout prints cents ("35025" is "350.25").
QString dollars(const QString &cents);

class MoneyWindow : public ReviewWindowTest {
protected:
    void SetUp() override;

    // The job M1 and its price row, and the zones EXACTY and EXACTN whose minimum is 28 tons
    // (flag "Y" and "N"): 4.50 a ton, a 60.00 minimum charge; the zones FLAT and FLAT10 whose rate
    // is a lump of 40.00 with a 60.00 minimum charge, FLAT10 with a minimum of 10 tons.
    void addPlant(const Job &job);
    // A truck for a customer's job and product (truck 102 for ACME's job M1 and CSAND unless
    // given), weighed in and out.
    void weighOut(bool delivered, const QString &truck = QStringLiteral("102"),
                  const QString &cust = QStringLiteral("ACME"), const QString &job = QStringLiteral("M1"),
                  const QString &product = QStringLiteral("CSAND"));
    // Weighed out as weighOut does, then Price & Preview.
    frmTickPrint *weighAndPrice(bool delivered);
    // Price & Preview of the ticket on the ticketing window: the review window opened on it.
    frmTickPrint *pricePreview();

    // The box's text replaced by `text` as the weigh master types it ("" empties the box).
    static void replaceText(QLineEdit *box, const QString &text);
    // As replaceText; "" leaves the box.
    static void typeOver(QLineEdit *box, const QString &text);
    static void expectBoxes(frmTickPrint *review, const Money &m, const std::string &where);

    // Save and Print; the words of the PDF it made ("" when it printed nothing).
    QString saveAndPrint(frmTickPrint *review, const QString &what);
    // The words of the PDF that `print` made ("" when it printed nothing within 30 s).
    QString printed(frmTickPrint *review, const QString &what, const std::function<void()> &print);
    // The words of the PDF that `print` made with their places (none when it printed nothing).
    QList<PdfWord> printedWords(frmTickPrint *review, const QString &what, const std::function<void()> &print);
};
