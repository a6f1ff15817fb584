#pragma once

class QPainter;

// A three-dimensional frame around a rectangle given in twips, drawn as the classic desktop
// edge: an outer and an inner ring, each raised or sunken, in the palette's light and shadow
// colours.
namespace Outlines {

// Edge kinds: the bits of the outer and inner ring, and their usual combinations.
enum Edge : int {
    RaisedOuter = 1, SunkenOuter = 2, RaisedInner = 4, SunkenInner = 8,
    EdgeRaised = RaisedOuter | RaisedInner,   // 5
    EdgeSunken = SunkenOuter | SunkenInner,   // 10
    EdgeEtched = SunkenOuter | RaisedInner,   // 6
    EdgeBump = RaisedOuter | SunkenInner,     // 9
};
// Sides to draw; other flag bits are ignored.
enum Side : int { SideLeft = 1, SideTop = 2, SideRight = 4, SideBottom = 8, SidesAll = 15 };

// Twips become device pixels at the device's logical DPI, halves rounded to even.
void DrawOutline(QPainter &painter, int left, int top, int width, int height, int edge, int flags);

} // namespace Outlines
