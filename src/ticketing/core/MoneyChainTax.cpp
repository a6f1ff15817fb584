// The last stage of the money chain: the hauling and product minimums, the sales tax and the total.
#include "ticketing/core/MoneyAmounts.h"
#include "ticketing/core/MoneyChain.h"

#include "platform/core/TypedValue.h"

using namespace MoneyAmounts;

namespace {
// The answer to a question of one letter (its case and the blanks around it aside), asked again
// until it is one of `letters`; empty for Cancel.
QString letterAnswer(SalePrompts &prompts, const QString &prompt, const QString &title, QStringView letters)
{
    // Joins the letters into the wording of the refusal message: "YNAVCZ" becomes "Y, N, A, V, C
    // or Z", with " or " before the last letter only.
    QString named;
    for (qsizetype i = 0; i < letters.size(); ++i)
        named += (i == 0 ? QString() : i + 1 == letters.size() ? QStringLiteral(" or ") : QStringLiteral(", ")) + letters[i];
    // The check returns an empty text to accept an answer and the message to refuse it. The result
    // is trimmed and put in capitals once more so that callers can compare it with single capital
    // letters.
    return prompts
        .Ask(prompt, title, QStringLiteral("Y"),
             [&](const QString &answer) {
                 const QString a = answer.trimmed().toUpper();
                 return a.size() == 1 && letters.contains(a[0])
                            ? QString()
                            : QStringLiteral("\"%1\" is no answer: type %2.").arg(answer.trimmed(), named);
             })
        .trimmed()
        .toUpper();
}
} // namespace

// Settles the minimum tons of the load, then decides whether JobMinCal turns the freight into a
// minimum. K33 other than "Y" or "?" charges a small load without a question; otherwise an answer
// already on the ticket decides, and only a blank one leads to MinimumAttended.
void MoneyChain::CheckTruckMinTons()
{
    TicketValues &t = m_ticket;
    const JobRecord &job = m_state.Job;
    // A job minimum below 1 leaves the minimum tons that the ticket already carries.
    if (job.JobMinTons >= 1)
        t.TicketTruckMinTons = job.JobMinTons;
    W.MinTons = t.TicketTruckMinTons;
    // A job minimum replaces a zone's own minimum tons; a job without one keeps the zone's.
    if (t.ZoneInUse && W.MinTons >= 1) {
        // A reference, so the assignment changes the truck record itself. At most one of the two
        // minimums is replaced, and only one from 3 to 39: with W.MinTons 20, a truck minimum of
        // 15 becomes 20 and the zone's stays, while a truck minimum of 0 lets a zone minimum of 10
        // become 20.
        int32_t &truckTons = m_state.Truck.TruckZoneMinTons;
        if (truckTons >= 3 && truckTons <= 39)
            truckTons = W.MinTons;
        else if (W.Zone.ZoneMinTons >= 3 && W.Zone.ZoneMinTons <= 39)
            W.Zone.ZoneMinTons = W.MinTons;
    }
    if (is(job.JobMinTonFlag, u"N") || W.MinTons < 1 || t.TicketTons < 1)
        return;
    const QString &answer = t.TicketMinHaulAnswer;
    // A load of exactly the minimum is not small: 10 tons against a minimum of 10 keeps its normal
    // freight.
    const bool small = W.MinTons > t.TicketTons;
    if (!is(m_sources.Control.K33, u"Y") && !is(m_sources.Control.K33, u"?")) {
        if (small) {
            W.MinimumApplied = QStringLiteral("1");
            JobMinCal();
        }
    } else if (!isBlank(answer)) {
        if (small && !is(answer, u"Y") && !is(answer, u"Z")) {
            W.MinimumApplied = QStringLiteral("1");
            JobMinCal();
        }
    } else if (small) {
        // Unattended, nobody is asked and the answer stays blank. Blank is not "Y", so the test
        // below goes on to JobMinCal, as it also does after Cancel.
        if (!is(m_sources.Options.UnattendedMode, u"Y"))
            MinimumAttended();
        if (!is(t.TicketMinHaulAnswer, u"Y")) {
            W.MinimumApplied = QStringLiteral("1");
            JobMinCal();
        }
    } else {
        // A load that reaches the minimum is marked as not charged, so a later pricing finds an
        // answer and does not ask.
        t.TicketMinHaulAnswer = QStringLiteral("Y");
    }
}

