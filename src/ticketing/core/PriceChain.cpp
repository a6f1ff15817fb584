#include "ticketing/core/PriceChain.h"

#include "platform/core/BlankSetting.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/TicketRounding.h"

namespace {

bool has(const QString &text, QChar letter)
{
    return text.contains(letter, Qt::CaseInsensitive);
}

// In the surcharge modes "I" and "Y" add-on 1 is the surcharge's: the row's add-on 1 goes into
// add-on 4.
bool addon1InMisc4(const QString &surchargeMode)
{
    return SettingIs(surchargeMode, u"I") || SettingIs(surchargeMode, u"Y");
}

bool isLump(const QString &flag)
{
    return SettingIs(flag, u"L") || SettingIs(flag, u"Y");
}

// A money amount: numerator / denominator rounded; an amount beyond the 32-bit range counts as
// no amount.
int32_t money(int64_t numerator, int64_t denominator = 1)
{
    return TicketRounding::roundTwoSteps(numerator, denominator).value_or(0);
}

} // namespace

PriceChain::PriceChain(TicketInProgress &state, const PriceSources &sources, bool OptDelivered)
    : m_state(state), m_ticket(state.Ticket), m_sources(sources), m_delivered(OptDelivered)
{
}

void PriceChain::GetTruePrice()
{
    TicketValues &t = m_ticket;
    const ProductRecord &product = m_state.Product;
    t.PriceState = 0;
    t.FreightType = 0;
    t.UnitPrice = 0;

    // The ticket prices from its own row or from none: a row left in the record by an earlier
    // choice or lookup is never taken for it.
    if (LoadPriceRow(t.TicketCust, t.TicketJob, t.TicketProduct))
        m_own = m_state.JPD;
    else
        m_state.JPD = m_own = JPDRecordBlank;
    const bool ownRowFound = m_own != JPDRecordBlank;

    if (SettingIs(m_sources.Options.QtyBreaksOn, u"Y") && t.TicketTons > 0) {
        const int32_t breakPrices[6] = {product.ProductCashPrice, product.ProductPrice2, product.ProductPrice3,
                                        product.ProductPrice4,    product.ProductAddonRate, product.ProductUnitCost};
        // Every break whose quantity reaches the tons sets the price: the last one decides.
        for (int k = 1; k <= 6; ++k) {
            if (VbNumbers::val(m_sources.Options.QtyBreak(k)) >= t.TicketTons)
                t.UnitPrice = breakPrices[k - 1];
        }
        if (t.UnitPrice == 0)
            t.UnitPrice = product.ProductCashPrice;
    } else if (ownRowFound) {
        PriceFromJPD();
        IncludeTruckingWork();
    } else if (SettingIs(m_sources.Options.UseAlphaPriceZone, u"Y")) {
        UseAlphaPriceLevel();
    } else {
        PlaceProductPrice();
    }
    if (t.UnitPrice == 0 && t.PriceState != 3)
        NoPriceFound();
    t.TicketPrice = t.UnitPrice;
}

void PriceChain::PriceFromJPD()
{
    TicketValues &t = m_ticket;
    const JPDRecord &row = m_state.JPD;
    if (SettingIs(row.JPDZeroPriceOK, u"Y") && row.JPDPrice == 0) {
        t.UnitPrice = 0;
        t.PriceState = 3;
        return;
    }
    if (row.JPDPrice == 0) {
        PlaceProductPrice();
        return;
    }
    t.UnitPrice = row.JPDPrice;
    if (SettingIs(row.JPDLump, u"L") || isLump(m_state.Product.ProductLump))
        t.PriceState = 1;
    // The add-ons are this row's, and a percent add-on is taken of the material at the price the
    // row finally gives, so the price type is applied first (it may load a price-zone row).
    const QString addon1 = row.JPDAddon1;
    const QString addon2 = row.JPDAddon2;
    CheckJPDPriceTypes();
    JPDAddon(addon1);
    if (!addon2.isEmpty()) {
        if (!m_addon1InMisc4)
            t.TicketMisc4 = VbNumbers::wholeOf(addon2);
        Addon3is4(addon2);
    }
}

