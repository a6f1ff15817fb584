/*
 * Installs the program-wide hooks when constructed, hands the command line to the start-up as one
 * space-joined string, and takes down the ticketing window, the start-up and the record entry
 * screen when destroyed.
 */
#include "ProgramStart.h"

#include "grid/RecordEntryScreen.h"
#include "platform/PromptDialogs.h"
#include "startup/TicketingMain.h"
#include "ticketing/frmTicketing.h"
#include "tools/ToolEntries.h"
#include "tools/frmLoadOnly.h"

#include <QLatin1Char>

ProgramStart::ProgramStart()
{
    PromptDialogs::installAsDefault();
    ToolEntries::Install();
    RecordEntryScreen::setCurrent(&m_recordEntryScreen);
    NewChange::setLoadOnlyWindow(&frmLoadOnly::Show);
    TicketingMain::instance().ShowTicketingWindow = [] {
        auto *window = new frmTicketing;
        window->Form_Initialize();
    };
}

ProgramStart::~ProgramStart()
{
    delete frmTicketing::current();
    TicketingMain::reset(); // the grids are windows: closed while the application lives
    // The pointer leads to a member of this object, so it is cleared before that member is gone.
    RecordEntryScreen::setCurrent(nullptr);
}

int ProgramStart::Start(const QStringList &arguments)
{
    return TicketingMain::instance().Main(arguments.join(QLatin1Char(' ')));
}