void MoneyChain::MinimumAttended()
{
    // The answer is kept the other way round: "N" stored charges the minimum.
    const QString typed = letterAnswer(m_sources.Prompts, QStringLiteral("Do you want to charge MINIMUM hauling? "),
                                       QStringLiteral("Minimum Hauling for Small Loads"), u"YNAVCZ");
    // Typing "Y" stores "N", which JobMinCal reads as rate times minimum tons. The other letters
    // are stored as typed, and Cancel stores nothing.
    if (typed == u"N")
        m_ticket.TicketMinHaulAnswer = QStringLiteral("Y");
    else if (typed == u"Y")
        m_ticket.TicketMinHaulAnswer = QStringLiteral("N");
    else if (typed == u"A" || typed == u"V" || typed == u"C" || typed == u"Z")
        m_ticket.TicketMinHaulAnswer = typed;
}

// Replaces the worked freight with the minimum, by zone or by tons. Callers set W.MinimumApplied
// to "1" first, since the zone branch tests it after CheckZoneMin has had its chance to change it.
void MoneyChain::JobMinCal()
{
    TicketValues &t = m_ticket;
    if (t.ZoneInUse) {
        CheckZoneMin();
        W.ZoneMinCharged = true;
        // A load the zone charges at its rate keeps its rate: only a minimum becomes a lump.
        if (W.MinimumApplied != u"1")
            return;
    } else if (is(t.TicketMinHaulAnswer, u"N")) {
        // A rate of 450 cents and a minimum of 10 tons give 4500 cents, whatever the load weighs.
        // The customer and hauler amounts are worked alike from their own rates, widened to 64
        // bits before multiplying so that fit can see an overflow.
        t.TicketFreightTotal = fit(int64_t{t.TicketTruckRate} * W.MinTons, "the hauling minimum");
        t.TicketFreightVendor = fit(int64_t{t.TicketVendorRate} * W.MinTons, "the hauler minimum");
    } else if (is(t.TicketMinHaulAnswer, u"Z")) {
        // Only the customer's freight becomes 0; the hauler amount stays as worked. Outside a
        // zone, an answer other than "N" or "Z" keeps both amounts.
        t.TicketFreightTotal = 0;
    }
    // From here the rate holds the whole lump, no longer a price per ton. Running this again with
    // "N" before the rate is worked out afresh would multiply the lump by the tons.
    t.TicketTruckRate = t.TicketFreightTotal;
}

// Finds the product minimum in force and, when the material amount is below it, makes the minimum
// the material amount. Later sources override earlier ones: product or control record, then the
// special customer, then an amount typed by the weigh master.
void MoneyChain::DoFinalSummary()
{
    TicketValues &t = m_ticket;
    const ProductRecord &product = m_state.Product;
    const ControlValues &control = m_sources.Control;
    const ProgramOptions &options = m_sources.Options;
    // The review window keeps the weigh master's answer from one pricing of the ticket to the
    // next; any other pricing starts unanswered (" ") and asks nothing.
    const bool review = W.ChargeMode == -1;
    if (!review || isBlank(t.TicketProductMinAnswer))
        t.TicketProductMinAnswer = QStringLiteral(" ");
    // A release of "NO" carries no product minimum. The stored "Y" means not charged.
    if (is(t.TicketRelease, u"NO")) {
        W.ProductMinInForce = 0;
        t.TicketProductMinAnswer = QStringLiteral("Y");
        return;
    }
    // Without a product minimum the control record's amount applies, but only from 1 ton up: a
    // control amount of 5000 with 3 tons gives 5000, with 0 tons gives 0. A product minimum of
    // type "M" leaves the value W already holds.
    if (product.ProductMinimum < 1 || t.TicketTons < 1)
        W.ProductMinInForce = control.ProductMinAmount > 0 && t.TicketTons >= 1 ? control.ProductMinAmount : 0;
    else if (!is(product.ProductMinType, u"M"))
        W.ProductMinInForce = product.ProductMinimum;
    if (is(options.SpecialCustMinOn, u"Y") && is(t.TicketCust, options.SpecialCust))
        W.ProductMinInForce = whole(options.SpecialCustMin);
    // Zero means none was typed. A typed amount persists in W, so it wins again at the next
    // pricing.
    if (W.ProductMinTyped > 0)
        W.ProductMinInForce = W.ProductMinTyped;
    // A ticket priced in the review window is asked about its product minimum as a ticket priced
    // from the screen is (control column 40), and a minimum above the material becomes the
    // material as for a charged account.
    const auto below = [&] { return W.ProductMinInForce > 0 && W.ProductMinInForce > t.TicketAmount; };
    // Leaves for a ticket in mode 0, for a minimum already declined, and when the material reaches
    // the minimum; an equal amount is enough.
    if ((W.ChargeMode < 1 && !review) || is(t.TicketProductMinAnswer, u"Y") || !below())
        return;
    if (review && isBlank(t.TicketProductMinAnswer))
        MinimumProductMessage();
    // Tested again because the question can change both the answer and the minimum. With material
    // of 4000 and a minimum of 5000, typing 3000 leaves the material at 4000. A blank answer, as
    // after Cancel, charges the minimum.
    if (is(t.TicketProductMinAnswer, u"Y") || !below())
        return;
    // The amount and both price fields take the same figure, so the material reads as one lump and
    // not as a price per unit.
    t.TicketAmount = W.ProductMinInForce;
    t.UnitPrice = W.ProductMinInForce;
    t.TicketPrice = W.ProductMinInForce;
    t.PriceState = 1;
    t.TicketPriceType = QStringLiteral("L");
    // The material is part of the tax base, so the tax is figured again here. The total is not, so
    // FigureTotal has to follow.
    DetermineTaxPrint();
}

