#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

// Lets window events run once a time slice has passed; false when the form went away. The clock
// is read at every few calls only: reading it costs more than a row of most passes.
class EventSlice {
public:
    // Events wait no longer than this while a long pass runs.
    static constexpr qint64 sliceMs = 16;

    explicit EventSlice(QObject *form) : m_form(form) { m_clock.start(); }
    bool due()
    {
        if (!m_due && ++m_calls % callsPerReading == 0)
            m_due = m_clock.elapsed() >= sliceMs;
        return m_due;
    }
    bool tick()
    {
        if (!due())
            return true;
        QCoreApplication::processEvents();
        m_clock.restart();
        m_due = false;
        return !m_form.isNull();
    }

private:
    static constexpr unsigned callsPerReading = 32;
    QPointer<QObject> m_form;
    QElapsedTimer m_clock;
    unsigned m_calls = 0;
    bool m_due = false;
};

