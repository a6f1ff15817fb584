// A ticket reprinted the next morning prints what it printed when it was saved: a COD customer's
// load of a counted product (12 cubic yards of topsoil), delivered by truck 106 to zone NORTH.
// The sales file holds the payment kind, the zone, the net pounds and the count whole, each in
// its own column.
#include "ProgramRun.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The field of the sales file's record layout: its 1-based start and its length.
struct Field {
    int start = 0, length = 0;
};
Field layoutField(const QByteArray &layout, int number)
{
    for (const QByteArray &line : layout.split('\n'))
        if (line.size() > 90 && !line.startsWith('*') && line.left(4).trimmed().toInt() == number)
            return {line.mid(80, 6).trimmed().toInt(), line.mid(86, 4).trimmed().toInt()};
    ADD_FAILURE() << "no field " << number << " in the sales layout";
    return {};
}

} // namespace

class Reprint : public ProgramRun {};

TEST_F(Reprint, ACodCustomersCountedLoadDeliveredToZoneNorthReprintsAsPrinted)
{
    QStringList pdfs;
    QString ticket;
    int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ticket = control<QLabel>(w, "lblTicketNo")->text();
        pickInDropDown(control<QComboBox>(w, "ComboTrucks"), "106");
        pickInDropDown(control<QComboBox>(w, "ComboCustomers"), "JONES");
        pickInDropDown(control<QComboBox>(w, "ComboJobs"), "J7001");
        pickInDropDown(control<QComboBox>(w, "ComboProducts"), "TOPSOIL");
        WindowInput::click(control<QRadioButton>(w, "OptDelivered"));
        // The demo scale: 79540 lb gross, 23500 lb tare; topsoil is counted in cubic yards.
        press(control<QPushButton>(w, "CmdWeighIn"));
        prompts->type("12");
        press(control<QPushButton>(w, "cmdWeighOut"));
        prompts->ok(); // the COD customer pays now
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);
        // Delivered to zone NORTH: typed in the review window, then Recalculate.
        typeOver(control<QLineEdit>(review, "txtZone"), "NORTH");
        press(control<QPushButton>(review, "CmdRecalc"));
        prompts->ok(); // the first print with the layout asks for its printer
        choosePrinterWhenAsked("davuvava-pdf");
        press(control<QPushButton>(review, "CmdSavePrint"));
        pdfs = waitForPdfs(1);
        press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "cmdExit"));
    });
    ASSERT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 1);
    // The reprint has the same title, so the queue gives its file the same name.
    const QString first = pdfText(pdfs[0]);
    ASSERT_TRUE(QFile::remove(pdfs[0]));

    // The next morning: the printer chosen yesterday prints the reprint.
    code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        prompts->type(ticket);
        press(control<QPushButton>(w, "CmdReprintTicket"));
        pdfs = waitForPdfs(1);
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(first.contains("56,040")) << first.toStdString(); // 79540 - 23500
    EXPECT_EQ(pdfText(pdfs[0]), first);

    // The saved record: the sales file's last record (128-byte header, records of 1056 bytes).
    const QByteArray layout = readPlantFile("stdsales.rlf");
    const QByteArray sales = readPlantFile("stfsales.dat");
    ASSERT_EQ((sales.size() - 128) % 1056, 0);
    const QByteArray saved = sales.right(1054);
    const auto field = [&](int number) {
        const Field f = layoutField(layout, number);
        return saved.mid(f.start - 1, f.length);
    };
    EXPECT_EQ(field(5).trimmed(), ticket.toLatin1());
    EXPECT_EQ(field(12), "COD ");          // the payment kind
    EXPECT_EQ(field(50).trimmed(), "NORTH"); // the zone
    EXPECT_EQ(field(54), "0056040");       // NET: the net pounds
    EXPECT_EQ(field(55), "0000012");       // TONS QTY: the count
    EXPECT_EQ(field(122), "0000012");      // QUANTITY
}
