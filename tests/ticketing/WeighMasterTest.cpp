// The ticketing window as a weigh master uses it: keys and clicks on its own controls, choices
// through the lists themselves, on a small plant written here:
//   customers C1 "FIRST CUSTOMER", C2 "SECOND CUSTOMER"
//   jobs      C1/J1 "FIRST JOB", C1/J2 "SECOND JOB", C2/K1 "OTHER JOB"
//   products  P1 "BASE ROCK" sold by the ton, P2 "TOPSOIL" by the cubic yard
//   trucks    T1 tare 15000 for C1/J1/P1, FOB; T2 tare 16000 of its own, delivered;
//             T3 state-certified tare 22760 for C1/J1/P1; T4 tare 17000 for C1/J1/P2
// The scale is the demonstration scale (79540 lb loaded, 23500 lb empty) unless a test types its
// weights (scale type "N").
#include "TicketingWindowFixture.h"

#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/TicketInProgress.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest/QTest>

namespace {
TicketInProgress &state() { return TicketInProgress::shared(); }
TicketValues &ticket() { return TicketInProgress::shared().Ticket; }

void grossFirst(TicketingMain &tm) { tm.Control.GrossFirstMode = QStringLiteral("Y"); }
void typedWeights(TicketingMain &tm)
{
    tm.Control.ScaleType = QStringLiteral("N");
    tm.Options.ManualWeighMessage = QStringLiteral("N");
}

class WeighMaster : public TicketingWindow {
protected:
    void SetUp() override
    {
        TicketingWindow::SetUp();
        emptyMasters();
        PlantFile &customers = file(QStringLiteral("stfcust.dat"));
        customers.addRow({{1, "1"}, {2, "1"}, {3, "C1"}, {5, "FIRST CUSTOMER"}});
        customers.addRow({{1, "1"}, {2, "1"}, {3, "C2"}, {5, "SECOND CUSTOMER"}});
        PlantFile &jobs = file(QStringLiteral("stfJob.dat"));
        jobs.addRow({{1, "1"}, {2, "1"}, {3, "C1"}, {4, "J1"}, {5, "FIRST JOB"}});
        jobs.addRow({{1, "1"}, {2, "1"}, {3, "C1"}, {4, "J2"}, {5, "SECOND JOB"}});
        jobs.addRow({{1, "1"}, {2, "1"}, {3, "C2"}, {4, "K1"}, {5, "OTHER JOB"}});
        PlantFile &products = file(QStringLiteral("stfpd.dat"));
        products.addRow({{1, "1"}, {2, "1"}, {3, "P1"}, {5, "TN"}, {9, "BASE ROCK"}, {14, "N"}});
        products.addRow({{1, "1"}, {2, "1"}, {3, "P2"}, {5, "CY"}, {9, "TOPSOIL"}, {14, "N"}});
        PlantFile &trucks = file(QStringLiteral("stfTruck.dat"));
        trucks.addRow({{1, "1"}, {2, "1"}, {3, "T1"}, {12, "15000"}, {15, "14900"}, {28, "C1"}, {29, "J1"}, {30, "P1"}, {32, "Y"}});
        trucks.addRow({{1, "1"}, {2, "1"}, {3, "T2"}, {12, "16000"}, {15, "15900"}, {32, "N"}});
        trucks.addRow({{1, "1"}, {2, "1"}, {3, "T3"}, {12, "22760"}, {16, "22760"}, {18, "Y"}, {28, "C1"}, {29, "J1"}, {30, "P1"}, {32, "Y"}});
        trucks.addRow({{1, "1"}, {2, "1"}, {3, "T4"}, {12, "17000"}, {28, "C1"}, {29, "J1"}, {30, "P2"}, {32, "Y"}});
        file(QStringLiteral("stfsales.dat")).addRow({{1, "1"}, {2, "1"}, {4, "10449"}, {5, "C1"}});
        file(QStringLiteral("stfos.dat"))
            .addRow({{0, QDate::currentDate().toString(QStringLiteral("MM/dd/yy"))}, {2, "1"}, {3, "1"},
                     {4, "FIRST CUSTOMER"}, {5, "J2"}, {6, "C1"}, {7, "P1"}});
        file(QStringLiteral("stfos.dat"))
            .addRow({{0, QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yy"))}, {2, "1"}, {3, "1"},
                     {4, "FIRST CUSTOMER"}, {5, "J1"}, {6, "C1"}, {7, "P1"}});
        writePlant();
    }

    // Opens the window and makes it the active one, so that it takes the keys.
    void openActive(const std::function<void(TicketingMain &)> &adjust = {})
    {
        open(adjust);
        showActive();
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        WindowInput::key(focused(), Qt::Key(key), modifiers);
    }
    // Types a code into the focused list and takes it with Enter.
    static void enter(const QString &code)
    {
        WindowInput::keys(focused(), code);
        press(Qt::Key_Return);
    }
    // Alt+Down opens the focused list's drop-down; the key's release and the keys that follow go
    // to the drop-down, as they do on the screen: Down, then Enter.
    static void pickFromDropDown()
    {
        auto *list = qobject_cast<QComboBox *>(focused());
        ASSERT_NE(list, nullptr);
        QTest::keyPress(WindowInput::windowOf(list), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyRelease(WindowInput::windowOf(list->view()), Qt::Key_Down, Qt::AltModifier);
        WindowInput::key(list->view(), Qt::Key_Down);
        WindowInput::key(list->view(), Qt::Key_Return);
        EXPECT_FALSE(list->view()->isVisible());
    }
    static void click(QWidget *control) { WindowInput::click(control); }
    // Tab pressed until the control has the focus, as a weigh master reaches a button by keys.
    static void tabTo(QWidget *control)
    {
        for (int presses = 0; focused() != control && presses < 60; ++presses)
            press(Qt::Key_Tab);
        ASSERT_EQ(focused(), control) << "Tab never reaches " << control->objectName().toStdString();
    }
    // Alt and the underlined letter of a button; the button clicks once its press has shown.
    static void altKey(QAbstractButton *button, int key)
    {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        press(key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; })) << button->text().toStdString();
    }