// Leaves the outcome in TicketProductMinAnswer for DoFinalSummary. A mode that charges without a
// question simply leaves the answer blank, which the caller takes as consent.
void MoneyChain::MinimumProductMessage()
{
    // As for a ticket priced from the screen: the mode "N" charges no minimum; "?", "Y", "C", "M"
    // and a blank ask the weigh master; any other mode charges it without a question.
    const QString &mode = m_sources.Control.ProductMinMode;
    if (is(mode, u"N"))
        m_ticket.TicketProductMinAnswer = QStringLiteral("Y");
    else if (is(mode, u"?") || is(mode, u"Y") || is(mode, u"C") || is(mode, u"M") || isBlank(mode))
        ProductMins();
}

void MoneyChain::ProductMins()
{
    // The answer is kept the other way round: "N" stored charges the minimum.
    TicketValues &t = m_ticket;
    const QString typed = letterAnswer(m_sources.Prompts,
                                       QStringLiteral("Do you want to charge MINIMUM PRODUCT Amount of ") +
                                           QString::number(W.ProductMinInForce) + QStringLiteral(" ? "),
                                       QStringLiteral("Product Sales less than Minimum "), u"YNZACV");
    // "Z" declines the product minimum just as "N" does, unlike the hauling question, where it is
    // kept as an answer of its own.
    if (typed == u"N" || typed == u"Z") {
        t.TicketProductMinAnswer = QStringLiteral("Y");
    } else if (typed == u"Y") {
        t.TicketProductMinAnswer = QStringLiteral("N");
    } else if (typed == u"A" || typed == u"C") {
        t.TicketProductMinAnswer = typed;
    } else if (typed == u"V") {
        // Stored before the second question, so "V" remains when no amount above 0 comes back; the
        // minimum offered then stays in force.
        t.TicketProductMinAnswer = typed;
        // Whole cents, taken whole or asked again.
        const TypedValue::Field cents{TypedValue::Kind::Money};
        const QString typedMinimum = m_sources.Prompts.Ask(
            QStringLiteral("Enter MINIMUM to use: "), QStringLiteral("Minimum Value Needs to be Entered"),
            QString::number(W.ProductMinInForce),
            [&](const QString &answer) { return TypedValue::RefusedAnswer(QStringLiteral("Minimum"), cents, answer); });
        const auto minimum = static_cast<int32_t>(TypedValue::Amount(cents, typedMinimum).value_or(0));
        if (minimum > 0) {
            // Set in both places: the first serves this pricing, the second lets DoFinalSummary
            // use the amount again at the next one. The "N" then records that the minimum is
            // charged.
            W.ProductMinInForce = W.ProductMinTyped = minimum;
            t.TicketProductMinAnswer = QStringLiteral("N");
        }
    }
}

