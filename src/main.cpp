#include "platform/PromptDialogs.h"
#include "screens/NewChange.h"
#include "startup/TicketingMain.h"
#include "tools/frmLoadOnly.h"
#include "ticketing/frmTicketing.h"
#include "tools/ToolEntries.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    PromptDialogs::installAsDefault();
    ToolEntries::Install();
    NewChange recordEntryScreen; // the one record entry screen of every grid
    RecordEntryScreen::setCurrent(&recordEntryScreen);
    NewChange::setLoadOnlyWindow(&frmLoadOnly::Show);
    TicketingMain &tm = TicketingMain::instance();
    tm.ShowTicketingWindow = [] {
        auto *window = new frmTicketing;
        window->Form_Initialize();
    };
    const int started = tm.Main(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    const int exitCode = started == 0 ? app.exec() : started;
    delete frmTicketing::current();
    TicketingMain::reset(); // the grids are windows: closed while the application lives
    return exitCode;
}
