/*
 * Works out the money of a ticket: it recalculates a sales record and takes the price and add-on
 * typed for a ticket. Recalculate and ProcessAddon write their results only after the amounts have
 * passed their size checks, so a refusal returns a message and leaves the values as they were.
 * RecalcPrice always returns the text to show, with a message when the typed price was refused.
 * The letters found in a typed text choose how its number is used.
 */
#include "printing/core/TicketReview.h"

#include "platform/VbNumbers.h"
#include "ticketing/TicketRounding.h"

#include <cmath>
#include <limits>

namespace TicketReview {

namespace {

bool fits(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

QString tooLarge(const QString &what, const QString &value)
{
    return QStringLiteral("The ticket cannot be recalculated: the %1 (%2 cents) is too large.").arg(what, value);
}

bool is(const QString &code, const char *letter) { return code == QLatin1String(letter); }

// A typed number kept to four decimals, as a whole number of ten-thousandths; nothing when it is
// far beyond any amount.
std::optional<int64_t> tenThousandths(double value)
{
    const double scaled = std::round(value * 10000.0);
    // The negated comparison also refuses NaN, which fails every comparison. Below 1e15 the
    // rounded double converts to 64 bits exactly; 1.5 gives 15000.
    if (!(std::fabs(scaled) < 1e15))
        return std::nullopt;
    return static_cast<int64_t>(scaled);
}

} // namespace

// These codes make Recalculate move the freight into the material amount.
bool FreightIncludedCounts(const QString &code)
{
    return is(code, "A") || is(code, "Y") || is(code, "C");
}

// The answer "N" makes Recalculate charge the truck rate once instead of per ton.
bool MinHaulCharged(const QString &answer) { return is(answer, "N"); }

// Works out material, freight, hauler amount, tax and total in that order, since later steps use
// earlier results. WorkAmount receives the taxed base, and like the record it is not touched when
// a message is returned.
std::optional<QString> Recalculate(SalesRecord &s, const QString &productTaxable, const ControlValues &c,
                                   int64_t &WorkAmount)
{
    // Held in 64 bits so that the products with price and rates are worked in 64 bits too.
    const int64_t tons = s.SalesTonsQty;
    int64_t amount = is(s.SalesPriceType, "L") ? int64_t(s.SalesPrice) : tons * s.SalesPrice;
    int64_t freight = is(s.SalesHaulRateType, "L") || MinHaulCharged(s.SalesMinHaulAnswer)
                          ? int64_t(s.SalesTruckRate)
                          : int64_t(s.SalesTruckRate) * tons;
    // Setting the freight to 0 keeps it from being counted twice in the total: material 500 and
    // freight 200 become 700 and 0.
    if (FreightIncludedCounts(s.SalesFreightIncluded)) {
        amount += freight;
        freight = 0;
    }
    if (!fits(amount))
        return tooLarge(QStringLiteral("material amount"), QString::number(amount));
    if (!fits(freight))
        return tooLarge(QStringLiteral("freight"), QString::number(freight));

    // With a vendor rate of 0 the hauler amount already on the record stands.
    int64_t vendor = s.SalesFreightVendor;
    if (s.SalesVendorRate != 0) {
        if (is(s.SalesVendorRateType, "L")) {
            vendor = s.SalesVendorRate;
        } else if (is(s.SalesVendorRateType, "P")) {
            // A rate of 10 on a freight of 20000 gives 200000 / 100 = 2000.
            const auto percent = TicketRounding::roundTwoSteps(int64_t(s.SalesVendorRate) * freight, 100);
            if (!percent)
                return tooLarge(QStringLiteral("hauler amount"),
                                QString::number(double(s.SalesVendorRate) * double(freight) / 100.0, 'f', 0));
            vendor = *percent;
        } else {
            vendor = int64_t(s.SalesVendorRate) * tons;
        }
        if (!fits(vendor))
            return tooLarge(QStringLiteral("hauler amount"), QString::number(vendor));
    }

    // When neither the freight nor the sale is marked taxable, the tax on the record is kept and
    // the base stays 0.
    int64_t tax = s.SalesTax;
    int64_t base = 0;
    const bool freightTaxed = is(s.SalesFreightTaxable, "Y");
    if (freightTaxed || is(s.SalesTaxable, "Y") || is(s.SalesTaxable, "B")) {
        // Material is left out of the base when the product or the sale says "N"; freight can
        // still be taxed on its own.
        base = is(productTaxable, "N") || is(s.SalesTaxable, "N") ? 0 : amount;
        if (freightTaxed || is(s.SalesTaxable, "B"))
            base += freight;
        const std::pair<const QString &, int32_t> addons[] = {{c.Misc1Taxable, s.SalesMisc1},
                                                              {c.Misc2Taxable, s.SalesMisc2},
                                                              {c.Misc3Taxable, s.SalesMisc3},
                                                              {c.Misc4Taxable, s.SalesMisc4},
                                                              {c.Misc5Taxable, s.SalesMisc5}};
        for (const auto &[flag, addon] : addons)
            if (is(flag, "Y"))
                base += addon;
        // For example, material 1000 plus a taxable add-on of 200 makes a base of 1200, and a rate
        // of 7 gives 8400 / 100 = 84.
        const auto computed = TicketRounding::roundTwoSteps(int64_t(s.SalesTaxRate) * base, 100);
        if (!computed)
            return tooLarge(QStringLiteral("sales tax"),
                            QString::number(double(s.SalesTaxRate) * double(base) / 100.0, 'f', 0));
        tax = *computed;
    }

    // The sum starts with two 64-bit values, so adding the add-ons cannot overflow in 32 bits.
    const int64_t total = freight + amount + s.SalesMisc1 + s.SalesMisc2 + s.SalesMisc3 + s.SalesMisc4 +
                          s.SalesMisc5 + tax;
    if (!fits(total))
        return tooLarge(QStringLiteral("total"), QString::number(total));

    // The record is first written here, after the last check that can refuse.
    s.SalesAmount = int32_t(amount);
    s.SalesFreightTotal = int32_t(freight);
    s.SalesFreightVendor = int32_t(vendor);
    s.SalesTax = int32_t(tax);
    s.SalesTotalAll = int32_t(total);
    WorkAmount = base;
    return std::nullopt;
}

// Letters are tried in the order L, C, E, Z, whatever their place in the text, so "12EL" gives 1.
// Only capitals count, and 0 means that none was found.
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

// Clears add-on 4 and sets its entry to per ton. Called at the end of ProcessAddon, it replaces
// the AddonValue and mode just set for add-on 3.
void InputAddon4(TicketValues &ticket, AddonMode &mode)
{
    ticket.TicketMisc4 = 0;
    ticket.AddonValue = 0;
    mode = AddonMode::PerTon;
}

// Takes the text as add-on 3: "L" marks a lump sum, "%" a share of the ticket amount, and anything
// else a rate per ton. An empty text gives 0 and mode None.
std::optional<QString> ProcessAddon(TicketValues &ticket, const QString &misc3Text, const PriceEntrySources &sources,
                                    AddonMode &mode)
{
    int32_t addon = 0;
    AddonMode taken = AddonMode::None;
    if (!misc3Text.isEmpty()) {
        taken = misc3Text.contains(u'L') ? AddonMode::Lump
                : misc3Text.contains(u'%') ? AddonMode::Percent
                                            : AddonMode::PerTon;
        const double value = VbNumbers::val(misc3Text);
        std::optional<int32_t> worked;
        const auto scaled = tenThousandths(value);
        // The divisors undo the scaling by 10000, with a further 100 for percent. A value of 5
        // percent on 20000 gives 20000 * 50000 / 1000000 = 1000; 1.5 per ton on 20 tons gives 20 *
        // 15000 / 10000 = 30.
        if (taken == AddonMode::Lump)
            worked = VbNumbers::toInt32(VbNumbers::roundHalfEven(value));
        else if (scaled && taken == AddonMode::Percent)
            worked = TicketRounding::roundTwoSteps(int64_t(ticket.TicketAmount) * *scaled, 100 * 10000);
        else if (scaled)
            worked = TicketRounding::roundTwoSteps(int64_t(ticket.TicketTons) * *scaled, 10000);
        if (!worked)
            return QStringLiteral("The add-on \"%1\" gives an amount that is too large; it was not taken.").arg(misc3Text);
        addon = *worked;
    }
    ticket.TicketMisc3 = addon;
    ticket.AddonValue = addon;
    mode = taken;
    // Add-on 4 is reset when JPDAddon2 is empty and, besides, either JPDAddon1 is empty or the
    // surcharge mode is neither "I" nor "Y".
    const QString &surcharge = sources.Control.SurchargeMode;
    if (sources.JPDAddon2.isEmpty() && ((!is(surcharge, "I") && !is(surcharge, "Y")) || sources.JPDAddon1.isEmpty()))
        InputAddon4(ticket, mode);
    return std::nullopt;
}

TypedPrice RecalcPrice(TicketValues &t, const QString &typedText, const PriceEntrySources &sources)
{
    // Taken before anything changes, so a refusal can show the old price again.
    const QString shown = QString::number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType;
    const auto typed = VbNumbers::toInt32(VbNumbers::roundHalfEven(VbNumbers::val(typedText)));
    if (!typed)
        return {shown, QStringLiteral("The price \"%1\" is too large; the price was not changed.").arg(typedText)};
    t.PriceState = CheckFixedPrice(typedText);
    const int32_t cash = sources.ProductCashPrice;
    // The price counts as freight included through option O106 with haul code "P" or "O", or
    // through an "I" in the typed text.
    const bool included = (is(sources.Options.O106, "Y") && (is(t.TicketHaulCode, "P") || is(t.TicketHaulCode, "O"))) ||
                          typedText.contains(u'I');
    if (is(sources.Options.O105, "Y")) {
        if (t.PriceState == 1) {
            if (included) {
                // The cash price caps the typed one only when there is a cash price: with cash
                // 900, typing 1000 gives 900.
                t.TicketPrice = cash > 0 && *typed > cash ? cash : *typed;
                t.UnitPrice = t.TicketPrice;
                t.FreightType = 1;
                return {QStringLiteral("I ") + QString::number(t.TicketPrice), std::nullopt};
            }
            // An "L" with a price of zero stands for the product's cash price.
            if (*typed == 0) {
                t.TicketPrice = cash;
                t.UnitPrice = cash;
                return {QStringLiteral("  ") + QString::number(cash), std::nullopt};
            }
        } else if (included) {
            // Here a typed price can only lower the unit price: from 1000, typing 800 gives 800,
            // while 1200 or 0 leaves 1000.
            if (*typed > 0 && *typed < t.UnitPrice)
                t.UnitPrice = *typed;
            t.TicketPrice = t.UnitPrice;
            t.TicketPriceType = QStringLiteral("I");
            t.FreightType = 1;
        }
        return {QString::number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType, std::nullopt};
    }
    // A product without a cash price puts no upper limit on a typed price.
    if (cash > 0 && *typed > cash && t.PriceState == 0)
        return {shown, QStringLiteral("The price %1 is above the product's cash price %2; type a price letter to "
                                      "charge it. The price was not changed.")
                           .arg(*typed)
                           .arg(cash)};
    t.TicketPrice = *typed;
    t.UnitPrice = *typed;
    t.PriceState = CheckFixedPrice(typedText);
    return {QString::number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType, std::nullopt};
}

} // namespace TicketReview
