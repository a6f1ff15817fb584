#include "startup/core/PlantLock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool PlantLock::Acquire(const QString &folder)
{
    Release();
    HolderHost.clear();
    HolderPid = 0;
    Error.clear();
    const QString path = QDir(folder).absoluteFilePath(FileName());
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // Held: the holder wrote its computer and process number when it took the lock.
            char text[512] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            const QList<QByteArray> lines = QByteArray(text, n > 0 ? n : 0).split('\n');
            HolderHost = QString::fromUtf8(lines.value(0).trimmed());
            HolderPid = lines.value(1).trimmed().toLongLong();
        } else {
            Error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
        }
        ::close(fd);
        return false;
    }
    const QByteArray holder = QSysInfo::machineHostName().toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) != holder.size()) {
        Error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void PlantLock::Release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // the lock ends with the file's last descriptor
    m_fd = -1;
}
