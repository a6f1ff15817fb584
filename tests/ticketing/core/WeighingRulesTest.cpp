// Weighing in and out without a window: which weight each weighing takes and where it is
// stored, the questions for a missing weight or quantity, and what is refused.
#include "ticketing/core/WeighingRules.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {
// The case tables hold plain char pointers, and this turns each into a QString. An empty literal
// compares equal to a field that was never set.
QString L(const char *s) { return QString::fromLatin1(s); }

// AskTruckDetails asks in a fixed order: driver, maximum gross, axles, insurance date, WC date.
// The scripted answers are used up in that order, so a question added, dropped or moved shifts
// each later answer to the wrong field.
TEST(WeighingRules, TheTrucksMissingDetailsAreAskedAtWeighIn)
{
    // Today is passed in rather than read from the clock, so what counts as expired here never
    // changes with the day the test runs.
    const QDate today(2026, 3, 5);
    {
        // The driver is asked although the truck already has one, and the answer replaces it. The
        // maximum gross and the axles are asked because they are still 0. The insurance date of
        // 12/31/26 lies ahead of today, so it brings no question.
        TruckRecord truck;
        truck.TruckDriver = L("OLD");
        truck.TruckInsExpire = L("12/31/26");
        truck.TruckWCExpire = L("03/04/26"); // yesterday: past
        ProgramOptions options;
        options.AskAxles = L("Y");
        options.AskExpiryDates = L("Y");
        ControlValues control;
        control.AskDriver = L("Y");
        control.AskMaxGross = L("Y");
        ScriptedPrompts prompts;
        // The WC date is typed as six digits and stored with slashes: 063027 becomes 06/30/27.
        prompts.type(L("SAM")).type(L("80000")).type(L("5")).type(L("063027"));
        WeighingRules::AskTruckDetails(truck, L("T7"), today, options, control);
        EXPECT_EQ(prompts.texts(), (QStringList{L("Enter Driver Name "), L("Enter Max Gross "), L("Enter Number of Axles "),
                                                L("Enter WC Expire Date as mmddyy ")}));
        EXPECT_EQ(truck.TruckDriver, "SAM");
        EXPECT_EQ(truck.TruckMaxGross, 80000);
        EXPECT_EQ(truck.TruckNoAxles, 5);
        EXPECT_EQ(truck.TruckInsExpire, "12/31/26");
        EXPECT_EQ(truck.TruckWCExpire, "06/30/27");
    }
    {
        // Details the truck has, or the site does not ask for, ask nothing; a cancelled date keeps the old one.
        TruckRecord truck;
        // A maximum gross and an axle count other than 0 need no question, even with their options
        // at Y. The driver is not asked either, because the default ControlValues passed below do
        // not have AskDriver at Y.
        truck.TruckMaxGross = 80000;
        truck.TruckNoAxles = 5;
        // Text that cannot be read as a date counts as missing and is asked for. The WC date is
        // today's own date, which is not past yet, so only one question comes and one cancel is
        // enough.
        truck.TruckInsExpire = L("BAD");
        truck.TruckWCExpire = L("03/05/26");
        ProgramOptions options;
        options.AskMaxGrossOpt = L("Y");
        options.AskAxles = L("Y");
        options.AskExpiryDates = L("Y");
        ScriptedPrompts prompts;
        prompts.cancel();
        WeighingRules::AskTruckDetails(truck, L("T7"), today, options, ControlValues());
        EXPECT_EQ(prompts.texts(), QStringList{L("Enter Insurance Expire Date as mmddyy ")});
        EXPECT_EQ(truck.TruckInsExpire, "BAD");
        EXPECT_EQ(truck.TruckWCExpire, "03/05/26");
    }
}

// The setting must be the single letter Y in either case. A blank, an empty setting and a longer
// word that begins with Y all mean no.
TEST(WeighingRules, ExpiryDatesAreAskedOnlyWhenTheSiteSaysY)
{
    const struct {
        const char *setting;
        bool asks;
    } cases[] = {{"Y", true}, {"y", true}, {"N", false}, {"", false}, {" ", false}, {"YES", false}};
    for (const auto &c : cases) {
        ProgramOptions options;
        options.AskExpiryDates = QString::fromLatin1(c.setting);
        EXPECT_EQ(WeighingRules::AsksExpiryDates(options), c.asks) << '"' << c.setting << '"';
    }
}

