#pragma once
#include <QString>

class QWidget;

// The printer of each ticket layout: a print queue name kept in the settings store under the
// program's title, section "Printers", key the layout number.
namespace TicketPrinters {

QString stored(int layout);
void store(int layout, const QString &name);

// Shows the printer chooser modally; the chosen name, or "" when it was closed without OK.
QString choose(QWidget *parent = nullptr);

// Sets the shared printer name to the layout's printer, asking for one the first time; a
// chooser closed without OK stores nothing.
void readForLayout(int layout, QWidget *parent = nullptr);

// Lets the user pick another printer for a layout; false when the chooser was closed.
bool change(int layout, QWidget *parent = nullptr);

} // namespace TicketPrinters