    // The cells of truck `code` in the window's truck table.
    QString truckCell(const QString &code, int column) const
    {
        const TickGridForm &grid = *window->TruckGrid;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 3).trimmed() == code)
                return grid.TextMatrix(r, column);
        ADD_FAILURE() << "no truck " << code.toStdString();
        return {};
    }

    // The screen as a weigh master reads it after a truck was taken.
    struct Screen {
        QString truck, customer, job, product;
        bool fob, delivered;
        QString tare;
        friend bool operator==(const Screen &, const Screen &) = default;
        friend void PrintTo(const Screen &s, std::ostream *os)
        {
            *os << (s.truck + "/" + s.customer + "/" + s.job + "/" + s.product + (s.fob ? " FOB" : "") +
                    (s.delivered ? " delivered" : "") + " tare " + s.tare)
                       .toStdString();
        }
    };
    Screen screen() const
    {
        const frmTicketing &w = *window;
        return {state().CurTruck,           state().CurCust, state().CurJob, state().CurProduct,
                w.OptFOB->isChecked(),      w.OptDelivered->isChecked(), w.txtTareLb->text()};
    }
};
} // namespace

// ---- A truck typed at Weigh In ----

TEST_F(WeighMaster, ATruckTypedAtWeighInFillsTheTicketAsAChosenOne)
{
    openActive();
    frmTicketing &w = *window;
    // Chosen in the list: the truck brings its customer, job, product and FOB.
    ASSERT_TRUE(w.ComboTrucks->hasFocus());
    enter(QStringLiteral("T1"));
    const Screen chosen = screen();
    EXPECT_EQ(chosen, (Screen{"T1", "C1", "J1", "P1", true, false, "15000"}));

    // The list showing its prompt: Weigh In asks for the truck, and the typed code does the same.
    altKey(w.CmdClearScreen, Qt::Key_C);
    ASSERT_EQ(w.ComboTrucks->currentText(), "Enter a Truck Code or Select from List");
    prompts.type(QStringLiteral("T1"));
    click(w.CmdWeighIn);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Weighing Inbound Truck");
    EXPECT_EQ(screen(), (Screen{"T1", "C1", "J1", "P1", true, false, "23500"}));
    EXPECT_TRUE(w.ComboCustomers->currentText().startsWith("C1"));
    EXPECT_TRUE(w.ComboJobs->currentText().startsWith("J1"));
    EXPECT_TRUE(w.ComboProducts->currentText().startsWith("P1"));
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 12), "23500");
}

// ---- Lists ----

