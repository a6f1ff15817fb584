/*
 * Paints a layout model with a painter that the caller has already scaled to twips, so one routine
 * serves devices of different resolution. The drawing order is the stacking order: background,
 * picture, labels, then data boxes, each covering what came before where they overlap. Painter
 * state is saved and restored around each control's text, so its clip, font and pen do not reach
 * the next one.
 */
#include "printing/TicketLayoutRenderer.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

namespace {

// The size is set in pixels because one pixel is one painter unit here: 8.25 points become 165. A
// size in points would be converted by the device's resolution and then scaled again by the
// painter. The lower bound of 1 matters because QFont does not accept a pixel size of zero.
QFont fontOf(const LayoutFont &f)
{
    QFont font(f.name);
    // The painter works in twips: a point is 20 of them.
    font.setPixelSize(qMax(1, qRound(f.size * 20)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Qt::Alignment alignmentOf(int a)
{
    return (a == AlignRight ? Qt::AlignRight : a == AlignCentre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

} // namespace

namespace TicketLayoutRenderer {

QColor colour(qint32 value)
{
    // The top bit marks a system colour, whose number is the low byte: 0x80000005 is white.
    // Otherwise red is in the low byte, then green, then blue, the reverse of the usual RGB
    // notation: 0xFF8000 gives red 0, green 128 and blue 255.
    const auto v = static_cast<quint32>(value);
    if (v & 0x80000000u) {
        switch (v & 0xFF) {
        case 0x05: return Qt::white;              // window
        case 0x0F: return QColor(240, 240, 240);  // button face
        case 0x10: return QColor(160, 160, 160);  // button shadow
        case 0x14: return Qt::white;              // button highlight
        default: return Qt::black;                // window, button and caption texts
        }
    }
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QSizeF naturalSize(const QImage &picture)
{
    // Dots per metre times 0.0254 are dots per inch, and an inch is 1440 twips: 600 pixels at
    // 11811 dots per metre (300 per inch) come to about 2880 twips. Both axes need a resolution,
    // else the fallback of 15 twips to the pixel, which is 96 per inch, applies to both.
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        return QSizeF(picture.width() * 1440.0 / (picture.dotsPerMeterX() * 0.0254),
                      picture.height() * 1440.0 / (picture.dotsPerMeterY() * 0.0254));
    return QSizeF(picture.width() * 15.0, picture.height() * 15.0);
}

void render(QPainter &painter, const TicketLayoutModel &model, const QImage &picture)
{
    painter.save();
    const QRectF client(0, 0, model.form.clientWidth(), model.form.clientHeight());
    painter.setClipRect(client);
    painter.fillRect(client, colour(model.form.backColor));

    const LayoutPicture &p = model.picture;
    if (p.visible && !picture.isNull()) {
        const QSizeF natural = naturalSize(picture);
        const QRectF box(p.left, p.top, p.width, p.height);
        if (p.stretch)
            painter.drawImage(box, picture);
        else {
            // Without stretch the picture keeps its natural size from the box's top left corner.
            // The clip cuts off what is larger than the box; a smaller picture leaves the rest of
            // the box as it was.
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            painter.drawImage(QRectF(box.topLeft(), natural), picture);
            painter.restore();
        }
    }

    for (const auto &[index, l] : model.labels) {
        if (index == 0)
            continue;
        const QRectF box(l.left, l.top, l.width, l.height);
        // With another back style the label has no ground of its own, and the picture or form
        // colour shows through behind its text.
        if (l.backStyle == 1)
            painter.fillRect(box, colour(l.backColor));
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(fontOf(l.font));
        painter.setPen(colour(l.foreColor));
        QTextOption option(alignmentOf(l.alignment));
        option.setWrapMode(QTextOption::WordWrap);
        // The model is const, so the line breaks are changed in a copy: each CR LF pair becomes
        // the single newline that Qt breaks the line at.
        QString caption = l.caption;
        caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        painter.drawText(box, caption, option);
        painter.restore();
    }

    // Data boxes write in the template's fore colour, the window text colour.
    const QColor boxText = Qt::black;
    for (const auto &[index, t] : model.textBoxes) {
        if (index == 0)
            continue;
        const QRectF box(t.left, t.top, t.width, t.height);
        painter.fillRect(box, colour(t.backColor));
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(fontOf(t.font));
        painter.setPen(boxText);
        QTextOption option(alignmentOf(t.alignment));
        // Unlike a label, a data box does not carry a long text over to a second line; what runs
        // past the box is clipped away.
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(box, t.text, option);
        painter.restore();
    }
    painter.restore();
}

} // namespace TicketLayoutRenderer
