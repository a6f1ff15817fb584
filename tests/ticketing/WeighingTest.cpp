// Weighing a truck in and out on the ticketing window: tare first and gross first with the
// demonstration weights, the first weight kept on the truck, the certified tare, the missing
// first weight, the automatic scale reading, the quantity and the ticket numbers.
#include "TicketingWindowFixture.h"

#include "grid/TickGridForm.h"
#include "platform/core/VbDates.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"
#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
TicketInProgress &state() { return TicketInProgress::shared(); }
TicketValues &ticket() { return TicketInProgress::shared().Ticket; }

void grossFirst(TicketingMain &tm) { tm.Control.GrossFirstMode = QStringLiteral("Y"); }

// A load weighed with the demonstration weights: 79540 lb full, 23500 lb empty.
void expectDemonstrationLoad()
{
    EXPECT_EQ(ticket().TicketGross, 79540);
    EXPECT_EQ(ticket().TicketTare, 23500);
    EXPECT_EQ(ticket().TicketNet, 56040);
    EXPECT_EQ(ticket().TicketTons, 28);
    EXPECT_EQ(ticket().TicketTonnes, 25);
}
} // namespace

using Weighing = TicketingWindow;

TEST_F(Weighing, TareFirstWithTheDemonstrationWeights)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    WindowInput::click(w.CmdWeighIn);
    EXPECT_EQ(ticket().TicketTare, 23500);
    EXPECT_EQ(ticket().TicketGross, 0);
    EXPECT_EQ(ticket().TicketNet, 0);
    EXPECT_EQ(ticket().WeightSource, "S");
    // The truck keeps the new tare, the previous one and the time and date of the weighing.
    const TruckRecord &truck = state().Truck;
    EXPECT_EQ(truck.TruckTare, "23500");
    EXPECT_EQ(truck.TruckPrevTare, "15460");
    EXPECT_EQ(truck.TruckTareManual, "S");
    EXPECT_EQ(truck.TruckTareDate, VbDates::shortText(QDate::currentDate()));
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 12), "23500");
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 10), truck.TruckTareDate);
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 11), QString::number(truck.TruckTareTime));
    EXPECT_EQ(w.TruckGrid->EditCount(QStringLiteral("C")), 1);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());

    WindowInput::click(w.cmdWeighOut);
    expectDemonstrationLoad();
    EXPECT_EQ(ticket().TicketQty, 28);
    EXPECT_TRUE(w.TonsFlag);
    EXPECT_EQ(w.txtNetLb->text(), "56040");
    EXPECT_EQ(w.lblNetTons->text(), "28.02");
    EXPECT_EQ(w.lblGrossTons->text(), "39.77");
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(Weighing, GrossFirstWithTheDemonstrationWeights)
{
    open(grossFirst);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    WindowInput::click(w.CmdWeighIn);
    EXPECT_EQ(ticket().TicketGross, 79540);
    EXPECT_EQ(state().Truck.TruckGross, 79540);
    EXPECT_EQ(state().Truck.TruckWeighMode, "G");
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 20), "79540");

    // The truck comes back after other tickets: its gross is kept in the truck table.
    WindowInput::click(w.CmdClearScreen);
    choose(w.ComboTrucks, QStringLiteral("104"));
    EXPECT_EQ(state().Truck.TruckGross, 79540);
    WindowInput::click(w.cmdWeighOut);
    expectDemonstrationLoad();
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());
}

TEST_F(Weighing, EachTicketOfARunGetsItsOwnNumber)
{
    open();
    frmTicketing &w = *window;
    QStringList numbers;
    for (const char *truck : {"103", "104", "106"}) {
        choose(w.ComboTrucks, QString::fromLatin1(truck));
        WindowInput::click(w.CmdWeighIn);
        WindowInput::click(w.cmdWeighOut);
        numbers << ticket().TicketNumber;
        WindowInput::click(w.CmdClearScreen);
    }
    EXPECT_EQ(numbers, QStringList({"10451", "10452", "10453"}));
    // A screen cleared without a weigh-out keeps its number.
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(ticket().TicketNumber, "10454");
}

