/*
 * Prints a loaded ticket form on the printer named in the shared print state, offering another
 * printer after each failure until the ticket prints or the user gives up. One attempt checks the
 * target, opens it, scales the painter and renders the form's model and picture. It returns its
 * problem as a text for the user, and an empty text means success. The shared name must be set
 * beforehand, since an empty one ends the job with a message.
 */
#include "printing/TicketPrinting.h"

#include "platform/core/Prompts.h"
#include "printing/TicketLayout.h"
#include "printing/TicketLayoutRenderer.h"
#include "printing/TicketPrinters.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

namespace {

// Whether the print system takes jobs for a queue; Qt prints on a queue that refuses them
// without a word. A machine without lpstat cannot tell and is taken to accept.
bool acceptsJobs(const QString &name)
{
    QProcess lpstat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps the answer in English, which the search for "not accepting" below relies
    // on.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(env);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-a"), name});
    // This blocks the caller for up to five seconds. A timeout or a failing lpstat also counts as
    // accepting, so a check that gives no answer does not stop the ticket.
    if (!lpstat.waitForFinished(5000) || lpstat.exitCode() != 0)
        return true;
    return !QString::fromLocal8Bit(lpstat.readAllStandardOutput()).contains(QLatin1String("not accepting"));
}

// Prints the form on one printer; the problem, or "" when it printed.
QString printOn(const QString &name, const TicketLayout &form)
{
    // A name that yields a PDF folder is printed to a file there and skips the queue checks; any
    // other name is taken as a print queue.
    const QString pdfFolder = frmPrintPreferences::pdfFolderOf(name);
    std::unique_ptr<QPrinter> printer;
    if (!pdfFolder.isEmpty()) {
        if (!QFileInfo(pdfFolder).isDir())
            return QStringLiteral("The PDF folder \"%1\" is not there.").arg(pdfFolder);
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(frmPrintPreferences::pdfFileFor(pdfFolder, form.docName));
    } else {
        // The name must match exactly, including case. With no match this stays null, which is
        // reported before a QPrinter is made.
        QPrinterInfo found;
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
            if (info.printerName() == name) {
                found = info;
                break;
            }
        }
        if (found.isNull())
            return QStringLiteral("The printer \"%1\" is not on this machine.").arg(name);
        if (found.state() == QPrinter::Error || found.state() == QPrinter::Aborted)
            return QStringLiteral("The printer \"%1\" is stopped.").arg(name);
        if (!acceptsJobs(name))
            return QStringLiteral("The printer \"%1\" does not accept jobs.").arg(name);
        printer = std::make_unique<QPrinter>(found, QPrinter::HighResolution);
        // The print system may quietly put the job on another printer.
        if (printer->printerName() != name)
            return QStringLiteral("The printer \"%1\" cannot be used.").arg(name);
    }
    printer->setDocName(form.docName);
    // Full page puts the origin at the corner of the paper instead of the printable area, so the
    // layout's positions count from the paper's edge.
    printer->setFullPage(true);
    // Declared after the printer so that it is destroyed first, on the early return as well; a
    // painter must not outlive its device.
    QPainter painter;
    if (!painter.begin(printer.get()))
        return QStringLiteral("The printer \"%1\" cannot be opened.").arg(name);
    // There are 1440 twips to the inch, so this is device dots per twip. At 600 dots per inch it
    // is about 0.4167, and a label 720 twips from the left lands at dot 300, half an inch in.
    const qreal scale = printer->resolution() / 1440.0;
    painter.scale(scale, scale);
    TicketLayoutRenderer::render(painter, form.model, form.picture);
    // The painter is ended here and not left to its destructor, because finishing the job can fail
    // too and the result would be lost.
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return QStringLiteral("Printing on \"%1\" failed.").arg(name);
    return QString();
}

} // namespace

bool PrintTicketLayout(const TicketLayout &form)
{
    TicketPrintState &state = TicketPrintState::instance();
    // Each turn either returns or sets a new name that is not empty, so the message about a
    // missing printer can come only on the first turn.
    for (;;) {
        if (state.TicketPrinterName.isEmpty()) {
            Prompts::message(QStringLiteral("The ticket was not printed: ticket layout %1 has no printer.")
                                 .arg(form.lTicketID),
                             QString(), PromptButtons::Ok, PromptIcon::Exclamation);
            return false;
        }
        const QString problem = printOn(state.TicketPrinterName, form);
        if (problem.isEmpty())
            return true;
        if (!Prompts::yesNo(problem + QStringLiteral(" The ticket was not printed.\n\nChoose another printer for "
                                                     "ticket layout %1 and print it there?")
                                          .arg(form.lTicketID),
                            QString(), PromptIcon::Exclamation))
            return false;
        const QString chosen = TicketPrinters::choose();
        if (chosen.isEmpty()) {
            Prompts::message(QStringLiteral("No printer was chosen: the ticket was not printed."), QString(),
                             PromptButtons::Ok, PromptIcon::Exclamation);
            return false;
        }
        // The choice is stored before it is tried, so it stays the layout's printer even if the
        // next attempt fails. choose() has put the old shared name back, so the new one must be
        // set here or the loop would try the failed printer again.
        TicketPrinters::store(form.lTicketID, chosen);
        state.TicketPrinterName = chosen;
    }
}
