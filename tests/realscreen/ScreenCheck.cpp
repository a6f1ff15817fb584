#include "ScreenCheck.h"

#include "support/TextShown.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// An X tool's answer. The program keeps answering the X server meanwhile (the tool may wait for
// it), and a loaded machine may keep the tool waiting for a while: two minutes before it is given up.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000)) {
        ADD_FAILURE() << program.toStdString() << " did not answer in two minutes";
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int field(const QString &text, const QString &name)
{
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The client area as xwininfo tells it, and the frame round it as the window manager publishes it
// (left, right, top, bottom); no extents yet while the window manager has not framed the window.
bool readPlaced(const QString &id, ScreenCheck::Placed &out)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.contains(QStringLiteral("IsViewable")))
        return false;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                          .match(run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    if (!m.hasMatch())
        return false;
    out.client = QRect(field(info, QStringLiteral("Absolute upper-left X")), field(info, QStringLiteral("Absolute upper-left Y")),
                       field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
    out.frame = out.client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    return true;
}

QString where(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The title bar's font (openbox's "sans" bold 8 points) and what else stands in the bar: the
// window's icon and its three buttons, with the bar's padding.
const QFont &titleFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Sans"));
        f.setPointSize(8);
        f.setBold(true);
        return f;
    }();
    return font;
}
constexpr int TitleBarButtons = 90;

} // namespace

namespace ScreenCheck {

QRect screen()
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    return QRect(0, 0, field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
}

Placed placed(const QWidget *window)
{
    const QString id = QString::number(window->winId());
    Placed now, before;
    bool settled = false;
    // The window manager frames a window and may then move it once more: the place is read until
    // two readings agree.
    (void)QTest::qWaitFor(
        [&] {
            if (!readPlaced(id, now))
                return false;
            settled = now.frame == before.frame && now.client == before.client;
            before = now;
            return settled;
        },
        10000);
    EXPECT_TRUE(settled) << "the window manager did not frame the window " << window->windowTitle().toStdString();
    return now;
}

QRect dragWithAlt(const QWidget *window, QPoint by)
{
    const QString id = QString::number(window->winId());
    const Placed before = placed(window);
    const QPoint grip(before.client.center().x(), before.client.bottom() - 10);
    const auto moveTo = [](QPoint p) { return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; };
    // Pressed, and a nudge the window manager takes for the start of a drag.
    run(QStringLiteral("xdotool"), moveTo(grip) + QStringList{QStringLiteral("keydown"), QStringLiteral("alt"),
                                                               QStringLiteral("mousedown"), QStringLiteral("1")}
                                       + moveTo(grip + QPoint(by.x() > 0 ? 10 : by.x() < 0 ? -10 : 0, by.y() > 0 ? 10 : by.y() < 0 ? -10 : 0)));
    // Then the pointer moves in steps, as a hand moves it; each step waits until the window manager
    // has moved the frame after it (an edge of the screen holds a frame back up to 20 pixels). A
    // busy window manager may start the move after the pointer has gone on: the pointer is moved
    // again by a pixel, each second, until the frame follows.
    for (int i = 1; i <= 10; ++i) {
        const QPoint to = grip + by * i / 10;
        run(QStringLiteral("xdotool"), moveTo(to));
        const QPoint due = before.frame.topLeft() + by * i / 10;
        Placed now;
        QElapsedTimer still;
        still.start();
        int wiggle = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (readPlaced(id, now) && (now.frame.topLeft() - due).manhattanLength() <= 20)
                    return true;
                if (still.elapsed() > 1000) {
                    run(QStringLiteral("xdotool"), moveTo(to + QPoint(0, ++wiggle % 2)));
                    still.restart();
                }
                return false;
            },
            60000))
            << "the window manager did not move the window with the pointer, step " << i << ": its frame at "
            << now.frame.x() << "," << now.frame.y() << ", due at " << due.x() << "," << due.y();
    }
    run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("alt")});
    return placed(window).frame;
}

QString pictureFolder()
{
    const QRect s = screen();
    const QString folder = QStringLiteral(DAVUVAVA_REALSCREEN_ARTIFACTS "/%1x%2").arg(s.width()).arg(s.height());
    QDir().mkpath(folder);
    return folder;
}

QImage picture(const QString &name)
{
    static int taken = 0;
    static QString folder;
    if (folder.isEmpty()) {
        folder = pictureFolder();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QApplication::processEvents();
    const QString file = QStringLiteral("%1/%2-%3.png")
                             .arg(folder)
                             .arg(++taken, 2, 10, QLatin1Char('0'))
                             .arg(QString(name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-")));
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    QImage shot(file);
    EXPECT_FALSE(shot.isNull()) << "no picture of the screen in " << file.toStdString();
    return shot;
}

void expectOnScreen(const QWidget *window, const QString &what)
{
    const QRect s = screen();
    const Placed p = placed(window);
    EXPECT_TRUE(s.contains(p.frame)) << what.toStdString() << ": its frame " << where(p.frame).toStdString()
                                     << " is not wholly on the screen " << where(s).toStdString();
}

void expectTitleWhole(const QWidget *window, const QString &what)
{
    const Placed p = placed(window);
    const int needed = QFontMetrics(titleFont()).horizontalAdvance(window->windowTitle()) + TitleBarButtons;
    EXPECT_GE(p.frame.width(), needed) << what.toStdString() << ": the title \"" << window->windowTitle().toStdString()
                                       << "\" needs a frame " << needed << " pixels wide, not " << p.frame.width();
}

void expectDropDownsWhole(const QWidget *window, const QString &what)
{
    for (const QComboBox *list : window->findChildren<QComboBox *>()) {
        if (!list->isVisible())
            continue;
        const QString name = what + QStringLiteral(", list ") + list->objectName();
        // The text in the box: the room its style leaves beside the arrow.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // With no entry chosen the box shows its placeholder text.
        const QString text = list->currentIndex() < 0 ? list->placeholderText() : list->currentText();
        const int shown = list->fontMetrics().horizontalAdvance(text);
        EXPECT_LE(shown, field.width()) << name.toStdString() << ": \"" << text.toStdString() << "\" needs " << shown
                                        << " pixels, the box shows " << field.width();
        // Each choice in the list as it drops down: as wide as the box, or as its view asks.
        const QAbstractItemView *view = list->view();
        const int room = std::max(list->width(), view->minimumWidth()) - 2 * view->frameWidth() - 8;
        for (int i = 0; i < list->count(); ++i) {
            const int wide = view->fontMetrics().horizontalAdvance(list->itemText(i));
            EXPECT_LE(wide, room) << name.toStdString() << ": the choice \"" << list->itemText(i).toStdString()
                                  << "\" needs " << wide << " pixels, the list shows " << room;
        }
    }
}

void expectTextBoxesWhole(const QWidget *window, const QString &what)
{
    for (const QString &cut : TextShown::cut(window))
        ADD_FAILURE() << what.toStdString() << ", text box " << cut.toStdString();
}

void expectShownWhole(const QWidget *window, const QString &what)
{
    expectOnScreen(window, what);
    expectTitleWhole(window, what);
    expectDropDownsWhole(window, what);
    expectTextBoxesWhole(window, what);
    picture(what);
}

} // namespace ScreenCheck
