#include "platform/ScreenPlace.h"

#include "platform/core/VbNumbers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

bool exposed(const QWidget &w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// The frame round a window as the window system tells it: a shown window's as it stands now (the
// widget keeps the frame it knew at its last move, and a window manager that frames a window where
// it stands does not move it), a hidden one's as it stood when the window was shown.
QMargins reportedFrame(const QWidget &w)
{
    if (w.isVisible() && w.windowHandle())
        return w.windowHandle()->frameMargins();
    const QRect inner = w.geometry(), outer = w.frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The window's own frame, where it is known. While the window manager frames a window, Qt may
// report a frame made of the manager's frame window before it is sized (the client at its corner,
// sides negative): a shown window's frame is its own once the window stands exposed on the screen
// with no side negative (none at all where no window manager frames it). A hidden window keeps the
// frame it had when it was shown.
std::optional<QMargins> ownFrame(const QWidget &w)
{
    if (!w.isWindow())
        return std::nullopt;
    const QMargins frame = reportedFrame(w);
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    if (w.isVisible() ? !exposed(w) : frame.isNull())
        return std::nullopt;
    return frame;
}

// A frame the window manager drew round a window: the window's own, and not none.
bool drawnFrame(const QWidget &w)
{
    const std::optional<QMargins> own = ownFrame(w);
    return own && !own->isNull();
}

const QString FrameOnShowName = QStringLiteral("ScreenPlace frame on show");

enum class Sizing { MadeToFit, AsItIs };

// The frame's top left corner at `at`, moved as little as it takes to stand wholly in the room, the
// window made smaller first where it is larger (when it is to be made to fit; a window may keep a
// size its caller gave it after); the axes in `centred` centred in the room instead.
QPoint fitted(QWidget &window, QPoint at, const QWidget *near, Qt::Orientations centred, Sizing sizing)
{
    const QRect space = ScreenPlace::room(window, near);
    if (space.isEmpty())
        return at;
    const QMargins frame = ScreenPlace::frameMargins(window);
    const QSize most = space.size().shrunkBy(frame);
    if (sizing == Sizing::MadeToFit && (window.width() > most.width() || window.height() > most.height()))
        window.resize(window.size().boundedTo(most).expandedTo(window.minimumSize().boundedTo(most)));
    QRect outer(at, window.size().grownBy(frame));
    // Centred as two halves, the odd pixel rounded to the even side.
    if (centred & Qt::Horizontal)
        outer.moveLeft(space.left() + int(VbNumbers::roundHalfEven((space.width() - outer.width()) / 2.0)));
    if (centred & Qt::Vertical)
        outer.moveTop(space.top() + int(VbNumbers::roundHalfEven((space.height() - outer.height()) / 2.0)));
    outer.moveRight(std::min(outer.right(), space.right()));
    outer.moveBottom(std::min(outer.bottom(), space.bottom()));
    outer.moveLeft(std::max(outer.left(), space.left()));
    outer.moveTop(std::max(outer.top(), space.top()));
    return outer.topLeft();
}

// Moves the window so that its frame, as far as it is known, stands at the point: a shown window by
// its client area (a move by the frame Qt knew last could put the client area at the point and the
// title bar above it); one not shown yet takes the point as its frame's.
void moveFrameTo(QWidget &window, QPoint at)
{
    if (!window.isVisible()) {
        window.move(at);
        return;
    }
    const QMargins frame = ScreenPlace::frameMargins(window);
    window.move(at + QPoint(frame.left(), frame.top()) - (window.geometry().topLeft() - window.pos()));
}

// Keeps a window's frame at its place until the window manager has framed it. A window not shown
// yet is placed again when it shows, with the size it then has (its layout may only then give it),
// by the frame of the windows shown where its own is not known yet. Once it stands exposed with a
// frame of its own, it is moved once more if that frame is not where it belongs (the window manager
// may frame it late, or otherwise than the others); then this goes. It goes too when the window is
// hidden first.
class FrameAtPoint : public QObject {
public:
    FrameAtPoint(QWidget &window, QPoint at, const QWidget *near, Qt::Orientations centred, bool shown)
        : QObject(&window), m_window(window), m_at(at), m_near(near), m_centred(centred), m_shown(shown)
    {
        setObjectName(FrameOnShowName);
        window.installEventFilter(this);
        watchWindowHandle();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done)
            return false;
        if (watched == &m_window && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            watchWindowHandle();
            moveFrameTo(m_window, fitted(m_window, m_at, m_near, m_centred, Sizing::AsItIs));
        } else if (watched == &m_window && event->type() == QEvent::Hide) {
            done();
        } else if (m_shown && drawnFrame(m_window)) {
            // By the size the window stands with now: a layout may give its final height only once
            // the window shows.
            const QPoint place = fitted(m_window, m_at, m_near, m_centred, Sizing::AsItIs);
            if (ScreenPlace::framePlace(m_window) != place)
                moveFrameTo(m_window, place);
            done();
        }
        return false;
    }

private:
    void watchWindowHandle()
    {
        // Exposure is told to the native window, not to the widget.
        if (QWindow *handle = m_window.windowHandle(); handle && !m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    }
    void done()
    {
        m_done = true;
        m_window.removeEventFilter(this);
        if (m_handle)
            m_handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    QPoint m_at;
    QPointer<const QWidget> m_near;
    Qt::Orientations m_centred;
    bool m_shown;
    bool m_done = false;
    QPointer<QWindow> m_handle;
};

// The room beside the title in the title bar: the window's icon, its three buttons and the bar's
// padding.
constexpr int TitleBarButtons = 120;

} // namespace

namespace ScreenPlace {

QMargins frameMargins(const QWidget &window)
{
    if (const std::optional<QMargins> own = ownFrame(window))
        return *own;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip && drawnFrame(*w))
            return reportedFrame(*w);
    return {};
}

QPoint framePlace(const QWidget &window)
{
    const QMargins frame = frameMargins(window);
    return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QRect room(const QWidget &window, const QWidget *near)
{
    const QScreen *screen = near ? near->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeInRoom(QWidget &window, QPoint at, const QWidget *near, Qt::Orientations centred)
{
    delete window.findChild<QObject *>(FrameOnShowName, Qt::FindDirectChildrenOnly);
    const QPoint place = fitted(window, at, near, centred, Sizing::MadeToFit);
    moveFrameTo(window, place);
    if (window.isWindow() && !drawnFrame(window))
        new FrameAtPoint(window, window.isVisible() ? place : at, near, window.isVisible() ? Qt::Orientations() : centred,
                         window.isVisible());
}

QWidget *opener(const QWidget *window)
{
    const auto usable = [window](QWidget *w) { return w && w != window && w->isVisible() && w->isWindow(); };
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    QWidget *last = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (usable(w) && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            last = w;
    return last;
}

void placeNear(QWidget &window, const QWidget *opener)
{
    if (opener) {
        placeInRoom(window, framePlace(*opener) + QPoint(40, 40), opener);
        return;
    }
    placeInRoom(window, QPoint(), nullptr, Qt::Horizontal | Qt::Vertical);
}

int titleWidth(const QString &title, const QWidget &window)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarButtons;
}

void fitTitle(QWidget &window)
{
    const int needed = titleWidth(window.windowTitle(), window) - frameMargins(window).left() - frameMargins(window).right();
    // A layout that sizes its window would set the window's least width anew: it holds the room.
    if (QLayout *layout = window.layout())
        layout->addItem(new QSpacerItem(needed - layout->contentsMargins().left() - layout->contentsMargins().right(), 0,
                                        QSizePolicy::Minimum, QSizePolicy::Fixed));
    else if (window.minimumWidth() < needed)
        window.setMinimumWidth(needed);
}

} // namespace ScreenPlace
