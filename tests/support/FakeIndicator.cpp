#include "support/FakeIndicator.h"

#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

FakeIndicator::FakeIndicator()
{
    char name[256] = {};
    // The test keeps the terminal's device end open too, so that the indicator's end never sees
    // a hang-up between two readings.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Writes never block the test: a terminal nobody reads just drops what does not fit.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QByteArray bytes;
        for (int i = 0; i < m_chunk; ++i)
            bytes += m_frame[(m_position + i) % m_frame.size()];
        m_position = (m_position + m_chunk) % m_frame.size();
        sendOnce(bytes);
    });
}

FakeIndicator::~FakeIndicator()
{
    if (m_slave >= 0)
        ::close(m_slave);
    hangUp();
}

void FakeIndicator::mapAs(int port) const
{
    SettingsStore::save(SettingsStore::executableName(), QStringLiteral("ComPorts"), QString::number(port), m_path);
}

void FakeIndicator::sendContinuously(const QByteArray &frame, int intervalMs, int chunk, int offset)
{
    m_frame = frame;
    m_chunk = chunk < 0 ? frame.size() : chunk;
    m_position = offset;
    m_timer.start(intervalMs);
}

void FakeIndicator::sendOnce(const QByteArray &bytes)
{
    if (m_master >= 0 && ::write(m_master, bytes.constData(), bytes.size()) < 0)
        return; // a full terminal drops the bytes, as a line would
}

QByteArray FakeIndicator::received()
{
    QByteArray bytes;
    char buffer[256];
    for (ssize_t n; m_master >= 0 && (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

void FakeIndicator::hangUp()
{
    m_timer.stop();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
