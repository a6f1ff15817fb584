// Weighing a truck: the weight arithmetic and the weight boxes.
#include "ticketing/frmTicketing.h"

#include "platform/Prompts.h"
#include "platform/VbNumbers.h"
#include "ticketing/TicketInProgress.h"
#include "ticketing/TicketRounding.h"

#include <QLabel>
#include <QLineEdit>

void frmTicketing::UpdateWeights()
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    ticket.TicketNet = 0;
    if (ticket.TicketGross != 0 && ticket.TicketTare != 0) {
        if (ticket.TicketTare > ticket.TicketGross) {
            // A negative net weight would price a negative load.
            Prompts::message(QStringLiteral("The tare weight (%1 lb) is greater than the gross weight (%2 lb).\n"
                                            "Please check the weights; the net weight is left at 0.")
                                 .arg(ticket.TicketTare)
                                 .arg(ticket.TicketGross),
                             QStringLiteral("Tare Greater Than Gross"), PromptButtons::Ok, PromptIcon::Exclamation);
        } else {
            ticket.TicketNet = ticket.TicketGross - ticket.TicketTare;
        }
    }
    ticket.TicketTons = TicketRounding::tonsFromPounds(ticket.TicketNet);
    ticket.TicketTonnes = TicketRounding::metricTonsFromPounds(ticket.TicketNet);
    SetTextBoxValue(txtGrossLb, QString::number(ticket.TicketGross));
    SetTextBoxValue(txtTareLb, QString::number(ticket.TicketTare));
    SetTextBoxValue(txtNetLb, QString::number(ticket.TicketNet));
    lblGrossTons->setText(TicketRounding::tonsText(ticket.TicketGross));
    lblTareTons->setText(TicketRounding::tonsText(ticket.TicketTare));
    lblNetTons->setText(TicketRounding::tonsText(ticket.TicketNet));
}

void frmTicketing::txtGrossLb_Click() { TakeTypedWeight(txtGrossLb, TicketInProgress::shared().Ticket.TicketGross); }

void frmTicketing::txtTareLb_Click() { TakeTypedWeight(txtTareLb, TicketInProgress::shared().Ticket.TicketTare); }

void frmTicketing::TakeTypedWeight(QLineEdit *box, int32_t &weight)
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    const int32_t typed = VbNumbers::wholeOf(box->text());
    // A weight that differs from the one on the ticket was typed, not read from the scale.
    if (typed != weight)
        ticket.WeightSource = QStringLiteral("M");
    weight = typed;
    UpdateWeights();
}
