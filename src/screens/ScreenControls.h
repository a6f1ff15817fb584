#pragma once
// The custom controls screens are built from, created in this one place.
#include "screens/ListButton.h"
#include "screens/PicView.h"
#include "screens/TabControl.h"

#include <QString>

class QWidget;

using ScreenTabStrip = TabControl;
using ScreenPicView = PicView;
using ScreenListButton = ListButton;

namespace ScreenControls {
ScreenTabStrip *createTabStrip(QWidget *parent);
// A picture view with its menu for changing the picture.
ScreenPicView *createPicView(QWidget *parent);
ScreenListButton *createListButton(QWidget *parent);
// Loads a picture file into a picture view; false (picture and name kept) when it cannot.
bool loadPicture(ScreenPicView *view, const QString &file);
} // namespace ScreenControls