// Sets the ticket's tax letter from the job, then its rate. A ticket whose job was not found has
// an empty code here and ends with the letter "N" and a rate of 0.
void MoneyChain::GetMaterialTaxPercent()
{
    TicketValues &t = m_ticket;
    const JobRecord &job = m_state.Job;
    const bool jobFound = m_sources.Scans.JobFound;
    W.TaxByGroupMarker = QStringLiteral("0");
    t.TicketTaxable = QStringLiteral("N");
    // A job with a blank tax code is taxed as the site's default code says.
    const QString jobCode = !jobFound ? QString()
                            : isBlank(job.JobTaxCode) ? m_sources.Control.DefaultTaxCode
                                                      : job.JobTaxCode;
    if (jobFound) {
        if (is(jobCode, u"G")) {
            W.TaxByGroupMarker = QStringLiteral("1");
            t.TicketTaxable = QStringLiteral("G");
        } else if (is(jobCode, u"Y") || is(jobCode, u"B")) {
            t.TicketTaxable = jobCode.trimmed().toUpper();
            CheckTaxRate();
            if (is(jobCode, u"B") || is(job.JobTaxFreight, u"Y"))
                t.TicketTaxable = QStringLiteral("B");
        } else if (is(job.JobTaxFreight, u"Y")) {
            CheckTaxRate();
            t.TicketTaxable = QStringLiteral("F");
        }
    }
    if (W.TaxByGroupMarker == u"0")
        t.TicketTaxRate = jobFound && job.JobTaxRate != 0 ? job.JobTaxRate : m_sources.Control.DefaultTaxRate;
    else
        GroupMaterialRate();
    // A tax group may still take over from a plain rate: with a job rate of 7, a control group
    // code of "Y" and a "MATERIAL" group of 80000, the rate becomes 8 and the letter "G".
    if (!is(t.TicketTaxable, u"N") && !isBlank(jobCode) && !is(jobCode, u"N"))
        GroupMaterialRate();
    else
        t.TicketTaxRate = 0;
}

void MoneyChain::GroupMaterialRate()
{
    TicketValues &t = m_ticket;
    // The group must be tried first. One with a fraction of a percent leaves the rate at 0 yet
    // returns true, which keeps the fallback below from putting a job or default rate over it.
    if (DoGroupMaterial() || t.TicketTaxRate != 0)
        return;
    const ControlValues &control = m_sources.Control;
    if (is(m_state.Job.JobTaxCode, u"Y") || is(control.DefaultTaxCode, u"B") || is(control.DefaultTaxCode, u"Y"))
        t.TicketTaxRate = m_state.Job.JobTaxRate != 0 ? m_state.Job.JobTaxRate : control.DefaultTaxRate;
}

void MoneyChain::CheckTaxRate()
{
    const int32_t jobRate = m_state.Job.JobTaxRate;
    m_ticket.TicketTaxRate = jobRate >= 1 ? jobRate : m_sources.Control.DefaultTaxRate;
}

bool MoneyChain::FindGroup(const QString &code)
{
    GridScans &scans = m_sources.Scans;
    if (isBlank(code) || !m_sources.TaxGroupGrid)
        return false;
    // Cleared so that the value of an earlier lookup cannot pass for this one. The early return
    // above leaves the old value, so callers must test the result before reading it.
    scans.TaxGroupValue = 0;
    return scans.FindGroupInGrid(m_sources.TaxGroupGrid, m_sources.Site, code.trimmed());
}

bool MoneyChain::DoGroupMaterial()
{
    const QString &groupCode = m_sources.Control.GroupTaxCode;
    if (!is(groupCode, u"G") && !is(groupCode, u"Y") && !is(m_state.Job.JobTaxCode, u"G"))
        return false;
    W.GroupTaxPercent = 0;
    // The site-wide "MATERIAL" row wins; the job's own group is looked up only when that row is
    // not found. A "MATERIAL" row of 0 therefore ends the search.
    const bool found = FindGroup(QStringLiteral("MATERIAL")) || FindGroup(m_state.Job.JobTaxGroup);
    // A group of less than 1 % (a city's 0.5 %) is charged too.
    if (!found || m_sources.Scans.TaxGroupValue <= 0)
        return false;
    W.GroupTaxPercent = m_sources.Scans.TaxGroupValue;
    // The letter and the marker together send DetermineTaxPrint to TaxByGroup. When no group is
    // found, both stay as they were.
    m_ticket.TicketTaxable = QStringLiteral("G");
    W.TaxByGroupMarker = QStringLiteral("1");
    GroupRateIntoTicket();
    return true;
}

