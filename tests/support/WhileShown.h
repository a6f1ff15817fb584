#pragma once
// Runs an action once a modal window shows: the command that opened the window waits in it.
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
