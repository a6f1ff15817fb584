#pragma once
// The File Maintenance window opened the way the program opens it from a master-file button: in
// the interactive load mode LoadProgGrid shows it application-modal and returns only once it has
// closed. The test's steps run while it is open, from inside that wait, once every row is read.
// Input delivered through the windows (support/WindowInput.h) then reaches the File Maintenance
// window and the tool windows it opens only where Qt lets a user's input through. The window is
// closed after the steps if they left it open.
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "support/WhileShown.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

inline void openModal(TickGridForm &g, const QString &datFile, const QString &layoutFile, int recLen,
                      const std::function<void()> &steps)
{
    GridShared &shared = GridShared::instance();
    shared.ShowGridsOnLoad = false;
    shared.GridLoadMode = 0;
    bool opened = false;
    whenShown(g, [&] {
        opened = true;
        EXPECT_TRUE(g.isModal());
        g.activateWindow();
        if (QTest::qWaitForWindowActive(&g) && QTest::qWaitFor([&] { return g.Rows() > 1 && g.RowLoaded(g.Rows() - 1); }))
            steps();
        else
            ADD_FAILURE() << "the File Maintenance window did not open with every row read";
        if (g.isVisible())
            g.hide();
    });
    g.LoadProgGrid(datFile, layoutFile, recLen);
    EXPECT_TRUE(opened) << "the File Maintenance window never showed";
}
