#include "grid/WindowPos.h"

#include "grid/RegOpts.h"
#include "platform/ScreenPlace.h"
#include "platform/core/VbNumbers.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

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

// A coordinate of the frame's top left corner as saved, none where nothing is saved.
std::optional<int> saved(const QWidget &f, const QString &key)
{
    const QString text = RegOpts::GetRegSetting(kSection, f.objectName() + key, QString());
    if (text.isEmpty())
        return std::nullopt;
    return toPixels(text, twipsPerPixel(f.screen()));
}

} // namespace

namespace WindowPos {

void SaveWindowPos(const QWidget &f)
{
    const double tpp = twipsPerPixel(f.screen());
    const QPoint at = ScreenPlace::framePlace(f);
    RegOpts::SaveRegSetting(kSection, f.objectName() + QStringLiteral(" Left"), singleText(at.x() * tpp));
    RegOpts::SaveRegSetting(kSection, f.objectName() + QStringLiteral(" Top"), singleText(at.y() * tpp));
}

void RestoreWindowPos(QWidget &f)
{
    const std::optional<int> left = saved(f, QStringLiteral(" Left")), top = saved(f, QStringLiteral(" Top"));
    Qt::Orientations centred;
    if (!left)
        centred |= Qt::Horizontal;
    if (!top)
        centred |= Qt::Vertical;
    ScreenPlace::placeInRoom(f, QPoint(left.value_or(0), top.value_or(0)), nullptr, centred);
}

} // namespace WindowPos
