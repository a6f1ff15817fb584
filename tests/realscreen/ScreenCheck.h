#pragma once
// Checks of windows as they stand on a real screen, read from outside the program: the window
// manager's frame of each window (xwininfo and the frame extents it publishes, xprop), the screen's
// pixels (import). The test programs that use it run under tests/realscreen/under-openbox.sh.
#include <QImage>
#include <QRect>
#include <QString>

#include <ostream>

class QWidget;

// A rectangle in a failure: its size and its top left corner on the screen.
inline void PrintTo(const QRect &r, std::ostream *os) { *os << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y(); }

namespace ScreenCheck {

// The screen the X server shows.
QRect screen();
// The window's frame (title bar and borders included) and its client area, in screen pixels, as
// the window manager placed them; waits until the window manager has framed the window and the
// frame stands still.
struct Placed {
    QRect frame;
    QRect client;
};
Placed placed(const QWidget *window);

// The window dragged with the X server's pointer (xdotool) from a point near the middle of its
// bottom edge, held with Alt as the window manager lets a window be taken anywhere, by `by`, as a
// user drags it; the pointer never leaves the screen, the window may. Its frame where it was left.
QRect dragWithAlt(const QWidget *window, QPoint by);

// The screen as a picture, kept as NN-<name>.png in the run's picture folder.
QImage picture(const QString &name);
// The run's picture folder (build/Testing/realscreen/<width>x<height>/).
QString pictureFolder();

// Expectations a user's eye checks: the window's frame wholly on the screen (so its title bar too),
// its title shown whole in the title bar, the text of each drop-down list shown whole in its box and
// each choice whole in its list, the text of each text box shown whole. `what` names the window in
// a failure.
void expectOnScreen(const QWidget *window, const QString &what);
void expectTitleWhole(const QWidget *window, const QString &what);
void expectDropDownsWhole(const QWidget *window, const QString &what);
void expectTextBoxesWhole(const QWidget *window, const QString &what);
// All four, and a picture of the screen named after the window.
void expectShownWhole(const QWidget *window, const QString &what);

} // namespace ScreenCheck
