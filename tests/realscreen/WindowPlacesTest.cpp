// Where the File Maintenance window, its record entry screen and the load-only window open under a window manager, whose
// frame (title bar and borders) stands round the window: each opens where it was left, in the same
// run and after a restart, read from outside as the window manager placed the frame.
#include "ScreenCheck.h"
#include "e2e/ProgramRun.h"

#include "platform/SettingsStore.h"
#include "support/MenuItems.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// The frames of the truck file's window and of its record entry screen (Change on the first
// truck), each opened from the ticketing window and closed again as a user closes them.
void openTrucks(QWidget *ticketing, QList<QRect> &windows, QList<QRect> &screens, QList<QRect> &loadOnly)
{
    // The truck screen's load-only line asks first: all trucks are loaded.
    ProgramRun::whenWindowShows("frmLoadOnly", [&](QWidget *ask) {
        loadOnly << ScreenCheck::placed(ask).frame;
        ProgramRun::press(ProgramRun::control<QPushButton>(ask, "cmdLoadAll"));
    });
    bool browsed = false;
    ProgramRun::whenWindowShows("FileMaintenance stftruck.dat", [&](QWidget *fm) {
        browsed = true;
        windows << ScreenCheck::placed(fm).frame;
        bool changed = false;
        ProgramRun::whenWindowShows("NewChange", [&](QWidget *screen) {
            changed = true;
            screens << ScreenCheck::placed(screen).frame;
            const QPointer<QWidget> open(screen);
            ProgramRun::press(ProgramRun::control<QPushButton>(screen, "cmdCancel"));
            EXPECT_TRUE(ProgramRun::waitClosed(open));
        });
        ProgramRun::press(ProgramRun::control<QPushButton>(fm, "cmdChange"));
        EXPECT_TRUE(changed) << "Change did not open the record entry screen";
        const QPointer<QWidget> open(fm);
        WindowInput::key(fm, Qt::Key_Escape);
        EXPECT_TRUE(ProgramRun::waitClosed(open));
    });
    ProgramRun::press(ProgramRun::control<QPushButton>(ticketing, "CmdDoTrucks"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browsed; }, 10000)) << "Trucks did not open the truck file";
}

} // namespace

class WindowPlaces : public ProgramRun {
protected:
    // The truck screen asks for the load-only values (the demo keeps that line on the sales screen
    // only).
    void askLoadOnlyOnTrucks()
    {
        QByteArray img = readPlantFile("stiTruck.img");
        ASSERT_TRUE(img.contains("title: Trucks\r\n"));
        img.replace("title: Trucks\r\n", "title: Trucks\r\nloadonly: O 2 O 5 T \"Load Trucks\"\r\n");
        plant->write("stiTruck.img", img);
    }
    // One run of the program that opens the truck file's window and its screen `openings` times;
    // the program's exit code.
    int openTrucksInARun(int openings, QList<QRect> &windows, QList<QRect> &screens, QList<QRect> &loadOnly)
    {
        return runProgram([&] {
            QWidget *w = waitForWindow("frmTicketing");
            ASSERT_TRUE(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            for (int i = 0; i < openings; ++i)
                openTrucks(w, windows, screens, loadOnly);
            press(control<QPushButton>(w, "cmdExit"));
        });
    }
};

TEST_F(WindowPlaces, TheFileMaintenanceWindowAndItsScreenOpenWhereTheyWereLeft)
{
    ASSERT_NO_FATAL_FAILURE(askLoadOnlyOnTrucks());
    QList<QRect> windows, screens, loadOnly;
    // Three openings in one run, then one after a restart.
    for (int openings : {3, 1})
        EXPECT_EQ(openTrucksInARun(openings, windows, screens, loadOnly), 0);
    ASSERT_EQ(windows.size(), 4);
    ASSERT_EQ(screens.size(), 4);
    ASSERT_EQ(loadOnly.size(), 4);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(windows[i], windows[0]) << "opening " << i + 1 << " of the truck file's window";
        EXPECT_EQ(screens[i], screens[0]) << "opening " << i + 1 << " of the record entry screen";
        EXPECT_EQ(loadOnly[i], loadOnly[0]) << "opening " << i + 1 << " of the load-only window";
    }
    const QRect screen = ScreenCheck::screen();
    EXPECT_TRUE(screen.contains(windows[0]));
    EXPECT_TRUE(screen.contains(screens[0]));
    EXPECT_TRUE(screen.contains(loadOnly[0]));
    // The load-only window, never opened before, opens centred both ways with the size its layout
    // gives it (its field pairs and its wrapped explanation counted), not a size of Qt's own.
    EXPECT_LE(std::abs(2 * loadOnly[0].left() + loadOnly[0].width() - screen.width()), 1) << testing::PrintToString(loadOnly[0]);
    EXPECT_LE(std::abs(2 * loadOnly[0].top() + loadOnly[0].height() - screen.height()), 2) << testing::PrintToString(loadOnly[0]);
    EXPECT_LT(loadOnly[0].width(), 600) << testing::PrintToString(loadOnly[0]);
    EXPECT_LT(loadOnly[0].height(), 400) << testing::PrintToString(loadOnly[0]);
}

