#include "grid/TopMost.h"

#include <QWidget>

namespace TopMost {

void MakeTopMost(QWidget &window)
{
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const QRect geometry = window.geometry();
    const bool visible = window.isVisible();
    // Changing the flags of a shown window hides it; show it again where it stood.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) {
        window.setGeometry(geometry);
        window.show();
    }
}

} // namespace TopMost