TEST_F(WeighMaster, TheJobFilledInByTheCustomerListsItsProducts)
{
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T2")); // a truck of its own: no customer
    ASSERT_TRUE(w.ComboCustomers->hasFocus());
    enter(QStringLiteral("C1"));
    EXPECT_TRUE(w.ComboJobs->hasFocus());
    EXPECT_TRUE(w.ComboJobs->currentText().startsWith("J1"));
    EXPECT_EQ(state().CurJob, "J1");
    ASSERT_EQ(w.ComboProducts->count(), 2);
    EXPECT_TRUE(w.ComboProducts->itemText(0).startsWith("P1"));
    EXPECT_TRUE(w.ComboProducts->itemText(1).startsWith("P2"));
    // Leaving the job as it is keeps it and its products.
    press(Qt::Key_Tab);
    EXPECT_TRUE(w.ComboProducts->hasFocus());
    enter(QStringLiteral("P2"));
    EXPECT_EQ(screen(), (Screen{"T2", "C1", "J1", "P2", false, true, "16000"}));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(WeighMaster, AChoiceMadeInADropDownByKeyboardIsTakenInEveryList)
{
    openActive();
    frmTicketing &w = *window;
    ASSERT_TRUE(w.ComboTrucks->hasFocus());
    // Each drop-down opens on the list's entry or, with none, on its first; Down moves one on.
    pickFromDropDown();
    EXPECT_EQ(state().CurTruck, "T2");
    ASSERT_TRUE(w.ComboCustomers->hasFocus());
    pickFromDropDown();
    EXPECT_EQ(state().CurCust, "C2");
    EXPECT_TRUE(w.ComboCustomers->currentText().startsWith("C2"));
    ASSERT_TRUE(w.ComboJobs->hasFocus());
    EXPECT_EQ(state().CurJob, "K1");
    // C1's jobs: the drop-down opens on the job filled in, J1.
    click(w.ComboCustomers);
    press(Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.ComboCustomers, QStringLiteral("C1"));
    press(Qt::Key_Return);
    ASSERT_TRUE(w.ComboJobs->hasFocus());
    pickFromDropDown();
    EXPECT_EQ(state().CurJob, "J2");
    ASSERT_TRUE(w.ComboProducts->hasFocus());
    pickFromDropDown();
    EXPECT_EQ(state().CurProduct, "P2");
    // Tab leaves each list with its choice.
    click(w.ComboCustomers);
    press(Qt::Key_Tab);
    EXPECT_TRUE(w.ComboCustomers->currentText().startsWith("C1"));
    EXPECT_EQ(screen(), (Screen{"T2", "C1", "J2", "P2", false, true, "16000"}));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// ---- Buttons from the keyboard ----

TEST_F(WeighMaster, EnterPressesTheFocusedButton)
{
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T1"));
    tabTo(w.CmdWeighIn);
    press(Qt::Key_Return);
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 12), "23500");
    tabTo(w.cmdWeighOut);
    press(Qt::Key_Enter);
    EXPECT_EQ(ticket().TicketNet, 56040);
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    tabTo(w.CmdClearScreen);
    press(Qt::Key_Return);
    EXPECT_EQ(state().CurTruck, "");
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// ---- FOB or delivered ----

TEST_F(WeighMaster, TheFobOrDeliveredQuestionIsForATicketWithTruckAndCustomerAndNeverTraps)
{
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T2"));
    enter(QStringLiteral("C1"));
    press(Qt::Key_Tab);
    enter(QStringLiteral("P1"));
    ASSERT_TRUE(w.OptDelivered->hasFocus());
    ASSERT_TRUE(w.OptDelivered->isChecked());

    // Clear Screen with the focus on the options: a blank ticket needs no FOB/delivered choice.
    altKey(w.CmdClearScreen, Qt::Key_C);
    EXPECT_TRUE(w.ComboTrucks->hasFocus());
    click(w.OptFOB);
    press(Qt::Key_Tab);
    click(w.ComboTrucks);
    EXPECT_TRUE(prompts.seen().isEmpty());

    // A ticket with truck and customer and neither option on: the question comes once, and
    // choosing FOB then passes.
    altKey(w.CmdClearScreen, Qt::Key_C);
    enter(QStringLiteral("T2"));
    enter(QStringLiteral("C1"));
    press(Qt::Key_Tab);
    enter(QStringLiteral("P1"));
    click(w.optPlaced);
    ASSERT_FALSE(w.OptDelivered->isChecked());
    press(Qt::Key_Backtab);
    ASSERT_TRUE(w.OptDelivered->hasFocus());
    prompts.ok();
    click(w.txtCustPO);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Please Select FOB or Delivered Option");
    EXPECT_TRUE(w.OptDelivered->hasFocus());
    click(w.OptFOB);
    EXPECT_TRUE(w.OptFOB->isChecked());
    EXPECT_EQ(ticket().TicketHaulCode, "Y");
    click(w.txtCustPO);
    EXPECT_TRUE(w.txtCustPO->hasFocus());
    EXPECT_EQ(prompts.seen().size(), 1);
}

// ---- The first weight kept on the truck ----

TEST_F(WeighMaster, ALoadSavedClearsWhatItsTruckKeptForIt)
{
    openActive([](TicketingMain &tm) {
        grossFirst(tm);
        tm.Options.TicketNoOnTruck = QStringLiteral("Y");
    });
    frmTicketing &w = *window;
    enter(QStringLiteral("T1"));
    click(w.CmdWeighIn);
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 20), "79540");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 25), "G");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 45), "10451");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 73), "Y");
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    click(w.cmdWeighOut);
    EXPECT_EQ(ticket().TicketNet, 56040);
    // Weighed out, the truck keeps its load until the ticket is saved under its number.
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 20), "79540");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 45), "10451");
    click(w.cmdCF4);
    EXPECT_EQ(w.lblMessage->text(), "Ticket 10451 is saved; Reprint a Ticket prints it.");
    // The load is done: the truck keeps no gross, no gross-first mode and no ticket number.
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 20), "0");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 25), "T");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 45), "");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 73), "N");
    click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");

    // Its next load: a weigh-out asks for the missing gross; a weigh-in keeps the next number.
    enter(QStringLiteral("T1"));
    prompts.cancel();
    click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, " MISSING  GROSS WEIGHT - You Must Enter!!!");
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    click(w.CmdWeighIn);
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 45), "10452");
    EXPECT_EQ(w.lblTicketNo->text(), "10453");
}

