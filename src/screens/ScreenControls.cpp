#include "screens/ScreenControls.h"

namespace ScreenControls {

ScreenTabStrip *createTabStrip(QWidget *parent) { return new ScreenTabStrip(parent); }

ScreenPicView *createPicView(QWidget *parent)
{
    auto *view = new ScreenPicView(parent);
    view->SetChangeMenu(true);
    return view;
}

ScreenListButton *createListButton(QWidget *parent) { return new ScreenListButton(parent); }

bool loadPicture(ScreenPicView *view, const QString &file) { return view->LoadFile(file); }

} // namespace ScreenControls
