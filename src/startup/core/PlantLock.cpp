#include "startup/core/PlantLock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
QString failure(const QString &path, int error) { return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)); }

// The computer and process named in a lock file by the program that holds it.
void readHolder(int fd, QString &host, qint64 &pid)
{
    char text[512] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const QList<QByteArray> lines = QByteArray(text, n > 0 ? n : 0).split('\n');
    host = QString::fromUtf8(lines.value(0).trimmed());
    pid = lines.value(1).trimmed().toLongLong();
}
} // namespace

bool PlantLock::Acquire(const QString &folder)
{
    Release();
    HolderHost.clear();
    HolderPid = 0;
    Error.clear();
    const QString path = QDir(folder).absoluteFilePath(FileName());
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file this user may not write (another user's) is locked as it is, for reading.
    const bool readOnly = fd < 0 && (errno == EACCES || errno == EPERM);
    if (readOnly)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Error = failure(path, errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            readHolder(fd, HolderHost, HolderPid); // held: its holder wrote who it is
        else
            Error = failure(path, error);
        ::close(fd);
        return false;
    }
    const QByteArray holder = QSysInfo::machineHostName().toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n';
    if (readOnly) {
        // Nobody holds it: a lock file of this user's own, locked and naming this program before
        // it takes the old one's name, replaces it. A program that opened the old file meanwhile
        // finds it locked until the new one is in place.
        const QByteArray fresh = name + ".new";
        const int own = ::open(fresh.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (own < 0 || ::flock(own, LOCK_EX | LOCK_NB) != 0 ||
            ::pwrite(own, holder.constData(), size_t(holder.size()), 0) != holder.size() ||
            ::rename(fresh.constData(), name.constData()) != 0) {
            Error = failure(path, errno);
            if (own >= 0) {
                ::unlink(fresh.constData());
                ::close(own);
            }
            ::close(fd);
            return false;
        }
        ::close(fd);
        m_fd = own;
        return true;
    }
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) != holder.size()) {
        Error = failure(path, errno);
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