// An expiry date answered at its question is read as a date box reads it: the month, the day and
// a two-digit year, with or without slashes; anything else is asked again (here cancelled then).
TEST(WeighingRules, AnExpiryDateIsTheDateADateBoxWouldTake)
{
    // The insurance date is still ahead and the WC date is one day past, so the first question is
    // the one for WC and the typed text goes there.
    const QDate today(2026, 3, 5);
    // The year must have two digits and the only separator is the slash. 1/2/27 gains its leading
    // zeros, while 12/31/2027, 1-2-27 and the impossible 13/45/26 are refused.
    const struct {
        const char *typed;
        const char *stored; // nullptr: refused, and the old date kept
    } cases[] = {
        {"1/2/27", "01/02/27"},   {"01/02/27", "01/02/27"}, {"010227", "01/02/27"}, {"12/31/27", "12/31/27"},
        {"123127", "12/31/27"},   {"12/31/2027", nullptr},   {"13/45/26", nullptr},  {"ab", nullptr},
        {"1-2-27", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TruckRecord truck;
        truck.TruckInsExpire = L("12/31/26");
        truck.TruckWCExpire = L("03/04/26"); // past
        ScriptedPrompts prompts;
        prompts.type(L(c.typed));
        // A refused text takes two more steps: the message is acknowledged, then the same question
        // returns and is cancelled, which leaves the old date in place.
        if (!c.stored)
            prompts.ok().cancel();
        // AskExpiryDates is called directly and is given the wording of both questions. It takes
        // no options, so the site setting has to be tested by its caller.
        WeighingRules::AskExpiryDates(truck, L("T7"), today, L("Enter Insurance Expire Date as mmddyy "),
                                      L("Enter WC Expire Date as mmddyy "));
        EXPECT_EQ(truck.TruckWCExpire, c.stored ? L(c.stored) : L("03/04/26"));
        // Entry 0 is the question and entry 1 the message after it. value(1) gives an empty string
        // when no message came, so a missing message fails the comparison instead of reading past
        // the end of the list.
        if (!c.stored)
            EXPECT_EQ(prompts.texts().value(1),
                      "\"" + L(c.typed) +
                          "\" is not a date. Type the month, the day and the year: 12/31/27 or 123127. Please "
                          "type it again, or Cancel.");
    }
}

TEST(WeighingRules, TheWeighInTakesTheTareUnlessTheTruckComesInLoaded)
{
    const struct {
        const char *direction, *grossFirst;
        bool tare;
    } cases[] = {{"", "N", true}, {"O", "N", true}, {"R", " ", true}, {"I", "N", false}, {"", "Y", false}};
    for (const auto &c : cases) {
        ControlValues control;
        control.GrossFirstMode = L(c.grossFirst);
        EXPECT_EQ(WeighingRules::WeighInTakesTare(L(c.direction), control), c.tare) << c.direction << c.grossFirst;
    }
    // An empty refusal means the weight is accepted. Zero and negative weights have separate
    // messages, and 1 lb is the smallest weight that passes.
    EXPECT_EQ(WeighingRules::WeighInRefusal(0, L("T7")), "No weight was taken, so the weigh-in of truck T7 is not recorded.");
    EXPECT_EQ(WeighingRules::WeighInRefusal(-40, L("T7")),
              "A weight below 0 (-40 lb) cannot be taken, so the weigh-in of truck T7 is not recorded.");
    EXPECT_EQ(WeighingRules::WeighInRefusal(1, L("T7")), "");
}

// The argument true makes StoreWeighIn treat 23500 as a tare. It goes to the ticket and to the
// truck, and the tare and time already on the truck must move to the TruckPrev fields before they
// are overwritten, or 21000 and 815 would be lost.
TEST(WeighingRules, AWeighedInTareGoesOnTheTruckWithItsTimeAndThePreviousTare)
{
    const struct {
        const char *certified, *check;
        // The certified tare has to be confirmed only if the truck is certified and the site
        // checks for it; either one alone is not enough.
        bool verify;
    } cases[] = {{"Y", "Y", true}, {"Y", "N", false}, {"N", "Y", false}};
    for (const auto &c : cases) {
        TicketValues ticket;
        ticket.WeightSource = L("S");
        TruckRecord truck;
        truck.TruckTare = L("21000");
        truck.TruckTareTime = 815;
        truck.TruckStateCertified = L(c.certified);
        ControlValues control;
        control.CertifiedTareCheck = L(c.check);
        // The time is kept as hours times 100 plus minutes with the seconds dropped, so 14:35:20
        // becomes 1435. The default options do not ask for the ticket number on the truck, so
        // ticketNumberKept stays false below.
        const auto stored = WeighingRules::StoreWeighIn(ticket, truck, 23500, true,
                                                        QDateTime(QDate(2026, 3, 5), QTime(14, 35, 20)), control, {});
        EXPECT_EQ(ticket.TicketTare, 23500);
        EXPECT_EQ(ticket.TicketGross, 0);
        EXPECT_EQ(truck.TruckTare, "23500");
        EXPECT_EQ(truck.TruckPrevTare, "21000");
        EXPECT_EQ(truck.TruckPrevTareTime, 815);
        EXPECT_EQ(truck.TruckTareTime, 1435);
        EXPECT_EQ(truck.TruckTareDate, "03/05/26");
        EXPECT_EQ(truck.TruckTareManual, "S");
        EXPECT_EQ(stored.verifyCertifiedTare, c.verify) << c.certified << c.check;
        EXPECT_FALSE(stored.ticketNumberKept);
    }
}

// Here false makes 61000 a gross, which goes to the ticket and the truck and leaves the stored
// tare of 21000 alone. Whether the ticket number goes on the truck as well depends on
// TicketNoOnTruck and on a number already kept there.
TEST(WeighingRules, AWeighedInGrossGoesOnTheTruckWithTheTicketNumberItKeeps)
{
    const struct {
        // A kept number of 777 belongs to an earlier ticket and is not replaced by 1234, so
        // numberKept is false. A kept "0" counts as no number and is replaced. The weigh mode
        // turns to G only when GrossFirstMode is Y; otherwise the T already there remains.
        const char *grossFirst, *numberOnTruck, *kept, *truckNumber;
        const char *mode, *keptAfter, *numberAfter;
        bool numberKept;
    } cases[] = {
        {"Y", "Y", "N", "", "G", "Y", "1234", true},
        {"N", "Y", "Y", "777", "T", "Y", "777", false},
        {"N", "Y", "Y", "0", "T", "Y", "1234", true},
        {"Y", "N", "N", "", "G", "N", "", false},
    };
    for (const auto &c : cases) {
        TicketValues ticket;
        ticket.TicketNumber = L("1234");
        TruckRecord truck;
        truck.TruckTare = L("21000");
        truck.TruckWeighMode = L("T");
        truck.TruckTicketKept = L(c.kept);
        truck.TruckTicketNo = L(c.truckNumber);
        ControlValues control;
        control.GrossFirstMode = L(c.grossFirst);
        ProgramOptions options;
        options.TicketNoOnTruck = L(c.numberOnTruck);
        const auto stored = WeighingRules::StoreWeighIn(ticket, truck, 61000, false, QDateTime(), control, options);
        // The four inputs joined together tell the rows apart in a failure message.
        const std::string name = std::string(c.grossFirst) + c.numberOnTruck + c.kept + c.truckNumber;
        EXPECT_EQ(ticket.TicketGross, 61000) << name;
        EXPECT_EQ(truck.TruckGross, 61000) << name;
        EXPECT_EQ(truck.TruckTare, "21000") << name;
        EXPECT_EQ(truck.TruckWeighMode, c.mode) << name;
        EXPECT_EQ(truck.TruckTicketKept, c.keptAfter) << name;
        EXPECT_EQ(truck.TruckTicketNo, c.numberAfter) << name;
        EXPECT_EQ(stored.ticketNumberKept, c.numberKept) << name;
        EXPECT_FALSE(stored.verifyCertifiedTare) << name;
    }
}

// By this point the new tare of 22400 is already on the ticket and the truck. Refusing must
// therefore put 21000 back in both places, and accepting must bring TruckStateTare up to 22400, so
// that the three values agree again either way.
TEST(WeighingRules, ANewTareOfACertifiedTruckMustBeConfirmed)
{
    const QString question = L("Are you sure you want to change the State Certified Tare from 21000 to 22400 ???");
    // Both Y and the new weight itself typed in confirm the change. N and an empty answer refuse
    // it, so pressing on without an answer never alters a certified tare.
    const struct {
        const char *answer;
        int ticketTare, stateTare;
        const char *truckTare;
    } cases[] = {{"Y", 22400, 22400, "22400"}, {"22400", 22400, 22400, "22400"}, {"N", 21000, 21000, "21000"},
                 {"", 21000, 21000, "21000"}};
    for (const auto &c : cases) {
        TicketValues ticket;
        ticket.TicketTare = 22400;
        TruckRecord truck;
        truck.TruckTare = L("22400");
        truck.TruckStateTare = 21000;
        ScriptedPrompts prompts;
        prompts.type(L(c.answer));
        WeighingRules::VerifyCertifiedTare(ticket, truck, 22400);
        EXPECT_EQ(prompts.texts(), QStringList{question}) << c.answer;
        EXPECT_EQ(ticket.TicketTare, c.ticketTare) << c.answer;
        EXPECT_EQ(truck.TruckStateTare, c.stateTare) << c.answer;
        EXPECT_EQ(truck.TruckTare, c.truckTare) << c.answer;
    }
    // The certified tare read again asks nothing.
    TicketValues ticket;
    TruckRecord truck;
    truck.TruckStateTare = 21000;
    // No answer is scripted, because a reading equal to the certified tare leaves nothing to
    // confirm.
    ScriptedPrompts prompts;
    WeighingRules::VerifyCertifiedTare(ticket, truck, 21000);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST(WeighingRules, TheWeighOutTakesItsFirstWeightFromTheTruckOrAsksForIt)
{
    // The weigh-out takes the weight the weigh-in did not: a truck that comes in loaded leaves empty.
    ControlValues control;
    // This is the counterpart of WeighInTakesTare: where the weigh-in took the tare, the weigh-out
    // reads the gross. The direction letter is accepted in lower case too.
    EXPECT_TRUE(WeighingRules::WeighOutReadsGross(QString(), control));
    EXPECT_TRUE(WeighingRules::WeighOutReadsGross(L("O"), control));
    EXPECT_FALSE(WeighingRules::WeighOutReadsGross(L("i"), control));
    control.GrossFirstMode = L("Y");
    EXPECT_FALSE(WeighingRules::WeighOutReadsGross(QString(), control));

    {
        // The last argument of TakeFirstWeight says that the scale is about to read the gross, so
        // true fetches the tare from the truck and false fetches the gross. Only the weight asked
        // for is copied: the gross on the ticket is still 0 after the first call although the
        // truck holds 58000.
        TicketValues ticket;
        TruckRecord truck;
        truck.TruckTare = L("21000");
        truck.TruckGross = 58000;
        ScriptedPrompts prompts;
        EXPECT_TRUE(WeighingRules::TakeFirstWeight(ticket, truck, true));
        EXPECT_EQ(ticket.TicketTare, 21000);
        EXPECT_EQ(ticket.TicketGross, 0);
        EXPECT_TRUE(WeighingRules::TakeFirstWeight(ticket, truck, false));
        EXPECT_EQ(ticket.TicketGross, 58000);
    }
    {
        // A missing tare is asked until it is a weight other than 0, and kept on the truck.
        TicketValues ticket;
        TruckRecord truck;
        ScriptedPrompts prompts;
        // A 0 simply repeats the question, while a negative number and a number of eight digits
        // each bring a message first, hence the ok after those two. Four answers and two messages
        // make the six texts compared below.
        prompts.type(L("0")).type(L("-5")).ok().type(L("12345678")).ok().type(L("19500"));
        EXPECT_TRUE(WeighingRules::TakeFirstWeight(ticket, truck, true));
        const QString ask = L("Enter an EMPTY WEIGHT for this Truck now, please");
        EXPECT_EQ(prompts.texts(),
                  (QStringList{ask, ask,
                               L("\"-5\" is not a weight: a weight is typed in whole pounds. Please type it again, or "
                                 "Cancel."),
                               ask, L("\"12345678\" is too large: a weight here holds 7 digits. Please type it again, or "
                                      "Cancel."),
                               ask}));
        EXPECT_EQ(ticket.TicketTare, 19500);
        EXPECT_EQ(truck.TruckTare, "19500");
    }
    {
        // A missing gross goes on the ticket only.
        TicketValues ticket;
        // Unlike a typed tare, a typed gross belongs to this load alone, so TruckGross stays 0 and
        // cannot be carried into the next one.
        TruckRecord truck;
        ScriptedPrompts prompts;
        prompts.type(L("58000"));
        EXPECT_TRUE(WeighingRules::TakeFirstWeight(ticket, truck, false));
        EXPECT_EQ(prompts.texts(), QStringList{L("Enter a Full Weight for this Truck now, please")});
        EXPECT_EQ(ticket.TicketGross, 58000);
        EXPECT_EQ(truck.TruckGross, 0);
    }
    {
        // Cancelling returns false and stores nothing, so the caller can tell a weigh-out that was
        // given up from one that has its first weight.
        TicketValues ticket;
        TruckRecord truck;
        ScriptedPrompts prompts;
        prompts.cancel();
        EXPECT_FALSE(WeighingRules::TakeFirstWeight(ticket, truck, true));
        EXPECT_EQ(truck.TruckTare, "");
    }
}

// With K, a pulled weight other than 0 is used as it is. With K or Y, the weight is marked for
// keeping while none has been pulled; under K a pulled 0 counts as none. In these rows no setting
// both uses and keeps, and N does neither.
TEST(WeighingRules, ThePulledWeightIsTakenAgainOnlyWhenTheScaleIsReadOnce)
{
    const struct {
        const char *autoRead;
        bool pulled;
        int weight;
        bool uses, keeps;
    } cases[] = {
        {"K", true, 40000, true, false}, {"K", false, 0, false, true}, {"K", true, 0, false, true},
        {"Y", true, 40000, false, false}, {"Y", false, 0, false, true}, {"N", false, 0, false, false},
    };
    for (const auto &c : cases) {
        ProgramOptions options;
        options.AutoReadScale = L(c.autoRead);
        EXPECT_EQ(WeighingRules::UsesPulledWeight(options, c.pulled, c.weight), c.uses) << c.autoRead << c.pulled;
        EXPECT_EQ(WeighingRules::KeepsPulledWeight(options, c.pulled, c.weight), c.keeps) << c.autoRead << c.pulled;
    }
}

TEST(WeighingRules, NetWeightTonsAndTheWeightsThatAreRefused)
{
    // Tons are rounded twice. 26990 lb is 13.495 tons, which becomes 13.5 at two decimals and then
    // 14; rounding once would give 13. The same load is about 12.24 tonnes, so 12.
    const struct {
        int gross, tare;
        bool ok;
        int net, tons, tonnes;
        const char *refusal;
    } cases[] = {
        {56990, 30000, true, 26990, 14, 12, ""},
        {60000, 20000, true, 40000, 20, 18, ""},
        {20000, 20000, true, 0, 0, 0, ""},
        {20000, 21000, false, 0, 0, 0, "The tare weight (21000 lb) is greater than the gross weight (20000 lb)."},
        {0, 20000, true, 0, 0, 0, "The gross weight is 0 lb."},
        {60000, 0, true, 0, 0, 0, "The tare weight is 0 lb."},
        {60000, -5, true, 60005, 30, 27, "The tare weight is -5 lb."}, // refused below, net as read
    };
    for (const auto &c : cases) {
        TicketValues ticket;
        ticket.TicketGross = c.gross;
        ticket.TicketTare = c.tare;
        // A leftover net of 999 shows that WorkOutNet always writes its result. When either weight
        // is 0 or the tare is the greater, the net and both tonnages become 0 instead of keeping
        // old figures.
        ticket.TicketNet = 999;
        // WorkOutNet returns false only for a tare above the gross. A weight of 0 still returns
        // true, so its caller needs WeightsRefusal as well before the ticket can go on. Equal
        // weights pass both with a net of 0.
        EXPECT_EQ(WeighingRules::WorkOutNet(ticket), c.ok) << c.gross << "/" << c.tare;
        EXPECT_EQ(ticket.TicketNet, c.net) << c.gross << "/" << c.tare;
        EXPECT_EQ(ticket.TicketTons, c.tons) << c.gross << "/" << c.tare;
        EXPECT_EQ(ticket.TicketTonnes, c.tonnes) << c.gross << "/" << c.tare;
        EXPECT_EQ(WeighingRules::WeightsRefusal(ticket), c.refusal) << c.gross << "/" << c.tare;
    }
}

// The unit decides first: TN, TO in either case and a blank unit take the tons, even with
// ProductLump at Y. For other units a lump product counts as 1 without a question, and the rest
// are asked for.
TEST(WeighingRules, TheQuantityIsTheTonsOrCountedOrAskedFor)
{
    using Q = WeighingRules::QuantityTaken;
    const struct {
        const char *unit, *lump, *typed; // typed nullptr: no question; "" cancels
        Q taken;
        int qty;
        const char *refusal;
    } cases[] = {
        {"TN", "N", nullptr, Q::ByTheTon, 14, ""},
        {"to", "N", nullptr, Q::ByTheTon, 14, ""},
        {" ", "Y", nullptr, Q::ByTheTon, 14, ""},
        {"EA", "Y", nullptr, Q::Counted, 1, ""},
        {"EA", "N", "12", Q::Counted, 12, ""},
        {"YD", "N", "", Q::Cancelled, 7, ""},
        {"EA", "N", "0", Q::Refused, 7, "The quantity is 0; it must be more than 0."},
        {"EA", "N", "-3", Q::Refused, 7, "The quantity is -3; it must be more than 0."},
    };
    for (const auto &c : cases) {
        TicketValues ticket;
        ticket.TicketTons = 14;
        // The old quantity of 7 shows which outcomes write to the ticket. A cancelled or refused
        // quantity leaves it at 7, and the taken ones replace it.
        ticket.TicketQty = 7;
        ProductRecord product;
        product.ProductUnit = L(c.unit);
        product.ProductLump = L(c.lump);
        ScriptedPrompts prompts;
        // The pointer is tested before the character it points to, because a null one means that
        // no question may appear and an empty one means that the question is cancelled.
        if (c.typed && *c.typed)
            prompts.type(L(c.typed));
        else if (c.typed)
            prompts.cancel();
        QString refusal;
        EXPECT_EQ(WeighingRules::TakeQuantity(ticket, product, refusal), c.taken) << c.unit << c.lump;
        EXPECT_EQ(ticket.TicketQty, c.qty) << c.unit << c.lump;
        EXPECT_EQ(refusal, c.refusal) << c.unit << c.lump;
        EXPECT_EQ(prompts.texts(), c.typed ? QStringList{L("Enter Quantity of Product")} : QStringList{})
            << c.unit << c.lump;
    }
}

// The number on the truck is used if it is marked as kept, is not 0, and at least one of the two
// options is Y. The second half checks what is wiped once the load has left.
TEST(WeighingRules, AfterTheWeighOutTheTruckKeepsNothingOfThisLoad)
{
    const struct {
        const char *kept, *number, *onTruck, *fromTruck;
        bool useNumber;
    } cases[] = {
        {"Y", "1234", "Y", "N", true}, {"Y", "1234", "N", "Y", true}, {"Y", "1234", "N", "N", false},
        {"Y", "0", "Y", "Y", false},   {"N", "1234", "Y", "Y", false},
    };
    for (const auto &c : cases) {
        TruckRecord truck;
        truck.TruckTicketKept = L(c.kept);
        truck.TruckTicketNo = L(c.number);
        ProgramOptions options;
        options.TicketNoOnTruck = L(c.onTruck);
        options.TicketNoFromTruck = L(c.fromTruck);
        EXPECT_EQ(WeighingRules::NumberFromTruck(truck, options), c.useNumber) << c.kept << c.number << c.onTruck << c.fromTruck;
    }
    TruckRecord truck;
    truck.TruckGross = 61000;
    truck.TruckWeighMode = L("G");
    truck.TruckTicketNo = L("1234");
    truck.TruckTicketKept = L("Y");
    truck.TruckTare = L("21000");
    // The gross, the kept number and its mark belong to the finished load and are cleared. The
    // tare describes the truck itself and stays for the next visit.
    WeighingRules::ClearKeptForNextLoad(truck);
    EXPECT_EQ(truck.TruckGross, 0);
    EXPECT_EQ(truck.TruckWeighMode, "T");
    EXPECT_EQ(truck.TruckTicketNo, "");
    EXPECT_EQ(truck.TruckTicketKept, "N");
    EXPECT_EQ(truck.TruckTare, "21000");
    // Only G is turned back to T and only Y to N. Other values, here A and a blank, are left as
    // they are.
    truck.TruckWeighMode = L("A");
    truck.TruckTicketKept = L(" ");
    WeighingRules::ClearKeptForNextLoad(truck);
    EXPECT_EQ(truck.TruckWeighMode, "A");
    EXPECT_EQ(truck.TruckTicketKept, " ");
}
// The number is handled as text on both sides, so blanks around it and leading zeros are lost:
// 0099 gives 100 and not 0100. The last row goes one past the largest 32-bit value and must not
// wrap to a negative number.
TEST(WeighingRules, TheNextTicketNumberIsTheNumberPlusOne)
{
    const struct {
        const char *number, *next;
    } cases[] = {
        {"1041", "1042"},
        {"999", "1000"},
        {" 77 ", "78"},
        {"0099", "100"},
        {"12.9", "13"},  // the fraction is dropped, not rounded
        {"", "1"},       // no number reads as 0
        {"ABC", "1"},
        {"2147483647", "2147483648"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WeighingRules::NextTicketNumber(L(c.number)), c.next) << c.number;
}
} // namespace
