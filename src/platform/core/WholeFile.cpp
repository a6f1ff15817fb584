#include "platform/core/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace WholeFile {

Read read(const QString &path, QByteArray &bytes, QString *error, qint64 limit)
{
    bytes.clear();
    QFile f(path);
    const auto unreadable = [&] {
        if (error)
            *error = f.errorString();
        return Read::Unreadable;
    };
    if (!f.open(QIODevice::ReadOnly))
        return unreadable();
    // A device reports no size: the bytes are counted as they come.
    constexpr qint64 chunk = 64 * 1024;
    for (;;) {
        const QByteArray piece = f.read(chunk);
        if (piece.isEmpty())
            break;
        if (bytes.size() + piece.size() > limit) {
            bytes.clear();
            if (error)
                *error = tooLargeText(path, limit);
            return Read::TooLarge;
        }
        bytes += piece;
    }
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return unreadable();
    }
    return Read::Done;
}

QString tooLargeText(const QString &path, qint64 limit)
{
    return QStringLiteral("The file %1 is larger than %2 MB and was not read.").arg(path).arg(limit / (1024 * 1024));
}

bool write(const QString &path, QByteArrayView bytes, QString &error)
{
    QSaveFile file(path);
    // The flush and the sync are checked here: commit() puts the new file in place even when
    // its last flush failed for want of space.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace WholeFile
