// The File Maintenance window's background as Grid Options sets it, seen on the screen: Reset to
// Defaults and the desktop's own colours among the swatches give the window the desktop's colour
// of that role (its menu bar stays light and readable), also after a restart.
#include "ScreenCheck.h"
#include "e2e/ProgramRun.h"

#include "support/MenuItems.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// How much of the menu bar right of its last menu, read in the screen's picture, is light (each of
// red, green and blue above 160).
double lightMenuBar(QWidget *fm, const QString &name)
{
    auto *bar = fm->findChild<QMenuBar *>();
    EXPECT_TRUE(bar);
    if (!bar)
        return 0;
    const QImage shot = ScreenCheck::picture(name);
    const QRect client = ScreenCheck::placed(fm).client;
    int right = 0;
    for (QAction *a : bar->actions())
        if (a->isVisible())
            right = std::max(right, bar->actionGeometry(a).right());
    const QRect free = QRect(bar->mapTo(fm, QPoint(right + 10, 2)), bar->mapTo(fm, QPoint(bar->width() - 10, bar->height() - 3)))
                           .translated(client.topLeft());
    int light = 0, all = 0;
    for (int y = free.top(); y <= free.bottom(); ++y)
        for (int x = free.left(); x <= free.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            ++all;
            light += c.red() > 160 && c.green() > 160 && c.blue() > 160;
        }
    EXPECT_GT(all, 100) << "the menu bar has no room right of its menus";
    return all ? double(light) / all : 0;
}

// Opens the truck file's window, runs `steps` in it and closes it again.
void inTrucks(QWidget *ticketing, const std::function<void(QWidget *)> &steps)
{
    bool browsed = false;
    ProgramRun::whenWindowShows("FileMaintenance stftruck.dat", [&](QWidget *fm) {
        browsed = true;
        ScreenCheck::placed(fm);
        steps(fm);
        const QPointer<QWidget> open(fm);
        WindowInput::key(fm, Qt::Key_Escape);
        EXPECT_TRUE(ProgramRun::waitClosed(open));
    });
    ProgramRun::press(ProgramRun::control<QPushButton>(ticketing, "CmdDoTrucks"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browsed; }, 10000)) << "Trucks did not open the truck file";
}

QPushButton *buttonCaptioned(QWidget *window, const QString &caption)
{
    for (auto *b : window->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Preferences, Grid Options..., `choose` in its window, OK.
void gridOptions(QWidget *fm, const std::function<void(QWidget *)> &choose)
{
    bool shown = false;
    ProgramRun::whenWindowShows("OptForm", [&](QWidget *options) {
        shown = true;
        choose(options);
        const QPointer<QWidget> open(options);
        if (QPushButton *ok = buttonCaptioned(options, "&OK"))
            ProgramRun::press(ok);
        EXPECT_TRUE(ProgramRun::waitClosed(open));
    });
    chooseMenu(fm, "P&references", "&Grid Options...");
    EXPECT_TRUE(shown) << "Grid Options did not show";
}

} // namespace

class GridColours : public ProgramRun {};

TEST_F(GridColours, DesktopColoursKeepTheFileMaintenanceWindowReadable)
{
    for (int run = 0; run < 2; ++run) {
        const int code = runProgram([&] {
            QWidget *w = waitForWindow("frmTicketing");
            ASSERT_TRUE(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            if (run == 0) {
                inTrucks(w, [](QWidget *fm) {
                    EXPECT_GT(lightMenuBar(fm, "truck file as it opens"), 0.9);
                    gridOptions(fm, [](QWidget *options) {
                        if (QPushButton *reset = buttonCaptioned(options, "Reset to &Defaults"))
                            ProgramRun::press(reset);
                    });
                    EXPECT_GT(lightMenuBar(fm, "truck file after Reset to Defaults"), 0.9);
                });
            }
            // The stored colour is the desktop's window colour, read again at the next opening.
            inTrucks(w, [&](QWidget *fm) {
                EXPECT_GT(lightMenuBar(fm, run == 0 ? "truck file opened again" : "truck file after a restart"), 0.9);
                if (run == 1) {
                    // The last swatch: the desktop's colour of an inactive title's text, a light grey.
                    gridOptions(fm, [](QWidget *options) {
                        auto *swatch = ProgramRun::control<QLabel>(options, "lblColor10");
                        if (swatch)
                            WindowInput::click(swatch);
                    });
                    EXPECT_GT(lightMenuBar(fm, "truck file in the last swatch's colour"), 0.9);
                }
            });
            press(control<QPushButton>(w, "cmdExit"));
        });
        EXPECT_EQ(code, 0);
    }
}