void PriceChain::CheckJPDPriceTypes()
{
    TicketValues &t = m_ticket;
    const ProductRecord &product = m_state.Product;
    const QString type = m_state.JPD.JPDPriceType;
    int64_t price = 0;
    if (SettingIs(type, u"L") || SettingIs(type, u"A")) {
        t.PriceState = 1;
        return;
    }
    if (SettingIs(type, u"M") || SettingIs(type, u"Z")) {
        const int32_t level = m_state.JPD.JPDProductLevel;
        if (level == 5) {
            UseAlphaPriceLevel();
            price = m_state.JPD.JPDPrice;
        } else {
            t.PriceLevel = level;
            price = LevelPrice(level);
        }
    } else if (SettingIs(type, u"F")) {
        price = int64_t{product.ProductCashPrice} - m_state.JPD.JPDPrice;
    } else if (SettingIs(type, u"Y")) {
        // base - base x percent / 100, rounded once after the subtraction.
        const int64_t base = product.ProductCashPrice;
        t.TicketPrice = money(base * 100 - base * m_state.JPD.JPDPrice, 100);
        t.UnitPrice = t.TicketPrice;
        return;
    } else {
        return;
    }
    t.TicketPrice = money(price);
    t.UnitPrice = t.TicketPrice;
}

std::optional<PriceChain::Addon> PriceChain::ReadAddon(const QString &text, bool metric) const
{
    const int32_t value = VbNumbers::wholeOf(text);
    if (text.isEmpty() || value <= 0)
        return std::nullopt;
    const TicketValues &t = m_ticket;
    if (has(text, u'L'))
        return Addon{value, QStringLiteral("L")};
    if (has(text, u'%'))
        return Addon{money(MaterialAmount() * value, 100), QStringLiteral("%")};
    if (metric && has(text, u'M'))
        return Addon{money(int64_t{t.TicketTonnes} * value), QStringLiteral("M")};
    return Addon{money(int64_t{t.TicketTons} * value), QStringLiteral("T")};
}

bool PriceChain::Addon1IsPercent(const QString &addon1, const QString &surchargeMode)
{
    // As ReadAddon reads it: a lump letter goes first.
    return VbNumbers::wholeOf(addon1) > 0 && !has(addon1, u'L') && has(addon1, u'%') && !addon1InMisc4(surchargeMode);
}

void PriceChain::JPDAddon(const QString &text)
{
    TicketValues &t = m_ticket;
    m_addon1InMisc4 = false;
    const std::optional<Addon> addon = ReadAddon(text, false);
    if (!addon)
        return;
    t.AddonValue = 1;
    if (addon1InMisc4(m_sources.Control.SurchargeMode)) {
        t.TicketMisc4 = addon->amount;
        t.TicketMisc4Type = addon->type;
        m_addon1InMisc4 = true;
    } else {
        t.TicketMisc1 = addon->amount;
        t.TicketMisc1Type = addon->type;
    }
}

void PriceChain::Addon3is4(const QString &text)
{
    TicketValues &t = m_ticket;
    const std::optional<Addon> addon = ReadAddon(text, true);
    if (!addon)
        return;
    t.AddonValue = 2;
    if (m_addon1InMisc4) {
        // Add-on 1 already holds add-on 4: add-on 2 is charged with it, not over it.
        t.TicketMisc4 = money(int64_t{t.TicketMisc4} + addon->amount);
        return;
    }
    t.TicketMisc4 = addon->amount;
    t.TicketMisc4Type = addon->type;
}

void PriceChain::IncludeTruckingWork()
{
    TicketValues &t = m_ticket;
    // The ticket's own row says whether its price includes the freight, even when its price
    // type went on to a price-zone row.
    const QString &code = m_own.JPDIncludeTrucking;
    const bool included = SettingIs(code, u"Y") || SettingIs(code, u"A") || SettingIs(code, u"C");
    if (SettingIs(m_state.Job.JobZoneMode, u"Y") || t.PriceState > 0 || !included)
        return;
    t.TicketFreightIncluded = QStringLiteral("Y");
    t.FreightType = 1;
    if (m_state.Job.JobFreightRate > 0 && m_delivered) {
        t.TicketPrice = t.UnitPrice;
        if (SettingIs(code, u"A"))
            t.FreightType = 3;
    }
}

