#pragma once
// Input delivered to a widget's top-level window as the window system delivers it: through the
// window's QWindow, with the position mapped to it. Qt's modality check applies, so a window
// that another modal window blocks cannot be clicked or typed into here either, as for a user.
#include <QCoreApplication>
#include <QPoint>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWheelEvent>
#include <QWindow>

namespace WindowInput {

// The QWindow the widget's top-level window shows in (made when the window is first shown).
inline QWindow *windowOf(QWidget *w)
{
    QWidget *top = w->window();
    return top->windowHandle();
}

// The point of the widget, in its own coordinates, in the coordinates of its top-level window.
inline QPoint inWindow(QWidget *w, QPoint pos)
{
    return w->mapTo(w->window(), pos);
}

// Scrolls every scroll area the widget sits in until the whole widget is in view, as a user
// scrolls to a box before clicking it.
inline void scrollTo(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget()) {
            const QPoint centre = w->mapTo(area->widget(), w->rect().center());
            area->ensureVisible(centre.x(), centre.y(), w->width() / 2, w->height() / 2);
        }
}

// A mouse click on the widget (its centre unless a point is given), scrolled into view first.
inline void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {},
                  QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    scrollTo(w);
    QTest::mouseClick(windowOf(w), button, mods, inWindow(w, pos));
}

inline void doubleClick(QWidget *w, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    scrollTo(w);
    QTest::mouseDClick(windowOf(w), Qt::LeftButton, {}, inWindow(w, pos));
}

// The mouse wheel turned over the widget (its centre) by `notches`: up (away from the user) when
// above 0, down when below. The window finds the widget under the pointer, and refuses the wheel
// while a modal window blocks it, as for the wheel of a real mouse.
inline void wheel(QWidget *w, int notches)
{
    scrollTo(w);
    QWindow *window = windowOf(w);
    const QPoint at = inWindow(w, w->rect().center());
    QWheelEvent turn(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &turn);
    QCoreApplication::processEvents(); // as after a click: the next input comes after what it posted
}

// A key pressed and released in the widget's window: it reaches the window's focus widget.
inline void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(windowOf(w), k, mods);
}

// Text typed into the window's focus widget, one key at a time; a character beyond Latin-1
// ("Ł") arrives as a keyboard with that key gives it.
inline void keys(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x100)
            QTest::keyClick(windowOf(w), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, windowOf(w), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks into a text box to give it the focus, then types the text at the end of what it holds.
inline void typeInto(QWidget *box, const QString &text)
{
    click(box);
    keys(box, text);
}

// Clicks into a text box, selects all it holds (Ctrl+A) and types the text in its place; an
// empty text clears the box with Backspace.
inline void retype(QWidget *box, const QString &text)
{
    click(box);
    key(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        key(box, Qt::Key_Backspace);
    else
        keys(box, text);
}

} // namespace WindowInput