TEST_F(Weighing, GrossFirstKeepsTheTicketNumberOnTheTruckOnce)
{
    open([](TicketingMain &tm) {
        grossFirst(tm);
        tm.Options.TicketNoOnTruck = QStringLiteral("Y");
    });
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    WindowInput::click(w.CmdWeighIn);
    EXPECT_EQ(state().Truck.TruckTicketNo, "10451");
    EXPECT_EQ(state().Truck.TruckTicketKept, "Y");
    EXPECT_EQ(ticket().TicketNumber, "10452");
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 45), "10451");

    // Weighed in again: the truck keeps its number and the screen's does not move.
    WindowInput::click(w.CmdWeighIn);
    EXPECT_EQ(state().Truck.TruckTicketNo, "10451");
    EXPECT_EQ(ticket().TicketNumber, "10452");

    // The ticket of that truck uses the truck's number: the screen's number is still free.
    WindowInput::click(w.cmdWeighOut);
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(ticket().TicketNumber, "10452");
}

TEST_F(Weighing, WithoutATruckTheWeightIsShownOnly)
{
    open();
    frmTicketing &w = *window;
    // A unit test of Weigh In's rule with no truck on the ticket.
    prompts.cancel().ok();
    w.CmdWeighIn_Click();
    const QList<PromptRequest> &seen = prompts.seen();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].text, "Enter a Truck to Weigh  or  Cancel and Select Truck from List");
    EXPECT_EQ(seen[0].title, "Weighing Inbound Truck");
    EXPECT_EQ(seen[1].text, "Weight retrieved is 23500");
    EXPECT_EQ(seen[1].title, "Weight retrieved for display only - No Truck entered!");
    EXPECT_EQ(ticket().TicketTare, 0);
    EXPECT_EQ(state().CurTruck, "");
}

TEST_F(Weighing, ATruckTypedAtTheWeighInIsUsedAsIfChosen)
{
    open();
    frmTicketing &w = *window;
    // A unit test of Weigh In's rule for a truck typed at its question.
    prompts.type(QStringLiteral(" 103"));
    w.CmdWeighIn_Click();
    EXPECT_EQ(state().CurTruck, "103");
    EXPECT_EQ(w.ComboTrucks->currentText(), "103");
    EXPECT_EQ(ticket().TicketTare, 23500);
    EXPECT_EQ(state().Truck.TruckTare, "23500");
    EXPECT_EQ(state().Truck.TruckPrevTare, "15460");
}

TEST_F(Weighing, AChangedStateCertifiedTareIsConfirmedOrTheCertifiedTareStays)
{
    // Trucks with a state-certified tare, each answered differently; an answer that is neither
    // a weight, yes nor no is asked again.
    const struct {
        const char *truck;
        int certified;
        QStringList answers;
        bool changed;
    } cases[] = {{"101", 14000, {"y"}, true},
                 {"105", 16920, {"Y"}, true},
                 {"109", 19840, {"23500"}, true},
                 {"113", 22760, {"no"}, false},
                 {"117", 25680, {""}, false},
                 {"113", 22760, {"23500x", "23500"}, true},
                 {"117", 25680, {"maybe", "23000"}, false}};
    open([](TicketingMain &tm) { tm.Control.CertifiedTareCheck = QStringLiteral("Y"); });
    frmTicketing &w = *window;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.truck);
        if (!state().CurTruck.isEmpty())
            prompts.yes(); // another truck: it brings its own customer and job
        choose(w.ComboTrucks, QString::fromLatin1(c.truck));
        ASSERT_EQ(state().Truck.TruckStateTare, c.certified);
        prompts.clear();
        for (const QString &answer : c.answers) {
            if (answer != c.answers.front())
                prompts.ok();
            prompts.type(answer);
        }
        WindowInput::click(w.CmdWeighIn);
        ASSERT_EQ(prompts.seen().size(), 2 * c.answers.size() - 1) << prompts.texts().join(" | ").toStdString();
        if (c.answers.size() > 1)
            EXPECT_EQ(prompts.seen()[1].text, QStringLiteral("\"%1\" is no answer: type 23500 or Y to change the State "
                                                             "Certified Tare, or N to keep %2.")
                                                  .arg(c.answers.front())
                                                  .arg(c.certified));
        EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("Are you sure you want to change the State Certified Tare from %1 "
                                                         "to 23500 ???")
                                              .arg(c.certified));
        EXPECT_EQ(prompts.seen()[0].title, "Verify State Certified Tare - CAUTION!!");
        EXPECT_EQ(prompts.seen()[0].defaultText, "23500");
        EXPECT_EQ(ticket().TicketTare, c.changed ? 23500 : c.certified);
        EXPECT_EQ(state().Truck.TruckStateTare, c.changed ? 23500 : c.certified);
        // A refused reading is not stored: the truck keeps its certified tare.
        EXPECT_EQ(state().Truck.TruckTare, c.changed ? QStringLiteral("23500") : QString::number(c.certified));
        prompts.clear();
    }
}

