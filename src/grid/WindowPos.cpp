#include "grid/WindowPos.h"

#include "grid/RegOpts.h"
#include "platform/ScreenPlace.h"
#include "platform/core/VbNumbers.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("WindowPos");

double twipsPerPixel(const QScreen *screen) { return 1440.0 / screen->logicalDotsPerInch(); }

// A position is kept as a single-precision number: seven significant digits at most.
QString singleText(double value) { return VbNumbers::generalText(QString::number(value, 'g', 7).toDouble()); }

// A stored position far off any screen is clamped to the largest a window may have, never cast
// out of range.
int toPixels(const QString &twipsText, double tpp)
{
    const double pixels = VbNumbers::roundHalfEven(VbNumbers::val(twipsText) / tpp);
    return static_cast<int>(std::clamp(pixels, double(-QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

// The frame's top left corner as saved, or centred on the screen.
QPoint savedPlace(const QWidget &f)
{
    const QScreen *screen = f.screen();
    const double tpp = twipsPerPixel(screen);
    const QSize screenSize = screen->geometry().size() * tpp;
    const QSize size = f.frameGeometry().size() * tpp;
    // The centred default is computed as two halves, as the stored values were.
    const QString left = RegOpts::GetRegSetting(kSection, f.objectName() + QStringLiteral(" Left"),
                                                singleText(screenSize.width() / 2.0 - size.width() / 2.0));
    const QString top = RegOpts::GetRegSetting(kSection, f.objectName() + QStringLiteral(" Top"),
                                               singleText(screenSize.height() / 2.0 - size.height() / 2.0));
    return QPoint(toPixels(left, tpp), toPixels(top, tpp));
}

} // namespace

namespace WindowPos {

void SaveWindowPos(const QWidget &f)
{
    const double tpp = twipsPerPixel(f.screen());
    const QPoint at = f.pos();
    RegOpts::SaveRegSetting(kSection, f.objectName() + QStringLiteral(" Left"), singleText(at.x() * tpp));
    RegOpts::SaveRegSetting(kSection, f.objectName() + QStringLiteral(" Top"), singleText(at.y() * tpp));
}

// Left and Top are the frame's, title bar included, also before the window is first shown.
void RestoreWindowPos(QWidget &f) { ScreenPlace::moveFrame(f, savedPlace(f)); }

void RestoreWindowPosOnScreen(QWidget &f) { ScreenPlace::placeInRoom(f, savedPlace(f)); }

} // namespace WindowPos
