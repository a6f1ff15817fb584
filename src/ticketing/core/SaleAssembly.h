#pragma once
#include "ticketing/core/PriceChain.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What the sale assembly reads of the ticketing window's screen.
struct SaleScreen {
    bool OptDelivered = false;
    bool OptFOB = false;
    bool optPlaced = false;
    QString txtDelivery;
    QString txtReleaseNo;
    QString txtPalletQty;
    // The characters the sales file keeps of the hauler asked for (0: any).
    int VendorWidth = 0;
};

// How the sale assembly speaks to the weigh master: two notices (OK button; an empty title is
// the program's) and the hauler question (Cancel gives the empty text). The ticketing window
// passes its prompts.
class SalePrompts {
public:
    virtual ~SalePrompts() = default;
    virtual void Notice(const QString &text, const QString &title) = 0;
    virtual QString Input(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // Explains an answer that is refused before its question is asked again: a notice unless the
    // prompts say otherwise.
    virtual void Refused(const QString &text, const QString &title) { Notice(text, title); }
    // Asks until the answer is empty or blank (Cancel: the empty text) or one `refusal` takes (it
    // says why not; empty: taken).
    QString Ask(const QString &prompt, const QString &title, const QString &defaultText,
                const std::function<QString(const QString &answer)> &refusal);
};

// Completes the ticket values of the ticket in progress from the screen and the loaded records
// and prices the sale, just before the review window opens (the Price & Preview button).
// `now` is the moment of the pricing: the sale's date and leaving time.
//
// The codes stored on the ticket are those of the loaded customer, job and product records, and
// the payment kind of the ticket (TicketRecordType) is the customer's (CASH, COD, ...).
void GatherSalesInfo(TicketInProgress &state, const PriceSources &sources, const SaleScreen &screen,
                     SalePrompts &prompts, const QDateTime &now);
