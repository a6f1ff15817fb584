// The ticketing window while the scale indicator is read: the reading waits for the indicator
// with the window's events running, and nothing the weigh master does meanwhile may act on the
// ticket being weighed. The indicator is a pseudo-terminal that sends its weight only after the
// test has tried its input.
#include "TicketingWindowFixture.h"

#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "support/FakeIndicator.h"
#include "ticketing/core/TicketInProgress.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {
TicketInProgress &state() { return TicketInProgress::shared(); }

const char *const ReadingText = "Reading the scale - please wait";

// An indicator on port 1 whose message is "<STX>G 23500 LB<CR>".
void serialScale(TicketingMain &tm)
{
    ControlValues &k = tm.Control;
    k.ScaleType = QStringLiteral("Y");
    k.ComPortSetting = QStringLiteral("1");
    k.ComInputLen = 24;
    k.K231 = k.K232 = k.K233 = QStringLiteral("9600,N,8,1");
    k.ScaleTemplate = QStringLiteral("G>/////>LB");
    k.TemplateMinMatch = 4;
    k.CalibrationCheck = QStringLiteral("N");
    k.WeightDigits = 6;
    k.ScaleGraduation = 20;
}

class ScaleBusy : public TicketingWindow {
protected:
    void SetUp() override
    {
        TicketingWindow::SetUp();
        ASSERT_TRUE(indicator.ok());
        indicator.mapAs(1);
        // Two trucks of one customer; T1, hauling FOB, is weighed in while the test tries its input.
        emptyMasters();
        file(QStringLiteral("stfcust.dat")).addRow({{1, "1"}, {2, "1"}, {3, "C1"}, {5, "FIRST CUSTOMER"}});
        file(QStringLiteral("stfTruck.dat")).addRow({{1, "1"}, {2, "1"}, {3, "T1"}, {12, "15000"}, {15, "14900"}, {28, "C1"}, {32, "Y"}});
        file(QStringLiteral("stfTruck.dat")).addRow({{1, "1"}, {2, "1"}, {3, "T2"}, {12, "16000"}, {15, "15900"}, {28, "C1"}});
        writePlant();
        open(serialScale);
        showActive();
        choose(window->ComboTrucks, QStringLiteral("T1"));
        ASSERT_EQ(state().CurTruck, "T1");
    }

    // Clicks Weigh In; while the reading waits, `during` runs, then the indicator sends 23500.
    // Whether the window said the scale was being read when `during` ran.
    bool weighInWhile(frmTicketing *w, const std::function<void()> &during)
    {
        bool shown = false;
        QTimer::singleShot(100, [&] {
            shown = w->lblMessage->text() == QLatin1String(ReadingText);
            during();
            indicator.sendContinuously("\x02G 23500 LB\r");
        });
        WindowInput::click(w->CmdWeighIn);
        indicator.stop();
        return shown;
    }

    // The truck row of `code` in the window's truck table: tare and previous tare.
    QStringList tares(const QString &code) const
    {
        const TickGridForm &grid = *window->TruckGrid;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 3).trimmed() == code)
                return {grid.TextMatrix(r, 12), grid.TextMatrix(r, 15)};
        return {};
    }

    FakeIndicator indicator;
};
} // namespace

