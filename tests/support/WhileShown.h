#pragma once
// Runs an action once a modal window shows: the command that opened the window waits in it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void whenShown(QWidget &window, std::function<void()> act)
{
    auto *poll = new QTimer(&window);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, act] {
        if (!window.isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

// Runs an action on the next modal window of the kind Window to show (one the test cannot reach
// before it opens); modal windows of other kinds are passed by.
template <typename Window = QWidget, typename Act> void whenModalShows(QObject &context, Act act)
{
    auto *poll = new QTimer(&context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &context, [poll, act] {
        auto *modal = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}
