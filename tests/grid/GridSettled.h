#pragma once
// Waits until a grid has done the work it leaves for its event loop (loading the rows shown and
// the rest, its caption), however long a loaded machine takes.
#include "grid/TickGridForm.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

inline bool settled(TickGridForm &grid)
{
    QCoreApplication::processEvents(); // what was posted may start them
    const bool done = QTest::qWaitFor(
        [&] { return !grid.timerLoad->isActive() && !grid.TimerLoadAll->isActive() && !grid.timerCaption->isActive(); },
        60000);
    QCoreApplication::processEvents(); // what the last of them posted
    return done;
}
