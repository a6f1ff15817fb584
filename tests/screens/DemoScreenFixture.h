#pragma once
// A copy of the demo plant in a folder of its own, with the record entry screen of its grids: the
// truck, customer, job and other screens open from a grid as the program opens them.
#include "screens/NewChange.h"

#include "grid/GridShared.h"
#include "grid/RecordEntryScreen.h"
#include "grid/TickGridForm.h"
#include "startup/core/SiteValues.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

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

    TempFolder folder;
    ScriptedPrompts prompts;
    TickGridForm g;
    NewChange screen;
};
