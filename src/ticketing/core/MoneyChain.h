#pragma once
#include "grid/core/GridCells.h"
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/SiteKeys.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/SaleAssembly.h"
#include "ticketing/core/ZoneRecord.h"

#include <QString>

#include <cstdint>
#include <functional>

// The review window's boxes that the money chain reads and writes: the zone the weigh master
// typed (" " when none), the freight rate typed ("I" freight included, "C" included with code
// "A", "L" a lump) and the freight amount.
struct ReviewTexts {
    QString Zone = QStringLiteral(" ");
    QString HaulRate;
    QString Hauling;
};

// What FigureSalesTotal gives back: the review boxes as the chain left them, whether the ticket
// was priced, and whether every amount fitted (when one did not, the ticket values are as they
// were before the call and the weigh master was told).
struct SalesTotalResult {
    ReviewTexts Review;
    bool Priced = false;
    bool InRange = true;
};

// The material of a ticket is priced by weight (net pounds x price / 2000) unless its product is
// counted ("LB", "EA", "CY") or its tons are below the control record's quantity limit; then it is
// quantity x price. The price chain's percent add-ons and the money chain use this one rule.
bool PricedByWeight(const TicketValues &t, const QString &productUnit, int32_t qtyLimit);

// A percent held in ten-thousandths as the weigh master reads it: 45000 is "4.5", 40000 "4".
QString PercentText(int32_t tenThousandths);

// What the money chain reads besides the ticket in progress.
struct MoneySources {
    const ProgramOptions &Options;
    const ControlValues &Control;
    GridCells *ZoneGrid = nullptr;      // not loaded: no zone is ever found
    GridCells *TaxGroupGrid = nullptr;  // not loaded: no tax group is ever found
    SiteKeys Site;
    GridScans &Scans;                   // the found flags of the job, product and price row
    SalePrompts &Prompts;               // the two notices and the hauling question
    // The unit price of the ticket, run before the money is figured (when given).
    std::function<void()> GetTruePrice;
    // The job/product price row's add-on 2 into add-on 4 (when given).
    std::function<void()> Addon3is4;
    // The special zone rewrite of the ticket zone (when given).
    std::function<void()> CheckZarpZone;
    // The add-ons typed in the review window, once the material and freight are known and before
    // the tax and total (when given); throws MoneyAmounts::OutOfRange to refuse them.
    std::function<void()> TypedAddons;
};

// The money of a ticket: from the unit price and the weights, the material amount, the freight
// by zone or without one, the hauler amounts, the surcharges and add-ons 2 and 5, the hauling and
// product minimums, the sales tax and the total, all left in the ticket values.
//
// Money is whole cents. Every computed amount is rounded to two places, then to a whole number,
// halves to even, in exact decimals; sums and products are worked in 64 bits and an amount that
// does not fit 32 bits stops the pricing with a message instead of wrapping.
//
// The working values below persist from one call to the next, as the ticketing window keeps them.
class MoneyChain {
public:
    MoneyChain(TicketInProgress &state, const MoneySources &sources);

    // Clears the money values of the ticket and, when the control value K120 is "Y" or the
    // ticket is charged from the review window (ChargeMode -1), prices it.
    SalesTotalResult FigureSalesTotal(const ReviewTexts &review);

    // The working values of the chain.
    struct Work {
        // How the ticket is charged: 0 the ticketing window, above 0 a charged account, -1
        // values from the review window.
        int32_t ChargeMode = 0;
        QString LumpFreightMarker = QStringLiteral("0"); // "1": the freight is a fixed amount
        QString MinimumApplied = QStringLiteral("0");    // "1": a freight minimum was charged
        ZoneRecord Zone;                                  // the zone found for the ticket
        QString TaxByGroupMarker = QStringLiteral("0");   // "1": the material is taxed by group
        int32_t GroupTaxPercent = 0;   // the material tax group's percent, in ten-thousandths
        int32_t FreightGroupValue = 0; // the freight tax group's value, in ten-thousandths
        QString FreightGroupKind;                         // "%", "L" or "E"
        int32_t ProductMinInForce = 0;                    // the product minimum of this ticket
        int32_t ProductMinTyped = 0; // the product minimum the weigh master typed after answering "V"
        int32_t MinTons = 0;                              // of the latest hauling-minimum check
        bool ZoneMinCharged = false; // the hauling minimum has charged the zone minimum already
        // The freight that a price with the freight in it holds: worked out as for any delivered
        // load and owed to the hauler, it is not charged to the customer again.
        int32_t IncludedFreight = 0;
        // A zone typed that the zone file does not hold (empty when none): the freight is then
        // the job's freight rate.
        QString ZoneNotOnFile;
    };
    Work W;

    // The weigh master's answers to the minimum questions, which a ticket keeps from one pricing
    // to the next (stored the other way round: "N" charges the minimum, "Y" does not).
    struct Answers {
        QString MinHaul;             // TicketMinHaulAnswer
        QString ProductMin;          // TicketProductMinAnswer
        int32_t ProductMinTyped = 0; // Work::ProductMinTyped
    };

private:
    // Freight and zones.
    void ComputeDollarValues();
    void DetermineMaterialSale();
    void JustTrucking();
    void QuickFreight();
    void NormalFreightWork();
    void FinalTruckMonies();
    void GeneralMonies();
    void DetermineZone();
    void JobZoneWork();
    void ChargeStandardZone();
    void DefaultStandardZone();
    void ZoneMonies();
    void NonZoneMonies();
    void CalculateVendorZone();
    void CheckZoneMin();
    void CheckZoneDisc();
    void ComputeProductAddons();

    // Minimums, tax and total.
    void CheckTruckMinTons();
    void MinimumAttended();
    void JobMinCal();
    void DoFinalSummary();
    void MinimumProductMessage();
    void ProductMins();
    void GetMaterialTaxPercent();
    void CheckTaxRate();
    bool DoGroupMaterial();
    bool DoGroupFreight();
    void GroupMaterialRate();
    // The material group's percent into the ticket's tax rate (and tax group, for a fraction).
    void GroupRateIntoTicket();
    void DetermineTaxPrint();
    void ComputeTaxYB();
    int64_t TaxThemMisc(int64_t base) const;
    void TaxByGroup();
    void CheckTaxGroupFreight();
    void FigureTotal();

    // Looks the ticket zone up and loads its row in full; a zone not found leaves a blank record.
    bool FindZone();
    // The tax group of the code (nothing for a blank code); its percent and kind when found.
    bool FindGroup(const QString &code);
    bool ProductTaxable() const;
    bool FreightIncluded() const;
    // The zone mode "B" adds the job's freight rate to the freight rate.
    void AddJobRateForModeB();
    // Makes the freight a fixed amount charged as a minimum.
    void MarkMinimumLump();

    TicketInProgress &m_state;
    TicketValues &m_ticket;
    MoneySources m_sources;
    ReviewTexts m_review;
};