TEST_F(WeighMaster, AnInboundTruckWeighsInLoadedAndOutEmpty)
{
    // T5 comes in loaded: Direction "I" (Inbound) and the direction rule "I" on its truck screen.
    file(QStringLiteral("stfTruck.dat"))
        .addRow({{1, "1"}, {2, "1"}, {3, "T5"}, {12, "15000"}, {28, "C1"}, {29, "J1"}, {30, "P1"}, {32, "Y"}, {34, "I"}, {36, "I"}});
    writePlant();
    openActive(typedWeights);
    frmTicketing &w = *window;
    enter(QStringLiteral("T5"));
    prompts.type(QStringLiteral("61000"));
    click(w.CmdWeighIn);
    EXPECT_EQ(prompts.seen().value(0).text, "Enter Gross Weight from Scale ");
    EXPECT_EQ(truckCell(QStringLiteral("T5"), 20), "61000");
    EXPECT_EQ(w.txtGrossLb->text(), "61000");

    // The weigh-out weighs the empty truck; its tare on file is not the ticket's.
    prompts.clear();
    prompts.type(QStringLiteral("16500"));
    click(w.cmdWeighOut);
    EXPECT_EQ(prompts.seen().value(0).text, "Enter Weight from Scale");
    EXPECT_EQ(w.txtGrossLb->text(), "61000");
    EXPECT_EQ(w.txtTareLb->text(), "16500");
    EXPECT_EQ(w.txtNetLb->text(), "44500"); // 61000 - 16500
    EXPECT_EQ(ticket().TicketQty, 22);      // 22.25 tons
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    EXPECT_EQ(truckCell(QStringLiteral("T5"), 20), "61000"); // kept until the ticket is saved

    // The next truck on the screen, without a direction, weighs tare first as the site does.
    click(w.CmdClearScreen);
    enter(QStringLiteral("T5"));
    prompts.clear();
    prompts.yes();
    choose(w.ComboTrucks, QStringLiteral("T1"));
    prompts.clear();
    prompts.type(QStringLiteral("15200"));
    click(w.CmdWeighIn);
    EXPECT_EQ(prompts.seen().value(0).text, "Enter Weight from Scale");
    EXPECT_EQ(truckCell(QStringLiteral("T1"), 12), "15200");
}

