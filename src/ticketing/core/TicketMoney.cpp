#include "ticketing/core/TicketMoney.h"

#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/MoneyAmounts.h"
#include "ticketing/core/PriceChain.h"
#include "ticketing/core/TicketFill.h"

namespace {

// The chain's question goes to the weigh master; its notice (an amount that does not fit) is
// kept as the reason the pricing was refused.
class ReviewPrompts : public SalePrompts {
public:
    QString Refusal;
    void Notice(const QString &text, const QString &) override { Refusal = text; }
    QString Input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return Prompts::input(prompt, title, defaultText);
    }
};

// A typed haul rate must be a whole amount of 32 bits.
std::optional<QString> refusedRate(const QString &text)
{
    const std::optional<double> value = TicketReview::TypedNumber(text);
    if (value && VbNumbers::toInt32(VbNumbers::roundHalfEven(*value)))
        return std::nullopt;
    return QStringLiteral("The haul rate \"%1\" is too large; the ticket was not recalculated.").arg(text);
}

} // namespace

TicketMoney::TicketMoney(const TicketValues &ticket, const TicketPrintSources &sources, const GridScans &found)
    : m_options(sources.Options), m_control(sources.Control)
{
    m_state.Ticket = ticket;
    m_state.Truck = sources.Truck;
    m_state.Cust = sources.Cust;
    m_state.Job = sources.Job;
    m_state.Product = sources.Product;
    m_state.JPD = sources.JPD;
    m_scans.JobFound = found.JobFound;
    m_scans.ProductFound = found.ProductFound;
    m_scans.JPDFound = found.JPDFound;
    // The job's own freight rate is the ticket's haul rate until the weigh master types another.
    TicketValues &t = m_state.Ticket;
    const JobRecord &job = m_state.Job;
    if (t.TicketTruckRate == 0 && job.JobFreightRate != 0) {
        t.TicketTruckRate = job.JobFreightRate;
        t.TicketHaulRateType = job.JobFreightLump.trimmed();
    }
}

MoneyEntries TicketMoney::Shown() const
{
    const TicketValues &t = m_state.Ticket;
    return {QString::number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType,
            QString::number(t.TicketTruckRate) + QLatin1Char(' ') + t.TicketHaulRateType, t.TicketZone,
            QString::number(t.TicketMisc3)};
}

std::optional<QString> TicketMoney::Figure(const MoneyEntries &entries, const MoneyTables &tables)
{
    if (const auto refused = refusedRate(entries.HaulRate))
        return refused;
    const MoneyEntries shown = Shown();
    const TicketInProgress before = m_state;
    const MoneyChain::Work workBefore = m_work;
    const TicketReview::AddonMode modeBefore = m_addonMode;
    const auto refuse = [&](const QString &why) {
        m_state = before;
        m_work = workBefore;
        m_addonMode = modeBefore;
        return std::optional<QString>(why);
    };

    TicketValues &t = m_state.Ticket;
    const TicketReview::PriceEntrySources priceSources{m_options, m_control, m_state.Product.ProductCashPrice,
                                                       m_state.JPD.JPDAddon1, m_state.JPD.JPDAddon2};
    if (entries.Price != shown.Price) {
        const TicketReview::TypedPrice taken = TicketReview::RecalcPrice(t, entries.Price, priceSources);
        if (taken.refused)
            return refuse(*taken.refused);
    }

    ReviewPrompts prompts;
    std::optional<QString> feeRefused;
    // The add-ons charged as a percent are worked out on the material of this pricing: add-on 1
    // of the price row (the material may follow a typed price) and a typed fee.
    const auto addons = [&] {
        if (PriceChain::Addon1IsPercent(m_state.JPD.JPDAddon1, m_control.SurchargeMode))
            t.TicketMisc1 = MoneyAmounts::rounded(int64_t{t.TicketAmount} * VbNumbers::wholeOf(m_state.JPD.JPDAddon1),
                                                  100, "add-on 1");
        if (entries.Fee == shown.Fee)
            return;
        feeRefused = TicketReview::ProcessAddon(t, entries.Fee, priceSources, m_addonMode);
        if (feeRefused)
            throw MoneyAmounts::OutOfRange{QStringLiteral("the additional fee")};
    };
    const MoneySources sources{m_options,
                               m_control,
                               tables.Zones,
                               tables.TaxGroups,
                               tables.Site,
                               m_scans,
                               prompts,
                               {},
                               {},
                               [this] { TicketFill::CheckZarpZone(m_state.Ticket, m_state.Truck, m_control, m_zoneChar1); },
                               addons};
    MoneyChain chain(m_state, sources);
    chain.W = m_work;
    chain.W.ChargeMode = -1;
    const QString zone = entries.Zone.isEmpty() ? QStringLiteral(" ") : entries.Zone;
    const SalesTotalResult result =
        chain.FigureSalesTotal(ReviewTexts{zone, entries.HaulRate, QString::number(t.TicketFreightTotal)});
    if (!result.InRange)
        return refuse(feeRefused ? *feeRefused : prompts.Refusal);
    m_work = chain.W;
    return std::nullopt;
}

void TicketMoney::ZoneInto(TicketPrintSources &sources) const
{
    sources.ZoneFound = !m_work.Zone.ZoneCode.trimmed().isEmpty();
    sources.ZoneInUse = m_state.Ticket.ZoneInUse;
    sources.ZoneDesc = m_work.Zone.ZoneDesc;
    sources.ZoneMinTons = m_work.Zone.ZoneMinTons;
}