void MoneyChain::GroupRateIntoTicket()
{
    // The sales record's tax rate is a whole percent: a group's fraction of a percent is kept as
    // the text of the percent in its tax group instead, and the rate is 0 there.
    TicketValues &t = m_ticket;
    const int32_t percent = W.GroupTaxPercent;
    // 80000 gives the rate 8; 45000 gives the rate 0 and the text "4.5" in the tax group. The tax
    // itself is worked from W.GroupTaxPercent, so the fraction is not lost.
    t.TicketTaxRate = percent % 10000 == 0 ? percent / 10000 : 0;
    if (percent % 10000 != 0)
        t.TicketTaxGroup = PercentText(percent);
}

bool MoneyChain::DoGroupFreight()
{
    const bool found = FindGroup(QStringLiteral("FREIGHT")) || FindGroup(m_state.Job.JobFreightTaxGroup);
    if (!found || m_sources.Scans.TaxGroupValue <= 0)
        return false;
    W.FreightGroupValue = m_sources.Scans.TaxGroupValue;
    W.FreightGroupKind = m_sources.Scans.TaxGroupType;
    return true;
}

bool MoneyChain::ProductTaxable() const
{
    // A product that was not found counts as taxable.
    return !m_sources.Scans.ProductFound || !is(m_state.Product.ProductTaxable, u"N");
}

bool MoneyChain::FreightIncluded() const
{
    return is(m_ticket.TicketFreightIncluded, u"Y") || is(m_ticket.TicketFreightIncluded, u"A");
}

void MoneyChain::DetermineTaxPrint()
{
    TicketValues &t = m_ticket;
    // Starting from 0 lets DoFinalSummary call this again without adding to the earlier tax.
    t.TicketTax = 0;
    if (W.TaxByGroupMarker == u"1") {
        TaxByGroup();
    } else if (!is(t.TicketTaxable, u"Y") && !is(t.TicketTaxable, u"B")) {
        if (is(t.TicketTaxable, u"G"))
            TaxByGroup();
    } else if (ProductTaxable()) {
        ComputeTaxYB();
    } else if (!FreightIncluded() && is(t.TicketTaxable, u"B")) {
        // An exempt product is taxed on its freight only.
        int64_t tax = rounded(int64_t{t.TicketFreightTotal} * t.TicketTaxRate, 100, "the tax");
        t.TicketTaxable = QStringLiteral("F");
        const QString &surcharges = m_sources.Control.SurchargeMode;
        // Each part is rounded by itself before adding: at 8 percent, freight of 10000 gives 800
        // and a surcharge of 500 gives 40, together 840.
        if (is(surcharges, u"I") || is(surcharges, u"Y"))
            tax += rounded(int64_t{t.TicketMisc1} * t.TicketTaxRate, 100, "the tax");
        t.TicketTax = fit(tax, "the tax");
    }
}

// Taxes the material alone, or material and freight together when the price includes freight, the
// job taxes both, or the letter is "B". At 8 percent, material of 20000 gives 1600; with freight
// of 5000 added it gives 2000, before add-ons.
void MoneyChain::ComputeTaxYB()
{
    TicketValues &t = m_ticket;
    const JobRecord &job = m_state.Job;
    const bool jobTaxesBoth = is(job.JobTaxCode, u"Y") && is(job.JobTaxFreight, u"Y");
    if (!FreightIncluded() && !jobTaxesBoth && !is(t.TicketTaxable, u"B")) {
        if (is(t.TicketTaxable, u"Y") || is(job.JobTaxCode, u"Y")) {
            const int64_t base = TaxThemMisc(t.TicketAmount);
            t.TicketTaxable = QStringLiteral("Y");
            t.TicketTax = rounded(int64_t{t.TicketTaxRate} * base, 100, "the tax");
        }
    } else {
        const int64_t base = TaxThemMisc(int64_t{t.TicketFreightTotal} + t.TicketAmount);
        t.TicketTax = rounded(int64_t{t.TicketTaxRate} * base, 100, "the tax");
        t.TicketTaxable = QStringLiteral("B");
    }
}