TEST_F(WeighMaster, NumbersKeptOnTrucksCountAsUsedAfterARestart)
{
    const auto keepNumbers = [](TicketingMain &tm) {
        grossFirst(tm);
        tm.Options.TicketNoOnTruck = QStringLiteral("Y");
    };
    openActive(keepNumbers);
    enter(QStringLiteral("T1"));
    click(window->CmdWeighIn);
    ASSERT_EQ(truckCell(QStringLiteral("T1"), 45), "10451");
    ASSERT_EQ(window->lblTicketNo->text(), "10452");
    // Exit, and start again: T1 keeps 10451, so the screen goes on after it.
    QPointer<frmTicketing> exiting = window.release();
    click(exiting->cmdExit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exiting.isNull(); }));
    flushDeletes();
    openActive(keepNumbers);
    frmTicketing &w = *window;
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
    enter(QStringLiteral("T2"));
    click(w.CmdWeighIn);
    EXPECT_EQ(truckCell(QStringLiteral("T2"), 45), "10452");
    EXPECT_EQ(w.lblTicketNo->text(), "10453");

    // Each loaded truck is weighed out and saved under its own number.
    click(w.CmdClearScreen);
    for (const char *truck : {"T1", "T2"}) {
        SCOPED_TRACE(truck);
        enter(QString::fromLatin1(truck));
        click(w.cmdWeighOut);
        click(w.cmdCF4);
        click(w.CmdClearScreen);
        prompts.clear();
    }
    ASSERT_TRUE(w.SalesGrid);
    QStringList saved;
    for (int r = 1; r < w.SalesGrid->Rows(); ++r)
        saved << w.SalesGrid->TextMatrix(r, 4).trimmed();
    EXPECT_EQ(saved, QStringList({"10449", "10451", "10452"}));
    EXPECT_EQ(w.lblTicketNo->text(), "10453");
}

TEST_F(WeighMaster, ARefusedCertifiedTareReadingIsNotTheTrucksTare)
{
    openActive([](TicketingMain &tm) { tm.Control.CertifiedTareCheck = QStringLiteral("Y"); });
    frmTicketing &w = *window;
    enter(QStringLiteral("T3"));
    prompts.cancel();
    click(w.CmdWeighIn);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Are you sure you want to change the State Certified Tare from 22760 to 23500 ???");
    // The tare box, the truck row and the weigh-out: one tare, the certified one.
    EXPECT_EQ(w.txtTareLb->text(), "22760");
    EXPECT_EQ(truckCell(QStringLiteral("T3"), 12), "22760");
    click(w.cmdWeighOut);
    EXPECT_EQ(w.txtTareLb->text(), "22760");
    EXPECT_EQ(w.txtNetLb->text(), "56780");
    // And so on its next load.
    click(w.CmdClearScreen);
    enter(QStringLiteral("T3"));
    click(w.cmdWeighOut);
    EXPECT_EQ(w.txtNetLb->text(), "56780");
}

// ---- Weights and quantities that cannot make a ticket ----