void PriceChain::PlaceProductPrice()
{
    TicketValues &t = m_ticket;
    const int customerLevel = m_state.Cust.CustPriceLevel;
    int level = 1;
    if (customerLevel >= 1 && customerLevel <= 4)
        level = customerLevel;
    else if (customerLevel >= 91 && customerLevel <= 94)
        level = customerLevel - 90;
    t.PriceLevel = level;
    t.TicketPrice = LevelPrice(level);
    t.UnitPrice = t.TicketPrice;
    if (isLump(m_state.Product.ProductLump))
        t.PriceState = 1;
    if (customerLevel != 98)
        return;
    if (LoadPriceRow(QStringLiteral("98"), QStringLiteral("1"), t.TicketProduct)) {
        t.TicketPrice = m_state.JPD.JPDPrice;
        t.UnitPrice = t.TicketPrice;
    } else if (SettingIs(m_sources.Options.UseAlphaPriceZone, u"Y") ||
               SettingIs(m_state.Cust.CustPriceZone, u"PRICE")) {
        UseAlphaPriceLevel();
    }
}

void PriceChain::UseAlphaPriceLevel()
{
    TicketValues &t = m_ticket;
    t.TicketPrice = 0;
    if (!GetPriceZoneJPD())
        return;
    const JPDRecord &row = m_state.JPD;
    if (row.JPDPrice == 0) {
        t.TicketPrice = m_state.Product.ProductCashPrice;
        return;
    }
    t.UnitPrice = row.JPDPrice;
    if (SettingIs(row.JPDLump, u"L")) {
        t.TicketPriceType = QStringLiteral("L");
        t.PriceState = 1;
    }
}

bool PriceChain::GetPriceZoneJPD()
{
    const QString &product = m_ticket.TicketProduct;
    QString zone = QString::number(m_state.Cust.CustPriceLevel);
    const QString &jobZone = m_state.Job.JobPriceZone;
    if (jobZone.compare(u"A ", Qt::CaseInsensitive) > 0)
        zone = jobZone;
    if (LoadPriceRow(QStringLiteral("PRICE"), zone, product))
        return true;
    QString defaultZone = m_sources.Options.DefaultPriceZone.trimmed();
    if (defaultZone.isEmpty())
        defaultZone = QStringLiteral("C4");
    return LoadPriceRow(QStringLiteral("PRICE"), defaultZone, product);
}

void PriceChain::NoPriceFound()
{
    TicketValues &t = m_ticket;
    const int32_t base = m_state.Product.ProductCashPrice;
    t.UnitPrice = base;
    t.TicketPrice = t.UnitPrice;
    // A loaded row with a price is priced again (its add-ons and price type); a blank record or a
    // row without a price has nothing to add, and the base price stands.
    if (m_state.JPD == JPDRecordBlank || m_state.JPD.JPDPrice == 0)
        return;
    PriceFromJPD();
    if (t.UnitPrice == 0 && t.PriceState != 3)
        t.UnitPrice = base;
}

bool PriceChain::LoadPriceRow(const QString &cust, const QString &job, const QString &product)
{
    m_ticket.JPDKeyCust = cust;
    m_ticket.JPDKeyJob = job;
    m_ticket.JPDKeyProduct = product;
    int row = 0;
    if (!m_sources.Scans.FindJPDInGrid(m_sources.JPDGrid, m_sources.Site, cust, job, product, row))
        return false;
    return LoadJPDValues(*m_sources.JPDGrid, row, m_state.JPD);
}

int64_t PriceChain::MaterialAmount() const
{
    const TicketValues &t = m_ticket;
    if (t.PriceState == 1)
        return t.UnitPrice;
    if (PricedByWeight(t, m_state.Product.ProductUnit, m_sources.Control.QtyLimit))
        return money(int64_t{t.TicketNet} * t.UnitPrice, 2000);
    return int64_t{t.TicketQty} * t.UnitPrice;
}

int32_t PriceChain::LevelPrice(int level) const
{
    const ProductRecord &p = m_state.Product;
    switch (level) {
    case 2: return p.ProductPrice2;
    case 3: return p.ProductPrice3;
    case 4: return p.ProductPrice4;
    default: return p.ProductCashPrice;
    }
}