// A larger font, and a place kept on a larger screen, never put a File Maintenance window's frame
// off the screen: Grid Options "bigger" twice makes the windows taller at the next start, and the
// customer and job windows were left (as on a larger screen) near the screen's bottom right
// corner; the truck, customer and job windows each open wholly on the screen.
TEST_F(WindowPlaces, AFileMaintenanceWindowOpensWhollyOnTheScreenWhateverPlaceAndSizeWereKept)
{
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        browse(w, "CmdDoTrucks", "FileMaintenance stftruck.dat", [&](QWidget *fm) {
            bool shown = false;
            whenWindowShows("OptForm", [&](QWidget *options) {
                shown = true;
                for (QPushButton *b : options->findChildren<QPushButton *>())
                    if (b->text() == "bigger") {
                        press(b);
                        press(b);
                    }
                EXPECT_EQ(control<QLineEdit>(options, "txtFontSize")->text(), "13.25");
                const QPointer<QWidget> open(options);
                for (QPushButton *b : options->findChildren<QPushButton *>())
                    if (b->text() == "&OK")
                        press(b);
                EXPECT_TRUE(waitClosed(open));
            });
            chooseMenu(fm, "P&references", "&Grid Options...");
            EXPECT_TRUE(shown) << "Grid Options did not show";
        });
        press(control<QPushButton>(w, "cmdExit"));
    });
    ASSERT_EQ(code, 0);
    const QRect screen = ScreenCheck::screen();
    for (const char *file : {"stfcust.dat", "stfjob.dat"}) {
        const QString window = QStringLiteral("FileMaintenance ") + QLatin1String(file);
        // Twips: 15 to a pixel.
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", window + " Left",
                            QString::number((screen.right() - 100) * 15));
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", window + " Top",
                            QString::number((screen.bottom() - 80) * 15));
    }

    QList<QRect> frames;
    const int again = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        const struct {
            const char *button, *window;
        } files[] = {{"CmdDoTrucks", "FileMaintenance stftruck.dat"},
                     {"CmdDoCustomers", "FileMaintenance stfcust.dat"},
                     {"CmdDoJobs", "FileMaintenance stfjob.dat"}};
        for (const auto &file : files)
            browse(w, file.button, file.window, [&](QWidget *fm) {
                frames << ScreenCheck::placed(fm).frame;
                ScreenCheck::expectOnScreen(fm, QLatin1String(file.window));
            });
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(again, 0);
    ASSERT_EQ(frames.size(), 3);
    for (const QRect &frame : frames)
        EXPECT_TRUE(screen.contains(frame)) << testing::PrintToString(frame);
}

TEST_F(WindowPlaces, AWindowOpenedFromAnOpenerDraggedAboveTheTopHasItsTitleBarOnTheScreen)
{
    prompts->acceptAllMessages();
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // The ticketing window dragged up until its title bar is well above the screen: taken low
        // in the window with Alt held, the pointer moved to the screen's top.
        const ScreenCheck::Placed before = ScreenCheck::placed(w);
        const QRect opener = ScreenCheck::dragWithAlt(w, QPoint(0, -(before.client.bottom() - 15)));
        ASSERT_LT(opener.top(), -100) << "the window manager did not let the window go above the screen";
        // The review of a ticket, opened from it (near its top left corner): moved down onto the
        // screen with its title bar.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "103");
        press(control<QPushButton>(w, "CmdWeighIn"));
        press(control<QPushButton>(w, "cmdWeighOut"));
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);
        const QRect frame = ScreenCheck::placed(review).frame;
        EXPECT_EQ(frame.top(), ScreenCheck::screen().top()) << "its frame at " << frame.x() << "," << frame.y();
        ScreenCheck::expectOnScreen(review, "the review");
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
}

// Every window kept where it was left opens wholly on the screen, also when its place was kept on a
// larger screen: the truck file's window, its record entry screen and the load-only window, left
// near the bottom right corner of a larger screen, each open wholly on this one.
TEST_F(WindowPlaces, AWindowKeptOnALargerScreenOpensWhollyOnThisOne)
{
    ASSERT_NO_FATAL_FAILURE(askLoadOnlyOnTrucks());
    const QRect screen = ScreenCheck::screen();
    for (const char *window : {"FileMaintenance stftruck.dat", "NewChange", "frmLoadOnly"}) {
        // Twips: 15 to a pixel; 300 and 200 pixels left of and above the screen's bottom right.
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", QLatin1String(window) + " Left",
                            QString::number((screen.right() - 300) * 15));
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", QLatin1String(window) + " Top",
                            QString::number((screen.bottom() - 200) * 15));
    }
    QList<QRect> windows, screens, loadOnly;
    EXPECT_EQ(openTrucksInARun(1, windows, screens, loadOnly), 0);
    for (const auto &[what, frames] : {std::pair{"the truck file's window", windows}, std::pair{"the record entry screen", screens},
                                       std::pair{"the load-only window", loadOnly}}) {
        ASSERT_EQ(frames.size(), 1) << what;
        EXPECT_TRUE(screen.contains(frames[0])) << what << ": " << testing::PrintToString(frames[0]);
        // Moved no further than it takes: its right or bottom edge at the screen's.
        EXPECT_TRUE(frames[0].right() == screen.right() || frames[0].bottom() == screen.bottom())
            << what << ": " << testing::PrintToString(frames[0]);
    }
}

