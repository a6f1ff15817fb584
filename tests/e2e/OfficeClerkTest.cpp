// The office clerk: Trucks opens the truck file in the File Maintenance window, over the ticketing
// window, which it blocks while it is open; Escape closes it and Exit ends the program.
#include "Mends.h"
#include "ProgramRun.h"

#include <QTest>

class OfficeClerk : public ProgramRun {};

TEST_F(OfficeClerk, TrucksOpensTheTruckFileOverTheTicketingWindow)
{
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // No truck chosen: the truck file is shown for browsing (the load-only window first).
        bool browsed = false;
        whenWindowShows("frmLoadOnly", [&](QWidget *loadOnly) {
            ProgramRun::press(ProgramRun::control<QPushButton>(loadOnly, "cmdLoadAll"));
        });
        whenWindowShows("FileMaintenance stftruck.dat", [&](QWidget *grid) {
            browsed = true;
            EXPECT_TRUE(grid->windowTitle().contains("File Maintenance")) << grid->windowTitle().toStdString();
            // The ticketing window takes no click while the File Maintenance window is open.
            EXPECT_TRUE(QGuiApplication::modalWindow() != nullptr);
            const QPointer<QWidget> open(grid);
            WindowInput::key(grid, Qt::Key_Escape);
            EXPECT_TRUE(waitClosed(open));
        });
        press(control<QPushButton>(w, "CmdDoTrucks"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return browsed; }, 10000));
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    WAIT_FOR_MEND(Mends::ToolWindows && Mends::RecordEntryScreens,
                  "issues 32 and 33: truck 101's record entry screen, Help notes, search and replace, the edit-log viewer");
}
