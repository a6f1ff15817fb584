// The next morning: a day's work on the demo plant (truck 106's new tare kept with Save Truck, a
// ticket saved for printing later), Exit, then the program started again on the same folder.
// What was entered is there: the truck and its tare, yesterday's ticket for Reprint, and the next
// ticket number follows the last one saved.
#include "Mends.h"
#include "ProgramRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

class NextMorning : public ProgramRun {};

TEST_F(NextMorning, TrucksTaresAndTicketsOfYesterdayAreThereAtTheNextStart)
{
    // Yesterday: truck 106 weighed in and out with the demo scale (79540 / 23500 lb); Save Truck
    // keeps 23500 as its tare.
    int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Truck 106 (stored tare 17650) brings its customer CITYW and job W3001.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "106");
        press(control<QPushButton>(w, "CmdWeighIn"));
        press(control<QPushButton>(w, "cmdWeighOut"));
        ASSERT_EQ(control<QLineEdit>(w, "txtNetLb")->text(), "56040"); // 79540 - 23500
        press(control<QPushButton>(w, "CmdAssignTruck")); // the truck keeps its tare 23500
        press(control<QPushButton>(w, "cmdCF4"));
        EXPECT_EQ(control<QLabel>(w, "lblTicketNo")->text(), "10451");
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "cmdExit"));
    });
    ASSERT_EQ(code, 0);
    // Exit wrote the day's edits to the logs.
    EXPECT_TRUE(readPlantFile("stfTruck.log").contains("106"));
    EXPECT_TRUE(readPlantFile("stfsales.log").contains("10451"));

    WAIT_FOR_MEND(Mends::RecordStore, "issue 31: the record store (the data files keep what was entered)");
    // This morning: the program started again on the same folder.
    QStringList pdfs;
    code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // The next ticket number follows yesterday's 10451.
        EXPECT_EQ(control<QLabel>(w, "lblTicketNo")->text(), "10452");
        // Truck 106 brings the tare it kept.
        pickInDropDown(control<QComboBox>(w, "ComboTrucks"), "106");
        EXPECT_EQ(control<QLineEdit>(w, "txtTareLb")->text(), "23500");
        // Reprint finds yesterday's ticket; the first print asks for its printer.
        prompts->type("10451").ok();
        choosePrinterWhenAsked("davuvava-pdf");
        press(control<QPushButton>(w, "CmdReprintTicket"));
        pdfs = waitForPdfs(1);
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfText(pdfs[0]);
    EXPECT_TRUE(printed.contains(QRegularExpression("Ticket No: +10451"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Truck: +106\n"))) << printed.toStdString();
}
