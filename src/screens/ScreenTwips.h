#pragma once
#include <QWidget>
#include <cmath>

// Screen controls keep the classic measures in twips (1440 per inch); this turns one into
// device pixels at the widget's logical DPI, halves to even.
inline int TwipsToPixels(const QWidget &w, double twips)
{
    return static_cast<int>(std::nearbyint(twips * w.logicalDpiX() / 1440.0));
}