TEST_F(Weighing, AMissingFirstWeightIsTypedUntilItIsAWeightOrTheWeighOutIsCancelled)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    state().Truck.TruckTare.clear();
    prompts.type(QStringLiteral("0")).type(QStringLiteral("empty")).ok().type(QStringLiteral("23500"));
    WindowInput::click(w.cmdWeighOut);
    const QList<PromptRequest> &seen = prompts.seen();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].text, "Enter an EMPTY WEIGHT for this Truck now, please");
    EXPECT_EQ(seen[0].title, "MISSING an EMPTY WEIGHT. You must enter!!!");
    EXPECT_EQ(seen[1].text, seen[0].text);
    EXPECT_EQ(seen[3].text, seen[0].text);
    EXPECT_EQ(state().Truck.TruckTare, "23500");
    EXPECT_EQ(ticket().TicketNet, 56040);

    // Weighing out a truck nobody weighed in, and cancelling.
    WindowInput::click(w.CmdClearScreen);
    prompts.clear();
    prompts.cancel();
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(ticket().TicketGross, 0);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
}

TEST_F(Weighing, GrossFirstWeighOutWithoutAStoredGrossAsksForIt)
{
    open(grossFirst);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    prompts.type(QStringLiteral("80120"));
    WindowInput::click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "Enter a Full Weight for this Truck now, please");
    EXPECT_EQ(prompts.seen()[0].title, " MISSING  GROSS WEIGHT - You Must Enter!!!");
    EXPECT_EQ(ticket().TicketGross, 80120);
    EXPECT_EQ(ticket().TicketTare, 23500);
    EXPECT_EQ(state().Truck.TruckGross, 0);
}

TEST_F(Weighing, ATareAboveTheGrossIsRefused)
{
    open(grossFirst);
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104"));
    state().Truck.TruckGross = 20000;
    prompts.ok();
    WindowInput::click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Tare Greater Than Gross");
    EXPECT_EQ(ticket().TicketNet, 0);
    EXPECT_EQ(ticket().TicketTons, 0);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
}

TEST_F(Weighing, TheWeightReadAsTheTruckIsChosenServesTheWeighOutWithK)
{
    // Typed weights, so that every reading shows as a prompt.
    open([](TicketingMain &tm) {
        tm.Control.ScaleType = QStringLiteral("N");
        tm.Options.AutoReadScale = QStringLiteral("K");
    });
    frmTicketing &w = *window;
    w.GettingGross = true;
    prompts.ok().type(QStringLiteral("79540"));
    choose(w.ComboTrucks, QStringLiteral("103"));
    EXPECT_TRUE(w.WeightPulledFlag);
    EXPECT_EQ(w.PulledWeight, 79540);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[1].text, "Enter Gross Weight from Scale ");

    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(prompts.seen().size(), 2); // no reading
    EXPECT_EQ(ticket().TicketGross, 79540);
    EXPECT_EQ(ticket().TicketNet, 79540 - 15460);

    // With "Y" the weigh-out reads again.
    TicketingMain::instance().Options.AutoReadScale = QStringLiteral("Y");
    prompts.ok().type(QStringLiteral("80000"));
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(prompts.seen().size(), 4);
    EXPECT_EQ(ticket().TicketGross, 80000);
    EXPECT_EQ(ticket().WeightSource, "M");
}

// The number prompts ask again for every answer of the typed table that is no whole number of
// their kind: the gross typed at a manual weighing, then the quantity of a product sold by count.
TEST_F(Weighing, TheNumberPromptsAskAgainUntilTheAnswerIsWhole)
{
    using namespace TypedEntryCases;
    open([](TicketingMain &tm) { tm.Control.ScaleType = QStringLiteral("N"); });
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    choose(w.ComboProducts, QStringLiteral("TOPSOIL"));
    prompts.clear();
    const BoxKindCase &weight = boxKinds[0], &count = boxKinds[1];
    ASSERT_EQ(QLatin1String(weight.kind), QLatin1String("weight"));
    prompts.ok(); // "Ready to  Do Manual Weigh Process "
    for (int n = 0; n <= tooLong; ++n)
        prompts.type(typedText(weight, n)).ok();
    prompts.type(typedText(weight, fits));
    for (int n = 0; n < tooLong; ++n)
        prompts.type(typedText(count, n)).ok();
    prompts.type(QStringLiteral("14"));
    w.GettingGross = true;
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(ticket().TicketGross, 79540);
    EXPECT_EQ(ticket().TicketQty, 14);
    const QStringList texts = prompts.texts();
    EXPECT_EQ(texts.filter("Type the weight as a whole number").size(), tooLong + 1) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.filter("is not a whole number. Please type a whole number").size(), tooLong)
        << texts.join(" | ").toStdString();
}

