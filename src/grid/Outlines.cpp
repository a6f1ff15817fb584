#include "grid/Outlines.h"

#include "platform/core/VbNumbers.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

namespace {

int toPixels(double twips, int dpi) { return static_cast<int>(VbNumbers::roundHalfEven(twips * dpi / 1440.0)); }

// One ring: top and left in one colour, bottom and right in another. `rect` is exclusive of
// its right and bottom edges.
void drawRing(QPainter &p, int l, int t, int r, int b, const QColor &topLeft, const QColor &bottomRight, int flags)
{
    if (r <= l || b <= t)
        return;
    if (flags & Outlines::SideTop)
        p.fillRect(l, t, r - l, 1, topLeft);
    if (flags & Outlines::SideLeft)
        p.fillRect(l, t, 1, b - t, topLeft);
    if (flags & Outlines::SideBottom)
        p.fillRect(l, b - 1, r - l, 1, bottomRight);
    if (flags & Outlines::SideRight)
        p.fillRect(r - 1, t, 1, b - t, bottomRight);
}

} // namespace

namespace Outlines {

void DrawOutline(QPainter &painter, int left, int top, int width, int height, int edge, int flags)
{
    const QPaintDevice *device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    int l = toPixels(left, dpiX);
    int t = toPixels(top, dpiY);
    int r = toPixels(double(left) + width, dpiX);
    int b = toPixels(double(top) + height, dpiY);

    // Classic edge colours: highlight (Light), light (Midlight), shadow (Dark) and dark shadow
    // (Shadow).
    const QPalette pal = QGuiApplication::palette();
    const QColor hilight = pal.color(QPalette::Light), light = pal.color(QPalette::Midlight);
    const QColor shadow = pal.color(QPalette::Dark), dkShadow = pal.color(QPalette::Shadow);

    painter.save();
    if (edge & (RaisedOuter | SunkenOuter)) {
        if (edge & RaisedOuter)
            drawRing(painter, l, t, r, b, light, dkShadow, flags);
        else
            drawRing(painter, l, t, r, b, shadow, hilight, flags);
        // The inner ring stands inside the sides the outer ring took.
        if (flags & SideLeft)
            ++l;
        if (flags & SideTop)
            ++t;
        if (flags & SideRight)
            --r;
        if (flags & SideBottom)
            --b;
    }
    if (edge & RaisedInner)
        drawRing(painter, l, t, r, b, hilight, shadow, flags);
    else if (edge & SunkenInner)
        drawRing(painter, l, t, r, b, dkShadow, light, flags);
    painter.restore();
}

} // namespace Outlines
