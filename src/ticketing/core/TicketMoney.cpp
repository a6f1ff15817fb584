#include "ticketing/core/TicketMoney.h"

#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/MoneyAmounts.h"
#include "ticketing/core/PriceChain.h"
#include "ticketing/core/TicketFill.h"
#include "ticketing/core/TicketReview.h"

namespace {

// The chain's questions go to the weigh master; its notice (an amount that does not fit) is
// kept as the reason the pricing was refused.
class ReviewPrompts : public SalePrompts {
public:
    QString Refusal;
    void Notice(const QString &text, const QString &) override { Refusal = text; }
    QString Input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return Prompts::input(prompt, title, defaultText);
    }
    // An answer asked again is explained to the weigh master; it refuses no pricing.
    void Refused(const QString &text, const QString &title) override
    {
        Prompts::message(text, title, PromptButtons::Ok, PromptIcon::Exclamation);
    }
};

// A typed haul rate is whole cents of 32 bits with the rate's letters.
std::optional<QString> refusedRate(const QString &text)
{
    const QString why = TypedValue::Refusal({TypedValue::Kind::Rate}, text);
    if (why.isEmpty())
        return std::nullopt;
    return QStringLiteral("Haul Rate \"%1\" %2. The ticket was not recalculated.").arg(text, why);
}

// Two texts of a box are the same entry when they differ only in the blanks a typed number is
// read past: "1250" is what the box shows as "1250 ".
bool sameEntry(const QString &a, const QString &b)
{
    return TicketReview::WithoutBlanks(a) == TicketReview::WithoutBlanks(b);
}

// Why a zone typed in the Zone box does not price the ticket's freight.
QString zoneNotUsed(const QString &zone, const TicketValues &t, const ControlValues &control)
{
    const QChar first = zone.front();
    if (first.toUpper() == u'L' || (first >= u'0' && first <= u'9'))
        return QStringLiteral("a zone code begins with a letter other than L (an L or a digit marks a freight "
                              "without a zone)");
    if (control.ZonesUsed.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("zones are not used at this plant");
    if (t.TicketHaulCode.trimmed() != u"O")
        return QStringLiteral("the ticket is not delivered, so it has no freight to price by a zone");
    return QStringLiteral("the freight of this ticket is not priced by a zone");
}

} // namespace

TicketMoney::TicketMoney(const TicketValues &ticket, const TicketPrintSources &sources, const GridScans &found)
    : m_options(sources.Options), m_control(sources.Control)
{
    m_came.Ticket = ticket;
    m_came.Truck = sources.Truck;
    m_came.Cust = sources.Cust;
    m_came.Job = sources.Job;
    m_came.Product = sources.Product;
    m_came.JPD = sources.JPD;
    m_scans.JobFound = found.JobFound;
    m_scans.ProductFound = found.ProductFound;
    m_scans.JPDFound = found.JPDFound;
    // The job's own freight rate is the ticket's haul rate until the weigh master types another.
    TicketValues &t = m_came.Ticket;
    const JobRecord &job = m_came.Job;
    if (t.TicketTruckRate == 0 && job.JobFreightRate != 0) {
        t.TicketTruckRate = job.JobFreightRate;
        t.TicketHaulRateType = MoneyAmounts::hasLetter(job.JobFreightLump, 'L') ? QStringLiteral("L") : QString();
    }
    m_cameShown = {QString::number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType,
                   QString::number(t.TicketTruckRate) + QLatin1Char(' ') + t.TicketHaulRateType, t.TicketZone,
                   QString::number(t.TicketMisc3)};
    m_state = m_came;
    m_shown = m_cameShown;
    m_priceEntry = m_cameShown.Price;
    m_answers = {t.TicketMinHaulAnswer, t.TicketProductMinAnswer, 0};
}

MoneyEntries TicketMoney::Shown() const { return m_shown; }