// Returns the base plus the add-ons that are taxed. A blank or "Y" flag always counts, "P" follows
// the job's material tax and "F" its freight tax: a base of 20000 with 500 flagged blank and 300
// flagged "F" gives 20500 when the job does not tax freight.
int64_t MoneyChain::TaxThemMisc(int64_t base) const
{
    const TicketValues &t = m_ticket;
    const ControlValues &control = m_sources.Control;
    const JobRecord &job = m_state.Job;
    const bool jobTaxesMaterial = is(job.JobTaxCode, u"G") || is(job.JobTaxCode, u"Y");
    const bool jobTaxesFreight = is(job.JobTaxFreight, u"G") || is(job.JobTaxFreight, u"Y");
    const bool productExempt = !ProductTaxable();
    const struct {
        int32_t amount;
        const QString &flag;
    } addons[] = {{t.TicketMisc1, control.Misc1Taxable},
                  {t.TicketMisc2, control.Misc2Taxable},
                  {t.TicketMisc3, control.Misc3Taxable},
                  {t.TicketMisc4, control.Misc4Taxable},
                  {t.TicketMisc5, control.Misc5Taxable}};
    for (int n = 0; n < 5; ++n) {
        const QString &flag = addons[n].flag;
        const bool taxed = isBlank(flag) || is(flag, u"Y") || (is(flag, u"P") && jobTaxesMaterial)
                           || (is(flag, u"F") && jobTaxesFreight);
        // Add-ons 2 to 5 that follow the product are not taxed with an exempt product.
        if (taxed && !(n >= 1 && is(flag, u"P") && productExempt))
            base += addons[n].amount;
    }
    return base;
}

void MoneyChain::TaxByGroup()
{
    TicketValues &t = m_ticket;
    t.TicketTax = 0;
    if (ProductTaxable()) {
        // Without a usable group the tax falls back to the ticket's own rate, and the group
        // freight step is skipped.
        if (!DoGroupMaterial()) {
            ComputeTaxYB();
            return;
        }
        GroupRateIntoTicket();
        // The divisor removes both the percent and the ten-thousandths: 45000 x 20000 / 1000000 is
        // 900 cents.
        t.TicketTax = rounded(int64_t{W.GroupTaxPercent} * TaxThemMisc(t.TicketAmount), 100 * 10000, "the tax");
        CheckTaxGroupFreight();
    } else {
        // An exempt product can still owe group tax on its freight, unless the price already
        // includes that freight.
        t.TicketTaxable = QStringLiteral("N");
        if (!FreightIncluded())
            CheckTaxGroupFreight();
    }
}

void MoneyChain::CheckTaxGroupFreight()
{
    TicketValues &t = m_ticket;
    const QString &groupCode = m_sources.Control.GroupTaxCode;
    if (!is(t.TicketHaulCode, u"O"))
        return;
    if (!is(m_state.Job.JobTaxFreight, u"G") && !is(groupCode, u"G") && !is(groupCode, u"Y"))
        return;
    // Without a freight group there is nothing to add.
    if (!DoGroupFreight())
        return;
    // Added to the material tax already on the ticket. "%" takes a share of the freight, "L" a
    // flat amount and "E" an amount per ton: a value of 250000 is 25 cents, so 12 tons add 300.
    // Another kind adds nothing.
    int64_t tax = t.TicketTax;
    if (W.FreightGroupKind == u"%")
        tax += rounded(int64_t{t.TicketFreightTotal} * W.FreightGroupValue, 100 * 10000, "the freight tax");
    else if (W.FreightGroupKind == u"L")
        tax += rounded(W.FreightGroupValue, 10000, "the freight tax");
    else if (W.FreightGroupKind == u"E")
        tax += rounded(int64_t{t.TicketTons} * W.FreightGroupValue, 10000, "the freight tax");
    t.TicketTax = fit(tax, "the tax");
}

void MoneyChain::FigureTotal()
{
    TicketValues &t = m_ticket;
    // The first term is 64 bits wide, which carries the whole sum in 64 bits until fit checks it.
    // Tax, freight and add-ons must be final before this runs.
    int64_t total = int64_t{t.TicketTax} + t.TicketAmount + t.TicketFreightTotal + t.TicketMisc1 + t.TicketMisc3
                    + t.TicketMisc4 + t.TicketMisc2;
    // Add-on 5 joins the total only for a charged account with a load, not in mode 0 or in the
    // review window.
    if (t.TicketTons > 0 && W.ChargeMode > 0)
        total += t.TicketMisc5;
    t.TicketTotalAll = fit(total, "the total");
}
