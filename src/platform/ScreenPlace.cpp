#include "platform/ScreenPlace.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

bool framed(const QWidget &w) { return w.isWindow() && w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }

QMargins ownFrame(const QWidget &w)
{
    const QRect inner = w.geometry(), outer = w.frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

const QString FrameOnShowName = QStringLiteral("ScreenPlace frame on show");

// Puts a window with its frame at the point: one not shown yet when it shows, by the frame of the
// windows shown where its own is not known yet; then, once its own frame is known, moves it again
// if the frame guessed was not its own (the window manager may frame it later, or otherwise); then
// goes.
class FrameAtPoint : public QObject {
public:
    FrameAtPoint(QWidget &window, QPoint at, bool shown) : QObject(&window), m_window(window), m_at(at), m_shown(shown)
    {
        setObjectName(FrameOnShowName);
        window.installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            const QMargins frame = ScreenPlace::frameMargins(m_window);
            if (!ownFrame(m_window).isNull())
                m_window.move(m_at);
            else if (!frame.isNull())
                m_window.move(m_at + QPoint(frame.left(), frame.top()));
        }
        if (m_shown && !ownFrame(m_window).isNull()) {
            if (m_window.frameGeometry().topLeft() != m_at)
                m_window.move(m_at);
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
    QPoint m_at;
    bool m_shown;
};

// The room beside the title in the title bar: the window's icon, its three buttons and the bar's
// padding.
constexpr int TitleBarButtons = 120;

} // namespace

namespace ScreenPlace {

QMargins frameMargins(const QWidget &window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull() || framed(window))
        return own;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip)
            if (const QMargins other = ownFrame(*w); !other.isNull())
                return other;
    return {};
}

void moveFrame(QWidget &window, QPoint at)
{
    delete window.findChild<QObject *>(FrameOnShowName, Qt::FindDirectChildrenOnly);
    // A window not framed yet knows no frame: a move may put its client area at the point and the
    // title bar above it. A window showing now is moved by the frame of the windows shown; one
    // not shown yet is moved so when it shows.
    if (window.isWindow() && ownFrame(window).isNull() && window.isVisible()) {
        const QMargins frame = frameMargins(window);
        window.move(at + QPoint(frame.left(), frame.top()));
        new FrameAtPoint(window, at, true);
        return;
    }
    window.move(at);
    if (window.isWindow() && ownFrame(window).isNull())
        new FrameAtPoint(window, at, false);
}

QRect room(const QWidget &window, const QWidget *near)
{
    const QScreen *screen = near ? near->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeInRoom(QWidget &window, QPoint at, const QWidget *near)
{
    const QRect space = room(window, near);
    const QMargins frame = frameMargins(window);
    if (space.isEmpty()) {
        moveFrame(window, at);
        return;
    }
    const QSize most = space.size().shrunkBy(frame);
    if (window.width() > most.width() || window.height() > most.height())
        window.resize(window.size().boundedTo(most).expandedTo(window.minimumSize().boundedTo(most)));
    QRect outer(at, window.size().grownBy(frame));
    outer.moveRight(std::min(outer.right(), space.right()));
    outer.moveBottom(std::min(outer.bottom(), space.bottom()));
    outer.moveLeft(std::max(outer.left(), space.left()));
    outer.moveTop(std::max(outer.top(), space.top()));
    moveFrame(window, outer.topLeft());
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
        placeInRoom(window, opener->frameGeometry().topLeft() + QPoint(40, 40), opener);
        return;
    }
    const QRect space = room(window);
    const QSize outer = window.size().grownBy(frameMargins(window));
    placeInRoom(window, space.center() - QPoint(outer.width() / 2, outer.height() / 2));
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
