#pragma once
#include "grid/core/GridCells.h"
#include "printing/core/TicketPrintSources.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/SiteKeys.h"
#include "ticketing/core/TicketInProgress.h"

#include <QString>

#include <optional>

// The money boxes of the review window as the weigh master left them.
struct MoneyEntries {
    QString Price;    // the price, a blank and its type; the letters L, C, E, Z and I
    QString HaulRate; // the freight rate; "L" a lump, "I" freight included, "C" included as "A"
    QString Zone;     // the zone code
    QString Fee;      // the additional fee: "25L" fixed, "10%" of the material, else per ton
};

// The tables a ticket's zone and tax groups are found in (null: not loaded, nothing is found).
struct MoneyTables {
    GridCells *Zones = nullptr;
    GridCells *TaxGroups = nullptr;
    SiteKeys Site;
    // The characters of the zone file's code (0: the zone file is not read, any code).
    int ZoneWidth = 0;
};

// The one pricing path of a ticket: from the ticket as Price & Preview completed it (unit price,
// add-ons of its price row), its master records, the options and control values, and the money
// boxes of the review window, the ticket's money: the material from net pounds for products sold
// by the ton, the freight by zone, typed rate or lump, the minimums, the add-ons (a percent add-on
// 1 of the price row and the typed fee of the material, once it is known), the tax and the total.
// Price & Preview and Save to Print Later price with the boxes as they would show the ticket;
// Recalculate and Save and Print with the boxes as typed.
//
// Every pricing starts again from the ticket as it came: its money is a function of that ticket
// and the boxes as they stand, whatever was typed and priced before. Only the weigh master's
// answers to the minimum questions are kept from one pricing to the next, so that a question is
// asked once. The boxes shown after a pricing, priced again, give the same money.
//
// The ticket is held here, a copy of the ticket in progress, so that it stays whole when the
// ticketing window clears its screen.
class TicketMoney {
public:
    // `found`: whether the ticket's job, product and job/product price row were found.
    TicketMoney(const TicketValues &ticket, const TicketPrintSources &sources, const GridScans &found);

    // The boxes as they show the latest pricing (before the first, the ticket as it came).
    MoneyEntries Shown() const;
    // Prices the ticket with the boxes: a price or fee that differs from what the box showed for
    // the ticket as it came was typed and is taken. Nothing when it was priced; otherwise the
    // reason it was refused (a typed entry that cannot be taken, an amount that does not fit), and
    // the latest pricing stands.
    std::optional<QString> Figure(const MoneyEntries &entries, const MoneyTables &tables);

    const TicketValues &Ticket() const { return m_state.Ticket; }
    // What the weigh master is told about the latest pricing (a zone not on file); empty when
    // nothing.
    const QString &Notice() const { return m_notice; }
    // The tax rate charged on the material, as it stands: "6", or a tax group's "4.5".
    QString TaxRateText() const;
    // The zone of the latest pricing, its description and minimum tons into the print sources.
    void ZoneInto(TicketPrintSources &sources) const;

private:
    // The ticket as it came, with its records; every pricing starts from a copy of it.
    TicketInProgress m_came;
    // The boxes as they show the ticket as it came.
    MoneyEntries m_cameShown;
    ProgramOptions m_options;
    ControlValues m_control;
    GridScans m_scans;
    // The latest pricing: the ticket, the chain's working values and the boxes that show it.
    TicketInProgress m_state;
    MoneyChain::Work m_work;
    MoneyEntries m_shown;
    // The price entry that gave the price box of m_shown.
    QString m_priceEntry;
    QString m_notice;
    // The weigh master's answers to the minimum questions.
    MoneyChain::Answers m_answers;
};
