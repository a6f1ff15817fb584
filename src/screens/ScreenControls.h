#pragma once
// The custom controls screens are built from, created in this one place.
#include "screens/ScreenStandIns.h"

#include <QString>

class QWidget;

using ScreenTabStrip = StandInTabControl;
using ScreenPicView = StandInPicView;
using ScreenListButton = StandInListButton;

namespace ScreenControls {
ScreenTabStrip *createTabStrip(QWidget *parent);
ScreenPicView *createPicView(QWidget *parent);
ScreenListButton *createListButton(QWidget *parent);
// Loads a picture file into a picture view; false (picture and name kept) when it cannot.
bool loadPicture(ScreenPicView *view, const QString &file);
} // namespace ScreenControls