TEST_F(WeighMaster, WeightsAndQuantitiesThatCannotMakeATicketLeaveItOpen)
{
    const struct {
        const char *what;
        std::function<void(TicketingMain &)> setup;
        const char *truck;
        QStringList weighInAnswers;
        QStringList weighOutAnswers;
        const char *told;
    } cases[] = {
        // A negative tare is no weight: asked again, then cancelled.
        {"negative typed tare", [](TicketingMain &tm) { grossFirst(tm); typedWeights(tm); }, "T1", {"79540"},
         {"-5000", ""}, "The tare weight is 0 lb."},
        {"cancelled typed tare", [](TicketingMain &tm) { grossFirst(tm); typedWeights(tm); }, "T1", {"79540"}, {""},
         "The tare weight is 0 lb."},
        // Tare first: the gross read at Weigh Out is cancelled, so the ticket has a tare and no gross.
        {"cancelled typed gross", typedWeights, "T1", {"15000"}, {""}, "The gross weight is 0 lb."},
        {"quantity 0", {}, "T4", {}, {"0"}, "The quantity is 0; it must be more than 0."},
        {"quantity below 0", {}, "T4", {}, {"-2"}, "The quantity is -2; it must be more than 0."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openActive(c.setup);
        frmTicketing &w = *window;
        enter(QString::fromLatin1(c.truck));
        for (const QString &answer : c.weighInAnswers)
            prompts.type(answer);
        click(w.CmdWeighIn);
        prompts.clear();
        for (const QString &answer : c.weighOutAnswers) {
            if (answer != c.weighOutAnswers.front())
                prompts.ok(); // the refusal of the answer before
            answer.isEmpty() ? prompts.cancel() : prompts.type(answer);
        }
        prompts.ok();
        click(w.cmdWeighOut);
        ASSERT_FALSE(prompts.seen().isEmpty());
        EXPECT_EQ(prompts.seen().back().title, "Ticket Not Completed");
        EXPECT_TRUE(prompts.seen().back().text.startsWith(QString::fromLatin1(c.told)));
        EXPECT_FALSE(w.cmdPricePreview->isEnabled());
        // No ticket number was used.
        click(w.CmdClearScreen);
        EXPECT_EQ(w.lblTicketNo->text(), "10451");
        close();
        prompts.clear();
    }
}

TEST_F(WeighMaster, TextThatIsNotAWeightTypedIntoAWeightBoxIsNotTaken)
{
    const struct {
        const char *typed;
        bool enter; // left with Enter, else with Tab
    } cases[] = {{"-500", true}, {"abc", true}, {"", false}, {"12.5", false}, {"0", true}, {"35500x", false}};
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T1"));
    click(w.CmdWeighIn);
    click(w.cmdWeighOut);
    ASSERT_EQ(w.txtNetLb->text(), "56040");
    for (QLineEdit *box : {w.txtGrossLb, w.txtTareLb}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " \"" + c.typed + "\"");
            prompts.clear();
            prompts.ok();
            WindowInput::retype(box, QString::fromLatin1(c.typed));
            press(c.enter ? Qt::Key_Return : Qt::Key_Tab);
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].title, "Weight Not Taken");
            // The box keeps its weight and the ticket stays as weighed: 79540 - 23500 = 56040.
            EXPECT_EQ(w.txtGrossLb->text(), "79540");
            EXPECT_EQ(w.txtTareLb->text(), "23500");
            EXPECT_EQ(w.txtNetLb->text(), "56040");
            EXPECT_EQ(ticket().TicketGross, 79540);
            EXPECT_EQ(ticket().TicketTare, 23500);
            EXPECT_EQ(ticket().TicketQty, 28);
            EXPECT_EQ(ticket().WeightSource, "S");
            EXPECT_TRUE(w.cmdPricePreview->isEnabled());
        }
    }

    // A whole weight is taken; one that makes the tare exceed the gross leaves the ticket unpriced
    // until a weight that makes a ticket again is typed.
    prompts.clear();
    prompts.ok();
    WindowInput::retype(w.txtGrossLb, QStringLiteral("20000"));
    press(Qt::Key_Return);
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Tare Greater Than Gross");
    EXPECT_EQ(ticket().TicketGross, 20000);
    EXPECT_EQ(w.txtNetLb->text(), "0");
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    prompts.ok();
    click(w.cmdCF4);
    EXPECT_EQ(prompts.seen().back().title, "Save to Print Later");
    WindowInput::retype(w.txtGrossLb, QStringLiteral("60000"));
    press(Qt::Key_Tab);
    EXPECT_EQ(w.txtNetLb->text(), "36500"); // 60000 - 23500
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    EXPECT_EQ(prompts.seen().size(), 2);
}

