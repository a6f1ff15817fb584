#pragma once
// Colour numbers as the options and screen files keep them: blue, green and red in the three low
// bytes (red lowest), or a system colour: the high bit set and the colour's index in the low byte,
// which stands for the desktop's colour of that role.
#include <QColor>
#include <QPalette>

namespace ScreenColours {

// The colour a number stands for; a system colour is taken from the palette's role for it.
QColor colour(qint32 number, const QPalette &palette = QPalette());
// The number of a plain colour.
qint32 number(const QColor &colour);

} // namespace ScreenColours
