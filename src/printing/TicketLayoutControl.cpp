/*
 * Turns the mouse, key and menu events of one designer control into calls on the owning form,
 * which gets the control itself or its index. The layout, the selection and any drag live in the
 * form; this widget keeps only two flags, which tell a real click from the tail of a drag or
 * double click. A release runs in a fixed order: the form may first end a drag, then it hears of
 * the mouse up, and last of the click.
 */
#include "printing/TicketLayoutControl.h"

#include "printing/TicketLayout.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TicketLayoutControl::TicketLayoutControl(TicketLayout *form, Kind kind, int index)
    : QWidget(form), kind(kind), index(index), m_form(form)
{
    setObjectName(QStringLiteral("%1_%2")
                      .arg(kind == Label ? QStringLiteral("lblPrototype") : QStringLiteral("TxtPrototype"))
                      .arg(index));
    setFocusPolicy(kind == TextBox ? Qt::ClickFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TicketLayoutControl::paintEvent(QPaintEvent *)
{
    // The control itself is drawn by the form; here only its outline in the designer.
    QPainter painter(this);
    if (kind == Label) {
        if (m_form->isMarked(index)) {
            painter.setPen(QPen(Qt::black, 1));
            // A one pixel pen draws a rectangle one pixel wider and taller than its size, so the
            // size is cut by one: a control 100 pixels wide gets its right line at x = 99, still
            // inside it.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return;
    }
    painter.setPen(QPen(hasFocus() ? Qt::blue : Qt::gray, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TicketLayoutControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (kind == TextBox)
        setFocus(Qt::MouseFocusReason);
    m_form->Control_MouseDown(this, TicketLayout::shiftState(event->modifiers()), event->position());
}

void TicketLayoutControl::mouseMoveEvent(QMouseEvent *event) { m_form->Control_MouseMove(this, event->position()); }

void TicketLayoutControl::mouseReleaseEvent(QMouseEvent *event)
{
    // The release after a double click finds m_afterDoubleClick set and makes no click, so a
    // double click gives one Click and one DblClick. The flags are reset before Control_Drop can
    // return early, so a finished drag leaves no press behind.
    const bool click = m_pressed && !m_afterDoubleClick && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_afterDoubleClick = false;
    // A dragged control ends its drag on the drop; it gets no release and no click.
    if (m_form->Control_Drop(this, event->position()))
        return;
    m_form->Control_MouseUp(this, event->position());
    if (click) {
        // A data box click counts as an Alt click when Alt is the sole modifier; Alt with Shift is
        // a plain click.
        if (kind == Label)
            m_form->lblPrototype_Click(index);
        else
            m_form->TxtPrototype_Click(index, event->modifiers() == Qt::AltModifier);
    }
}

void TicketLayoutControl::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt sends this event in place of the second press, so the press is noted here and
    // Control_MouseDown is not called for it.
    m_pressed = true;
    m_afterDoubleClick = true;
    if (kind == Label)
        m_form->lblPrototype_DblClick(index);
    else
        m_form->TxtPrototype_DblClick(index);
}

void TicketLayoutControl::keyPressEvent(QKeyEvent *event)
{
    if (kind == TextBox)
        m_form->TxtPrototype_KeyDown(index, TicketLayout::shiftState(event->modifiers()));
    // An ignored key goes on to the parent widget, the form, so keys pressed while a data box has
    // the focus can still reach its key handling.
    event->ignore();
}

void TicketLayoutControl::keyReleaseEvent(QKeyEvent *event)
{
    if (kind == TextBox)
        m_form->TxtPrototype_KeyUp(event->key());
    event->ignore();
}

void TicketLayoutControl::contextMenuEvent(QContextMenuEvent *event)
{
    if (kind != TextBox)
        return;
    QMenu menu(this);
    QAction *remove = menu.addAction(QStringLiteral("Delete this Textbox"));
    if (menu.exec(event->globalPos()) == remove)
        m_form->DeleteTextbox(index);
}
