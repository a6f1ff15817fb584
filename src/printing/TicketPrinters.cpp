/*
 * Ties a layout number to a print queue name in the settings, and to the shared name in
 * TicketPrintState that printing goes by. Reading for a layout sets the shared name. Choosing or
 * changing a printer leaves it as it was, so a caller that wants to print on the new choice must
 * set it.
 */
#include "printing/TicketPrinters.h"

#include "platform/core/Prompts.h"
#include "platform/SettingsStore.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"

#include <QApplication>

namespace {
const QString Section = QStringLiteral("Printers");
}

namespace TicketPrinters {

QString stored(int layout) { return SettingsStore::get(Prompts::defaultTitle(), Section, QString::number(layout)); }

void store(int layout, const QString &name)
{
    SettingsStore::save(Prompts::defaultTitle(), Section, QString::number(layout), name);
}

QString choose(QWidget *parent)
{
    TicketPrintState &state = TicketPrintState::instance();
    const QString before = state.TicketPrinterName;
    // The chooser hands back its pick through the shared name. Emptying that first keeps the old
    // printer from passing for a new pick.
    state.TicketPrinterName.clear();
    // The chooser stands over the window the weigh master works in, not over a hidden form.
    frmPrintPreferences chooser(parent && parent->isVisible() ? parent : QApplication::activeWindow());
    const bool chosen = chooser.exec() == QDialog::Accepted;
    const QString name = chosen ? state.TicketPrinterName : QString();
    state.TicketPrinterName = before;
    return name;
}

void readForLayout(int layout, QWidget *parent)
{
    TicketPrintState &state = TicketPrintState::instance();
    // This replaces the name left by an earlier layout even when nothing is stored. If the chooser
    // is then cancelled the name stays empty, so the ticket does not go to another layout's
    // printer, and the question comes again next time.
    state.TicketPrinterName = stored(layout);
    if (!state.TicketPrinterName.isEmpty())
        return;
    Prompts::message(
        QStringLiteral("This is the first time printing with this ticket, please set default printer to be used."));
    state.TicketPrinterName = choose(parent);
    if (!state.TicketPrinterName.isEmpty())
        store(layout, state.TicketPrinterName);
}

bool change(int layout, QWidget *parent)
{
    const QString name = choose(parent);
    if (name.isEmpty())
        return false;
    store(layout, name);
    return true;
}

} // namespace TicketPrinters
