/*
 * Ties a tool window to its grid form through the form's windowHidden signal.
 */
#include "tools/ToolWindow.h"

#include "grid/TickGridForm.h"

#include <QWidget>

namespace ToolWindow {

void CloseWithOwner(QWidget &window, TickGridForm &owner, std::function<void()> closing)
{
    // The window is the connection's context object, so destroying it first also drops the
    // connection and its captured reference.
    QObject::connect(&owner, &TickGridForm::windowHidden, &window, [&window, &owner, closing] {
        if (owner.isVisible())
            return; // minimized, not closed
        if (closing)
            closing();
        else
            window.close();
    });
}

} // namespace ToolWindow
