/*
 * Carries a truck through its two weighings by changing the ticket and truck passed in; the
 * functions keep no state of their own between calls. At weigh-in, WeighInTakesTare picks the side
 * and StoreWeighIn puts that weight on both records. At weigh-out the same choice tells which side
 * the scale gives, and TakeFirstWeight fetches the other from the truck. With both weights on the
 * ticket, WorkOutNet must run before TakeQuantity, which copies the tons it worked out. Refusals
 * come back as text for the caller to show, and empty text means accepted.
 */
#include "ticketing/core/WeighingRules.h"

#include "platform/core/TypedValue.h"
#include "platform/core/BlankSetting.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbDates.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/TicketPrompts.h"
#include "ticketing/core/TicketRounding.h"
#include "ticketing/core/TimeOfDay.h"


namespace WeighingRules {

namespace {
// Products not sold by the ton: their quantity is counted or typed.
bool soldByTheTon(const QString &unit)
{
    for (const char16_t *ton : {u"TN", u"T", u"TO"})
        if (SettingIs(unit, ton))
            return true;
    // A product without a unit counts as sold by the ton, so TakeQuantity uses its weighed tons
    // and asks nothing.
    return IsBlankSetting(unit);
}

// A first weight the truck record lacks, typed until it is a whole number other than 0;
// nothing when the weigh master cancels.
std::optional<int32_t> askMissingWeight(const QString &prompt, const QString &title)
{
    for (;;) {
        // A typed 0 asks again because 0 stands for "no weight" on the ticket. A cancel gives an
        // empty optional and ends the loop at once.
        const std::optional<int32_t> weight =
            TicketPrompts::AskWholeNumber(prompt, title, {TypedValue::Kind::Weight, 0, TicketWeightDigits});
        if (!weight || *weight != 0)
            return weight;
    }
}
// A stored expiry date that has passed. A date that is blank or cannot be read counts as passed,
// so that the weigh master is asked for it.
bool expired(const QString &dateText, const QDate &today)
{
    const std::optional<QDate> date = VbDates::parse(dateText);
    // A date equal to today has not passed: an expiry of 5 March is asked for from 6 March on.
    return !date || *date < today;
}
} // namespace

// Each question has its own condition, so a truck may get all of them or none. Cancelling the
// maximum gross, the axles or a date leaves the truck's stored value as it was.
void AskTruckDetails(TruckRecord &truck, const QString &code, const QDate &today, const ProgramOptions &options,
                     const ControlValues &control, int driverWidth)
{
    // Asked whether or not a name is stored, with the stored name passed along to the question. A
    // cancel gives an empty name here, unlike the questions below.
    if (SettingIs(control.AskDriver, u"Y"))
        truck.TruckDriver = TypedValue::Ask(QStringLiteral("Enter Driver Name "),
                                            QStringLiteral("Driver Name for New Truck ") + code, truck.TruckDriver,
                                            QStringLiteral("Driver name"), {TypedValue::Kind::Text, 0, driverWidth})
                                .value_or(QString());
    // Either the program option or the control record is enough to turn this question on. A
    // maximum gross below 1 counts as missing.
    if ((SettingIs(options.AskMaxGrossOpt, u"Y") || SettingIs(control.AskMaxGross, u"Y")) && truck.TruckMaxGross < 1) {
        if (const auto maxGross = TicketPrompts::AskWholeNumber(QStringLiteral("Enter Max Gross "),
                                                                QStringLiteral("Max Gross for New Truck ") + code,
                                                                {TypedValue::Kind::Weight, 0, TruckMaxGrossDigits}))
            truck.TruckMaxGross = *maxGross;
    }
    if (SettingIs(options.AskAxles, u"Y") && truck.TruckNoAxles == 0) {
        if (const auto axles = TicketPrompts::AskWholeNumber(QStringLiteral("Enter Number of Axles "),
                                                             QStringLiteral("Number of Axles for New Truck ") + code,
                                                             {TypedValue::Kind::Count, 0, TruckAxlesDigits}))
            truck.TruckNoAxles = *axles;
    }
    if (AsksExpiryDates(options))
        AskExpiryDates(truck, code, today, QStringLiteral("Enter Insurance Expire Date as mmddyy "),
                       QStringLiteral("Enter WC Expire Date as mmddyy "));
}

bool AsksExpiryDates(const ProgramOptions &options) { return SettingIs(options.AskExpiryDates, u"Y"); }

void AskExpiryDates(TruckRecord &truck, const QString &code, const QDate &today, const QString &insurancePrompt,
                    const QString &compensationPrompt)
{
    // The two dates are tested and asked for separately, so cancelling the insurance date does not
    // skip the compensation date. The answer is stored as text, which expired() parses again the
    // next time.
    if (expired(truck.TruckInsExpire, today)) {
        if (const auto date = TicketPrompts::AskDate(insurancePrompt,
                                                     QStringLiteral("Insurance Expiration Date for New Truck ") + code))
            truck.TruckInsExpire = VbDates::shortText(*date);
    }
    if (expired(truck.TruckWCExpire, today)) {
        if (const auto date = TicketPrompts::AskDate(
                compensationPrompt, QStringLiteral("Workman's Comp. Expiration Date for New Truck ") + code))
            truck.TruckWCExpire = VbDates::shortText(*date);
    }
}

bool WeighInTakesTare(const QString &boundDirection, const ControlValues &control)
{
    // Either condition alone makes the first weight a gross: direction "I", or gross-first mode
    // "Y" whatever the direction.
    return !SettingIs(boundDirection, u"I") && !SettingIs(control.GrossFirstMode, u"Y");
}

QString WeighInRefusal(int32_t weight, const QString &truckCode)
{
    if (weight > 0)
        return {};
    // A reading of -20 for truck T12 gives "A weight below 0 (-20 lb) cannot be taken, so the
    // weigh-in of truck T12 is not recorded."
    return (weight == 0 ? QStringLiteral("No weight was taken")
                        : QStringLiteral("A weight below 0 (%1 lb) cannot be taken").arg(weight)) +
           QStringLiteral(", so the weigh-in of truck ") + truckCode + QStringLiteral(" is not recorded.");
}

// Stores whatever weight it is given, so WeighInRefusal has to be asked first. The result only
// tells the caller what to do next; no question is asked here.
WeighInStored StoreWeighIn(TicketValues &ticket, TruckRecord &truck, int32_t weight, bool tare, const QDateTime &now,
                           const ControlValues &control, const ProgramOptions &options)
{
    WeighInStored stored;
    if (tare) {
        ticket.TicketTare = weight;
        // The old tare and its time must be copied before the lines below overwrite them, or the
        // previous tare would equal the new one.
        truck.TruckPrevTare = truck.TruckTare;
        truck.TruckPrevTareTime = truck.TruckTareTime;
        truck.TruckTare = QString::number(weight);
        truck.TruckTareTime = TimeOfDay::hhmm(now.time());
        // The tare's date goes with its time, so that a tare taken today reaches the ticket.
        truck.TruckTareDate = VbDates::shortText(now.date());
        // Copies the ticket's weight source as it stands now, so the source must be set before
        // this call.
        truck.TruckTareManual = ticket.WeightSource;
        // The two settings alone raise this flag; the reading is not compared with the certified
        // tare here. VerifyCertifiedTare makes that comparison and returns without a question when
        // they are equal.
        stored.verifyCertifiedTare =
            SettingIs(truck.TruckStateCertified, u"Y") && SettingIs(control.CertifiedTareCheck, u"Y");
        // A tare ends here, so the truck's gross, weigh mode and kept ticket number stay
        // untouched.
        return stored;
    }
    // The "G" mark is set only for a site that weighs gross first. A truck whose direction alone
    // made this a gross keeps its mode.
    if (SettingIs(control.GrossFirstMode, u"Y"))
        truck.TruckWeighMode = QStringLiteral("G");
    // The truck's copy is the one TakeFirstWeight reads back at weigh-out, when the ticket may be
    // a fresh one.
    truck.TruckGross = weight;
    ticket.TicketGross = weight;
    // A number the truck already keeps is not replaced, so a second weigh-in before the weigh-out
    // leaves the first number in place and ticketNumberKept false.
    if (SettingIs(options.TicketNoOnTruck, u"Y") && !KeepsTicketNumber(truck)) {
        truck.TruckTicketNo = ticket.TicketNumber;
        truck.TruckTicketKept = QStringLiteral("Y");
        stored.ticketNumberKept = true;
    }
    return stored;
}

// Meant to follow StoreWeighIn, which has already put the reading on the ticket and in TruckTare.
// Both outcomes therefore write TruckTare again, so that it ends up equal to the certified tare.
void VerifyCertifiedTare(TicketValues &ticket, TruckRecord &truck, int32_t tare)
{
    // A reading equal to the certified tare changes nothing, so there is nothing to confirm.
    if (tare == truck.TruckStateTare)
        return;
    const QString title = QStringLiteral("Verify State Certified Tare - CAUTION!!");
    // The reading typed again, or Y, changes it; another weight, N or nothing keeps it; any other
    // answer is asked again.
    bool changed = false;
    for (;;) {
        const QString answer =
            Prompts::input(QStringLiteral("Are you sure you want to change the State Certified Tare from ") +
                               QString::number(truck.TruckStateTare) + QStringLiteral(" to ") + QString::number(tare) +
                               QStringLiteral(" ???"),
                           title, QString::number(tare))
                .trimmed();
        const std::optional<int64_t> weight = TypedValue::Whole(answer);
        const bool yes = SettingIs(answer, u"Y") || SettingIs(answer, u"YES");
        // With 25000 certified and a reading of 25400, the answers 25400 and Y change the tare,
        // while 26000, N or an empty answer keep 25000. A word such as "maybe" gets the message
        // below and the question again.
        if (weight || yes || answer.isEmpty() || SettingIs(answer, u"N") || SettingIs(answer, u"NO")) {
            // An empty optional never equals a number, so a worded answer counts as a change only
            // through `yes`.
            changed = weight == tare || yes;
            break;
        }
        Prompts::message(QStringLiteral("\"%1\" is no answer: type %2 or Y to change the State Certified Tare, or N "
                                        "to keep %3.")
                             .arg(answer)
                             .arg(tare)
                             .arg(truck.TruckStateTare),
                         title, PromptButtons::Ok, PromptIcon::Exclamation);
    }
    if (changed) {
        // The ticket needs no change here, since StoreWeighIn left the confirmed reading on it.
        truck.TruckTare = QString::number(tare);
        truck.TruckStateTare = tare;
    } else {
        // The refused reading is no tare of this truck: the ticket, the weigh-out and the truck
        // row all keep the certified tare.
        ticket.TicketTare = truck.TruckStateTare;
        truck.TruckTare = QString::number(truck.TruckStateTare);
    }
}

bool WeighOutReadsGross(const QString &boundDirection, const ControlValues &control)
{
    // When the weigh-in took the tare, the gross is still to be read, so one test serves both
    // weighings. Direction and gross-first setting must be the same at both, or the same side
    // would be weighed twice.
    return WeighInTakesTare(boundDirection, control);
}

// `readsGross` names the side the scale is about to give; this function fills in the opposite one.
// On false the weigh-out must not go on, because the ticket lacks its first weight.
bool TakeFirstWeight(TicketValues &ticket, TruckRecord &truck, bool readsGross)
{
    if (readsGross) {
        // A stored tare is whole pounds or blank; any other text (written by another program) is
        // not read as its leading digits: the weighing stops until the truck's tare is put right.
        const std::optional<int32_t> tare = TypedValue::Pounds(truck.TruckTare);
        if (!tare && !truck.TruckTare.trimmed().isEmpty()) {
            // Clears any tare left on the ticket, so that no net can be worked out from it after
            // the stop.
            ticket.TicketTare = 0;
            Prompts::message(QStringLiteral("Truck %1's tare on file, \"%2\", is not a whole number of pounds.\n"
                                            "Correct the truck's tare (Trucks) before it is weighed out.")
                                 .arg(truck.TruckCode.trimmed(), truck.TruckTare.trimmed()),
                             QStringLiteral("Tare Not Readable"), PromptButtons::Ok, PromptIcon::Exclamation);
            return false;
        }
        // A blank tare becomes 0 here and falls through to the question, as a stored 0 does.
        ticket.TicketTare = tare.value_or(0);
        if (ticket.TicketTare != 0)
            return true;
        const auto empty = askMissingWeight(QStringLiteral("Enter an EMPTY WEIGHT for this Truck now, please"),
                                            QStringLiteral("MISSING an EMPTY WEIGHT. You must enter!!!"));
        if (!empty)
            return false;
        // The typed tare goes to the truck as well as the ticket, so the truck record has it for
        // later loads.
        truck.TruckTare = QString::number(*empty);
        ticket.TicketTare = *empty;
        return true;
    }
    ticket.TicketGross = truck.TruckGross;
    if (ticket.TicketGross != 0)
        return true;
    const auto full = askMissingWeight(QStringLiteral("Enter a Full Weight for this Truck now, please"),
                                       QStringLiteral(" MISSING  GROSS WEIGHT - You Must Enter!!!"));
    if (!full)
        return false;
    // Unlike a typed tare, a typed gross goes on the ticket only, as it belongs to this one load.
    ticket.TicketGross = *full;
    return true;
}

bool UsesPulledWeight(const ProgramOptions &options, bool pulled, int32_t pulledWeight)
{
    // A pulled weight of 0 counts as no weight, so the scale is read again.
    return SettingIs(options.AutoReadScale, u"K") && pulled && pulledWeight != 0;
}

bool KeepsPulledWeight(const ProgramOptions &options, bool pulled, int32_t pulledWeight)
{
    // A reading already kept is not replaced unless it is 0. After a pulled 0 and then a reading
    // of 52000, the 52000 is kept; a later reading is not.
    return (SettingIs(options.AutoReadScale, u"K") || SettingIs(options.AutoReadScale, u"Y")) &&
           (!pulled || pulledWeight == 0);
}

bool WorkOutNet(TicketValues &ticket)
{
    // Set to 0 first, so that a refused or incomplete pair does not leave the net of an earlier
    // call on the ticket.
    ticket.TicketNet = 0;
    // A negative net weight would price a negative load.
    const bool refused = ticket.TicketGross != 0 && ticket.TicketTare != 0 && ticket.TicketTare > ticket.TicketGross;
    // Gross 73000 and tare 25000 give a net of 48000. With either weight still 0 the net stays 0
    // but the result is true: a missing weight is not a refusal here, and WeightsRefusal catches
    // it.
    if (ticket.TicketGross != 0 && ticket.TicketTare != 0 && !refused)
        ticket.TicketNet = ticket.TicketGross - ticket.TicketTare;
    // Worked out from the net just set, so a refused pair also takes the earlier tons off the
    // ticket.
    ticket.TicketTons = TicketRounding::tonsFromPounds(ticket.TicketNet);
    ticket.TicketTonnes = TicketRounding::metricTonsFromPounds(ticket.TicketNet);
    return !refused;
}

QString WeightsRefusal(const TicketValues &ticket)
{
    // Only the first reason found is returned. The comparison comes last, so by then both weights
    // are above 0; equal weights pass.
    if (ticket.TicketGross <= 0)
        return QStringLiteral("The gross weight is %1 lb.").arg(ticket.TicketGross);
    if (ticket.TicketTare <= 0)
        return QStringLiteral("The tare weight is %1 lb.").arg(ticket.TicketTare);
    if (ticket.TicketTare > ticket.TicketGross)
        return QStringLiteral("The tare weight (%1 lb) is greater than the gross weight (%2 lb).")
            .arg(ticket.TicketTare)
            .arg(ticket.TicketGross);
    return {};
}

QString TakeTypedWeight(const QString &box, const QString &text, int32_t &weight)
{
    const std::optional<int32_t> typed = TypedValue::Pounds(text);
    if (!typed || *typed <= 0)
        return QStringLiteral("%1 \"%2\" is not a weight: a weight is typed in whole pounds, above 0. The weight stays "
                              "%3 lb.")
            .arg(box, text, QString::number(weight));
    // The check above only proves a positive whole number. 12345678 passes it but has eight
    // digits, more than a ticket weight holds, and is refused here.
    if (const QString why = TypedValue::Refusal({TypedValue::Kind::Weight, 0, TicketWeightDigits}, text); !why.isEmpty())
        return QStringLiteral("%1 \"%2\" %3. The weight stays %4 lb.").arg(box, text, why, QString::number(weight));
    // Written only after both checks, so the refusals above can still quote the weight that stays.
    weight = *typed;
    return {};
}

QuantityTaken TakeQuantity(TicketValues &ticket, const ProductRecord &product, QString &refusal)
{
    // The unit is looked at before the lump flag, so a lump product with a ton unit still takes
    // its tons.
    if (soldByTheTon(product.ProductUnit)) {
        ticket.TicketQty = ticket.TicketTons;
        return QuantityTaken::ByTheTon;
    }
    if (SettingIs(product.ProductLump, u"Y")) {
        ticket.TicketQty = 1;
        return QuantityTaken::Counted;
    }
    const auto quantity = TicketPrompts::AskWholeNumber(QStringLiteral("Enter Quantity of Product"),
                                                        QStringLiteral("Quantity Entry for Non-Ton Product"),
                                                        {TypedValue::Kind::Number}, QStringLiteral("1"));
    // A cancel leaves both the ticket's quantity and `refusal` as they were; `refusal` is written
    // only for the Refused result.
    if (!quantity)
        return QuantityTaken::Cancelled;
    if (*quantity <= 0) {
        refusal = QStringLiteral("The quantity is %1; it must be more than 0.").arg(*quantity);
        return QuantityTaken::Refused;
    }
    ticket.TicketQty = *quantity;
    return QuantityTaken::Counted;
}

bool KeepsTicketNumber(const TruckRecord &truck)
{
    // The flag alone is not enough: "Y" with a number of 0 keeps nothing, and StoreWeighIn may
    // then store a new one.
    return SettingIs(truck.TruckTicketKept, u"Y") && VbNumbers::val(truck.TruckTicketNo) > 0;
}

bool NumberFromTruck(const TruckRecord &truck, const ProgramOptions &options)
{
    // TicketNoOnTruck both stores a number at weigh-in and uses it here. TicketNoFromTruck alone
    // only uses a number that the truck already has.
    return KeepsTicketNumber(truck) &&
           (SettingIs(options.TicketNoOnTruck, u"Y") || SettingIs(options.TicketNoFromTruck, u"Y"));
}

QString NextTicketNumber(const QString &number)
{
    // "1042.7" gives "1043", and text without a number gives "1".
    return QString::number(qint64(VbNumbers::val(number)) + 1);
}

// Call this only once the ticket has taken the gross and the number it needs, as both are lost
// here. The truck's tare is left alone and can serve the next load.
void ClearKeptForNextLoad(TruckRecord &truck)
{
    truck.TruckGross = 0;
    if (SettingIs(truck.TruckWeighMode, u"G"))
        truck.TruckWeighMode = QStringLiteral("T");
    truck.TruckTicketNo.clear();
    // With the flag off and the number gone, KeepsTicketNumber is false and the next weigh-in can
    // store a new number. A flag other than "Y" is left as it is.
    if (SettingIs(truck.TruckTicketKept, u"Y"))
        truck.TruckTicketKept = QStringLiteral("N");
}

} // namespace WeighingRules
