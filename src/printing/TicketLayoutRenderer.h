#pragma once
#include "printing/core/TicketLayoutModel.h"

#include <QColor>
#include <QImage>

class QPainter;

// Draws a ticket layout in twips (the painter's coordinates are twips): the form's colour, the
// picture, the labels and the data boxes, clipped to the form's client area. The templates
// (index 0) are never drawn.
namespace TicketLayoutRenderer {

// The colour of a colour number; system colours are fixed colours.
QColor colour(qint32 value);

// A picture's own size in twips: from its resolution, else 15 twips to the pixel.
QSizeF naturalSize(const QImage &picture);

void render(QPainter &painter, const TicketLayoutModel &model, const QImage &picture);

} // namespace TicketLayoutRenderer
