// The next morning: a day's work on the demo plant (truck 106's new tare kept with Save Truck, a
// ticket saved for printing later), Exit, then the program started again on the same folder.
// What was entered is there: the truck and its tare, yesterday's ticket for Reprint, and the next
// ticket number follows the last one saved.
#include "ProgramRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

class NextMorning : public ProgramRun {};

// Clicks the button again when the first table window of the program is being closed.
class SecondClickWhileClosing : public QObject {
public:
    explicit SecondClickWhileClosing(QPushButton *button)
        : m_button(button)
    {
        qApp->installEventFilter(this);
    }
    bool clicked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!clicked && event->type() == QEvent::Close && watched->inherits("TickGridForm")) {
            clicked = true;
            QTimer::singleShot(0, m_button, [b = m_button] { ProgramRun::press(b); });
        }
        return false;
    }

private:
    QPointer<QPushButton> m_button;
};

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
        // Exit clicked twice in quick succession: the second click arrives while the first
        // closes the tables' windows, and the program ends once.
        QPushButton *exit = control<QPushButton>(w, "cmdExit");
        SecondClickWhileClosing secondClick(exit);
        press(exit);
        EXPECT_TRUE(secondClick.clicked);
    });
    ASSERT_EQ(code, 0);
    // Exit wrote the day's edits to the logs.
    EXPECT_TRUE(readPlantFile("stfTruck.log").contains("106"));
    EXPECT_TRUE(readPlantFile("stfsales.log").contains("10451"));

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
        // Reprint finds yesterday's ticket; the first print asks for its printer, in a chooser over
        // the ticketing window wherever the weigh master has moved it.
        w->move(450, 300);
        pdfs = reprintFirstTime(w, "10451");
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfText(pdfs[0]);
    EXPECT_TRUE(printed.contains(QRegularExpression("Ticket No: +10451"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Truck: +106\n"))) << printed.toStdString();
}
