#pragma once
// A scale indicator on a pseudo-terminal: the reader opens the terminal's device as its com
// port, and the indicator writes into the other end from a timer of the test's event loop, the
// way a real indicator keeps sending its message.
#include <QByteArray>
#include <QString>
#include <QTimer>

class FakeIndicator {
public:
    FakeIndicator();
    ~FakeIndicator();
    bool ok() const { return m_master >= 0; }
    QString path() const { return m_path; }
    // Names this terminal as com port n in the settings store.
    void mapAs(int port) const;

    // Sends `chunk` bytes of the endless repetition of `frame` every `intervalMs`, starting at
    // byte `offset` of the frame.
    void sendContinuously(const QByteArray &frame, int intervalMs = 20, int chunk = -1, int offset = 0);
    void sendOnce(const QByteArray &bytes);
    void stop() { m_timer.stop(); }
    // Everything the reader sent to the indicator so far.
    QByteArray received();
    // Drops the indicator's end, as when its cable is pulled.
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QTimer m_timer;
    QByteArray m_frame;
    int m_chunk = 0;
    int m_position = 0;
};
