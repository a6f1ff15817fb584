#pragma once
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/TicketValues.h"

#include <QString>

#include <cstdint>
#include <optional>

// The review window's typed entries without the window: the price letters, the typed price and
// the add-ons. TicketMoney takes them into each pricing of the ticket.
namespace TicketReview {

// The text without the blanks (blank, tab, line breaks): two texts of a box that differ only
// in them are the same entry.
QString WithoutBlanks(QString text);

// Freight is in the price for the codes "A", "Y" and "C".
bool FreightIncludedCounts(const QString &code);

// The price state of the letters of a typed price: "L" lump 1, else "C" 4, else "E" 2, else
// "Z" 3 (zero price accepted), else 0.
int32_t CheckFixedPrice(const QString &priceText);

// How an add-on text is charged.
enum class AddonMode : int32_t { None = 0, Lump = 1, Percent = 3, PerTon = 4 };

// What the add-on and price operations read besides the ticket values.
struct PriceEntrySources {
    const ProgramOptions &Options;
    const ControlValues &Control;
    int32_t ProductCashPrice = 0;
    QString JPDAddon1;
    QString JPDAddon2;
};

// Add-on 3 from its text (the "Additional Fee" box): empty 0; "L" a lump amount; "%" a percent
// of the material amount; else per ton. A text that is no fee is refused, naming the box and the
// text, and nothing changes. TicketMisc3 and AddonValue take it. Then, when the job/product price row has no second
// add-on and either add-on 1 does not go into add-on 4 or the row has no first add-on, add-on 4
// is set by InputAddon4. False, with the message, when an amount does not fit a long (nothing
// changed then).
std::optional<QString> ProcessAddon(TicketValues &ticket, const QString &misc3Text, const PriceEntrySources &sources,
                                    AddonMode &mode);
// Add-on 4 has no text of its own here: it and AddonValue become 0, charged per ton.
void InputAddon4(TicketValues &ticket, AddonMode &mode);

// The text of the price box for a price taken: the price, a blank, the letter of its kind (L, E,
// Z or C) and I when it includes the freight. Read again as a typed price it gives the same price.
QString PriceBoxText(int32_t price, int32_t priceState, bool freightIncluded);

// The typed price (the text of the price box) taken into the ticket: its letters set the price
// kind (CheckFixedPrice), I includes the freight; with program option O105 "Y" a price is taken
// only with I (at most the unit price, or as a lump at most the cash price), as 0 L (the
// product's cash price for each ton) or as the cash price itself. The price, unit price, price
// kind, price type ("L" a lump, "I" freight included, else blank) and the freight kind (1 with the
// freight in the price, else 0) are set. Gives the text the price box shows afterwards,
// or a message when the typed price cannot be taken (no price, or not one these settings take:
// the ticket is not changed then).
struct TypedPrice {
    QString boxText;
    std::optional<QString> refused;
};
TypedPrice RecalcPrice(TicketValues &ticket, const QString &typedText, const PriceEntrySources &sources);

} // namespace TicketReview
