#pragma once
// Whether a text box shows the text it holds whole, measured as a line edit paints it: the room
// its style leaves inside the frame, less its text margins and the two pixels it keeps each side,
// against the text's width and the cursor's pixel after it.
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace TextShown {

// The pixels the box shows its text in.
inline int room(const QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// The pixels the box's text needs.
inline int needed(const QLineEdit &box) { return box.fontMetrics().horizontalAdvance(box.text()) + 1; }

// The shown text boxes of the window whose text is cut, each as `name "text" needs N pixels, the
// box shows M`.
inline QStringList cut(const QWidget *window)
{
    QStringList found;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->isVisible() || needed(*box) <= room(*box))
            continue;
        found << QStringLiteral("%1 \"%2\" needs %3 pixels, the box shows %4")
                     .arg(box->objectName(), box->text())
                     .arg(needed(*box))
                     .arg(room(*box));
    }
    return found;
}

} // namespace TextShown
