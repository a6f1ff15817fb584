#pragma once
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TicketValues.h"
#include "ticketing/core/TruckRecord.h"

#include <QDateTime>

// What weighing a truck in and out decides: which weight a weighing takes, where it is stored,
// which question is asked for a missing weight or quantity, and what is refused. The window reads
// the scale and shows the boxes; these rules work on the ticket and the truck.
namespace WeighingRules {

// The truck's details the site asks for at weigh-in when the truck lacks them: its driver, its
// maximum gross, its axles and its expiry dates. A driver's name longer than the truck file's
// driver column (`driverWidth` characters; 0: any) is refused and asked again.
void AskTruckDetails(TruckRecord &truck, const QString &truckCode, const QDate &today, const ProgramOptions &options,
                     const ControlValues &control, int driverWidth = 0);

// The site asks for a typed truck's expiry dates (option "Y").
bool AsksExpiryDates(const ProgramOptions &options);

// An insurance or workman's compensation expiry date that is blank, unreadable or past is asked
// for; a cancelled question keeps the stored date.
void AskExpiryDates(TruckRecord &truck, const QString &truckCode, const QDate &today, const QString &insurancePrompt,
                    const QString &compensationPrompt);

// The weigh-in takes the tare, unless the truck comes in loaded or the site weighs gross first.
bool WeighInTakesTare(const QString &boundDirection, const ControlValues &control);

// Why a weigh-in reading is not recorded (none, or below 0); empty when it is taken.
QString WeighInRefusal(int32_t weight, const QString &truckCode);

// What a weigh-in asks of the window once its weight is stored.
struct WeighInStored {
    bool verifyCertifiedTare = false; // the truck's certified tare differs and must be confirmed
    bool ticketNumberKept = false;    // the truck now keeps the ticket's number
};

// The weigh-in's weight onto the ticket and the truck: a tare (with its time and date, the
// previous tare kept) or a gross (with the ticket number the truck keeps, when the options say).
WeighInStored StoreWeighIn(TicketValues &ticket, TruckRecord &truck, int32_t weight, bool tare, const QDateTime &now,
                           const ControlValues &control, const ProgramOptions &options);

// A tare that differs from the truck's certified tare is asked about; the certified tare stays
// unless the weigh master confirms the new one.
void VerifyCertifiedTare(TicketValues &ticket, TruckRecord &truck, int32_t tare);

// The weigh-out reads the weight the weigh-in did not: the gross when the tare was weighed in,
// the tare when the truck came in loaded or the site weighs gross first.
bool WeighOutReadsGross(const QString &boundDirection, const ControlValues &control);

// The first weight of a weigh-out from the truck: its tare, or its kept gross. A missing one is
// asked for until a whole number other than 0 is typed. False when the weigh master cancels,
// and when the stored tare is not a whole number of pounds (the weigh master is told, naming the
// truck).
bool TakeFirstWeight(TicketValues &ticket, TruckRecord &truck, bool readsGross);

// With the scale read once per truck (auto-read "K"), a weight already pulled is taken again
// instead of reading the scale.
bool UsesPulledWeight(const ProgramOptions &options, bool pulled, int32_t pulledWeight);
// A reading is kept as the pulled weight when the scale is read automatically ("K" or "Y") and
// none is kept yet.
bool KeepsPulledWeight(const ProgramOptions &options, bool pulled, int32_t pulledWeight);

// The net weight and tons from gross and tare; false (net 0) when the tare is over the gross.
bool WorkOutNet(TicketValues &ticket);

// Why a ticket with these weights cannot be completed, priced or saved (a gross or tare of 0 or
// less, a tare above the gross); empty when it can.
QString WeightsRefusal(const TicketValues &ticket);

// The digits of a ticket's weights: the sales record's gross, tare and net hold no more.
constexpr int TicketWeightDigits = 7;
// The digits of the truck file's MAX GROSS and AXLES.
constexpr int TruckMaxGrossDigits = 6, TruckAxlesDigits = 2;

// A weight typed into a weight box: a whole number of pounds above 0 (blanks around it allowed)
// that the ticket can keep becomes `weight`; any other text is refused, with the reason, and
// `weight` is kept; the refusal names the box.
QString TakeTypedWeight(const QString &box, const QString &text, int32_t &weight);

enum class QuantityTaken { ByTheTon, Counted, Cancelled, Refused };

// The ticket's quantity: its tons for a product sold by the ton, 1 for a lump product, asked for
// any other product (more than 0, else refusal says why).
QuantityTaken TakeQuantity(TicketValues &ticket, const ProductRecord &product, QString &refusal);

// The truck keeps a ticket number: its kept-number flag is "Y" and the number is above 0.
bool KeepsTicketNumber(const TruckRecord &truck);

// The ticket takes the number its truck kept, when the truck kept one and the options use it.
bool NumberFromTruck(const TruckRecord &truck, const ProgramOptions &options);

// The ticket number after the given one: its number (a fraction dropped, 0 when it is not a
// number) plus 1, as text.
QString NextTicketNumber(const QString &number);

// After a weigh-out the kept gross, gross-first mode and ticket number were for this load only.
void ClearKeptForNextLoad(TruckRecord &truck);

} // namespace WeighingRules
