/*
 * Creates the custom controls for screens and turns a ControlError from loading a picture into a
 * plain false, so callers need no exception handling.
 */
#include "screens/ScreenControls.h"

#include "screens/core/ControlError.h"

namespace ScreenControls {

ScreenTabStrip *createTabStrip(QWidget *parent) { return new ScreenTabStrip(parent); }

ScreenPicView *createPicView(QWidget *parent)
{
    auto *view = new ScreenPicView(parent);
    // Off by default in PicView.
    view->SetChangeMenu(true);
    return view;
}

ScreenListButton *createListButton(QWidget *parent) { return new ScreenListButton(parent); }

bool loadPicture(ScreenPicView *view, const QString &file)
{
    try {
        view->SetFileName(file);
        return true;
    } catch (const ControlError &) {
        return false;
    }
}

} // namespace ScreenControls
