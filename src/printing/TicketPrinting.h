#pragma once

class TicketLayout;

// Prints the layout form on the shared printer name (the layout's print queue, or a PDF file).
// A printer that is not there, a stopped one, one the print system would swap for another, or
// a failed print is reported with the offer to choose another printer for the layout; true
// when the ticket printed.
bool PrintTicketLayout(const TicketLayout &form);
