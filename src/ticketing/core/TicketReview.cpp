#include "ticketing/core/TicketReview.h"

#include "platform/core/TypedValue.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/TicketRounding.h"

#include <QRegularExpression>

#include <cmath>

namespace TicketReview {

namespace {

bool is(const QString &code, const char *letter) { return code == QLatin1String(letter); }

// A typed number kept to four decimals, as a whole number of ten-thousandths; nothing when it is
// far beyond any amount.
std::optional<int64_t> tenThousandths(double value)
{
    const double scaled = std::round(value * 10000.0);
    if (!(std::fabs(scaled) < 1e15))
        return std::nullopt;
    return static_cast<int64_t>(scaled);
}

} // namespace

QString WithoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
}

bool FreightIncludedCounts(const QString &code)
{
    return is(code, "A") || is(code, "Y") || is(code, "C");
}

int32_t CheckFixedPrice(const QString &priceText)
{
    if (priceText.contains(u'L'))
        return 1;
    if (priceText.contains(u'C'))
        return 4;
    if (priceText.contains(u'E'))
        return 2;
    if (priceText.contains(u'Z'))
        return 3;
    return 0;
}

void InputAddon4(TicketValues &ticket, AddonMode &mode)
{
    ticket.TicketMisc4 = 0;
    ticket.AddonValue = 0;
    mode = AddonMode::PerTon;
}

std::optional<QString> ProcessAddon(TicketValues &ticket, const QString &misc3Text, const PriceEntrySources &sources,
                                    AddonMode &mode)
{
    int32_t addon = 0;
    AddonMode taken = AddonMode::None;
    if (!misc3Text.isEmpty()) {
        const TypedValue::Field feeBox{TypedValue::Kind::Fee};
        if (const QString why = TypedValue::Refusal(feeBox, misc3Text); !why.isEmpty())
            return QStringLiteral("Additional Fee \"%1\" %2. The fee was not changed.").arg(misc3Text, why);
        taken = misc3Text.contains(u'L') ? AddonMode::Lump
                : misc3Text.contains(u'%') ? AddonMode::Percent
                                            : AddonMode::PerTon;
        const double value = TypedValue::Amount(feeBox, misc3Text).value_or(0);
        std::optional<int32_t> worked;
        const auto scaled = tenThousandths(value);
        // amount x value, worked only when the product fits 64 bits.
        const auto timesScaled = [&](int64_t amount, int64_t divisor) -> std::optional<int32_t> {
            int64_t product = 0;
            if (!scaled || __builtin_mul_overflow(amount, *scaled, &product))
                return std::nullopt;
            return TicketRounding::roundTwoSteps(product, divisor);
        };
        if (taken == AddonMode::Lump)
            worked = VbNumbers::toInt32(VbNumbers::roundHalfEven(value));
        else if (taken == AddonMode::Percent)
            worked = timesScaled(ticket.TicketAmount, 100 * 10000);
        else
            worked = timesScaled(ticket.TicketTons, 10000);
        if (!worked)
            return QStringLiteral("The add-on \"%1\" gives an amount that is too large; it was not taken.").arg(misc3Text);
        addon = *worked;
    }
    ticket.TicketMisc3 = addon;
    ticket.AddonValue = addon;
    mode = taken;
    const QString &surcharge = sources.Control.SurchargeMode;
    if (sources.JPDAddon2.isEmpty() && ((!is(surcharge, "I") && !is(surcharge, "Y")) || sources.JPDAddon1.isEmpty()))
        InputAddon4(ticket, mode);
    return std::nullopt;
}

QString PriceBoxText(int32_t price, int32_t priceState, bool freightIncluded)
{
    static const char *const kinds[] = {"", "L", "E", "Z", "C"};
    const char *kind = priceState >= 0 && priceState <= 4 ? kinds[priceState] : "";
    return QString::number(price) + QLatin1Char(' ') + QLatin1String(kind) +
           (freightIncluded ? QStringLiteral("I") : QString());
}

TypedPrice RecalcPrice(TicketValues &t, const QString &typedText, const PriceEntrySources &sources)
{
    const TypedValue::Field priceBox{TypedValue::Kind::Price};
    if (const QString why = TypedValue::Refusal(priceBox, typedText); !why.isEmpty())
        return {QString(), QStringLiteral("Price \"%1\" %2. The price was not changed.").arg(typedText, why)};
    // A price that fits any amount is whole cents of 32 bits; a blank price is 0.
    const auto typed = static_cast<int32_t>(TypedValue::Amount(priceBox, typedText).value_or(0));
    int32_t state = CheckFixedPrice(typedText);
    const int32_t cash = sources.ProductCashPrice;
    const bool typedIncluded = typedText.contains(u'I');
    const bool included = (is(sources.Options.O106, "Y") && (is(t.TicketHaulCode, "P") || is(t.TicketHaulCode, "O"))) ||
                          typedIncluded;
    int32_t price = typed;
    bool freightIncluded = false;
    if (is(sources.Options.O105, "Y")) {
        if (state == 1 && typed == 0 && !typedIncluded) {
            // 0 L: back to the product's cash price, charged for each ton as a cash price is.
            price = cash;
            state = 0;
        } else if (state == 1 && included) {
            if (cash > 0 && typed > cash)
                return {QString(), QStringLiteral("The price \"%1\" was not taken: a lump price with the freight "
                                                  "included may not be above the product's cash price %2. The price "
                                                  "was not changed.")
                                       .arg(typedText)
                                       .arg(cash)};
            freightIncluded = true;
        } else if (included) {
            // A price with the freight in it is at most the unit price; 0 keeps the unit price.
            if (typed > t.UnitPrice)
                return {QString(), QStringLiteral("The price \"%1\" was not taken: a price with the freight included "
                                                  "(I) may not be above the unit price %2. The price was not changed.")
                                       .arg(typedText)
                                       .arg(t.UnitPrice)};
            price = typed > 0 ? typed : t.UnitPrice;
            freightIncluded = true;
        } else if (!(state == 0 && cash > 0 && typed == cash)) {
            // The cash price itself (as the box shows it after 0 L) is taken as it stands.
            return {QString(), QStringLiteral("The price \"%1\" was not taken: with program option O105 \"Y\" a typed "
                                              "price needs the letter I (freight included), or is 0 L for the "
                                              "product's cash price. The price was not changed.")
                                   .arg(typedText)};
        }
    } else {
        // A product without a cash price puts no upper limit on a typed price.
        if (cash > 0 && typed > cash && state == 0)
            return {QString(), QStringLiteral("The price %1 is above the product's cash price %2; type a price letter "
                                              "to charge it. The price was not changed.")
                                   .arg(typed)
                                   .arg(cash)};
        freightIncluded = typedIncluded;
    }
    t.TicketPrice = price;
    t.UnitPrice = price;
    t.PriceState = state;
    // The price type saved with the ticket: a lump, else freight included, else a price for each ton.
    t.TicketPriceType = state == 1 ? QStringLiteral("L") : freightIncluded ? QStringLiteral("I") : QString();
    // The freight is in the price only as this price says: a price typed without I charges it.
    t.FreightType = freightIncluded ? 1 : 0;
    if (!freightIncluded)
        t.TicketFreightIncluded.clear();
    return {PriceBoxText(price, state, freightIncluded), std::nullopt};
}

} // namespace TicketReview
