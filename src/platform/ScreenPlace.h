#pragma once
// Where a window stands on the screen under a window manager, which draws a frame (title bar and
// borders) round each window. A window's place is its frame's: the frame stands wholly on the
// screen, so its title bar can always be taken with the mouse.
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace ScreenPlace {

// The frame round the window's client area: the window's own once the window manager has framed
// it and the window stands exposed, else the frame of another window shown (the window manager
// frames them alike), else none.
QMargins frameMargins(const QWidget &window);
// Where the window's frame stands: its client area's place less that frame.
QPoint framePlace(const QWidget &window);
// The room windows have on the screen of `near` (or of the window itself): the screen less its
// panels.
QRect room(const QWidget &window, const QWidget *near = nullptr);
// The window's frame at `at`, moved as little as it takes to stand wholly in the room; a window
// larger than the room is made smaller first; the axes in `centred` are centred in the room
// instead. A window not shown yet is placed so again when it shows, with the size it has then, and
// every window is put again once the window manager has framed it if its frame then stands
// elsewhere.
void placeInRoom(QWidget &window, QPoint at, const QWidget *near = nullptr, Qt::Orientations centred = {});
// The window that opens another: the active window, else the modal window shown, else the window
// shown last (just after a message box has closed no window is active yet).
QWidget *opener(const QWidget *window);
// Over the window that opens it, a little below and right of its top left corner, and wholly on
// the screen; with no window shown, centred on the screen.
void placeNear(QWidget &window, const QWidget *opener);
// The width the frame needs to show the title whole beside its icon and buttons.
int titleWidth(const QString &title, const QWidget &window);
// Makes the window at least as wide as its title needs.
void fitTitle(QWidget &window);

} // namespace ScreenPlace