namespace {

bool windowManagerRunning()
{
    QProcess p;
    p.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    p.waitForFinished(-1);
    const QString id = QString::fromLocal8Bit(p.readAllStandardOutput()).section(' ', -1).trimmed();
    if (!id.startsWith("0x"))
        return false;
    QProcess check;
    check.start("xwininfo", {"-id", id});
    check.waitForFinished(-1);
    return check.exitCode() == 0;
}

// The window manager held back (windows shown meanwhile are not framed) until let go; the
// real-screen wrapper starts it again when the hold ends.
class WindowManagerHeld {
public:
    WindowManagerHeld() : m_hold(qEnvironmentVariable("DAVUVAVA_WM_HOLD"))
    {
        if (m_hold.isEmpty())
            return;
        QFile(m_hold).open(QIODevice::WriteOnly);
        QProcess::execute("openbox", {"--exit"});
        m_stopped = QTest::qWaitFor([] { return !windowManagerRunning(); }, 60000);
    }
    ~WindowManagerHeld() { release(); }
    // Whether the window manager stopped.
    bool stopped() const { return m_stopped; }
    void release()
    {
        if (m_hold.isEmpty() || !QFile::exists(m_hold))
            return;
        QFile::remove(m_hold);
        EXPECT_TRUE(QTest::qWaitFor(windowManagerRunning, 60000)) << "the window manager did not start again";
    }

private:
    QString m_hold;
    bool m_stopped = false;
};

} // namespace

// A window shown before the window manager frames it ends with its frame at the place it was left,
// and after a restart opens there again (its place saved as its frame's): the load-only window the
// truck screen asks with. The window manager starts only after the window shows: held from the
// program's start no window has a frame to place it by; held once the ticketing window has shown,
// the window is placed by that window's frame and framed where it stands.
TEST_F(WindowPlaces, AWindowFramedLateEndsWithItsFrameWhereItWasLeftAndOpensThereAgain)
{
    ASSERT_FALSE(qEnvironmentVariable("DAVUVAVA_WM_HOLD").isEmpty()) << "run under tests/realscreen/under-openbox.sh";
    ASSERT_NO_FATAL_FAILURE(askLoadOnlyOnTrucks());
    for (const bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "held from the start" : "held once the ticketing window showed");
        // 210, 170 pixels, 15 twips each.
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", "frmLoadOnly Left", "3150");
        SettingsStore::save(SettingsStore::executableName(), "WindowPos", "frmLoadOnly Top", "2550");
        QList<QRect> loadOnly;
        {
            std::optional<WindowManagerHeld> held;
            if (fromStart)
                held.emplace();
            const int code = runProgram([&] {
                QWidget *w = waitForWindow("frmTicketing");
                ASSERT_TRUE(w);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
                if (!held) {
                    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                    held.emplace();
                }
                ASSERT_TRUE(held->stopped()) << "the window manager did not stop";
                bool asked = false;
                whenWindowShows("frmLoadOnly", [&](QWidget *ask) {
                    asked = true;
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(ask));
                    held->release();
                    loadOnly << ScreenCheck::placed(ask).frame;
                    whenWindowShows("FileMaintenance stftruck.dat", [&](QWidget *fm) {
                        const QPointer<QWidget> open(fm);
                        WindowInput::key(fm, Qt::Key_Escape);
                        EXPECT_TRUE(waitClosed(open));
                    });
                    press(control<QPushButton>(ask, "cmdLoadAll"));
                });
                press(control<QPushButton>(w, "CmdDoTrucks"));
                EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 10000)) << "Trucks did not ask for the values to load";
                press(control<QPushButton>(w, "cmdExit"));
            });
            EXPECT_EQ(code, 0);
        }
        QList<QRect> windows, screens;
        EXPECT_EQ(openTrucksInARun(1, windows, screens, loadOnly), 0);
        ASSERT_EQ(loadOnly.size(), 2);
        EXPECT_EQ(loadOnly[0].topLeft(), QPoint(210, 170)) << "framed late: " << testing::PrintToString(loadOnly[0]);
        EXPECT_EQ(loadOnly[1].topLeft(), QPoint(210, 170)) << "after a restart: " << testing::PrintToString(loadOnly[1]);
    }
}
