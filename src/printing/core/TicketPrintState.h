#pragma once
#include <QString>

// What printing shares between the layout form, the printer chooser and the print request:
// the printer of the layout read last and the picture file of the layout.
struct TicketPrintState {
    QString TicketPrinterName; // the print queue of the layout read last ("" = none)
    QString TicketImageFile;   // the layout's picture, relative to the program's folder

    static TicketPrintState &instance();
    static void reset() { instance() = TicketPrintState{}; }
};