TEST_F(WeighMaster, AWeightTypedBeforeTheWeighingIsReplacedByItAndTheScreenSaysSo)
{
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T1"));
    click(w.CmdWeighIn); // T1's tare on file is now 23500
    EXPECT_EQ(w.lblMessage->text(), "");
    WindowInput::retype(w.txtTareLb, QStringLiteral("20000"));
    press(Qt::Key_Tab);
    WindowInput::retype(w.txtGrossLb, QStringLiteral("60000"));
    press(Qt::Key_Tab);
    EXPECT_EQ(ticket().WeightSource, "M");
    click(w.cmdWeighOut);
    // Weigh Out weighs: the gross from the scale and the tare on file, 79540 - 23500 = 56040.
    EXPECT_EQ(w.txtGrossLb->text(), "79540");
    EXPECT_EQ(w.txtTareLb->text(), "23500");
    EXPECT_EQ(w.txtNetLb->text(), "56040");
    EXPECT_EQ(ticket().WeightSource, "S");
    EXPECT_EQ(w.lblMessage->text(),
              "The gross typed (60000 lb) was not used: Weigh Out weighed truck T1, 79540 lb. The tare typed (20000 lb) "
              "was not used: Weigh Out took truck T1's tare on file, 23500 lb.");

    // Gross first, a tare typed before Weigh In is replaced by the truck's tare at Weigh Out too;
    // a typed weight the weighing keeps is not mentioned.
    close();
    openActive(grossFirst);
    enter(QStringLiteral("T1"));
    WindowInput::retype(window->txtTareLb, QStringLiteral("15000"));
    press(Qt::Key_Tab);
    click(window->CmdWeighIn);
    EXPECT_EQ(window->lblMessage->text(), "");
    WindowInput::retype(window->txtTareLb, QStringLiteral("21000"));
    press(Qt::Key_Tab);
    click(window->cmdWeighOut);
    EXPECT_EQ(window->txtNetLb->text(), "56040"); // 79540 kept at Weigh In - 23500 read
    EXPECT_EQ(window->lblMessage->text(), "The tare typed (21000 lb) was not used: Weigh Out weighed truck T1, 23500 lb.");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// ---- Command buttons ----

TEST_F(WeighMaster, EveryCommandButtonAnswers)
{
    openActive();
    frmTicketing &w = *window;
    // View Orders: today's order goes into the job list, yesterday's does not.
    click(w.CmdViewOrders);
    ASSERT_EQ(w.ComboJobs->count(), 1);
    EXPECT_TRUE(w.ComboJobs->itemText(0).startsWith("J2"));
    EXPECT_EQ(w.lblMessage->text(), "Today's orders are in the job list (1).");

    // Save Truck keeps the ticket's customer, job and product on the truck.
    click(w.CmdClearScreen);
    enter(QStringLiteral("T2"));
    enter(QStringLiteral("C1"));
    press(Qt::Key_Tab);
    enter(QStringLiteral("P2"));
    click(w.CmdAssignTruck);
    EXPECT_EQ(truckCell(QStringLiteral("T2"), 28), "C1");
    EXPECT_EQ(truckCell(QStringLiteral("T2"), 29), "J1");
    EXPECT_EQ(truckCell(QStringLiteral("T2"), 30), "P2");
    EXPECT_EQ(w.lblMessage->text(), "Truck T2 saved: customer C1, job J1, product P2, tare 16000 lb.");
    EXPECT_TRUE(prompts.seen().isEmpty());

    // Reprint finds the ticket and prints it, with no sales window shown first (this plant has no
    // ticket layout: it says so); Save
    // to Print Later needs a weighed-out ticket; a ticket change asks for the ticket to change,
    // finds it in the sales table Reprint read, without reading the file again, and says that
    // this plant has no sales screen to change it on.
    prompts.type(QStringLiteral("10449")).ok();
    EXPECT_EQ(closingModalGrids([&] { click(w.CmdReprintTicket); }), 0);
    prompts.ok();
    click(w.cmdCF4);
    prompts.type(QStringLiteral("10449")).ok();
    EXPECT_EQ(closingModalGrids([&] { click(w.CmdChangeTicket); }), 0);
    EXPECT_EQ(prompts.texts(), QStringList({"Enter Ticket to Reprint", "Can't find Ticket Form tickform2.frm to print ",
                                            "Weigh the truck out before the ticket is saved.",
                                            "Enter Ticket Number to Change",
                                            "Ticket 10449 cannot be changed: the sales screen file stisales.img is "
                                            "missing from the plant's folder."}));
    EXPECT_EQ(prompts.seen().back().title, "Sales Screen Missing");
    ASSERT_TRUE(w.SalesGrid);
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 0);
}

TEST_F(WeighMaster, CtrlF4SavesTheTicketToPrintLaterAndSaysWhichTicket)
{
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T1"));
    click(w.CmdWeighIn);
    click(w.cmdWeighOut);
    QSignalSpy clicked(w.cmdCF4, &QAbstractButton::clicked);
    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }));
    ASSERT_TRUE(w.SalesGrid);
    const int row = w.SalesGrid->Rows() - 1;
    EXPECT_EQ(w.SalesGrid->TextMatrix(row, 4), "10451");
    EXPECT_EQ(w.SalesGrid->FileText(row, 4), "10451");
    EXPECT_EQ(w.lblMessage->text(), "Ticket 10451 is saved; Reprint a Ticket prints it.");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    click(w.CmdClearScreen);
    EXPECT_EQ(w.lblTicketNo->text(), "10452");
}

// ---- Two tickets and a truck added, by keyboard alone ----

