#pragma once
// A copy of the demo plant in a folder of its own, with the record entry screen of its grids: the
// truck, customer, job and other screens open from a grid as the program opens them.
#include "screens/NewChange.h"
#include "screens/ScreenControls.h"

#include "grid/GridShared.h"
#include "grid/RecordEntryScreen.h"
#include "grid/TickGridForm.h"
#include "startup/core/SiteValues.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

class DemoScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString demo = QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/");
        for (const QString &name : QDir(demo).entryList(QDir::Files))
            QFile::copy(demo + name, folder.file(name));
        GridShared &shared = GridShared::instance();
        shared.GridLoadMode = 2;
        shared.OpenedFromTicket = false;
        shared.EditCancelled = false;
        SiteValues::shared().CompanyNumber = 1;
        SiteValues::shared().PlantNumber = 1;
        shared.HandOverNewRecord(QStringLiteral("stfTruck.dat"), QStringLiteral("NEW5"));
        RecordEntryScreen::setCurrent(&screen);
    }
    void TearDown() override { RecordEntryScreen::setCurrent(nullptr); }

    // The data file in the File Maintenance window, shown, with its record entry screen.
    void openGrid(const char *dat, const char *layout, int recordLength)
    {
        g.LoadProgGrid(QLatin1String(dat), QLatin1String(layout), recordLength);
        g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QLatin1String(layout));
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }

    // Clicks the tab of the folder that holds the control when that folder is not in front.
    void showFolderOf(QWidget *control)
    {
        for (QWidget *p = control->parentWidget(); p; p = p->parentWidget())
            if (p->objectName().startsWith(QLatin1String("frmTab"))) {
                const int folder = p->objectName().mid(6).toInt();
                if (screen.selectedTab() == folder)
                    return;
                auto *strip = screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
                ASSERT_TRUE(strip);
                QTabBar *bar = strip->tabBar();
                WindowInput::click(bar, Qt::LeftButton, {}, bar->tabRect(folder - 1).center());
                ASSERT_EQ(screen.selectedTab(), folder);
                return;
            }
    }

    TempFolder folder;
    ScriptedPrompts prompts;
    TickGridForm g;
    NewChange screen;
};
