/*
 * Figures the money of the ticket in progress: material, freight with its zones and minimums, the
 * hauler's amount, surcharges and add-ons. FigureSalesTotal is the entry; it clears the old
 * amounts, runs the optional price step and then ComputeDollarValues, and puts the old state back
 * when an amount does not fit. The steps return nothing to each other: they pass their results
 * through the ticket, the working values W and a private copy of the review texts, so their order
 * matters. For freight, the zone or non-zone rules run first and GeneralMonies settles rate and
 * freight kind last.
 */
#include "ticketing/core/MoneyChain.h"

#include "ticketing/core/MoneyAmounts.h"

using namespace MoneyAmounts;
using namespace Qt::StringLiterals;

namespace {

// A zone code is looked up only when its first character is a letter other than "L" (a blank,
// an "L" or a digit marks a freight without a zone).
bool zoneIsLookedUp(const QString &zone)
{
    if (zone.isEmpty())
        return false;
    const QChar first = zone.front();
    return first != u' ' && first.toUpper() != u'L' && !(first >= u'0' && first <= u'9');
}

} // namespace

// Loads whose tons lie between 1 and limit - 1, and negative quantities above -limit, are priced
// by quantity instead. With a limit of 100, 0 tons and quantity 5 go by weight, while 20 tons or
// quantity -3 do not. A limit of 0 or less sends every unit not excluded here by weight.
bool PricedByWeight(const TicketValues &t, const QString &productUnit, int32_t qtyLimit)
{
    if (is(productUnit, u"LB") || is(productUnit, u"EA") || is(productUnit, u"CY"))
        return false;
    // Worked in 64 bits: the limit may be any long, its lowest value included.
    const int64_t limit = qtyLimit;
    return (t.TicketTons <= 0 || t.TicketTons >= limit) && !(t.TicketQty > -limit && t.TicketQty < 0);
}

