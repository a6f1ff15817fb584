#include "startup/TicketingMain.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>

namespace {
// Stands in for the ticketing window until it is built: what start-up loaded.
void showLoadedPlant()
{
    const TicketingMain &tm = TicketingMain::instance();
    auto *window = new QLabel;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("DAVUVAVA"));
    window->setMargin(24);
    window->setText(QStringLiteral("Company %1  %2\nPlant %3\nWeigh master: %4\n\n"
                                   "Start-up is complete; the ticketing window is not built yet.")
                        .arg(tm.CompanyText, tm.Control.CompanyName, tm.PlantText, tm.WeighMaster));
    window->show();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    TicketingMain &tm = TicketingMain::instance();
    tm.ShowTicketingWindow = showLoadedPlant;
    const int started = tm.Main(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    const int exitCode = started == 0 ? app.exec() : started;
    TicketingMain::reset(); // the grids are windows: closed while the application lives
    return exitCode;
}