std::optional<QString> TicketMoney::Figure(const MoneyEntries &entries, const MoneyTables &tables)
{
    using MoneyAmounts::hasLetter;
    // What the boxes showed is taken as it stands; what was typed over them is checked.
    const bool rateTyped = !sameEntry(entries.HaulRate, m_shown.HaulRate);
    const bool zoneTyped = !sameEntry(entries.Zone, m_shown.Zone);
    if (const auto refused = rateTyped ? refusedRate(entries.HaulRate) : std::nullopt)
        return refused;
    if (const QString why = zoneTyped ? TypedValue::Refusal({TypedValue::Kind::Code, 0, tables.ZoneWidth}, entries.Zone.trimmed()) : QString();
        !why.isEmpty())
        return QStringLiteral("Zone \"%1\" %2. The ticket was not recalculated.").arg(entries.Zone, why);
    TicketInProgress state = m_came;
    TicketValues &t = state.Ticket;
    t.TicketMinHaulAnswer = m_answers.MinHaul;
    t.TicketProductMinAnswer = m_answers.ProductMin;
    MoneyEntries shown = entries;

    const TicketReview::PriceEntrySources priceSources{m_options, m_control, state.Product.ProductCashPrice,
                                                       state.JPD.JPDAddon1, state.JPD.JPDAddon2};
    // A price box left as the latest pricing showed it stands for the price that gave it (the
    // product minimum shows as the lump it is charged as).
    const QString priceEntry = sameEntry(entries.Price, m_shown.Price) ? m_priceEntry : entries.Price;
    if (!sameEntry(priceEntry, m_cameShown.Price)) {
        const TicketReview::TypedPrice taken = TicketReview::RecalcPrice(t, priceEntry, priceSources);
        if (taken.refused)
            return taken.refused;
    }
    const bool priceIncludesFreight = t.FreightType == 1 || t.FreightType == 3;

    ReviewPrompts prompts;
    std::optional<QString> feeRefused;
    // The add-ons charged as a percent are worked out on the material of this pricing: add-on 1
    // of the price row (the material may follow a typed price) and a typed fee.
    const auto addons = [&] {
        if (PriceChain::Addon1IsPercent(state.JPD.JPDAddon1, m_control.SurchargeMode))
            t.TicketMisc1 = MoneyAmounts::rounded(int64_t{t.TicketAmount} * VbNumbers::wholeOf(state.JPD.JPDAddon1),
                                                  100, "add-on 1");
        if (sameEntry(entries.Fee, m_cameShown.Fee))
            return;
        TicketReview::AddonMode mode = TicketReview::AddonMode::None;
        feeRefused = TicketReview::ProcessAddon(t, entries.Fee, priceSources, mode);
        if (feeRefused)
            throw MoneyAmounts::OutOfRange{QStringLiteral("the additional fee")};
    };
    QString zoneChar1;
    const MoneySources sources{m_options,
                               m_control,
                               tables.Zones,
                               tables.TaxGroups,
                               tables.Site,
                               m_scans,
                               prompts,
                               {},
                               {},
                               [&] { TicketFill::CheckZarpZone(t, state.Truck, m_control, zoneChar1); },
                               addons};
    MoneyChain chain(state, sources);
    chain.W.ChargeMode = -1;
    chain.W.ProductMinTyped = m_answers.ProductMinTyped;
    const QString zone = entries.Zone.isEmpty() ? QStringLiteral(" ") : entries.Zone;
    const SalesTotalResult result = chain.FigureSalesTotal(ReviewTexts{zone, entries.HaulRate, QString()});
    if (!result.InRange)
        return feeRefused ? *feeRefused : prompts.Refusal;
    // A typed zone or haul rate prices the freight, or the pricing is refused with the reason:
    // neither is replaced without a word.
    const QString typedZone = entries.Zone.trimmed();
    if (zoneTyped && !typedZone.isEmpty() && chain.W.ZoneNotOnFile.isEmpty() &&
        t.TicketZone.trimmed().compare(typedZone, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Zone \"%1\" was not taken: %2. The ticket was not recalculated.")
            .arg(typedZone, zoneNotUsed(typedZone, t, m_control));
    if (rateTyped && t.ZoneInUse &&
        TypedValue::Amount({TypedValue::Kind::Rate}, entries.HaulRate).value_or(0) != t.TicketTruckRate)
        return QStringLiteral("Haul Rate \"%1\" was not taken: zone %2 prices the freight at %3. Empty the Zone box "
                              "to price the freight at a typed haul rate. The ticket was not recalculated.")
            .arg(entries.HaulRate.trimmed(), t.TicketZone.trimmed())
            .arg(t.TicketTruckRate);

    // The price box shows the price the ticket is charged, saved and printed with.
    shown.Price = TicketReview::PriceBoxText(t.TicketPrice, t.PriceState, priceIncludesFreight);
    // The haul rate shows what the freight is: a lump (a minimum charged included) says "L", and
    // the letter that put the freight into the price stays. The freight in the price counts.
    const int32_t freight = t.TicketFreightTotal + chain.W.IncludedFreight;
    const bool lump = t.TicketTruckRate != 0 && freight == t.TicketTruckRate &&
                      (t.TicketTons != 1 || hasLetter(result.Review.HaulRate, 'L'));
    t.TicketHaulRateType = lump ? QStringLiteral("L") : QString();
    const QString included = hasLetter(entries.HaulRate, 'I')   ? QStringLiteral("I")
                             : hasLetter(entries.HaulRate, 'C') ? QStringLiteral("C")
                                                                : QString();
    shown.HaulRate = QString::number(t.TicketTruckRate) + QLatin1Char(' ') + t.TicketHaulRateType + included;
    shown.Zone = t.TicketZone;
    m_notice = chain.W.ZoneNotOnFile.isEmpty()
                   ? QString()
                   : QStringLiteral("Zone %1 is not on file: the freight is priced at the job's freight rate.")
                         .arg(chain.W.ZoneNotOnFile);
    m_priceEntry = priceEntry;
    m_state = std::move(state);
    m_work = chain.W;
    m_shown = shown;
    m_answers = {m_state.Ticket.TicketMinHaulAnswer, m_state.Ticket.TicketProductMinAnswer, m_work.ProductMinTyped};
    return std::nullopt;
}

QString TicketMoney::TaxRateText() const
{
    return m_work.TaxByGroupMarker == u"1" ? PercentText(m_work.GroupTaxPercent)
                                           : QString::number(m_state.Ticket.TicketTaxRate);
}

void TicketMoney::ZoneInto(TicketPrintSources &sources) const
{
    sources.ZoneFound = !m_work.Zone.ZoneCode.trimmed().isEmpty();
    sources.ZoneInUse = m_state.Ticket.ZoneInUse;
    sources.ZoneDesc = m_work.Zone.ZoneDesc;
    sources.ZoneMinTons = m_work.Zone.ZoneMinTons;
}