QString PercentText(int32_t tenThousandths)
{
    // Four places, without the zeros that end them.
    QString text = QString::number(tenThousandths / 10000.0, 'f', 4);
    // The text has a decimal point at this stage, so the loop stops there at the latest and zeros
    // of the whole part survive: 82500 gives "8.25", 100000 gives "10" and 0 gives "0".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

MoneyChain::MoneyChain(TicketInProgress &state, const MoneySources &sources)
    : m_state(state), m_ticket(state.Ticket), m_sources(sources)
{
}

SalesTotalResult MoneyChain::FigureSalesTotal(const ReviewTexts &review)
{
    m_review = review;
    SalesTotalResult result;
    // Kept for the catch below. The steps write to these as they go, so an amount that overflows
    // late would otherwise leave a ticket with some amounts new and others old.
    const TicketValues ticketBefore = m_ticket;
    const TruckRecord truckBefore = m_state.Truck;
    const Work workBefore = W;

    // The price step sets the price state afresh; without one the ticket's own (a typed price
    // letter) stands.
    if (m_sources.GetTruePrice)
        m_ticket.PriceState = 0;
    // Cleared before the test below, so a ticket that is not priced in this call ends with zero
    // amounts instead of those of an earlier pricing. After an overflow the earlier amounts come
    // back from the copy.
    m_ticket.TicketFreightTotal = 0;
    m_ticket.TicketTruckRate = 0;
    m_ticket.TicketTotalAll = 0;
    m_ticket.TicketAmount = 0;
    m_ticket.TicketTax = 0;
    m_ticket.TicketTaxRate = 0;
    m_ticket.TicketFreightTaxable = QStringLiteral("N");
    if (is(m_sources.Control.K120, u"Y") || W.ChargeMode == -1) {
        try {
            if (m_sources.GetTruePrice)
                m_sources.GetTruePrice();
            ComputeDollarValues();
            result.Priced = true;
        } catch (const OutOfRange &e) {
            // Nothing half figured stays behind: the ticket is as it was before the call.
            W = workBefore;
            m_ticket = ticketBefore;
            m_state.Truck = truckBefore;
            m_review = review;
            result.InRange = false;
            m_sources.Prompts.Notice(QStringLiteral("The ticket cannot be priced: %1 is too large. Check the "
                                                    "weights, rates and amounts.")
                                         .arg(e.what),
                                     QString());
        }
    }
    result.Review = m_review;
    return result;
}

void MoneyChain::ComputeDollarValues()
{
    TicketValues &t = m_ticket;
    GetMaterialTaxPercent();
    // Must come before the add-ons, because ComputeProductAddons takes its percentages from
    // TicketAmount.
    DetermineMaterialSale();
    W.ZoneNotOnFile.clear();
    if (is(t.TicketHaulCode, u"O")) {
        // The freight kind tested here is the one that stood before the freight steps.
        // GeneralMonies sets it to 0 and decides it again, which is why an included freight goes
        // through JustTrucking.
        if (t.FreightType == 1 || t.FreightType == 3)
            JustTrucking();
        else
            QuickFreight();
    } else {
        t.TicketFreightTotal = 0;
        t.TicketTruckRate = 0;
        t.TicketFreightVendor = 0;
        t.TicketVendorRate = 0;
    }
    W.IncludedFreight = 0;
    // Tested again after the freight steps, because GeneralMonies may only now have set kind 1,
    // from an "I" in the haul rate or the job/product price. Kind 2 is not caught here, so that
    // freight stays charged.
    if (t.FreightType == 1 || t.FreightType == 3) {
        t.TicketFreightIncluded = QStringLiteral("Y");
        if (is(m_sources.Options.O106, u"Y"))
            t.TicketZone = QStringLiteral(" ");
        if (t.FreightType == 3) {
            t.TicketFreightIncluded = QStringLiteral("A");
            t.TicketMisc2 = 0;
        }
        // The customer pays the freight in the price (the material amount holds it): it is not
        // charged, taxed or added to the total again. Its rate and the hauler's amount stay.
        W.IncludedFreight = t.TicketFreightTotal;
        t.TicketFreightTotal = 0;
    }
    if (W.ChargeMode > 0)
        ComputeProductAddons();
    if (m_sources.Addon3is4)
        m_sources.Addon3is4();
    if (m_sources.TypedAddons)
        m_sources.TypedAddons();
    DetermineTaxPrint();
    DoFinalSummary();
    FigureTotal();
}

// In price state 1 the price is the whole amount, whatever the load. By weight, 40000 net pounds
// at a UnitPrice of 1250 cents give 40000 x 1250 / 2000 = 25000 cents; otherwise the quantity
// multiplies TicketPrice, not UnitPrice.
void MoneyChain::DetermineMaterialSale()
{
    TicketValues &t = m_ticket;
    if (t.PriceState == 1) {
        t.TicketAmount = t.TicketPrice;
        t.TicketPriceType = QStringLiteral("L");
        return;
    }
    // By weight the price is per ton of the net pounds.
    if (PricedByWeight(t, m_state.Product.ProductUnit, m_sources.Control.QtyLimit))
        t.TicketAmount = rounded(int64_t{t.TicketNet} * t.UnitPrice, 2000, "the material amount");
    else
        t.TicketAmount = fit(int64_t{t.TicketQty} * t.TicketPrice, "the material amount");
}

void MoneyChain::JustTrucking()
{
    // The freight that the price includes is the freight of the load as for any delivered ticket
    // (its zone, haul rate or the job's rate, and their minimums), and the hauler is owed it; the
    // freight kind of the price stands.
    const int32_t kind = m_ticket.FreightType;
    // GeneralMonies, at the end of this call, overwrites FreightType. The kind saved above has to
    // be put back, or ComputeDollarValues would no longer see 1 or 3 and would charge the customer
    // for freight that the price already holds.
    QuickFreight();
    m_ticket.FreightType = kind;
}

void MoneyChain::QuickFreight()
{
    TicketValues &t = m_ticket;
    const JobRecord &job = m_state.Job;
    const ControlValues &control = m_sources.Control;
    NormalFreightWork();
    // Only a hauler amount that the freight steps left at 0 is filled in, so one worked out from a
    // zone stands. A job with JobNoHauler "Y" or JobHaulerFlag "N" gets no such default.
    if (t.TicketFreightVendor == 0 && !is(job.JobNoHauler, u"Y") && !is(job.JobHaulerFlag, u"N")) {
        t.TicketFreightVendor = t.TicketFreightTotal;
        t.TicketVendorRate = t.TicketTruckRate;
        // The hauler is owed the freight as it is charged: a lump to him too.
        if (W.LumpFreightMarker == u"1")
            t.TicketVendorRateType = QStringLiteral("L");
    }
    // Both the job and the site must allow the surcharge, and a blank job setting counts as
    // consent.
    if (!((isBlank(job.JobSurcharge) || is(job.JobSurcharge, u"Y")) && is(control.SurchargeMode, u"Y"))) {
        t.TicketMisc1Type = QStringLiteral(" ");
        return;
    }
    t.TicketMisc1Type = QStringLiteral("F");
    // The setting's text chooses the rule, with the percent sign tested first. For 20 tons and a
    // freight of 20000 cents, "5%" gives 1000, "250L" gives a flat 250 and "15" gives 20 x 15 =
    // 300.
    const Number material = number(control.MaterialSurcharge);
    if (control.MaterialSurcharge.contains(u'%'))
        t.TicketMisc1 = times(t.TicketFreightTotal, material, 100, "the material surcharge");
    else if (hasLetter(control.MaterialSurcharge, 'L'))
        t.TicketMisc1 = times(1, material, 1, "the material surcharge");
    else
        t.TicketMisc1 = times(t.TicketTons, material, 1, "the material surcharge");

    // Follows the same three forms as the material surcharge, but a percentage is taken from the
    // hauler's amount instead of the freight charged. The hauler default above must therefore be
    // set first.
    const Number freight = number(control.FreightSurcharge);
    if (control.FreightSurcharge.contains(u'%')) {
        const int32_t base = t.TicketFreightVendor == t.TicketVendorRate ? t.TicketVendorRate : t.TicketFreightVendor;
        t.TicketFreightSurcharge = times(base, freight, 100, "the freight surcharge");
    } else if (hasLetter(control.FreightSurcharge, 'L')) {
        t.TicketFreightSurcharge = times(1, freight, 1, "the freight surcharge");
    } else {
        t.TicketFreightSurcharge = times(t.TicketTons, freight, 1, "the freight surcharge");
    }
}

// W outlives a single pricing, so its marks are reset along with the ticket's freight fields. A
// lump marker left at "1" would make FinalTruckMonies skip the zone lookup, and a leftover
// MinimumApplied would make NonZoneMonies turn an ordinary freight into a lump.
void MoneyChain::NormalFreightWork()
{
    TicketValues &t = m_ticket;
    t.TicketFreightTotal = 0;
    t.TicketTruckRate = 0;
    t.TicketVendorRate = 0;
    t.TicketFreightVendor = 0;
    t.TicketFreightIncluded.clear();
    // Each pricing decides afresh whether the freight is a lump or a minimum.
    t.TicketFreightLump.clear();
    t.TicketHaulRateType.clear();
    W.LumpFreightMarker = QStringLiteral("0");
    W.MinimumApplied = QStringLiteral("0");
    t.ZoneInUse = 0;
    t.TicketZone.clear();
    t.TicketZoneUsed.clear();
    if (is(t.TicketHaulCode, u"O"))
        FinalTruckMonies();
}

void MoneyChain::FinalTruckMonies()
{
    if (W.LumpFreightMarker != u"1" && zoneIsLookedUp(m_review.Zone) && !is(m_sources.Control.ZonesUsed, u"N")) {
        DetermineZone();
        if (m_ticket.ZoneInUse) {
            // With K109 "Y" the number that leads the truck type replaces the zone's minimum tons,
            // so a type starting with 22 sets 22. Only the working copy changes; FindZone loads
            // the record afresh at the next lookup.
            const int32_t truckTons = whole(m_state.Truck.TruckType);
            if (is(m_sources.Control.K109, u"Y") && truckTons > 0)
                W.Zone.ZoneMinTons = truckTons;
            ZoneMonies();
        } else {
            NonZoneMonies();
        }
    } else {
        NonZoneMonies();
    }
    GeneralMonies();
}

void MoneyChain::GeneralMonies()
{
    TicketValues &t = m_ticket;
    t.TicketFreightIncluded.clear();
    // A zone that priced the freight keeps its rate and freight; without one the rate is the
    // review window's.
    const bool zonePriced = t.ZoneInUse != 0;
    if (!zonePriced)
        t.TicketTruckRate = whole(m_review.HaulRate);
    // Outside charge mode -1 the kind stays 0, so ComputeDollarValues leaves the freight charged
    // unless JustTrucking restores an included kind.
    t.FreightType = 0;
    if (W.ChargeMode != -1)
        return;
    if (hasLetter(m_review.HaulRate, 'I')) {
        t.TicketFreightIncluded = QStringLiteral("Y");
        t.FreightType = 1;
    } else if (hasLetter(m_review.HaulRate, 'C')) {
        t.TicketFreightIncluded = QStringLiteral("A");
        t.FreightType = 2;
    }
    if (zonePriced)
        return;
    const QString &jpdCode = m_state.JPD.JPDIncludeTrucking;
    // JPDFound is read instead of FoundFlag because a zone lookup may have run since the
    // job/product price was found, and each scan clears FoundFlag.
    const bool jpdFound = m_sources.Scans.JPDFound;
    if (t.TicketTruckRate == 0) {
        t.TicketFreightTotal = 0;
    } else if (W.LumpFreightMarker != u"1" && !is(t.TicketFreightLump, u"L")) {
        // Rate times tons, as 20 tons at 450 give 9000. The job/product price decides the freight
        // kind only when the haul rate carried neither "I" nor "C", so what was typed wins.
        t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
        if ((is(jpdCode, u"Y") || is(jpdCode, u"A")) && jpdFound && isBlank(t.TicketFreightIncluded)) {
            t.FreightType = is(jpdCode, u"A") ? 2 : 1;
            t.TicketFreightIncluded = jpdCode.trimmed();
        }
    } else {
        // For a lump or a charged minimum the freight already figured stands. The rate read from
        // the haul-rate text above is replaced by that amount, since multiplying by the tons would
        // undo the minimum.
        t.TicketTruckRate = t.TicketFreightTotal;
        if (is(jpdCode, u"A") && jpdFound) {
            if (isBlank(t.TicketFreightIncluded))
                t.TicketFreightIncluded = QStringLiteral("A");
            t.FreightType = 2;
        }
    }
}

void MoneyChain::DetermineZone()
{
    const JobRecord &job = m_state.Job;
    if (isBlank(m_review.Zone)) {
        m_ticket.TicketZone = job.JobZone;
        m_review.Zone = job.JobZone;
    }
    DefaultStandardZone();
    if (!m_ticket.ZoneInUse) {
        // A zone that is not on file prices nothing: the freight is the job's freight rate, not
        // whatever the haul-rate box holds (a lump left from another zone), and the weigh master
        // is told.
        W.ZoneNotOnFile = m_ticket.TicketZone.trimmed();
        // NonZoneMonies and GeneralMonies take rate and letters from the haul-rate text, so
        // setting the ticket's rate is not enough and the text is rebuilt too. With a job rate of
        // 450 as a lump and "900 I" typed, it becomes "450 L I": the typed number goes, the typed
        // freight letter stays.
        JobZoneWork();
        const QString &typed = m_review.HaulRate;
        m_review.HaulRate = QString::number(job.JobFreightRate) + (is(job.JobFreightLump, u"L") ? u" L"_s : QString()) +
                            (hasLetter(typed, 'I') ? u" I"_s : hasLetter(typed, 'C') ? u" C"_s : QString());
        return;
    }
    if (W.ChargeMode >= 1) {
        if (is(job.JobZoneMode, u"N"))
            JobZoneWork();
    } else if (is(job.JobZoneMode, u"N")) {
        JobZoneWork();
    } else if (is(job.JobZoneMode, u"Y")) {
        ChargeStandardZone();
    }
}

void MoneyChain::JobZoneWork()
{
    // The job's rates stand in for a missing zone only; with a zone in use its own rates are kept.
    if (m_ticket.ZoneInUse)
        return;
    const JobRecord &job = m_state.Job;
    m_ticket.TicketTruckRate = job.JobFreightRate;
    m_ticket.TicketVendorRate = job.JobVendorRate;
    m_ticket.TicketZoneUsed = QStringLiteral(" ");
    if (is(job.JobFreightLump, u"L"))
        W.LumpFreightMarker = QStringLiteral("1");
}

void MoneyChain::ChargeStandardZone()
{
    m_ticket.ZoneInUse = 1;
    m_ticket.TicketZoneUsed = QStringLiteral("Y");
    m_ticket.TicketZone = m_review.Zone;
    if (m_sources.CheckZarpZone)
        m_sources.CheckZarpZone();
    // FindZone empties W.Zone when it fails, so the zone must be taken out of use as well.
    // Otherwise FinalTruckMonies would let ZoneMonies price the load from a blank record.
    if (!FindZone()) {
        m_ticket.ZoneInUse = 0;
        m_ticket.TicketZoneUsed = QStringLiteral(" ");
    }
}

void MoneyChain::DefaultStandardZone()
{
    TicketValues &t = m_ticket;
    const JobRecord &job = m_state.Job;
    t.ZoneInUse = 0;
    // FindZone looks up the ticket's zone, not the review's, so the code has to be copied before
    // the search. It is written again after a match, so the ticket ends with the review's code
    // even if the check in between changed it.
    t.TicketZone = m_review.Zone;
    if (m_sources.CheckZarpZone)
        m_sources.CheckZarpZone();
    // A zone that is not on file prices nothing: the freight falls back to the job's rate or the
    // rules without a zone.
    if (!FindZone())
        return;
    t.ZoneInUse = 1;
    t.TicketZoneUsed = QStringLiteral("Y");
    t.TicketZone = m_review.Zone;
    // The discount comes before the job's rate is added, so it reduces the zone's part only. A
    // zone rate of 500 with discount "10L" becomes 450, a job in mode "B" with rate 50 brings it
    // back to 500, and 20 tons cost 10000.
    t.TicketTruckRate = whole(W.Zone.ZoneRate);
    // The job takes the zone's own discount.
    if (is(job.JobZoneDisc, u"Y") || is(job.JobZoneDisc, u"B"))
        CheckZoneDisc();
    AddJobRateForModeB();
    t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
    if (hasLetter(W.Zone.ZoneRate, 'L')) {
        W.LumpFreightMarker = QStringLiteral("1");
        t.TicketHaulRateType = QStringLiteral("L");
        t.TicketFreightTotal = t.TicketTruckRate;
    }
    t.TicketVendorRate = whole(W.Zone.ZoneHaulerRate);
    t.TicketFreightVendor = fit(int64_t{t.TicketVendorRate} * t.TicketTons, "the hauler amount");
    if (hasLetter(W.Zone.ZoneHaulerRate, 'L')) {
        t.TicketFreightVendor = t.TicketVendorRate;
        t.TicketVendorRateType = QStringLiteral("L");
    }
}

// The conditions run in this order because `row` means something only after the scan has found a
// match. On failure the record is blanked, so rates and minimums of the previous zone cannot price
// this load.
bool MoneyChain::FindZone()
{
    int row = 0;
    const QString code = m_ticket.TicketZone.trimmed();
    if (!code.isEmpty() && m_sources.ZoneGrid
        && m_sources.Scans.FindZoneInGrid(m_sources.ZoneGrid, m_sources.Site, code, row)
        && LoadZoneValues(*m_sources.ZoneGrid, row, W.Zone))
        return true;
    W.Zone = ZoneRecord{};
    return false;
}

void MoneyChain::ZoneMonies()
{
    TicketValues &t = m_ticket;
    // A zone minimum that the hauling minimum charged is not charged again on its own lump.
    W.ZoneMinCharged = false;
    CheckTruckMinTons();
    CalculateVendorZone();
    // Answer "Y" charges the load at its rate: the rate is built up again from the zone record,
    // because the minimum check above may have replaced both rate and freight.
    if (is(t.TicketMinHaulAnswer, u"Y")) {
        t.TicketTruckRate = whole(W.Zone.ZoneRate);
        t.TicketZoneUsed = QStringLiteral("Y");
        if (!isBlank(W.Zone.ZoneDisc))
            CheckZoneDisc();
        AddJobRateForModeB();
        t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
    }
    if (W.ChargeMode > 0) {
        t.TicketZoneUsed = QStringLiteral("Y");
        // A freight equal to its rate is taken for a lump. That also catches a load of one ton,
        // 450 at a rate of 450, where both readings give the same amount.
        if (W.LumpFreightMarker == u"1" || W.Zone.ZoneRate.trimmed().startsWith(u'L', Qt::CaseInsensitive)
            || t.TicketFreightTotal == t.TicketTruckRate) {
            W.LumpFreightMarker = QStringLiteral("1");
            t.TicketHaulRateType = QStringLiteral("L");
            t.TicketVendorRateType = QStringLiteral("L");
            t.TicketFreightTotal = t.TicketTruckRate;
        }
        if (!W.ZoneMinCharged)
            CheckZoneMin();
    } else {
        // Here the minimum is checked before the lump test, the reverse of the branch above. A
        // charged minimum makes rate and freight equal, so the test below then treats it as a
        // lump.
        if (!W.ZoneMinCharged)
            CheckZoneMin();
        if (W.LumpFreightMarker == u"1" || t.TicketFreightTotal == t.TicketTruckRate) {
            W.LumpFreightMarker = QStringLiteral("1");
            t.TicketFreightLump = QStringLiteral("L");
            t.TicketVendorRateType = QStringLiteral("L");
            AddJobRateForModeB();
            t.TicketFreightTotal = t.TicketTruckRate;
        }
    }
}

void MoneyChain::NonZoneMonies()
{
    TicketValues &t = m_ticket;
    bool lump = false;
    const auto makeLump = [&] {
        W.LumpFreightMarker = QStringLiteral("1");
        t.TicketFreightLump = QStringLiteral("L");
        t.TicketHaulRateType = QStringLiteral("L");
        t.TicketFreightTotal = t.TicketTruckRate;
        lump = true;
    };
    // Below charge mode 1, only mode -1 reads the typed rate; otherwise the rate set earlier
    // stands, such as the job's from JobZoneWork. For 20 tons "450" gives 9000, while "450 L"
    // gives 450.
    if (W.ChargeMode < 1) {
        // From the review window the rate typed prices the freight and its minimum.
        if (W.ChargeMode == -1)
            t.TicketTruckRate = whole(m_review.HaulRate);
        t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
        // A lump is the freight whatever the load: no minimum tons apply to it.
        if (hasLetter(m_review.HaulRate, 'L'))
            makeLump();
        else
            CheckTruckMinTons();
    } else {
        t.TicketTruckRate = whole(m_review.HaulRate);
        if (hasLetter(m_review.HaulRate, 'L')) {
            makeLump();
        } else {
            t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
            m_review.Hauling = QString::number(t.TicketFreightTotal);
            CheckTruckMinTons();
        }
    }
    // A charged minimum becomes the rate and is marked as a lump, so that GeneralMonies keeps the
    // amount and does not multiply the typed rate by the tons.
    if (!lump && W.MinimumApplied == u"1") {
        t.TicketTruckRate = t.TicketFreightTotal;
        W.LumpFreightMarker = QStringLiteral("1");
        t.TicketFreightLump = QStringLiteral("L");
        t.TicketHaulRateType = QStringLiteral("L");
    }
    // Done after the minimum, so a hauler without a rate of his own is owed the minimum as well,
    // not just the load at its rate.
    if (W.ChargeMode > 0 && t.TicketVendorRate == 0) {
        t.TicketVendorRate = t.TicketTruckRate;
        t.TicketFreightVendor = t.TicketFreightTotal;
    }
    if (t.TicketVendorRate != 0 && t.TicketFreightVendor == t.TicketVendorRate)
        t.TicketVendorRateType = QStringLiteral("L");
}

void MoneyChain::CalculateVendorZone()
{
    TicketValues &t = m_ticket;
    t.TicketVendorRate = whole(W.Zone.ZoneRate);
    t.TicketFreightVendor = W.LumpFreightMarker == u"1"
                                ? t.TicketVendorRate
                                : fit(int64_t{t.TicketTons} * t.TicketVendorRate, "the hauler amount");
    // An amount from 1 up to just below the zone's hauler minimum is raised to it: 10 tons at 500
    // give 5000, and a minimum of 6000 makes it 6000. An amount below 1 is not raised that way,
    // and the minimum tons apply only from one ton up. A charged minimum is stored as both rate
    // and amount.
    if (t.TicketFreightVendor >= W.Zone.ZoneVendorMin || t.TicketFreightVendor < 1) {
        if (t.TicketTons < W.Zone.ZoneVendorMinTons && t.TicketTons >= 1) {
            const int32_t minimum = W.Zone.ZoneMinCharge < 1
                                        ? fit(int64_t{W.Zone.ZoneMinTons} * t.TicketVendorRate, "the hauler minimum")
                                        : W.Zone.ZoneVendorMin;
            t.TicketFreightVendor = minimum;
            t.TicketVendorRate = minimum;
        }
    } else {
        t.TicketFreightVendor = W.Zone.ZoneVendorMin;
        t.TicketVendorRate = W.Zone.ZoneVendorMin;
    }
}

// The three marks have different readers: GeneralMonies tests the ticket's lump code and the lump
// marker, NonZoneMonies tests MinimumApplied. Set them together, or one of these steps would go
// back to pricing by the ton.
void MoneyChain::MarkMinimumLump()
{
    m_ticket.TicketFreightLump = QStringLiteral("L");
    W.LumpFreightMarker = QStringLiteral("1");
    W.MinimumApplied = QStringLiteral("1");
}

// A zone has either a money minimum, used when its minimum tons are 0, or a minimum load in tons.
// The weigh master's answer changes the outcome of both: "Z" charges no freight, "Y" charges the
// load at its rate, and "A", like the zone's own flag, adds the charge to the load's freight
// instead of replacing it.
void MoneyChain::CheckZoneMin()
{
    TicketValues &t = m_ticket;
    const QString &answer = t.TicketMinHaulAnswer;
    int32_t charge = W.Zone.ZoneMinCharge;
    const int32_t minTons = W.Zone.ZoneMinTons;
    const int32_t zoneRate = whole(W.Zone.ZoneRate);
    const auto setFreight = [&](int32_t amount) {
        t.TicketTruckRate = amount;
        t.TicketFreightTotal = amount;
    };
    const auto noFreight = [&] {
        setFreight(0);
        W.MinimumApplied = QStringLiteral("0");
        W.LumpFreightMarker = QStringLiteral("0");
        t.TicketFreightLump = QStringLiteral(" ");
    };
    const bool addCharge = is(W.Zone.ZoneMinFlag, u"Y") || is(answer, u"A");
    if (minTons == 0 && charge > 0 && charge > t.TicketFreightTotal) {
        // With a charge of 5000 and 10 tons at 300, the freight of 3000 rises to 5000. When the
        // charge is added instead, it becomes 10 x 300 + 5000 = 8000.
        setFreight(charge);
        MarkMinimumLump();
        if (is(answer, u"Z")) {
            noFreight();
        } else if (!is(answer, u"Y")) {
            if (addCharge) {
                setFreight(fit(int64_t{t.TicketTons} * zoneRate + charge, "the zone minimum"));
                MarkMinimumLump();
            }
        } else {
            // setFreight has overwritten the rate with the minimum, so it is rebuilt from the
            // zone's rate before the tons are multiplied: discount first, then the job's rate.
            t.TicketTruckRate = zoneRate;
            if (!isBlank(W.Zone.ZoneDisc))
                CheckZoneDisc();
            AddJobRateForModeB();
            W.MinimumApplied = QStringLiteral("0");
            W.LumpFreightMarker = QStringLiteral("0");
            t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
        }
    } else if (minTons >= 1 && minTons > t.TicketTons) {
        if (is(answer, u"Z")) {
            noFreight();
        } else if (!is(answer, u"Y")) {
            // Without a fixed charge the load pays for the minimum tons: 15 tons at 300 with a
            // minimum of 20 tons cost 6000 instead of 4500. A fixed charge of 4000 would be below
            // those 4500, so the load keeps its freight at the rate.
            if (charge <= 0)
                charge = fit(int64_t{t.TicketTruckRate} * minTons, "the zone minimum");
            // A minimum never charges less than the load at its rate: below that the load is
            // charged at the rate, as a load above the minimum tons is.
            if (charge <= t.TicketFreightTotal && !addCharge) {
                W.MinimumApplied = QStringLiteral("0");
                return;
            }
            setFreight(charge);
            MarkMinimumLump();
            if (addCharge) {
                t.TicketTruckRate = fit(int64_t{t.TicketTons} * zoneRate + charge, "the zone minimum");
                AddJobRateForModeB();
            }
            t.TicketFreightTotal = t.TicketTruckRate;
            MarkMinimumLump();
            if (t.TicketFreightTotal == 0) {
                charge = fit(int64_t{zoneRate} * minTons, "the zone minimum");
                setFreight(charge);
            }
        } else {
            t.TicketFreightTotal = fit(int64_t{t.TicketTons} * t.TicketTruckRate, "the freight");
        }
    }
}

void MoneyChain::CheckZoneDisc()
{
    TicketValues &t = m_ticket;
    // An "L" in the discount marks a percentage here, not a lump; without it the number is an
    // amount taken off the rate, so "25" turns 400 into 375.
    if (hasLetter(W.Zone.ZoneDisc, 'L')) {
        // rate - rate x percent / 100, rounded as a whole: rate x (100 - percent) / 100.
        const Number percent = number(W.Zone.ZoneDisc);
        // Kept as an exact fraction so that only the final rate is rounded: "2.5L" is 25 / 10,
        // which leaves 975 / 10 percent, and a rate of 400 becomes 390.
        const Number off{percent.scale * 100 - percent.units, percent.scale};
        t.TicketTruckRate = times(t.TicketTruckRate, off, 100, "the zone discount");
    } else {
        t.TicketTruckRate = fit(int64_t{t.TicketTruckRate} - whole(W.Zone.ZoneDisc), "the zone discount");
    }
}

// Adds to the rate as it stands, so every call in mode "B" raises it by the job's freight rate
// once more.
void MoneyChain::AddJobRateForModeB()
{
    if (is(m_state.Job.JobZoneMode, u"B"))
        m_ticket.TicketTruckRate = fit(int64_t{m_ticket.TicketTruckRate} + m_state.Job.JobFreightRate, "the freight rate");
}

void MoneyChain::ComputeProductAddons()
{
    TicketValues &t = m_ticket;
    const ProductRecord &product = m_state.Product;
    t.TicketMisc2 = 0;
    // The product's own rate goes first; the job/product price is consulted only when that rate is
    // 0. A percentage works on the material amount, so 5 on 25000 gives 1250. A rate with a type
    // not listed here leaves the add-on at 0.
    if (product.ProductAddonRate != 0) {
        const int32_t rate = product.ProductAddonRate;
        const QString &type = product.ProductAddonType;
        if (exactly(type, u"L")) {
            t.TicketMisc2 = rate;
            t.TicketMisc2Type = QStringLiteral("L");
        } else if (exactly(type, u"T")) {
            t.TicketMisc2 = fit(int64_t{t.TicketTons} * rate, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("T");
        } else if (exactly(type, u"P") || exactly(type, u"%")) {
            t.TicketMisc2 = rounded(int64_t{t.TicketAmount} * rate, 100, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("P");
        }
    } else if (m_sources.Scans.JPDFound && !isBlank(m_state.JPD.JPDMisc5)) {
        // Despite its name this field feeds add-on 2. The number leads and a capital letter picks
        // the basis: "1.5P" on an amount of 25000 gives 375, "M" multiplies the tonnes, and a rule
        // without a listed letter is per ton.
        const QString &rule = m_state.JPD.JPDMisc5;
        const Number value = number(rule);
        if (rule.contains(u'P') || rule.contains(u'%')) {
            t.TicketMisc2 = times(t.TicketAmount, value, 100, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("P");
        } else if (rule.contains(u'L')) {
            t.TicketMisc2 = times(1, value, 1, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("L");
        } else if (rule.contains(u'M')) {
            t.TicketMisc2 = times(t.TicketTonnes, value, 1, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("M");
        } else {
            t.TicketMisc2 = times(t.TicketTons, value, 1, "add-on 2");
            t.TicketMisc2Type = QStringLiteral("T");
        }
    }

    const ControlValues &control = m_sources.Control;
    // The pallet charge takes the place of the product's add-on 5: the early return keeps the rate
    // below from being figured on top of it.
    if (exactly(control.EnviroFeeOn, u"Y")) {
        t.TicketMisc5 = fit(int64_t{control.PalletCharge} * t.TicketPalletQty, "add-on 5");
        return;
    }
    t.TicketMisc5 = 0;
    const int32_t rate = product.ProductMisc5Rate;
    if (rate == 0)
        return;
    const QString &type = product.ProductMisc5Type;
    if (exactly(type, u"%") || exactly(type, u"Y")) {
        t.TicketMisc5 = rounded(int64_t{t.TicketAmount} * rate, 100, "add-on 5");
        t.TicketMisc5Type = QStringLiteral("%");
    } else if (exactly(type, u"L")) {
        t.TicketMisc5 = rate;
        t.TicketMisc5Type = QStringLiteral("L");
    } else if (!exactly(type, u"N")) {
        // Per ton is the fallback: a blank or unlisted type is charged by the tons, and only "N"
        // switches off a rate that is not 0.
        t.TicketMisc5 = fit(int64_t{rate} * t.TicketTons, "add-on 5");
        t.TicketMisc5Type = QStringLiteral("T");
    }
}