TEST_F(ScaleBusy, InputDuringTheReadingIsRefusedAndTheWeighInStaysOnItsTruck)
{
    frmTicketing &w = *window;
    const struct {
        const char *what;
        std::function<void()> input;
    } cases[] = {
        {"second Weigh In", [&] { WindowInput::click(w.CmdWeighIn); }},
        {"Clear Screen", [&] { WindowInput::click(w.CmdClearScreen); }},
        {"Alt+C", [&] { WindowInput::key(&w, Qt::Key_C, Qt::AltModifier); }},
        {"Delivered clicked", [&] { WindowInput::click(w.OptDelivered); }},
        {"truck T2 typed", [&] {
             WindowInput::typeInto(w.ComboTrucks, QStringLiteral("T2"));
             WindowInput::key(w.ComboTrucks, Qt::Key_Return);
         }},
    };
    int weighings = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = tares(QStringLiteral("T1"));
        const QString listText = w.ComboTrucks->currentText();
        EXPECT_TRUE(weighInWhile(&w, c.input));
        EXPECT_EQ(w.ComboTrucks->currentText(), listText);
        ++weighings;
        // One weighing: the tare read is T1's, and its previous tare is the one it had before.
        EXPECT_EQ(tares(QStringLiteral("T1")), QStringList({"23500", before[0]}));
        EXPECT_EQ(tares(QStringLiteral("T2")), QStringList({"16000", "15900"}));
        EXPECT_EQ(state().CurTruck, "T1");
        EXPECT_TRUE(w.OptFOB->isChecked());
        EXPECT_FALSE(w.OptDelivered->isChecked());
        EXPECT_EQ(w.lblMessage->text(), "");
    }
    EXPECT_EQ(weighings, 5);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(ScaleBusy, AClickAnywhereDuringTheReadingLeavesTheReadingAlone)
{
    // A tare typed into its box, the focus still there, and Weigh In pressed by its key; once the
    // window says the scale is being read, while the indicator is silent, the weigh master clicks;
    // then the indicator sends its 23500.
    QPointer<frmTicketing> w = window.get();
    const struct {
        const char *what;
        std::function<void()> input;
        bool exits;
    } cases[] = {
        {"gross box", [&] { WindowInput::click(w->txtGrossLb); }, false},
        {"customer list", [&] { WindowInput::click(w->ComboCustomers); }, false},
        {"window background", [&] { WindowInput::click(w, Qt::LeftButton, {}, QPoint(2, 2)); }, false},
        {"double click on the delivery box", [&] { WindowInput::doubleClick(w->txtDelivery); }, false},
        {"mouse moved over the gross box", [&] { QTest::mouseMove(WindowInput::windowOf(w), WindowInput::inWindow(w->txtGrossLb, {5, 5})); }, false},
        {"Exit", [&] { WindowInput::click(w->cmdExit); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(w.isNull());
        w->lblMessage->clear();
        WindowInput::retype(w->txtTareLb, QStringLiteral("20000"));
        bool clicked = false;
        QTimer reading;
        reading.setInterval(5);
        QObject::connect(&reading, &QTimer::timeout, [&] {
            if (!w || w->lblMessage->text() != QLatin1String(ReadingText))
                return;
            reading.stop();
            c.input();
            clicked = true;
            indicator.sendContinuously("\x02G 23500 LB\r");
        });
        reading.start();
        if (c.exits)
            window.release();
        // The button clicks a moment after its key; the wait ends once its weigh-in has.
        QSignalSpy weighed(w->CmdWeighIn, &QPushButton::clicked);
        WindowInput::key(w, Qt::Key_I, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return weighed.count() == 1 || w.isNull(); }, 30000));
        reading.stop();
        indicator.stop();
        EXPECT_TRUE(clicked) << "the window did not say that the scale was being read";
        // The tare is the one read, from the scale; the typed one is named as not used.
        EXPECT_EQ(state().Ticket.TicketTare, 23500);
        EXPECT_EQ(state().Ticket.WeightSource, "S");
        EXPECT_EQ(state().Truck.TruckTareManual, "S");
        EXPECT_EQ(state().CurTruck, "T1");
        EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
        prompts.clear();
        if (c.exits) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
            EXPECT_TRUE(folder.read(QStringLiteral("stfTruck.log")).contains("23500"));
            break;
        }
        EXPECT_EQ(w->lblMessage->text(), "The tare typed (20000 lb) was not used: Weigh In weighed truck T1, 23500 lb.");
        EXPECT_EQ(QApplication::focusWidget(), w->txtTareLb);
        EXPECT_EQ(w->txtTareLb->text(), "23500");
    }
}

TEST_F(ScaleBusy, ExitDuringTheReadingWaitsForItThenClosesTheWindow)
{
    QPointer<frmTicketing> w = window.release();
    bool openAfterClick = false;
    EXPECT_TRUE(weighInWhile(w, [&] {
        WindowInput::click(w->cmdExit);
        openAfterClick = w && w->isVisible();
    }));
    EXPECT_TRUE(openAfterClick);
    // The weigh-in was completed on the window, then Exit closed it and logged the truck table.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(state().Truck.TruckTare, "23500");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(folder.read(QStringLiteral("stfTruck.log")).contains("23500"));
}

TEST_F(ScaleBusy, ClosingTheWindowDuringTheReadingWaitsForItToo)
{
    QPointer<frmTicketing> w = window.release();
    EXPECT_TRUE(weighInWhile(w, [&] { w->close(); }));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(state().Truck.TruckTare, "23500");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
}