TEST_F(Weighing, TheQuantityOfAProductNotSoldByTheTon)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    choose(w.ComboProducts, QStringLiteral("TOPSOIL"));
    ASSERT_EQ(state().Product.ProductUnit, "CY");
    prompts.type(QStringLiteral("many")).ok().type(QStringLiteral("14"));
    WindowInput::click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_EQ(prompts.seen()[0].text, "Enter Quantity of Product");
    EXPECT_EQ(prompts.seen()[0].title, "Quantity Entry for Non-Ton Product");
    EXPECT_EQ(prompts.seen()[0].defaultText, "1");
    EXPECT_EQ(ticket().TicketQty, 14);
    EXPECT_FALSE(w.TonsFlag);

    // A lump product is one, without asking; cancelling the quantity leaves the ticket unpriced.
    state().Product.ProductLump = QStringLiteral("Y");
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(ticket().TicketQty, 1);
    EXPECT_EQ(prompts.seen().size(), 3);
    WindowInput::click(w.CmdClearScreen);
    choose(w.ComboTrucks, QStringLiteral("103"));
    choose(w.ComboProducts, QStringLiteral("TOPSOIL"));
    prompts.cancel();
    WindowInput::click(w.cmdWeighOut);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
}

TEST_F(Weighing, AWeighInWithoutAWeightKeepsTheTrucksStoredTare)
{
    open([](TicketingMain &tm) { tm.Control.ScaleType = QStringLiteral("N"); });
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("103"));
    // The manual weighing notice, then the typed weight cancelled.
    prompts.ok().cancel().ok();
    WindowInput::click(w.CmdWeighIn);
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_EQ(prompts.seen()[2].text, "No weight was taken, so the weigh-in of truck 103 is not recorded.");
    EXPECT_EQ(state().Truck.TruckTare, "15460");
    EXPECT_EQ(w.TruckGrid->EditCount(QString()), 0);
}

// Another program wrote a tare with a typing error into truck 110's record (TARE, 6 characters at
// byte 63): the weigh-out refuses it, naming the truck, and never weighs it as its leading 20 lb.
TEST_F(Weighing, AStoredTareThatIsNoWholeNumberStopsTheWeighOut)
{
    writePlant();
    QByteArray trucks = folder.read(QStringLiteral("stfTruck.dat"));
    constexpr qsizetype tareOfTruck110 = 130 + 552 * 9 + 63 - 1;
    trucks.replace(tareOfTruck110, 6, "20,64O");
    folder.write(QStringLiteral("stfTruck.dat"), trucks);
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("110"));
    ASSERT_EQ(state().Truck.TruckTare.trimmed(), "20,64O");
    // Neither the tare box nor Save Truck reads it as its leading 20 lb, and nothing writes that back.
    EXPECT_EQ(w.txtTareLb->text(), "0");
    WindowInput::click(w.CmdAssignTruck);
    EXPECT_TRUE(w.lblMessage->text().endsWith("tare 20,64O lb.")) << w.lblMessage->text().toStdString();
    EXPECT_EQ(state().Truck.TruckTare.trimmed(), "20,64O");
    prompts.ok();
    WindowInput::click(w.cmdWeighOut);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Tare Not Readable");
    EXPECT_EQ(prompts.seen()[0].text, "Truck 110's tare on file, \"20,64O\", is not a whole number of pounds.\n"
                                      "Correct the truck's tare (Trucks) before it is weighed out.");
    EXPECT_EQ(ticket().TicketTare, 0);
    EXPECT_EQ(ticket().TicketGross, 0);
    EXPECT_EQ(ticket().TicketNet, 0);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
    EXPECT_EQ(state().Truck.TruckTare.trimmed(), "20,64O"); // the file's text stays as it is

    // Weighed out again: refused again, the same way.
    prompts.clear();
    prompts.ok();
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(ticket().TicketNet, 0);
    EXPECT_FALSE(w.cmdPricePreview->isEnabled());
}
