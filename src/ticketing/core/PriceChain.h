#pragma once
#include "grid/core/GridCells.h"
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/SiteKeys.h"
#include "ticketing/core/TicketInProgress.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the price chain reads besides the ticket in progress: the program options, the control
// values and the hidden job/product price grid of the site.
struct PriceSources {
    const ProgramOptions &Options;
    const ControlValues &Control;
    GridCells *JPDGrid = nullptr;   // not loaded: no price row is ever found
    SiteKeys Site;
    GridScans &Scans;
};

// The unit price of the ticket in progress. GetTruePrice tries, in this order, the quantity
// breaks, the job/product price row of the ticket's own customer, job and product, the price
// zones and the customer's price level of the product, and at last the base price. It writes
// UnitPrice, TicketPrice (always equal to UnitPrice when it returns), PriceState, PriceLevel,
// FreightType, TicketFreightIncluded, TicketPriceType and the job/product add-ons into the ticket
// values, and leaves in the JPD record the last price row it read (in full).
//
// Money is whole cents; every computed amount is rounded to two places, then to a whole number,
// halves to even.
class PriceChain {
public:
    // `OptDelivered`: the ticket is delivered (the window's delivered button is set).
    PriceChain(TicketInProgress &state, const PriceSources &sources, bool OptDelivered);

    void GetTruePrice();

    // The job/product price row of the ticket's own customer, job and product as GetTruePrice
    // found it; blank when the ticket has none.
    const JPDRecord &OwnJPD() const { return m_own; }

    // Whether a price row's add-on 1 is charged into add-on 1 as a percent of the material: a
    // percent add-on that is no lump, in a surcharge mode other than "I" and "Y" (which take
    // add-on 1 into add-on 4).
    static bool Addon1IsPercent(const QString &addon1, const QString &surchargeMode);

private:
    // An add-on as a job/product price row gives it: the amount and its type letter.
    struct Addon {
        int32_t amount = 0;
        QString type;
    };

    void PriceFromJPD();
    void CheckJPDPriceTypes();
    void JPDAddon(const QString &text);
    void Addon3is4(const QString &text);
    void IncludeTruckingWork();
    void PlaceProductPrice();
    void UseAlphaPriceLevel();
    bool GetPriceZoneJPD();
    void NoPriceFound();

    // Looks up the price row (customer or record kind, job or zone, product) of the site and,
    // when found, loads it in full into the JPD record.
    bool LoadPriceRow(const QString &cust, const QString &job, const QString &product);
    // The add-on a text gives ("25L" lump, "3%" percent of the material, "2M" per metric ton when
    // `metric` is allowed, a bare number per ton); nothing when its value is 0 or less.
    std::optional<Addon> ReadAddon(const QString &text, bool metric) const;
    // The material amount of this ticket at its unit price: the price itself for a lump price,
    // else the money chain's amount (net pounds for a product sold by the ton).
    int64_t MaterialAmount() const;
    // The product's price of level 1 to 4; any other level is the base price.
    int32_t LevelPrice(int level) const;

    TicketInProgress &m_state;
    TicketValues &m_ticket;
    PriceSources m_sources;
    bool m_delivered;
    JPDRecord m_own;
    // Add-on 1 went into add-on 4 (control value SurchargeMode "I" or "Y") in this pricing.
    bool m_addon1InMisc4 = false;
};