TEST_F(WeighMaster, TwoTicketsAndATruckAddedByKeyboardAlone)
{
    openActive();
    QPointer<frmTicketing> w = window.release();
    ASSERT_TRUE(w->ComboTrucks->hasFocus());

    // Ticket 10451: truck T1 brings customer C1, job J1 and product P1.
    enter(QStringLiteral("T1"));
    altKey(w->CmdWeighIn, Qt::Key_I);
    altKey(w->cmdWeighOut, Qt::Key_W);
    EXPECT_EQ(w->txtNetLb->text(), "56040");
    EXPECT_TRUE(w->cmdPricePreview->isEnabled());
    altKey(w->CmdClearScreen, Qt::Key_C);
    EXPECT_EQ(w->lblTicketNo->text(), "10452");

    // Ticket 10452: truck T2 of its own, customer C1 (job J1 fills in), product P2 by the yard.
    ASSERT_TRUE(w->ComboTrucks->hasFocus());
    enter(QStringLiteral("T2"));
    enter(QStringLiteral("C1"));
    press(Qt::Key_Tab);
    enter(QStringLiteral("P2"));
    EXPECT_TRUE(w->OptDelivered->isChecked());
    altKey(w->CmdWeighIn, Qt::Key_I);
    prompts.type(QStringLiteral("4"));
    altKey(w->cmdWeighOut, Qt::Key_W);
    EXPECT_EQ(ticket().TicketQty, 4);
    EXPECT_TRUE(w->cmdPricePreview->isEnabled());
    altKey(w->CmdClearScreen, Qt::Key_C);
    EXPECT_EQ(w->lblTicketNo->text(), "10453");

    // A new truck typed into the list is added (with its code only: no record entry screen here).
    enter(QStringLiteral("ZZ99"));
    EXPECT_EQ(state().CurTruck, "ZZ99");
    altKey(w->CmdClearScreen, Qt::Key_C);
    EXPECT_EQ(prompts.texts(), QStringList({"Enter Quantity of Product"}));

    // T1 after the add still has its weigh-in's tare.
    enter(QStringLiteral("T1"));
    EXPECT_EQ(w->txtTareLb->text(), "23500");
    altKey(w->CmdClearScreen, Qt::Key_C);

    // The truck rows: each weigh-in's tare with the previous one, and the new truck.
    const TickGridForm &trucks = *w->TruckGrid;
    ASSERT_EQ(trucks.Rows(), 6);
    const QStringList expected[] = {{"T1", "23500", "15000"}, {"T2", "23500", "16000"}, {"T3", "22760", ""},
                                    {"T4", "17000", ""},      {"ZZ99", "", ""}};
    for (int r = 1; r < trucks.Rows(); ++r)
        EXPECT_EQ(QStringList({trucks.TextMatrix(r, 3).trimmed(), trucks.TextMatrix(r, 12), trucks.TextMatrix(r, 15)}),
                  expected[r - 1])
            << "row " << r;

    // Exit logs the truck table: each change once.
    altKey(w->cmdExit, Qt::Key_E);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
    const QList<QByteArray> lines = folder.read(QStringLiteral("stfTruck.log")).split('\n');
    // Entries by kind and record number (an added row has none yet).
    QStringList entries;
    int added = 0;
    for (const QByteArray &line : lines.mid(1)) {
        if (!line.trimmed().isEmpty())
            entries << QString::fromLatin1(line).section(QLatin1Char('|'), 0, 1);
        added += line.contains("ZZ99");
    }
    entries.sort();
    EXPECT_EQ(entries, QStringList({"A|0", "C|1", "C|2"}));
    EXPECT_EQ(added, 1);
}

// A truck without a tare on file weighed out: the empty weight typed is the ticket's tare and the
// truck's from then on, on its row, so that its next load is weighed out against it unasked.
TEST_F(WeighMaster, AnEmptyWeightTypedForATruckWithoutATareStaysOnItsRow)
{
    file(QStringLiteral("stfTruck.dat"))
        .addRow({{1, "1"}, {2, "1"}, {3, "T5"}, {28, "C1"}, {29, "J1"}, {30, "P1"}, {32, "Y"}});
    writePlant();
    openActive();
    frmTicketing &w = *window;
    enter(QStringLiteral("T5"));
    prompts.type(QStringLiteral("21000"));
    click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "MISSING an EMPTY WEIGHT. You must enter!!!");
    EXPECT_EQ(w.txtTareLb->text(), "21000");
    EXPECT_EQ(w.txtNetLb->text(), "58540"); // 79540 - 21000
    EXPECT_EQ(truckCell(QStringLiteral("T5"), 12), "21000");
    prompts.clear();
    click(w.CmdClearScreen);
    enter(QStringLiteral("T5"));
    click(w.cmdWeighOut);
    EXPECT_EQ(w.txtNetLb->text(), "58540");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}
